/*
 * Runs the list editor inside the whole program and checks what a user sees: header, rows,
 * highlight, menu bar and dialogs. A test writes a record file, starts the program, opens the
 * editor with a search term and a choice of half, sends keys or mouse events, and reads the screen
 * back through the driver. Where the screen does not show enough, it looks at the global
 * editor::Editor or at TEST.$$$, the position list that exists while a hit list is open.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "screen_fixture.h"
#include "tv/keys.h"

namespace {

using tv::kbDown;
using tv::kbEnter;
using tv::kbEsc;

// Adds ways to read the header and the highlight to the program fixture. The window shows 14 entry
// rows at its first size, which the row numbers here rely on.
class DictEditorTest : public TEditorAppTest {
protected:
    // Records "w1" .. "wN" with the second halves "x1" .. "xN".
    void NumberedFile(int count, uint8_t termLength = 10) {
        std::vector<TRecord> records;
        for (int k = 1; k <= count; ++k) records.push_back({"w" + std::to_string(k), "x" + std::to_string(k), ""});
        NewFile(termLength, records);
    }
    bool HeaderEndsWith(const std::string& text) const {
        const std::string header = Header();
        // The header is filled with blanks up to the window's width, so they are cut off before
        // comparing. A header of blanks alone gives false.
        const size_t end = header.find_last_not_of(' ');
        return end != std::string::npos && header.substr(0, end + 1).ends_with(text);
    }
    // The highlighted entry row (its first cell has the highlight colour), or 0.
    int HighlightedRow() const {
        // A row counts as highlighted when its first cell differs both from the line below the
        // header and from the normal colour. RememberNormalColour must therefore have run, or
        // ordinary rows could be taken for the highlight.
        for (int row = 1; row <= 14; ++row)
            if (d->Attr(kListX, kFirstRow + row - 1) != d->Attr(kListX, kHeaderRow + 1) &&
                d->Attr(kListX, kFirstRow + row - 1) != normal_)
                return row;
        return 0;
    }
    // Samples row 14, so the highlight has to be on another row at the time of the call.
    void RememberNormalColour() { normal_ = d->Attr(kListX + 1, kFirstRow + 13); }
    uint8_t normal_ = 0;
};

TEST_F(DictEditorTest, ASmallFileShowsAllItsRecords) {
    NewFile(10, {{"Haus", "house", ""}, {"Baum", "tree", ""}, {"Maus", "mouse", ""}});
    StartProgram();
    OpenEditor();
    EXPECT_TRUE(editor::Editor.EditorOpen);
    EXPECT_NE(Header().find("3 Datensätze  ·  1 bis 3"), std::string::npos) << d->Dump();
    EXPECT_EQ(d->Text(3, 4, 1), "╟") << "the frame joins the header's line";
    // A row is 72 cells wide, 35 for the left half and 37 for the right, each starting with a
    // blank.
    EXPECT_EQ(EntryRow(1), " Haus                               house" + std::string(31, ' '));
    EXPECT_EQ(EntryRow(3).substr(0, 5), " Maus");
    for (int row = 4; row <= 14; ++row) EXPECT_EQ(EntryRow(row), std::string(72, ' ')) << row;
    EXPECT_NE(d->Row(0).find("Datensatz"), std::string::npos) << "the editor's menu bar";
    RememberNormalColour();
    EXPECT_EQ(HighlightedRow(), 1);
    d->Press(kbDown);
    d->Press(kbDown);
    // The third Down finds no fourth record, so the highlight stays on row 3 and the Up after it
    // leads to row 2.
    d->Press(kbDown);  // on the last record the highlight stays
    EXPECT_EQ(HighlightedRow(), 3);
    d->Press(tv::kbUp);
    EXPECT_EQ(HighlightedRow(), 2);
    // Moving the highlight alone does not set the current record.
    EXPECT_EQ(editor::Editor.CurrentRecord, -1);
}

TEST_F(DictEditorTest, PagesOfFortyEntries) {
    NumberedFile(40);
    StartProgram();
    OpenEditor();
    EXPECT_TRUE(HeaderEndsWith("40 Datensätze  ·  1 bis 14")) << Header();
    d->Press(tv::kbPgDn);
    EXPECT_TRUE(HeaderEndsWith("15 bis 28")) << Header();
    EXPECT_EQ(EntryRow(1).substr(0, 4), " w15");
    d->Press(tv::kbPgDn);
    // The last page is filled rather than started at 29: with 40 entries and 14 rows it begins at
    // 40 - 14 + 1 = 27.
    EXPECT_TRUE(HeaderEndsWith("27 bis 40")) << Header();
    d->Press(tv::kbCtrlPgUp);
    EXPECT_TRUE(HeaderEndsWith("1 bis 14")) << Header();
    RememberNormalColour();
    // 13 presses bring the highlight from row 1 to row 14; the 14th scrolls. TopIndex is the
    // number of entries above the window, so it becomes 1 and the rows show 2 to 15.
    for (int i = 0; i < 14; ++i) d->Press(kbDown);  // the last of them scrolls by one
    EXPECT_TRUE(HeaderEndsWith("2 bis 15")) << Header();
    EXPECT_EQ(EntryRow(14).substr(0, 4), " w15");
    EXPECT_EQ(editor::Editor.CursorRow, 14);
    EXPECT_EQ(editor::Editor.TopIndex, 1);
    for (int i = 0; i < 14; ++i) d->Press(tv::kbUp);  // row 1, then one entry up
    EXPECT_TRUE(HeaderEndsWith("1 bis 14")) << Header();
    EXPECT_EQ(editor::Editor.CursorRow, 1);
}

// Keys that arrive faster than the editor shows them are all handled before the screen is
// written, and it is written once for them.
TEST_F(DictEditorTest, ABurstOfQueuedDownKeysGivesOneFrameAndTheRightHeader) {
    NumberedFile(2100);
    StartProgram();
    OpenEditor();
    const int frames = d->Frames();
    d->PressAhead(std::vector<uint16_t>(2000, kbDown));
    EXPECT_EQ(d->Frames() - frames, 1);
    // From entry 1, 2000 presses lead to entry 2001. It stands on the last of 14 rows, so the
    // first row shows 2001 - 13 = 1988.
    EXPECT_TRUE(HeaderEndsWith("2100 Datensätze  ·  1988 bis 2001")) << Header();
    EXPECT_EQ(EntryRow(14).substr(0, 6), " w2001");
}

// The left column has room for 33 characters and the right one for 35. A longer term gives up its
// end for the four characters of "[..]": 34 letters become 29 plus the mark, 36 become 31 plus the
// mark. Terms of exactly 33 and 35 stay whole.
TEST_F(DictEditorTest, LongTermsAreCutAndTheDisplayOrderCanBeSwapped) {
    const std::string left(34, 'a');
    const std::string right(36, 'b');
    NewFile(40, {{left, right, ""}, {std::string(33, 'c'), std::string(35, 'd'), ""}});
    StartProgram();
    OpenEditor();
    EXPECT_EQ(EntryRow(1),
              " " + std::string(29, 'a') + "[..] " + " " + std::string(31, 'b') + "[..]" + std::string(1, ' '))
        << d->Dump();
    EXPECT_EQ(EntryRow(2), " " + std::string(33, 'c') + " " + " " + std::string(35, 'd') + " ");
    d->Press(kbEsc);
    // Swapping moves the 35 letters d into the narrower left column, where they no longer fit,
    // while the 33 letters c now have room to spare.
    OpenEditor("", 2);  // the foreign term first
    EXPECT_EQ(editor::Editor.HalfChoice, 0);
    EXPECT_EQ(EntryRow(2), " " + std::string(29, 'd') + "[..] " + " " + std::string(33, 'c') + std::string(3, ' '));
}

TEST_F(DictEditorTest, AHitListShowsItsShareOfTheFile) {
    std::vector<TRecord> records(200, {"Baum", "tree", ""});
    // Index 149 is record 150, the only hit among 200, hence the share of 0.50%.
    records[149] = {"Haus", "house", ""};
    NewFile(10, records);
    StartProgram();
    OpenEditor("haus", 1);
    EXPECT_NE(Header().find("1 Datensatz  ·  0.50% der Datei  ·  1 bis 1"), std::string::npos) << d->Dump();
    EXPECT_TRUE(Exists(dir / "TEST.$$$"));
    // The list file holds one four-byte record number with the low byte first: 0x96 is 150. The
    // length is given because the zero bytes would end the string early.
    EXPECT_EQ(ReadBytes(dir / "TEST.$$$"), std::string("\x96\x00\x00\x00", 4));
}

TEST_F(DictEditorTest, NoMatchAsksAgainAndStarShowsAll) {
    NewFile(10, {{"Haus", "house", ""}, {"Baum", "tree", ""}});
    StartProgram();
    OpenEditor("xyz", 3);
    EXPECT_TRUE(ScreenHas("Der Suchbegriff trifft auf keinen der")) << d->Dump();
    d->Press(kbEnter);
    EXPECT_TRUE(ScreenHas("Suchbegriff:")) << "the opening dialog again\n" << d->Dump();
    // A search without a hit must not leave its position list behind.
    EXPECT_FALSE(Exists(dir / "TEST.$$$"));
    d->Type("*");
    d->Press(kbEnter);
    d->Press(kbDown);
    d->Press(kbEnter);  // "Suche in": the foreign half
    // A lone star leaves no term to search for, so the editor shows the records themselves and
    // needs no hit list. The half chosen still decides the display order, which is why house comes
    // first below.
    EXPECT_FALSE(editor::Editor.HitListActive);
    EXPECT_NE(Header().find("2 Datensätze  ·  1 bis 2"), std::string::npos) << d->Dump();
    EXPECT_EQ(EntryRow(1).substr(0, 7), " house ");
}

// Esc goes back one dialog at a time: from the chooser to the search term, and from there to the
// desktop without an editor.
TEST_F(DictEditorTest, CancellingTheChooserAsksForTheTermAgain) {
    NewFile(10, {{"Haus", "house", ""}});
    StartProgram();
    d->Alt('w');
    d->Press(kbEnter);
    d->Press(kbEsc);  // the chooser
    EXPECT_TRUE(ScreenHas("Suchbegriff:")) << d->Dump();
    d->Press(kbEsc);  // the opening dialog: no editor
    EXPECT_FALSE(editor::Editor.EditorOpen);
    EXPECT_EQ(d->Row(0).find("Datensatz"), std::string::npos);
    d->Alt('w');
    d->Alt('a');  // "Alles anzeigen"
    d->Press(kbEnter);
    EXPECT_TRUE(editor::Editor.EditorOpen) << d->Dump();
}

// Every way of closing has to do the same work: erase the position list, bring back the main menu
// bar and note the current record. The editor is opened on a hit list so that there is a TEST.$$$
// to erase.
TEST_F(DictEditorTest, EscTheCloseIconAndTheMenuCloseTheEditor) {
    struct TCloser {
        const char* what;
        std::function<void(tv::TTestDriver&)> close;
    };
    const std::vector<TCloser> closers = {
        {"Esc", [](tv::TTestDriver& t) { t.Press(kbEsc); }},
        {"close icon", [](tv::TTestDriver& t) { t.Click(6, 2); }},
        {"menu item",
         [](tv::TTestDriver& t) {
             t.Alt('w');
             t.Press(tv::CharKeyCode('s'));
         }},
    };
    for (const TCloser& c : closers) {
        NewFile(10, {{"Haus", "house", ""}, {"Baum", "tree", ""}});
        StartProgram();
        OpenEditor("haus", 1);
        ASSERT_TRUE(Exists(dir / "TEST.$$$")) << c.what;
        c.close(*d);
        EXPECT_FALSE(editor::Editor.EditorOpen) << c.what << d->Dump();
        EXPECT_FALSE(Exists(dir / "TEST.$$$")) << c.what;
        EXPECT_EQ(d->Row(0).find("Datensatz"), std::string::npos) << c.what << ": the main menu bar is back";
        EXPECT_NE(d->Row(0).find("Bearbeiten"), std::string::npos) << c.what;
        // The highlighted hit, Haus, is record 1 of the file.
        EXPECT_EQ(editor::Editor.CurrentRecord, 1);
    }
}

TEST_F(DictEditorTest, MouseButtons) {
    NewFile(10, {{"Haus", "house", "das Haus"}, {"Baum", "tree", ""}, {"Maus", "mouse", ""}});
    StartProgram();
    OpenEditor();
    // The middle button leaves the highlight on row 1, although the click is on the row of a
    // record.
    d->Click(20, kFirstRow + 2, tv::mbMiddleButton);
    EXPECT_EQ(editor::Editor.CursorRow, 1);
    d->Click(20, kFirstRow + 1);
    EXPECT_EQ(editor::Editor.CursorRow, 2);
    // This is row 7 of a list with three entries, so the highlight goes to the last of them.
    d->Click(20, kFirstRow + 6);  // below the last record
    EXPECT_EQ(editor::Editor.CursorRow, 3);
    // The right button first moves the highlight and then shows the context line of that record;
    // the Enter below closes it again.
    d->Click(20, kFirstRow, tv::mbRightButton);
    EXPECT_EQ(editor::Editor.CursorRow, 1);
    EXPECT_TRUE(ScreenHas("das Haus")) << d->Dump();
    d->Press(kbEnter);
    d->DoubleClick(20, kFirstRow + 1);
    EXPECT_TRUE(ScreenHas("Datensatz editieren")) << d->Dump();
    // Esc closes only the dialog that the double click opened, not the editor behind it.
    d->Press(kbEsc);
    EXPECT_TRUE(editor::Editor.EditorOpen);
}

TEST_F(DictEditorTest, TheListFollowsTheWindowSize) {
    NumberedFile(40);
    StartProgram();
    OpenEditor();
    d->Press(tv::kbF5);  // full desktop: 80 x 23, so 78 x 21 for the list and 19 rows
    EXPECT_NE(d->Text(1, 2, 78).find("40 Datensätze  ·  1 bis 19 "), std::string::npos) << d->Dump();
    EXPECT_EQ(d->Text(0, 1 + 2, 1), "╟") << d->Dump();
    d->Press(tv::kbF5);
    EXPECT_TRUE(HeaderEndsWith("1 bis 14")) << d->Dump();
    // F4 and Shift+Up: two rows fewer.
    d->Press(tv::kbF4);
    d->Press(tv::kbUp, tv::kbShift);
    d->Press(tv::kbUp, tv::kbShift);
    // Enter ends the resizing, so the Down keys that follow reach the list again.
    d->Press(kbEnter);
    EXPECT_TRUE(HeaderEndsWith("1 bis 12")) << d->Dump();
    // 11 presses reach row 12, the last one of the smaller window, and the other three scroll the
    // list.
    for (int i = 0; i < 14; ++i) d->Press(kbDown);  // the highlight stops on the last row shown
    EXPECT_EQ(editor::Editor.CursorRow, 12);
}

// Dragging from 30, 2 to 31, 3 moves the window by one column and one row, so the joint that stood
// at 3, 4 is looked for at 4, 5. Its left part follows the frame, which is single while dragging
// and double again after the button is released.
TEST_F(DictEditorTest, TheJointShowsAsASingleLineWhileTheWindowIsDragged) {
    NewFile(10, {{"Haus", "house", ""}});
    StartProgram();
    OpenEditor();
    d->MouseDown(30, 2);
    d->MouseMove(31, 3);
    EXPECT_EQ(d->Text(4, 5, 1), "├") << d->Dump();
    d->MouseUp(31, 3);
    EXPECT_EQ(d->Text(4, 5, 1), "╟") << d->Dump();
    EXPECT_NE(d->Text(5, 4, 72).find("1 Datensatz  ·  1 bis 1"), std::string::npos);
}

TEST_F(DictEditorTest, DraggingWithTheLeftButtonMovesTheHighlightAndScrollsAtTheEdge) {
    NumberedFile(40);
    StartProgram();
    OpenEditor();
    d->MouseDown(20, kFirstRow);
    d->MouseMove(20, kFirstRow + 2);
    EXPECT_EQ(editor::Editor.CursorRow, 3);
    d->MouseMove(20, kFirstRow + 14);  // below the list: one entry further
    // The pointer is below the last row, so the highlight stops on row 14 and the list scrolls by
    // one entry, to 2 to 15. Releasing the button there must not scroll any further.
    EXPECT_EQ(editor::Editor.CursorRow, 14);
    EXPECT_EQ(editor::Editor.TopIndex, 1);
    d->MouseUp(20, kFirstRow + 14);
    EXPECT_TRUE(HeaderEndsWith("2 bis 15")) << d->Dump();
}

// The letters work without Alt, here one small and one capital. Esc leads back from each dialog to
// the editor, which stays open throughout.
TEST_F(DictEditorTest, TheLettersDAndHReachThePrintMenuAndTheEntry) {
    NewFile(10, {{"Haus", "house", ""}});
    StartProgram();
    OpenEditor();
    d->Press(tv::CharKeyCode('d'));
    EXPECT_TRUE(ScreenHas("Druckmenü")) << d->Dump();
    d->Press(kbEsc);
    d->Press(tv::CharKeyCode('H'));
    EXPECT_TRUE(ScreenHas("Vokabeln eingeben")) << d->Dump();
    d->Press(kbEsc);
    EXPECT_TRUE(editor::Editor.EditorOpen);
}

}  // namespace
