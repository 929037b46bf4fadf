#include "print/list_print.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "editor/editor_state.h"
#include "platform/record_fields.h"
#include "platform/strings.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "store/records.h"

namespace print {

TPrintOptions PrintOptions;

namespace {

using platform::PadStr;
using platform::TrimRight;

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kContextIndent = "      ";
// A longer context line is printed on two lines, the first holding this many characters.
constexpr size_t kContextSplit = 150;
constexpr size_t kContextFirstPart = 146;
// Side by side, longer terms than this are cut to it, ending in "[..]".
constexpr size_t kSideTermWidth = 78;
constexpr uint8_t kTitleLines = 3;
constexpr uint8_t kDefaultLines = 66;

// The printer failed while the list was printed.
struct TFailed {};

// A printer gets the list in blocks of this many bytes; a slow one also gets each page as
// soon as it is complete.
constexpr size_t kBlockBytes = size_t{64} << 10;

// The printout on its way to the printer, gathered into blocks; Blocks counts the blocks
// sent, each of which may have kept the person at the printer waiting.
class TStream {
public:
    explicit TStream(TPrinterSink& sink) : sink_(sink) { gathered_.reserve(kBlockBytes + 512); }
    void Send(std::string_view bytes) {
        gathered_ += bytes;
        if (gathered_.size() >= kBlockBytes) SendBlock();
    }
    void Line(std::string_view text) {
        gathered_ += text;
        Send(kLineEnd);
    }
    void SendBlock() {
        if (gathered_.empty()) return;
        ++blocks_;
        const bool sent = sink_.Send(gathered_);
        gathered_.clear();
        if (!sent) throw TFailed{};
    }
    uint32_t Blocks() const { return blocks_; }

private:
    TPrinterSink& sink_;
    std::string gathered_;
    uint32_t blocks_ = 0;
};

// The decimal lines per page of the definition; a definition that holds no number (only
// a hand-edited DRUCKER.LXM can) counts as the dialog's replacement value.
uint8_t LinesPerPage(std::string_view text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return kDefaultLines;
    unsigned value = 0;
    for (char c : text) value = value * 10 + static_cast<unsigned>(c - '0');
    return static_cast<uint8_t>(value);
}

// The record slots of a page, as counted in byte arithmetic: each record takes one line side
// by side and three one above the other; the title takes three lines.
uint8_t RecordSlots(const TPrintJob& job) {
    auto lines = LinesPerPage(job.Printer.LinesPerPage);
    if (job.Options.LineSpacing == 1) lines = static_cast<uint8_t>(lines / 6 * 8);
    lines = static_cast<uint8_t>(lines - kTitleLines);
    if (job.Options.Arrangement == 1) lines = static_cast<uint8_t>(lines / 3);
    return lines;
}

std::string Title(const TPrintJob& job, int pageWidth) {
    std::string first = TrimRight(job.MotherTongue);
    std::string second = TrimRight(job.LanguageName);
    if (job.Options.MotherTongueFirst == 1) std::swap(first, second);
    const std::string title = "\"" + TrimRight(job.FileName) + "\" (" + first + "/" + second + ")";
    const int lead = (pageWidth - static_cast<int>(title.size())) / 2;
    return std::string(static_cast<size_t>(std::max(lead, 0)), ' ') + title;
}

std::string PageHeader(const TPrintJob& job, const std::string& indent, int pageWidth, uint32_t pageNo) {
    const std::string name = indent + "\"" + TrimRight(job.FileName) + "\"";
    const std::string number = std::to_string(pageNo);
    const int blanks = pageWidth - static_cast<int>(name.size() + indent.size() + number.size()) - 10;
    return name + std::string(static_cast<size_t>(std::max(blanks, 0)), ' ') + "Seite " + number;
}

// Side by side, a record wider than the page keeps 78 characters of each term.
std::pair<std::string, std::string> FitSideBySide(std::string first, std::string second) {
    first = TrimRight(first);
    second = TrimRight(second);
    return {platform::ClipPadStr(first, kSideTermWidth, false), platform::ClipStr(second, kSideTermWidth)};
}

// The record slots left on a page, in thirds of a slot so that three context lines of
// records one above the other take exactly one slot.
class TSlots {
public:
    explicit TSlots(uint8_t lines) : lines_(lines) { Reset(); }
    void Reset() { thirds_ = 3 * int32_t{lines_}; }
    void TakeLine() { thirds_ -= 3; }
    void TakeThird() { thirds_ -= 1; }
    // j / Slots >= pageNo, as real division would answer it: a page without slots is
    // always full, one with fewer than none never.
    bool PageFull(uint32_t j, uint32_t pageNo) const {
        if (thirds_ == 0) return true;
        if (thirds_ < 0) return false;
        return 3 * int64_t{j} >= int64_t{pageNo} * thirds_;
    }

private:
    uint8_t lines_;
    int32_t thirds_ = 0;
};

}  // namespace

TPageLayout Layout(bool oneAboveTheOther, int termLength) {
    const int t = termLength;
    if (oneAboveTheOther) {
        if (t <= 78) return {kPitch10, 80, (78 - t) / 2};
        if (t <= 94) return {kPitch12, 96, (94 - t) / 2};
        return {kPitch17, 136, (134 - t) / 2};
    }
    if (t <= 39) return {kPitch10, 80, 39 - t};
    if (t <= 47) return {kPitch12, 96, 47 - t};
    if (t <= 67) return {kPitch17, 136, 67 - t};
    return {kPitch20, 160, std::max(79 - t, 0)};
}

bool ContextNeedsCodes(const TPrintJob& job) {
    return (job.Options.PrintContext & 1) && job.HasContext &&
           (job.Printer.PrinterCodes[kPitch20].size() < 2 || job.Printer.InitCode.size() < 2);
}

namespace {

// One printout: the head, then record by record with their context lines and page ends.
class TListPrinter {
public:
    TListPrinter(const TPrintJob& job, TListSource& source, TPrinterSink& sink)
        : job_(job),
          source_(source),
          out_(sink),
          above_(job.Options.Arrangement == 1),
          context_((job.Options.PrintContext & 1) && job.HasContext),
          layout_(Layout(above_, job.TermLength)),
          pitchCode_(Codes(layout_.Pitch)),
          contextPitchCode_(Codes(kPitch20)),
          slow_(sink.Slow()),
          indent_(static_cast<size_t>(layout_.Indent), ' '),
          slots_(RecordSlots(job)) {}

    // Line spacing, pitch and the title block.
    void Head() {
        out_.Send(Codes(job_.Options.LineSpacing == 1 ? kLpi8 : kLpi6));
        out_.Send(pitchCode_);
        out_.Send(Codes(kBoldOn));
        out_.Line(Title(job_, layout_.PageWidth));
        out_.Send(Codes(kBoldOff));
        out_.Line("");
        out_.Line(" ");
        if (context_ && above_) indent_ = "  ";
    }

    void Record(uint32_t j) {
        const size_t t = job_.TermLength;
        const std::string_view record = source_.Record(j);
        std::string_view first = record.substr(0, t);
        std::string_view second = record.substr(std::min(t, record.size()), t);
        if (job_.Options.MotherTongueFirst == 1) std::swap(first, second);
        if (above_) {
            out_.Line(" ");
            out_.Send(indent_);
            out_.Line(first);
            out_.Send(indent_);
            out_.Line(second);
        } else {
            std::pair<std::string, std::string> fitted;
            if (t > kSideTermWidth) {
                fitted = FitSideBySide(std::string(first), std::string(second));
                first = fitted.first;
                second = fitted.second;
            }
            out_.Send(indent_);
            out_.Send(first);
            out_.Send("  ");
            out_.Line(second);
        }
        if (context_) ContextLine(j);
    }

    // After record j: a full page ends and goes to the printer, on single sheets with the
    // prompt for the next sheet and its header. False when the person cancelled at the prompt.
    bool PageEnd(uint32_t j, TPrintControl& control) {
        if (!slots_.PageFull(j, pageNo_)) return true;
        ++pageNo_;
        slots_.Reset();
        if (job_.Options.PaperFeed != 1) {
            if (slow_) out_.SendBlock();
            return true;
        }
        out_.Line(Codes(kFormFeed));
        out_.SendBlock();
        if (!control.NextSheet()) return false;
        out_.Line(PageHeader(job_, indent_, layout_.PageWidth, pageNo_));
        out_.Line("");
        return true;
    }

    void FormFeed() {
        out_.Line(Codes(kFormFeed));
        out_.SendBlock();
    }

    // What is gathered goes to the printer, as far as it takes it.
    void SendGathered() {
        try {
            out_.SendBlock();
        } catch (const TFailed&) {}
    }

    uint32_t BlocksSent() const { return out_.Blocks(); }

private:
    std::string Codes(size_t code) const { return HexToCodes(job_.Printer.PrinterCodes[code]); }

    // At the narrowest pitch, a long line on two; one above the other three lines take one
    // record slot, side by side each line takes one.
    void ContextLine(uint32_t j) {
        const auto line = source_.ContextLine(j);
        if (!line) return;
        out_.Send(contextPitchCode_);
        const std::string_view text = *line;
        out_.Send(kContextIndent);
        if (text.size() > kContextSplit) {
            out_.Line(text.substr(0, kContextFirstPart));
            out_.Send(kContextIndent);
            out_.Line(text.substr(kContextFirstPart));
            if (!above_) slots_.TakeLine();
        } else {
            out_.Line(text);
        }
        if (above_) slots_.TakeThird();
        else slots_.TakeLine();
        out_.Send(pitchCode_);
    }

    const TPrintJob& job_;
    TListSource& source_;
    TStream out_;
    const bool above_;
    const bool context_;
    const TPageLayout layout_;
    const std::string pitchCode_;
    const std::string contextPitchCode_;
    const bool slow_;
    std::string indent_;
    TSlots slots_;
    uint32_t pageNo_ = 1;
};

}  // namespace

TPrintEnd PrintList(const TPrintJob& job, TListSource& source, TPrinterSink& sink, TPrintControl& control) {
    if (!sink.Probe(HexToCodes(job.Printer.InitCode))) return TPrintEnd::Unreachable;
    TListPrinter printer(job, source, sink);
    try {
        printer.Head();
        // Esc is looked for before the first record and after each block sent: a slow
        // printer keeps the person waiting while a block goes out, and the record after it
        // is the last; the records between cost no look.
        std::optional<uint32_t> lookedAfter;
        for (uint32_t j = 1; j <= job.Count; ++j) {
            bool last = j == job.Count;
            if (lookedAfter != printer.BlocksSent()) {
                lookedAfter = printer.BlocksSent();
                last = control.EscPressed() || last;
            }
            printer.Record(j);
            if (last) break;
            if (!printer.PageEnd(j, control)) return TPrintEnd::SheetCancelled;
        }
        printer.FormFeed();
    } catch (const TFailed&) {
        return TPrintEnd::Failed;
    } catch (...) {
        // A damaged file ends the printout where it is; what was printed goes out.
        printer.SendGathered();
        throw;
    }
    return TPrintEnd::Printed;
}

namespace {

// Reads of NAME.DAT, NAME.IDX and the position list go on in order, so they are read in
// large blocks; context lines are read in smaller ones, as a sorted file names them in any
// order.
constexpr size_t kInOrderWindow = size_t{64} << 10;
constexpr size_t kLineWindow = size_t{16} << 10;

[[noreturn]] void Damaged(const platform::TBlockReader& reader) { throw store::TDamagedFile(reader.Path()); }

}  // namespace

TStoreListSource::TStoreListSource(bool hitList)
    : hitList_(hitList),
      positions_(store::State.PositionList, kInOrderWindow),
      records_(store::State.DatFile, kInOrderWindow),
      index_(store::State.IdxFile, kInOrderWindow),
      lines_(store::State.KonFile, kLineWindow) {}

uint32_t TStoreListSource::RecordNo(uint32_t j) {
    if (!hitList_) return j;
    const auto entry = positions_.Read(uint64_t{j - 1} * 4, 4);
    if (!entry) Damaged(positions_);
    const int32_t recNo =
        static_cast<int32_t>(uint32_t{platform::GetWord(*entry, 0)} | uint32_t{platform::GetWord(*entry, 2)} << 16);
    if (recNo < 1 || recNo > store::State.CurrentFile.RecordCount) Damaged(records_);
    return static_cast<uint32_t>(recNo);
}

std::string_view TStoreListSource::Record(uint32_t j) {
    const uint32_t size = 2u * store::State.CurrentFile.TermLength;
    const auto record = records_.Read(uint64_t{RecordNo(j) - 1} * size, size);
    if (!record) Damaged(records_);
    return *record;
}

std::optional<std::string> TStoreListSource::ContextLine(uint32_t j) {
    const auto entry = index_.Read(uint64_t{RecordNo(j) - 1} * 2, 2);
    if (!entry) Damaged(index_);
    const uint16_t line = platform::GetWord(*entry, 0);
    if (line == 0) return std::nullopt;
    const auto bytes = lines_.Read(uint64_t{line - 1u} * store::kContextLineSize, store::kContextLineSize);
    if (!bytes) Damaged(lines_);
    return store::ContextLineText(*bytes);
}

TPrintJob CurrentJob(const TPrintOptions& options, bool hitList) {
    TPrintJob job;
    job.Options = options;
    job.Printer = PrinterDef;
    job.FileName = store::State.CurrentFile.FileName;
    job.LanguageName = store::State.CurrentFile.LanguageName;
    job.MotherTongue = settings::State.Profile.MotherTongue;
    job.TermLength = store::State.CurrentFile.TermLength;
    job.HasContext = store::State.HasContext;
    job.Count = hitList ? editor::Editor.ListCount : store::State.CurrentFile.RecordCount;
    return job;
}

}  // namespace print
