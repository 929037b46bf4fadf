#include "print/list_print.h"

#include <algorithm>
#include <utility>

#include "editor/editor_state.h"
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

class TStream {
public:
    explicit TStream(TPrinterSink& sink) : sink_(sink) {}
    void Send(std::string_view bytes) {
        if (!sink_.Send(bytes)) throw TFailed{};
    }
    void Line(std::string_view text) { Send(std::string(text) + std::string(kLineEnd)); }

private:
    TPrinterSink& sink_;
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

TPrintEnd PrintList(const TPrintJob& job, TListSource& source, TPrinterSink& sink, TPrintControl& control) {
    if (!sink.Probe(HexToCodes(job.Printer.InitCode))) return TPrintEnd::Unreachable;
    auto codes = [&](size_t code) { return HexToCodes(job.Printer.PrinterCodes[code]); };
    const bool above = job.Options.Arrangement == 1;
    const bool context = (job.Options.PrintContext & 1) && job.HasContext;
    const size_t t = job.TermLength;
    TStream out(sink);
    try {
        out.Send(codes(job.Options.LineSpacing == 1 ? kLpi8 : kLpi6));
        const uint8_t lines = RecordSlots(job);
        const TPageLayout layout = Layout(above, job.TermLength);
        const std::string pitchCode = codes(layout.Pitch);
        out.Send(pitchCode);
        std::string indent(static_cast<size_t>(layout.Indent), ' ');

        out.Send(codes(kBoldOn));
        out.Line(Title(job, layout.PageWidth));
        out.Send(codes(kBoldOff));
        out.Line("");
        out.Line(" ");

        TSlots slots(lines);
        if (context && above) indent = "  ";
        uint32_t pageNo = 1;
        for (uint32_t j = 1; j <= job.Count; ++j) {
            const bool last = control.EscPressed() || j == job.Count;
            const std::string record = source.Record(j);
            std::string first = record.substr(0, t);
            std::string second = record.substr(std::min(t, record.size()), t);
            if (job.Options.MotherTongueFirst == 1) std::swap(first, second);

            if (above) {
                out.Line(" ");
                out.Line(indent + first);
                out.Line(indent + second);
            } else {
                if (t > kSideTermWidth) std::tie(first, second) = FitSideBySide(first, second);
                out.Line(indent + first + "  " + second);
            }

            if (context) {
                if (const auto line = source.ContextLine(j)) {
                    out.Send(codes(kPitch20));
                    if (line->size() > kContextSplit) {
                        out.Line(std::string(kContextIndent) + line->substr(0, kContextFirstPart));
                        out.Line(std::string(kContextIndent) + line->substr(kContextFirstPart));
                        if (!above) slots.TakeLine();
                    } else {
                        out.Line(std::string(kContextIndent) + *line);
                    }
                    if (above)
                        slots.TakeThird();
                    else
                        slots.TakeLine();
                    out.Send(pitchCode);
                }
            }

            if (last) break;
            if (slots.PageFull(j, pageNo)) {
                ++pageNo;
                slots.Reset();
                if (job.Options.PaperFeed == 1) {
                    out.Line(codes(kFormFeed));
                    if (!control.NextSheet()) return TPrintEnd::SheetCancelled;
                    out.Line(PageHeader(job, indent, layout.PageWidth, pageNo));
                    out.Line("");
                }
            }
        }
        out.Line(codes(kFormFeed));
    } catch (const TFailed&) {
        return TPrintEnd::Failed;
    }
    return TPrintEnd::Printed;
}

int32_t TStoreListSource::RecordNo(uint32_t j) const {
    return hitList_ ? store::ReadPosition(j) : static_cast<int32_t>(j);
}

std::string TStoreListSource::Record(uint32_t j) {
    store::ReadRecord(RecordNo(j));
    return store::State.RecordBuffer;
}

std::optional<std::string> TStoreListSource::ContextLine(uint32_t j) {
    const int32_t recNo = RecordNo(j);
    if (recNo < 1 || store::ReadIndexEntry(store::State.IdxFile, static_cast<uint32_t>(recNo)) == 0)
        return std::nullopt;
    return store::ReadContextLine(recNo);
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
