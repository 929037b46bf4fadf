/*
 * Tests the single-line input field through a real modal dialog: scrolling, insert and overwrite,
 * selection, mouse, the data record and refused characters. TLines builds the dialog on the
 * program's thread and keeps pointers to its two lines, which the tests then use inside
 * driver.Call. Keys and mouse events go in through the driver; the results are read from the
 * screen cells, from the cursor and from the line's own members.
 */
#include "tv/controls/inputline.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "tests/tv/controls/dialog_run.h"
#include "tv/controls/button.h"
#include "tv/keys.h"

namespace tv {
namespace {

// Input lines in a dialog at the desktop's top left: the first line's field starts at
// screen column 3, row 3.
struct TLines {
    // Filled in when the dialog is built. The tests pass this object by std::ref, because a copy
    // inside the std::function would leave these pointers null here.
    TInputLine* first = nullptr;
    TInputLine* second = nullptr;
    // Read while the dialog is built, so a test that wants another width must set it before it
    // creates its TDialogRun.
    int firstWidth = 6;
    int firstMaxLen = 8;
    std::unique_ptr<TDialog> operator()() {
        auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 10), ""_cp);
        first = d->Insert(std::make_unique<TInputLine>(TRect(3, 2, 3 + firstWidth, 3), firstMaxLen));
        second = d->Insert(std::make_unique<TInputLine>(TRect(3, 4, 15, 5), 20));
        first->Select();
        return d;
    }
};

constexpr int kX = 3;
// The field is in dialog row 2, and the desktop starts at screen row 1.
constexpr int kY = 3;

// Copies the text inside Call, so that the line is read on the program's thread and not while it
// handles a key.
std::string TextOf(TDialogRun& run, TInputLine* line) {
    std::string text;
    run.driver.Call([&] { text = line->data; });
    return text;
}

TEST(InputLineTest, ScrollsRefusesOverflowAndOverwrites) {
    TLines lines;
    TDialogRun run(std::ref(lines));
    TTestDriver& d = run.driver;

    d.Type("abcdefgh");
    // The outer two of the six columns are kept for the scroll arrows, so four characters show.
    // With the cursor at 8 the view starts at character 4, which puts the cursor in column 8 - 4 +
    // 1 = 5.
    EXPECT_EQ(d.Text(kX, kY, 6), "◄efgh ") << d.Dump();
    EXPECT_EQ(d.Attr(kX, kY), 0x1A);
    EXPECT_EQ(d.Attr(kX + 1, kY), 0x1F);
    EXPECT_EQ(d.Cursor(), (TPoint{kX + 5, kY}));

    d.Type("i");  // a ninth character
    EXPECT_EQ(TextOf(run, lines.first), "abcdefgh");

    d.Press(kbHome);
    EXPECT_EQ(d.Text(kX, kY, 6), " abcd►") << d.Dump();
    EXPECT_EQ(d.Cursor(), (TPoint{kX + 1, kY}));
    EXPECT_FALSE(d.CursorBlock());

    d.Press(kbIns);
    EXPECT_TRUE(d.CursorBlock());
    bool overwrite = false;
    d.Call([&] { overwrite = lines.first->Overwrite(); });
    EXPECT_TRUE(overwrite);
    d.Type("XY");
    EXPECT_EQ(TextOf(run, lines.first), "XYcdefgh");
    EXPECT_EQ(d.Cursor(), (TPoint{kX + 3, kY}));
    d.Press(kbEnd);
    d.Type("Z");  // overwrite behind the last character of a full line changes nothing
    EXPECT_EQ(TextOf(run, lines.first), "XYcdefgh");

    d.Press(kbIns);
    EXPECT_FALSE(d.CursorBlock());
    // Back in insert mode with the cursor at the end: Backspace takes the "h", Del at position 1
    // takes the "Y", and "XYcdefgh" becomes "Xcdefg".
    d.Press(kbBack);
    d.Press(kbHome);
    d.Press(kbRight);
    d.Press(kbDel);
    EXPECT_EQ(TextOf(run, lines.first), "Xcdefg");
    d.Press(kbLeft);
    d.Type("W");
    EXPECT_EQ(TextOf(run, lines.first), "WXcdefg");
}

TEST(InputLineTest, FocusSelectsAllAndTypingReplacesIt) {
    TLines lines;
    TDialogRun run(std::ref(lines));
    TTestDriver& d = run.driver;
    d.Call([&] { lines.second->SetText("hallo"); });
    d.Press(kbTab);
    // The second field is at screen column 3, row 5; its text starts one column in.
    EXPECT_EQ(d.Attr(kX + 1, 5), 0x2F) << d.Dump();
    // "hallo" covers columns kX + 1 to kX + 5, so the highlight has to stop before kX + 6.
    EXPECT_EQ(d.Attr(kX + 5, 5), 0x2F);
    EXPECT_EQ(d.Attr(kX + 6, 5), 0x1F);
    d.Type("x");
    EXPECT_EQ(TextOf(run, lines.second), "x");

    // Focus again, then Left cancels the selection: typing edits instead of replacing.
    d.Press(kbTab);
    // The first Tab goes to the other line and the second comes back, which selects the whole text
    // again.
    d.Press(kbTab);
    d.Press(kbLeft);
    d.Type("y");
    EXPECT_EQ(TextOf(run, lines.second), "yx");
}

TEST(InputLineTest, CursorSurvivesADialogAboveIt) {
    TLines lines;
    TDialogRun run(std::ref(lines));
    TTestDriver& d = run.driver;
    d.Type("Cafe");
    d.Press(kbHome);
    d.Press(kbRight);
    std::unique_ptr<TDialog> above;
    // Opens a second modal dialog inside the first one's loop. Call returns while it is open, and
    // the Esc below closes only this upper one.
    d.Call([&] {
        above = std::make_unique<TDialog>(TRect(20, 5, 40, 10), ""_cp);
        TProgram::deskTop->ExecView(above.get());
    });
    d.Press(kbEsc);
    int cur = -1, start = -1, end = -1;
    d.Call([&] {
        cur = lines.first->curPos;
        start = lines.first->selStart;
        end = lines.first->selEnd;
    });
    EXPECT_EQ(cur, 1);
    // Getting the focus back from a closed dialog must not select everything as Tab does, or the
    // next key would wipe the text.
    EXPECT_EQ(start, end);
    EXPECT_FALSE(run.ended);
}

TEST(InputLineTest, MousePlacesTheCursorAndSelects) {
    TLines lines;
    // Twelve columns show all eight characters without scrolling, so a click in column kX + n
    // means position n - 1 throughout this test.
    lines.firstWidth = 12;
    TDialogRun run(std::ref(lines));
    TTestDriver& d = run.driver;
    d.Type("abcdefgh");
    struct TSelection {
        int cur, start, end;
        bool operator==(const TSelection&) const = default;
    };
    auto selection = [&] {
        TSelection s{};
        d.Call([&] { s = {lines.first->curPos, lines.first->selStart, lines.first->selEnd}; });
        return s;
    };

    d.Click(kX + 4, kY);  // on "d"
    EXPECT_EQ(selection(), (TSelection{3, 3, 3}));
    d.Click(kX + 11, kY);  // behind the text
    // Column 11 would be position 10; it is limited to the text length 8.
    EXPECT_EQ(selection(), (TSelection{8, 8, 8}));
    d.Drag({kX + 6, kY}, {kX + 2, kY});
    // The drag runs backwards from position 5 to 1: the cursor stays at the moving end, while
    // start and end are kept in ascending order.
    EXPECT_EQ(selection(), (TSelection{1, 1, 5}));
    d.DoubleClick(kX + 3, kY);
    EXPECT_EQ(selection(), (TSelection{8, 0, 8}));
    d.Type("z");
    EXPECT_EQ(TextOf(run, lines.first), "z");

    // A click into the line without the focus focuses it and places the cursor there.
    d.Call([&] { lines.second->SetText("zweite"); });
    d.Click(kX + 3, 5);
    EXPECT_EQ(d.Cursor(), (TPoint{kX + 3, 5}));
    d.Type("-");
    // Unlike Tab, the click leaves nothing selected, so the "-" is inserted at position 2 instead
    // of replacing "zweite".
    EXPECT_EQ(TextOf(run, lines.second), "zw-eite");
}

TEST(InputLineTest, DataRecordIsANulTerminatedArrayOfMaxLenPlusOne) {
    TLines lines;
    TDialogRun run(std::ref(lines));
    std::array<char, 9> record{};
    size_t size = 0;
    run.driver.Call([&] {
        size = lines.first->DataSize();
        // Reading stops at the first NUL; the "er" appended next would land behind "xyz" if the
        // rest were taken too.
        lines.first->SetData("Haus\0xyz");
        lines.first->data += "er";
        // Filled with a visible byte so that the comparison proves GetData writes zeros up to the
        // end of the record, not just one terminator.
        record.fill('#');
        lines.first->GetData(record.data());
    });
    EXPECT_EQ(size, 9u);
    EXPECT_EQ(std::memcmp(record.data(), "Hauser\0\0\0", 9), 0);

    const char full[] = "abcdefghij";  // longer than the line: cut to 8
    run.driver.Call([&] { lines.first->SetData(full); });
    EXPECT_EQ(TextOf(run, lines.first), "abcdefgh");
}

// A line that takes digits only, as the program's number lines do.
struct TDigitLine : TInputLine {
    using TInputLine::TInputLine;
    bool AcceptsChar(uint8_t ch) const override { return ch >= '0' && ch <= '9'; }
};

TEST(InputLineTest, RefusedCharactersAreSwallowed) {
    TInputLine* line = nullptr;
    TDialogRun run([&] {
        auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 10), ""_cp);
        line = d->Insert(std::make_unique<TDigitLine>(TRect(3, 2, 9, 3), 2));
        // Its hot letter is the very "a" that the line refuses: passed on, it would press this
        // button and end the dialog.
        d->Insert(std::make_unique<TButton>(TRect(3, 4, 15, 6), "~A~bbruch"_cp, cmCancel, bfNormal));
        line->Select();
        return d;
    });
    run.driver.Type("4a2");
    EXPECT_EQ(TextOf(run, line), "42");
    EXPECT_FALSE(run.ended);  // the refused "a" did not reach the button
}

}  // namespace
}  // namespace tv
