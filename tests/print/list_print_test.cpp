// The printed word list, byte for byte as the printer receives it.
#include "print/list_print.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/print/memory_sink.h"

namespace {

using print::PrintList;
using print::TPrintEnd;
using print::TPrintJob;

const std::string kCrLf = "\r\n";
// A page ends with the form feed code and a line end, so expected texts carry both.
const std::string kFormFeed = "\x0C\r\n";

std::string Line(const std::string& text) { return text + kCrLf; }
std::string Blanks(size_t n) { return std::string(n, ' '); }

// Codes that read as letters: init I, pitches a b c d, line spacings 6 8, bold * and /.
print::TPrinterDef ReadablePrinter() {
    print::TPrinterDef printer;
    printer.InitCode = "49";
    printer.PrinterCodes = {"61", "62", "63", "64", "36", "38", "0C", "", "", "", "", "2A", "2F"};
    return printer;
}

// Options not set here keep their defaults: continuous paper, wide line spacing and no context
// lines. Tests change the returned job before they build a TRun from it.
TPrintJob Job(int termLength, uint32_t count, bool oneAboveTheOther = false) {
    TPrintJob job;
    job.Options.Arrangement = oneAboveTheOther ? 1 : 0;
    job.Printer = ReadablePrinter();
    job.FileName = "TEST";
    job.LanguageName = "Englisch";
    job.MotherTongue = "Deutsch";
    job.TermLength = static_cast<uint8_t>(termLength);
    job.Count = count;
    return job;
}

// Records "d<j>" / "e<j>" filled to the term length; context lines where given.
class TFakeSource : public print::TListSource {
public:
    explicit TFakeSource(size_t termLength) : termLength_(termLength) {}
    // The view points into record_, so it holds only until the next call. Each request is noted in
    // asked, which lets tests prove that no record is read too early or after a stop.
    std::string_view Record(uint32_t j) override {
        asked.push_back(j);
        record_ = First(j) + Second(j);
        return record_;
    }
    // A record without an entry in the map has no context line, which differs from an empty one.
    std::optional<std::string> ContextLine(uint32_t j) override {
        const auto found = context.find(j);
        if (found == context.end()) return std::nullopt;
        return found->second;
    }
    std::string First(uint32_t j) const { return Pad("d" + std::to_string(j)); }
    std::string Second(uint32_t j) const { return Pad("e" + std::to_string(j)); }

    std::map<uint32_t, std::string> context;
    std::vector<uint32_t> asked;

private:
    // The text must not be longer than the term length, as the unsigned subtraction would wrap.
    // With length 10, "d64" gets seven blanks.
    std::string Pad(std::string s) const { return s + Blanks(termLength_ - s.size()); }
    size_t termLength_;
    std::string record_;
};

// Esc is pressed while the printer takes the byte escAtByte (counted from 1), as at a slow
// printer that keeps the person waiting; the sheet prompts are noted with the last record
// asked.
class TFakeControl : public print::TPrintControl {
public:
    // Source and sink are held by reference and must outlive the control.
    TFakeControl(const TFakeSource& source, const TMemorySink& sink) : source_(source), sink_(sink) {}
    bool EscPressed() override {
        ++checks;
        // Zero means that Esc is never pressed. The sink takes whole blocks, so the condition
        // turns true with the block that reaches the byte, not in the middle of it.
        return escAtByte > 0 && sink_.received.size() >= escAtByte;
    }
    bool NextSheet() override {
        // Needs at least one record asked for before the prompt, since back() on an empty vector
        // is undefined.
        sheets.push_back(source_.asked.back());
        // Counted from 1: the prompt just noted is already in the size, so 0 never cancels and 1
        // cancels at the first prompt.
        return sheets.size() != cancelAtSheet;
    }
    size_t escAtByte = 0;
    uint32_t checks = 0;
    size_t cancelAtSheet = 0;
    std::vector<uint32_t> sheets;

private:
    const TFakeSource& source_;
    const TMemorySink& sink_;
};

// One printout with its fakes. The control refers to the source and sink declared before it, so a
// copied TRun would still watch those of the original. Tests set up the members first, call
// Print() and then look at what was received, asked and prompted.
struct TRun {
    explicit TRun(const TPrintJob& aJob) : job(aJob), source(aJob.TermLength), control(source, sink) {}
    TPrintEnd Print() { return PrintList(job, source, sink, control); }
    TPrintJob job;
    TFakeSource source;
    TMemorySink sink;
    TFakeControl control;
};

// The title block: init, line spacing and pitch codes in front of the bold title.
std::string Head(const std::string& spacingAndPitch, size_t lead, const std::string& pair = "Deutsch/Englisch") {
    // The block takes three lines: the title, the line that ends bold, and a line with one blank.
    // This is why a 66-line page has 63 lines left for records.
    return "I" + spacingAndPitch + "*" + Line(Blanks(lead) + "\"TEST\" (" + pair + ")") + "/" + kCrLf + Line(" ");
}

TEST(ListPrintTest, TheDefaultPrinterGetsItsCodesInFrontOfTheTitle) {
    TPrintJob job = Job(39, 1);
    job.Printer = print::TPrinterDef();
    TRun run(job);
    ASSERT_EQ(run.Print(), TPrintEnd::Printed);
    // "TEST" (Deutsch/Englisch) is 25 characters, centred on 80 columns.
    EXPECT_EQ(run.sink.received, "\x1C\x40\x1B\x32\x12\x1B\x50\x1B\x45" + Blanks(27) +
                                     "\"TEST\" (Deutsch/Englisch)\r\n\x1B\x46\r\n \r\n" + run.source.First(1) + "  " +
                                     run.source.Second(1) + kCrLf + kFormFeed);
}

TEST(ListPrintTest, SideBySideTheTermLengthChoosesPitchAndIndent) {
    {
        // 39 + 2 + 39 columns fill the 80 of 10 CPI exactly, so there is no indent; one more
        // character per term needs 82 and moves to the next pitch.
        TRun run(Job(39, 2));
        run.Print();
        const auto& s = run.source;
        EXPECT_EQ(run.sink.received, Head("6a", 27) + Line(s.First(1) + "  " + s.Second(1)) +
                                         Line(s.First(2) + "  " + s.Second(2)) + kFormFeed);
        EXPECT_EQ((s.First(1) + "  " + s.Second(1)).size(), 80u);
    }
    {
        TRun run(Job(40, 1));
        run.Print();
        const auto& s = run.source;
        // 96 columns at 12 CPI: the title moves right, the records by 47 - 40 blanks.
        EXPECT_EQ(run.sink.received, Head("6b", 35) + Line(Blanks(7) + s.First(1) + "  " + s.Second(1)) + kFormFeed);
    }
}

TEST(ListPrintTest, OneAboveTheOtherEachRecordTakesThreeLines) {
    // The indent is half of what 80 columns leave after two blanks and the term, rounded down: (80
    // - 2 - 30) / 2 = 24, and for 31 it is 47 / 2 = 23.
    for (const auto& [termLength, indent] : {std::pair{30, 24}, std::pair{31, 23}}) {
        TRun run(Job(termLength, 2, true));
        run.Print();
        const auto& s = run.source;
        std::string expected = Head("6a", 27);
        for (uint32_t j = 1; j <= 2; ++j)
            expected += Line(" ") + Line(Blanks(indent) + s.First(j)) + Line(Blanks(indent) + s.Second(j));
        EXPECT_EQ(run.sink.received, expected + kFormFeed) << "T = " << termLength;
    }
}

TEST(ListPrintTest, TheForeignTermComesFirstWhenChosen) {
    TPrintJob job = Job(10, 1);
    // The value 1 prints the second half of each record first, and the language pair in the title
    // turns round with it.
    job.Options.MotherTongueFirst = 1;
    TRun run(job);
    run.Print();
    const auto& s = run.source;
    EXPECT_EQ(run.sink.received,
              Head("6a", 27, "Englisch/Deutsch") + Line(Blanks(29) + s.Second(1) + "  " + s.First(1)) + kFormFeed);
}

TEST(ListPrintTest, LayoutTable) {
    struct TCase {
        bool above;
        int termLength;
        print::TPageLayout layout;
    };
    // The cases sit on both sides of each change of pitch. Side by side a row needs 2T + 2
    // columns, so 47 still fits 96 and 48 needs 136; one above the other it needs T + 2, so 78
    // fits 80 and 79 does not. The indent is half the rest, and 0 where the terms are wider than
    // the page, as at 99 side by side.
    const std::vector<TCase> cases = {
        {false, 5, {print::kPitch10, 80, 34}},   {false, 39, {print::kPitch10, 80, 0}},
        {false, 40, {print::kPitch12, 96, 7}},   {false, 47, {print::kPitch12, 96, 0}},
        {false, 48, {print::kPitch17, 136, 19}}, {false, 67, {print::kPitch17, 136, 0}},
        {false, 68, {print::kPitch20, 160, 11}}, {false, 99, {print::kPitch20, 160, 0}},
        {true, 78, {print::kPitch10, 80, 0}},    {true, 79, {print::kPitch12, 96, 7}},
        {true, 94, {print::kPitch12, 96, 0}},    {true, 95, {print::kPitch17, 136, 19}},
        {true, 99, {print::kPitch17, 136, 17}},
    };
    for (const TCase& c : cases) {
        const print::TPageLayout got = print::Layout(c.above, c.termLength);
        EXPECT_EQ(got.Pitch, c.layout.Pitch) << c.above << " T = " << c.termLength;
        EXPECT_EQ(got.PageWidth, c.layout.PageWidth) << c.above << " T = " << c.termLength;
        EXPECT_EQ(got.Indent, c.layout.Indent) << c.above << " T = " << c.termLength;
    }
}

TEST(ListPrintTest, SideBySideTermsWiderThanThePageAreCut) {
    TRun run(Job(80, 1));
    run.source.context.clear();
    // This source does not fill asked, and run.control watches run.source instead. That works only
    // because continuous paper brings no sheet prompt, which would read the last record asked.
    struct TWide : TFakeSource {
        using TFakeSource::TFakeSource;
        std::string_view Record(uint32_t) override { return record; }
        std::string record = std::string(80, 'x') + "kurz" + Blanks(76);
    } wide(80);
    run.job.Count = 1;
    PrintList(run.job, wide, run.sink, run.control);
    // The first term comes out 78 wide, 74 letters and the mark, and the blanks that filled up
    // "kurz" are gone. The title is centred on 160 columns: (160 - 25) / 2 = 67.
    EXPECT_EQ(run.sink.received, Head("6d", 67) + Line(std::string(74, 'x') + "[..]  kurz") + kFormFeed);
}

// Single sheets: where the sheet prompts come, for 66 lines per page.
TEST(ListPrintTest, RecordsPerPageOfSixtySixLines) {
    struct TCase {
        const char* what;
        bool above;
        uint16_t narrow;
        uint32_t perPage;
    };
    // Three lines go to the title block. Narrow spacing fits 66 * 8 / 6 = 88 lines on the same
    // sheet, which leaves 85; one above the other, three lines a record make 63 / 3 = 21.
    for (const TCase& c : {TCase{"side by side, wide", false, 0, 63}, TCase{"side by side, narrow", false, 1, 85},
                           TCase{"one above the other, wide", true, 0, 21}}) {
        // Two full pages and one record more: a prompt comes after each full page, none after the
        // last record.
        TPrintJob job = Job(20, 2 * c.perPage + 1, c.above);
        job.Options.PaperFeed = 1;
        job.Options.LineSpacing = c.narrow;
        TRun run(job);
        EXPECT_EQ(run.Print(), TPrintEnd::Printed);
        EXPECT_EQ(run.control.sheets, (std::vector<uint32_t>{c.perPage, 2 * c.perPage})) << c.what;
        // The byte after the one-byte init code is the line spacing code.
        EXPECT_EQ(run.sink.received.substr(1, 1), c.narrow ? "8" : "6") << c.what;
    }
}

TEST(ListPrintTest, SingleSheetsGetPageHeadersContinuousPaperNone) {
    TPrintJob job = Job(30, 5);
    job.Printer.LinesPerPage = "5";  // two records a page
    job.Options.PaperFeed = 1;
    TRun sheets(job);
    sheets.Print();
    const auto& s = sheets.source;
    auto record = [&](uint32_t j) { return Line(Blanks(9) + s.First(j) + "  " + s.Second(j)); };
    // The indent, "TEST" in quotes, blanks to 80 - 15 - 9 - 1 - 10 columns, the page number.
    auto header = [&](int page) {
        return Line(Blanks(9) + "\"TEST\"" + Blanks(45) + "Seite " + std::to_string(page)) + kCrLf;
    };
    // The first page has the title block and no page number; numbering starts with page 2. The
    // header takes two lines, yet a later page holds two records like the first.
    EXPECT_EQ(sheets.sink.received, Head("6a", 27) + record(1) + record(2) + kFormFeed + header(2) + record(3) +
                                        record(4) + kFormFeed + header(3) + record(5) + kFormFeed);
    EXPECT_EQ(sheets.control.sheets, (std::vector<uint32_t>{2, 4}));

    // Only the paper feed changes. The page length of 5 is still set but has no effect on the
    // bytes: one form feed, at the very end.
    job.Options.PaperFeed = 0;
    TRun continuous(job);
    continuous.Print();
    EXPECT_EQ(continuous.sink.received,
              Head("6a", 27) + record(1) + record(2) + record(3) + record(4) + record(5) + kFormFeed);
    EXPECT_TRUE(continuous.control.sheets.empty());
}

TEST(ListPrintTest, CancelAtASheetPromptStopsWithoutFormFeed) {
    TPrintJob job = Job(30, 5);
    job.Printer.LinesPerPage = "5";
    job.Options.PaperFeed = 1;
    TRun run(job);
    run.control.cancelAtSheet = 1;
    EXPECT_EQ(run.Print(), TPrintEnd::SheetCancelled);
    const std::string& got = run.sink.received;
    // The sheet is ended before the prompt, so a cancelled printout needs no second form feed, and
    // record 3 is never asked for.
    const std::string tail = Line(Blanks(9) + run.source.First(2) + "  " + run.source.Second(2)) + kFormFeed;
    EXPECT_EQ(got.substr(got.size() - tail.size()), tail) << "the form feed that ends the sheet is the last byte sent";
    EXPECT_EQ(run.source.asked.back(), 2u);
}

TEST(ListPrintTest, EscFinishesTheRecordAtHandThenFeedsThePage) {
    TPrintJob job = Job(39, 4);
    job.Printer.LinesPerPage = "4";  // one record a page: each goes to the printer alone
    job.Options.PrintContext = 1;
    job.HasContext = true;
    TRun run(job);
    run.source.context[2] = "zwei";
    const auto& s = run.source;
    // The size of the title block and record 1, so Esc counts as pressed once the first page has
    // gone out. Record 2 is still printed with its context line, and the pitch goes back from d to
    // a before the form feed.
    run.control.escAtByte = (Head("6a", 27) + Line(s.First(1) + "  " + s.Second(1))).size();
    EXPECT_EQ(run.Print(), TPrintEnd::Printed);
    EXPECT_EQ(run.sink.received, Head("6a", 27) + Line(s.First(1) + "  " + s.Second(1)) +
                                     Line(s.First(2) + "  " + s.Second(2)) + "d" + Line(Blanks(6) + "zwei") + "a" +
                                     kFormFeed);
    EXPECT_EQ(s.asked, (std::vector<uint32_t>{1, 2}));
}

TEST(ListPrintTest, AtASlowPrinterEscStopsWithinOneRecordAndIsLookedForOncePerBlock) {
    // 63 records a page; Esc is pressed while the first page goes out.
    TRun run(Job(10, 500));
    // The first byte of record 1 is enough, because the title block and all 63 records of the page
    // reach the sink in one send. The check after that send sees Esc, and record 64 is the last
    // one read.
    run.control.escAtByte = Head("6a", 27).size() + 1;
    EXPECT_EQ(run.Print(), TPrintEnd::Printed);
    const auto& s = run.source;
    ASSERT_EQ(s.asked.size(), 64u) << "the page and the record after it";
    const std::string last = Line(Blanks(29) + s.First(64) + "  " + s.Second(64)) + kFormFeed;
    EXPECT_EQ(run.sink.received.substr(run.sink.received.size() - last.size()), last);
    EXPECT_EQ(run.control.checks, 2u) << "before the first record and after the first page";

    // 500 records are seven pages of 63 and 59 records more; no check follows the last, partial
    // page.
    TRun whole(Job(10, 500));
    whole.Print();
    EXPECT_EQ(whole.control.checks, 8u) << "once before the first record and once after each of 7 pages";

    // A file takes the printout at once: blocks of 64 KiB, whatever the pages.
    TRun file(Job(10, 3000));
    file.sink.slow = false;
    file.Print();
    TRun device(Job(10, 3000));
    device.Print();
    EXPECT_EQ(file.sink.received, device.sink.received) << "the same bytes, however they are sent";
    // The probe sends the one-byte init code; the rest is divided by 64 KiB, rounded up. Here 64
    // bytes of title block, 3000 records of 53 bytes and 3 bytes of form feed make 159067, so
    // three blocks follow the probe.
    EXPECT_EQ(file.sink.sends, 1 + (file.sink.received.size() - 1 + 65535) / 65536) << "the probe, then the blocks";
    EXPECT_EQ(file.control.checks, file.sink.sends - 1);
}

TEST(ListPrintTest, LongContextLinesAreSplitAndTakeTheirSlots) {
    // One column of the split shows by the change of letter: 146 characters fit behind the indent
    // of 6, and the other 14 go to a second line with the same indent.
    const std::string line160 = std::string(146, 'k') + std::string(14, 'l');
    {
        TPrintJob job = Job(39, 1);
        job.Options.PrintContext = 1;
        job.HasContext = true;
        TRun run(job);
        run.source.context[1] = line160;
        run.Print();
        const auto& s = run.source;
        EXPECT_EQ(run.sink.received, Head("6a", 27) + Line(s.First(1) + "  " + s.Second(1)) + "d" +
                                         Line(Blanks(6) + std::string(146, 'k')) +
                                         Line(Blanks(6) + std::string(14, 'l')) + "a" + kFormFeed);
    }
    // With 63 slots a page: a split line takes two more, a short one one, and one above the
    // other (21 slots, two blanks of indent) a context line takes a third. A page ends when
    // the records so far, divided by the slots left on it, reach its number.
    struct TCase {
        const char* what;
        bool above;
        std::string context;
        std::vector<uint32_t> sheets;
    };
    // Traced for the short line: each record takes one slot off the page, so after 31 records 31 /
    // 32 is below 1, and after 32 the quotient 32 / 31 ends page 1. Page 2 ends at 64 / 31, which
    // reaches 2. One above the other, 16 / (21 - 16 / 3) is the first to pass 1.
    for (const TCase& c : {TCase{"160 characters side by side", false, line160, {21, 42, 63}},
                           TCase{"short side by side", false, "kurz", {32, 64}},
                           TCase{"one above the other", true, "kurz", {16, 32, 48, 64}}}) {
        TPrintJob job = Job(20, 70, c.above);
        job.Options.PrintContext = 1;
        job.Options.PaperFeed = 1;
        job.HasContext = true;
        TRun run(job);
        for (uint32_t j = 1; j <= 70; ++j) run.source.context[j] = c.context;
        run.Print();
        EXPECT_EQ(run.control.sheets, c.sheets) << c.what;
        if (c.above) {
            EXPECT_NE(run.sink.received.find(Line("  " + run.source.First(1))), std::string::npos);
        }
    }
}

TEST(ListPrintTest, ContextLinesNeedTheInitAndTwentyPitchCodesOnlyWhereThereAreAny) {
    struct TCase {
        const char* what;
        std::string init;
        std::string pitch20;
        bool hasContext;
        bool refused;
    };
    // A refusal needs both context lines to print and a code that is missing or incomplete; a
    // single hex digit does not count as a code.
    for (const TCase& c :
         {TCase{"empty init code, no context lines", "", "64", false, false},
          TCase{"empty init code", "", "64", true, true}, TCase{"one-digit 20-CPI code", "49", "6", true, true},
          TCase{"both codes", "49", "64", true, false}}) {
        TPrintJob job = Job(10, 1);
        job.Options.PrintContext = 1;
        job.Printer.InitCode = c.init;
        job.Printer.PrinterCodes[print::kPitch20] = c.pitch20;
        job.HasContext = c.hasContext;
        EXPECT_EQ(print::ContextNeedsCodes(job), c.refused) << c.what;
    }
    // HasContext keeps its default, so the context line in the source stays out of the printout
    // although PrintContext is on.
    TPrintJob job = Job(10, 1);
    job.Options.PrintContext = 1;
    job.Printer.InitCode = "";
    TRun run(job);
    run.source.context[1] = "nie gelesen";
    EXPECT_EQ(run.Print(), TPrintEnd::Printed);
    EXPECT_EQ(run.sink.received, Head("6a", 27).substr(1) +
                                     Line(Blanks(29) + run.source.First(1) + "  " + run.source.Second(1)) + kFormFeed);
}

TEST(ListPrintTest, APrinterThatFailsEndsThePrintout) {
    TRun unreachable(Job(10, 3));
    // The probe comes before any reading, so an unreachable printer costs no record and receives
    // nothing.
    unreachable.sink.reachable = false;
    EXPECT_EQ(unreachable.Print(), TPrintEnd::Unreachable);
    EXPECT_TRUE(unreachable.sink.received.empty());
    EXPECT_TRUE(unreachable.source.asked.empty());

    // The first page (63 records) does not go out: no record after it is read or sent.
    TRun failing(Job(10, 200));
    failing.sink.capacity = Head("6a", 27).size() + 5;
    EXPECT_EQ(failing.Print(), TPrintEnd::Failed);
    EXPECT_EQ(failing.source.asked.size(), 63u);
    EXPECT_EQ(failing.sink.received, "I");
}

TEST(ListPrintTest, PagesWithoutSlotsEndAfterEveryRecord) {
    TPrintJob job = Job(10, 3);
    // The title block uses up all three lines. Each record still gets printed and ends its page,
    // and the last one brings no prompt.
    job.Printer.LinesPerPage = "3";  // no slots at all
    job.Options.PaperFeed = 1;
    TRun run(job);
    EXPECT_EQ(run.Print(), TPrintEnd::Printed);
    EXPECT_EQ(run.control.sheets, (std::vector<uint32_t>{1, 2}));
}

}  // namespace
