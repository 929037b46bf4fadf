/*
 * Drives the vocabulary entry dialog with keys and clicks and compares the screen, the record
 * count and the files with what was typed. Most tests write a small file with NewFile, open the
 * dialog through the fixture's Enter, fill it line by line with TypeLine and leave with Esc. The
 * dialog is still running when Enter returns, so the tests check that it has ended before they
 * read the stored records back. The record limit is the case where the dialog ends without Esc,
 * and one test runs the dialog inside the whole program.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/ui/entry_dialog.h"
#include "screen_fixture.h"
#include "tv/keys.h"

namespace {

using tv::kbEnter;

// The entry dialog at its opening place: 66 x 16 at desktop column 7, row 2.
constexpr int kTopLineRow = 6;

class EntryTest : public TEditorScreenTest {
protected:
    // Opens the dialog; the Enter key is kbEnter. The call comes back with the dialog waiting for
    // input, so that the test can send keys.
    void Enter() {
        Run([] { editor::EnterVocabulary(); });
    }
    // What the closing Enter does depends on the line: it goes on to the next one, or stores the
    // record from the last one.
    void TypeLine(const std::string& text) {
        d->Type(text);
        d->Press(kbEnter);
    }
    std::string Description() { return ReadBytes(dir / "TEST.INF"); }
};

TEST_F(EntryTest, EachRecordIsStoredWithEnterInTheContextLine) {
    NewFile(10, {{"Haus", "house", ""}});
    Enter();
    TypeLine("Baum");
    TypeLine("tree");
    TypeLine("der Baum");
    TypeLine("Hund");
    TypeLine("dog");
    // The context line is still empty here. Enter stores the record all the same, with an empty
    // context.
    d->Press(kbEnter);
    EXPECT_EQ(store::State.CurrentFile.RecordCount, 3);
    // Checked while the dialog is still open: the count on disk has gone from 1 to 3 without
    // waiting for the end.
    EXPECT_EQ(Description(), "3\r\nEnglisch\r\n10\r\n") << "NAME.INF follows every record";
    d->Press(tv::kbEsc);
    ASSERT_TRUE(ended) << d->Dump();
    EXPECT_EQ(Records(),
              (std::vector<TRecord>{{"Haus", "house", ""}, {"Baum", "tree", "der Baum"}, {"Hund", "dog", ""}}));
    EXPECT_EQ(Description(), "3\r\nEnglisch\r\n10\r\n");
}

TEST_F(EntryTest, EnterInAnEmptyLineOrWithAnEmptyTermStoresNothing) {
    NewFile(10, {});
    Enter();
    d->Press(kbEnter);  // the empty top line keeps the focus
    TypeLine("Baum");
    d->Press(kbEnter);  // so does the empty bottom line
    d->Press(tv::kbDown);
    d->Click(20, kTopLineRow + 7);  // into the context line
    TypeLine("x");                  // the bottom line is still empty: nothing is stored, the focus stays
    d->Type("y");                   // the cursor went back to the start of the line
    EXPECT_EQ(store::State.CurrentFile.RecordCount, 0);
    // Up leads back to the bottom line to supply the missing term; then Enter in the context line
    // stores. The context is "yx" because y was typed in front of the x.
    d->Press(tv::kbUp);
    d->Type("trees");
    d->Press(tv::kbDown);
    d->Press(kbEnter);
    d->Press(tv::kbEsc);
    ASSERT_TRUE(ended);
    EXPECT_EQ(Records(), (std::vector<TRecord>{{"Baum", "trees", "yx"}}));
}

TEST_F(EntryTest, WithoutTheContextLineEnterInTheBottomLineStores) {
    NewFile(10, {});
    Enter();
    TypeLine("Haus");
    TypeLine("house");
    d->Type("das Haus");  // typed, then hidden: not stored
    // Hiding the context line makes the dialog four rows shorter and moves it down two. The focus
    // is in the top line afterwards.
    d->Alt('t');
    // 66 x 12 at column 7, row 4; the buttons in row 9.
    EXPECT_NE(d->Row(5).find("Vokabeln eingeben"), std::string::npos) << d->Dump();
    EXPECT_EQ(d->Row(13).find("Kontextzeile"), std::string::npos);
    EXPECT_NE(d->Row(14).find("Korrektur"), std::string::npos) << d->Dump();
    d->Press(kbEnter);  // from the top line to the bottom line
    d->Press(kbEnter);  // stores
    EXPECT_EQ(store::State.CurrentFile.RecordCount, 1);
    d->Press(tv::kbEsc);
    ASSERT_TRUE(ended);
    EXPECT_EQ(Records(), (std::vector<TRecord>{{"Haus", "house", ""}}));
    // No record has a context, so no context file may appear.
    EXPECT_FALSE(Exists(dir / "TEST.KON"));
}

// In the whole program other windows can take the focus while the dialog is hidden.
using EntryInProgramTest = TEditorAppTest;

TEST_F(EntryInProgramTest, SwitchingTheContextLineKeepsTheDialogActive) {
    NewFile(10, {});
    StartProgram();
    d->Alt('e');
    for (const int top : {5, 3}) {  // off: 66 x 12 at row 4; on again: 66 x 16 at row 2
        // The rows 5 and 3 are screen rows, one more than the desktop rows because of the menu
        // bar.
        d->Alt('t');
        EXPECT_EQ(d->Text(7, top, 1), "╔") << "the active frame\n" << d->Dump();
        EXPECT_EQ(d->Text(9, top, 3), "[■]");
    }
    // Typed without a click: the text shows up in the top line if the dialog still has the focus.
    d->Type("Haus");
    EXPECT_NE(d->Row(6).find("Haus"), std::string::npos) << d->Dump();
}

TEST_F(EntryTest, SwappedRowsStoreTheForeignTermAsTheSecondHalf) {
    NewFile(10, {});
    Enter();
    // Swapping changes what the lines ask for, not the stored order: "house" is typed first, yet
    // Haus stays the first half.
    d->Alt('r');
    EXPECT_NE(d->Row(kTopLineRow - 1).find("Englisch"), std::string::npos) << d->Dump();
    EXPECT_NE(d->Row(kTopLineRow + 2).find("Deutsch"), std::string::npos);
    TypeLine("house");
    TypeLine("Haus");
    d->Press(kbEnter);
    d->Press(tv::kbEsc);
    ASSERT_TRUE(ended);
    EXPECT_EQ(Records(), (std::vector<TRecord>{{"Haus", "house", ""}}));
}

TEST_F(EntryTest, F8BringsBackTheTermsStoredLast) {
    NewFile(10, {{"Haus", "house", ""}});
    Enter();
    // The file already holds Haus, but F8 looks at what this dialog has stored, so the line stays
    // empty.
    d->Press(tv::kbF8);  // nothing entered in this dialog yet
    EXPECT_EQ(d->Row(kTopLineRow).find("Haus"), std::string::npos) << d->Dump();
    TypeLine("Baum");
    TypeLine("tree");
    d->Press(kbEnter);
    d->Press(tv::kbF8);
    EXPECT_NE(d->Row(kTopLineRow).find("Baum"), std::string::npos) << d->Dump();
    EXPECT_NE(d->Row(kTopLineRow + 3).find("tree"), std::string::npos);
    // End puts the cursor behind the recalled term, so that the e makes Baum into Baume. The
    // result is stored as a further record.
    d->Press(tv::kbEnd);
    TypeLine("e");
    d->Press(tv::kbEnd);
    TypeLine("s");
    d->Press(kbEnter);
    d->Press(tv::kbEsc);
    ASSERT_TRUE(ended);
    EXPECT_EQ(Records().back(), (TRecord{"Baume", "trees", ""}));
}

TEST_F(EntryTest, CorrectionEditsTheRecordEnteredLast) {
    NewFile(10, {{"Haus", "house", ""}});
    Enter();
    d->Alt('k');
    EXPECT_TRUE(ScreenHas("Erst ab dem zweiten Durchgang kann ein")) << d->Dump();
    d->Press(kbEnter);
    TypeLine("Baum");
    TypeLine("tre");
    d->Press(kbEnter);
    d->Alt('k');
    // The record edit dialog at column 2, row 4.
    EXPECT_NE(d->Row(5).find("Datensatz editieren"), std::string::npos) << d->Dump();
    // Enter goes from the first term to the second, where End and e turn "tre" into "tree"; Alt-O
    // accepts.
    d->Press(kbEnter);
    d->Press(tv::kbEnd);
    d->Type("e");
    d->Alt('o');
    d->Press(tv::kbEsc);
    ASSERT_TRUE(ended) << d->Dump();
    EXPECT_EQ(Records(), (std::vector<TRecord>{{"Haus", "house", ""}, {"Baum", "tree", ""}}));
    EXPECT_EQ(editor::Editor.CurrentRecord, 0);
}

TEST_F(EntryTest, TheRecordLimitEndsTheEntry) {
    // Writes a file of the given size and sets the matching state in memory; both must agree. Two
    // terms of 5 bytes make 10 bytes a record.
    auto fill = [this](int count) {
        store::WriteVocabInfo("TEST", static_cast<uint16_t>(count), "Englisch", 5);
        WriteBytes(dir / "TEST.DAT", std::string(static_cast<size_t>(count) * 10, 'a'));
        store::State.CurrentFile = {static_cast<uint16_t>(count), "Englisch", 5, "TEST"};
    };
    fill(32760);
    Enter();
    EXPECT_TRUE(ScreenHas("ist bereits erreicht.")) << d->Dump();
    d->Press(kbEnter);
    EXPECT_TRUE(ended);

    // One record below the limit: the next one is still stored, then the message comes and the
    // dialog ends. 32760 records of 10 bytes are 327600 bytes.
    fill(32759);
    Enter();
    TypeLine("Haus");
    TypeLine("house");
    d->Press(kbEnter);
    EXPECT_TRUE(ScreenHas("ist hiermit erreicht.")) << d->Dump();
    d->Press(kbEnter);
    ASSERT_TRUE(ended) << d->Dump();
    EXPECT_EQ(ReadBytes(dir / "TEST.INF"), "32760\r\nEnglisch\r\n5\r\n");
    EXPECT_EQ(ReadBytes(dir / "TEST.DAT").size(), 327600u);
}

TEST_F(EntryTest, F9PutsASpecialCharacterIntoTheFocusedLine) {
    NewFile(10, {});
    Enter();
    d->Type("Caf");
    d->Press(tv::kbF9);
    ASSERT_TRUE(ScreenHas("Sonderzeichen")) << d->Dump();
    // The first Enter takes the character offered by the picker, the second leaves the top line.
    d->Press(kbEnter);
    d->Press(kbEnter);
    TypeLine("coffee");
    d->Press(kbEnter);
    d->Press(tv::kbEsc);
    ASSERT_TRUE(ended);
    const std::string first = Records().at(0).first;
    EXPECT_EQ(first.substr(0, 3), "Caf");
    EXPECT_EQ(first.size(), 4u);
    // The character is a single byte. The cast is needed because a signed char would be negative
    // here and fail the comparison.
    EXPECT_GE(static_cast<uint8_t>(first[3]), 0x80) << "a letter of the picker";
}

}  // namespace
