// The editor's search and record commands, from its list keys and its menu bar.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "platform/file_lock.h"
#include "screen_fixture.h"
#include "tv/keys.h"

namespace {

using tv::CharKeyCode;
using tv::kbEnter;
using tv::kbEsc;

// Each test writes its vocabulary set first, starts the program on it and drives it by keys.
// Results are read from the screen, from the globals editor::Editor and store::State, which the
// program shares with the test, or from the bytes on disk. The set has to exist before
// StartProgram, which names TEST as the file to open.
class RecordCommandsTest : public TEditorAppTest {
protected:
    // The cast keeps a letter above 127 from turning negative where char is signed. The case is
    // passed on as given.
    void Key(char letter) { d->Press(CharKeyCode(static_cast<uint8_t>(letter))); }
};

TEST_F(RecordCommandsTest, SearchFindsAnEntryOnTheLastPageAndSearchesOn) {
    std::vector<TRecord> records;
    // Entry k stands at index k - 1. The fillers contain no "haus", so the two entries put in
    // below are the only hits.
    for (int k = 1; k <= 40; ++k) records.push_back({"w" + std::to_string(k), "x", ""});
    records[35] = {"Haus", "house", ""};         // entry 36
    records[38] = {"Rathaus", "town hall", ""};  // entry 39
    NewFile(10, records);
    StartProgram();
    OpenEditor();
    Key('w');  // no term yet
    EXPECT_TRUE(ScreenHas("Bitte geben Sie erst einen Suchbegriff ein.")) << d->Dump();
    d->Press(kbEnter);
    Key('s');
    EXPECT_TRUE(ScreenHas("Suchbegriff")) << d->Dump();
    d->Type("haus");
    d->Press(kbEnter);
    // The list ends with its last page; the highlight is on the entry found.
    EXPECT_NE(Header().find("27 bis 40"), std::string::npos) << d->Dump();
    // TopIndex counts from 0 and CursorRow from 1, so their sum is the entry's number: with entry
    // 27 in the first of 14 rows TopIndex is 26, and entry 36 stands in row 10.
    EXPECT_EQ(editor::Editor.TopIndex + editor::Editor.CursorRow, 36);
    EXPECT_EQ(EntryRow(editor::Editor.CursorRow).substr(0, 5), " Haus");
    d->Alt('d');
    d->Press(CharKeyCode('w'));  // "Weitersuchen" from the menu
    // The search ignores case and also looks inside a term: "haus" passes over entries 37 and 38
    // and stops at "Rathaus".
    EXPECT_EQ(editor::Editor.TopIndex + editor::Editor.CursorRow, 39) << d->Dump();
    Key('w');
    EXPECT_TRUE(ScreenHas("weiteren Datensatz zu.")) << d->Dump();
    d->Press(kbEnter);
    // Without a further hit the highlight stays on the last one found.
    EXPECT_EQ(editor::Editor.TopIndex + editor::Editor.CursorRow, 39);
    d->Press(tv::kbCtrlPgDn);
    d->Press(tv::kbDown);
    d->Press(tv::kbDown);  // the last entry: searching on ends silently
    Key('w');
    EXPECT_FALSE(ScreenHas("Datensatz zu.")) << d->Dump();
    Key('s');
    d->Type("xyz");
    d->Press(kbEnter);
    EXPECT_TRUE(ScreenHas("gespeicherten Datensätze zu.")) << d->Dump();
    d->Press(kbEnter);
    Key('w');  // the failed search forgot its term
    EXPECT_TRUE(ScreenHas("Bitte geben Sie erst einen Suchbegriff ein.")) << d->Dump();
}

TEST_F(RecordCommandsTest, EditingShowsTheChangeAtOnce) {
    NewFile(10, {{"Haus", "house", ""}, {"Baum", "tree", ""}});
    StartProgram();
    OpenEditor();
    d->Press(tv::kbDown);
    Key('e');
    // CurrentRecord is -1 while the editor is open: the dialog at column 7, row 3.
    EXPECT_NE(d->Row(4).find("Datensatz editieren"), std::string::npos) << d->Dump();
    // The cursor starts in front of the term, so without End the letter would give "eBaum".
    d->Press(tv::kbEnd);
    d->Type("e");
    d->Alt('o');
    EXPECT_EQ(EntryRow(2).substr(0, 7), " Baume ") << d->Dump();
    // The editor holds the files: read them from the disk.
    EXPECT_EQ(ReadBytes(dir / "TEST.DAT"), "Haus      house     Baume     tree      ");
}

TEST_F(RecordCommandsTest, DeletingAsksAndTheLastEntryClosesTheEditor) {
    NewFile(10, {{"Haus", "house", ""}, {"Baum", "tree", ""}, {"Rathaus", "town hall", ""}});
    StartProgram();
    // The hits are records 1 and 3; Baum is not in the list but counts in the percentage below.
    OpenEditor("haus", 1);
    EXPECT_NE(Header().find("2 Datensätze"), std::string::npos) << d->Dump();
    Key('l');
    EXPECT_TRUE(ScreenHas("Soll der markierte Datensatz")) << d->Dump();
    Key('n');
    EXPECT_EQ(store::State.CurrentFile.RecordCount, 3);
    Key('l');
    Key('j');
    // Record 3 has moved into place 1 of the file, which now holds Rathaus and Baum. One hit out
    // of two records gives the 50.00%.
    EXPECT_NE(Header().find("1 Datensatz  ·  50.00% der Datei  ·  1 bis 1"), std::string::npos) << d->Dump();
    EXPECT_EQ(EntryRow(1).substr(0, 8), " Rathaus");
    // The info file is up to date while the editor is still open: record count, language and term
    // length, each on a line ended by CR LF.
    EXPECT_EQ(ReadBytes(dir / "TEST.INF"), "2\r\nEnglisch\r\n10\r\n");
    d->Alt('d');
    Key('l');  // from the menu
    // This empties the hit list, so the editor has nothing left to show although the file still
    // holds Baum.
    Key('j');
    EXPECT_FALSE(editor::Editor.EditorOpen) << d->Dump();
    EXPECT_FALSE(Exists(dir / "TEST.$$$"));
    EXPECT_EQ(Records(), (std::vector<TRecord>{{"Baum", "tree", ""}}));
    EXPECT_NE(d->Row(0).find("Bearbeiten"), std::string::npos);
}

TEST_F(RecordCommandsTest, DeletingFromAHitListMovesTheLastRecordIntoThePlaceAndTheListFollows) {
    std::vector<TRecord> records;
    for (int k = 1; k <= 60; ++k) {
        // The limit of 50 keeps record 60 a "w": the record that moves in the file is then no hit
        // and must not turn up in the list.
        const bool hit = k % 10 == 0 && k <= 50;
        records.push_back({(hit ? "t" : "w") + std::to_string(k), "x", ""});
    }
    NewFile(10, records);
    StartProgram();
    OpenEditor("t*", 1);  // records 10, 20, 30, 40, 50
    EXPECT_NE(Header().find("5 Datensätze"), std::string::npos) << d->Dump();
    d->Press(tv::kbDown);
    d->Press(tv::kbDown);
    // Two steps down from the first entry mark t30, the third hit.
    Key('l');
    Key('j');
    // The list fills its gap as the file does, with its own last entry: t50 takes the third place,
    // so the order is no longer ascending.
    const std::vector<std::string> shown = {" t10", " t20", " t50", " t40"};
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(EntryRow(row).substr(0, 4), shown[row - 1]) << d->Dump();
    EXPECT_EQ(editor::Editor.CursorRow, 3);
    const std::vector<TRecord> left = Records();
    ASSERT_EQ(left.size(), 59u);
    // The vector counts from 0, so index 29 is record 30.
    EXPECT_EQ(left[29].first, "w60") << "the last record took the place of record 30";
}

TEST_F(RecordCommandsTest, ShowingARecordInFull) {
    NewFile(10, {{"Haus", "house", "das Haus am See"}, {"Baum", "tree", ""}});
    StartProgram();
    OpenEditor("", 2);  // the foreign term on the left: the dialog still shows the first half on top
    Key('a');
    // 64 x 15 at column 8, row 2 with a context line.
    EXPECT_EQ(d->Text(8, 3, 1), "╔") << d->Dump();
    EXPECT_NE(d->Row(5).find("Haus"), std::string::npos);
    EXPECT_NE(d->Row(8).find("house"), std::string::npos);
    EXPECT_NE(d->Row(11).find("das Haus am See"), std::string::npos);
    d->Press(kbEnter);
    d->Press(tv::kbDown);
    Key('A');
    // Baum has no context line, and the box then starts two rows lower, at screen row 5 instead of
    // 3. The capital letter works like the small one.
    EXPECT_EQ(d->Text(8, 5, 1), "╔") << d->Dump();
    d->Press(kbEsc);
    // Esc takes away only the box; the list under it stays open.
    EXPECT_TRUE(editor::Editor.EditorOpen);
}

TEST_F(RecordCommandsTest, SavingTheListAsANewFile) {
    NewFile(10, {{"Haus", "house", "eins"}, {"Baum", "tree", ""}, {"Rathaus", "town hall", "drei"}});
    store::WriteVocabInfo("ALT", 0, "Englisch", 10);
    WriteBytes(dir / "ALT.DAT", "");
    WriteBytes(dir / "REST.KON", std::string(181, ' '));  // left without its set
    StartProgram();
    OpenEditor("a", 1);  // a hit list of all three
    Key('p');
    EXPECT_TRUE(ScreenHas("Name der neuen Datei:")) << d->Dump();
    // ALT is a complete set without records, REST a single KON file. Either is enough to refuse
    // the name, even typed in small letters. After the message the next name is typed straight
    // away, without clearing the line first.
    for (const char* taken : {"alt", "rest"}) {
        d->Type(taken);
        d->Press(kbEnter);  // Enter in the filled name line confirms
        EXPECT_TRUE(ScreenHas("Eine Datei gleichen Namens")) << taken << "\n" << d->Dump();
        d->Press(kbEnter);
    }
    // The refusal has to come before anything is written, or the leftover file would be lost.
    EXPECT_EQ(ReadBytes(dir / "REST.KON"), std::string(181, ' '));
    d->Type("neu");
    d->Press(kbEnter);
    EXPECT_TRUE(editor::Editor.EditorOpen);
    EXPECT_EQ(ReadBytes(dir / "NEU.INF"), "3\r\nEnglisch\r\n10\r\n");
    EXPECT_EQ(ReadBytes(dir / "NEU.DAT"), "Haus      house     Baum      tree      Rathaus   town hall ");
    EXPECT_EQ(ReadBytes(dir / "NEU.IDX"), std::string("\1\0\0\0\2\0", 6));
    // Only the two context lines take space, 181 bytes each; Baum adds nothing.
    EXPECT_EQ(ReadBytes(dir / "NEU.KON").size(), 2u * 181);
}

TEST_F(RecordCommandsTest, SavingFromADamagedFileLeavesNoPartOfTheNewFile) {
    NewFile(10, {{"Haus", "house", "das Haus"}, {"Baum", "tree", ""}});
    StartProgram();
    WriteBytes(dir / "TEST.IDX", std::string("\1\0\5\0", 4));  // damaged after opening: line 5 of a file of one line
    OpenEditor();
    Key('p');
    d->Type("neu");
    d->Press(kbEnter);
    EXPECT_TRUE(ScreenHas("Die angegebene Datei ist beschädigt!")) << d->Dump();
    d->Press(kbEnter);
    // All four names must be gone, since a single leftover file would make NEU a taken name at the
    // next try.
    for (const char* ext : {".INF", ".DAT", ".IDX", ".KON"}) EXPECT_FALSE(Exists(dir / (std::string("NEU") + ext)));
}

TEST_F(RecordCommandsTest, CopyingARecordIntoAnotherFile) {
    const std::string longTerm = "Donaudampfschifffahrtsgesellschaftskapit";  // 40 characters
    NewFile(30, {{"Baum", "tree", ""}}, "ANDERE");
    // Terms have 40 characters here against 30 in ANDERE, so the copy has to cut the first term
    // and pad the second one anew.
    NewFile(40, {{longTerm, "house", "das Haus"}, {"Maus", "mouse", ""}});
    StartProgram();
    OpenEditor();
    Key('k');
    EXPECT_TRUE(ScreenHas("kopiert werden?")) << d->Dump();
    Key('j');
    EXPECT_TRUE(ScreenHas("In welche Datei soll kopiert werden?")) << d->Dump();
    d->Press(kbEnter);  // ANDERE comes first
    EXPECT_EQ(ReadBytes(dir / "ANDERE.INF"), "2\r\nEnglisch\r\n30\r\n");
    // Pads a term to the target's length. A term over 30 characters would make the unsigned
    // subtraction wrap, so longTerm is cut with substr and does not pass through here.
    const auto half = [](const std::string& term) { return term + std::string(30 - term.size(), ' '); };
    const std::string copied = half("Baum") + half("tree") + longTerm.substr(0, 30) + half("house");
    EXPECT_EQ(ReadBytes(dir / "ANDERE.DAT"), copied) << "cut to the target's term length";
    EXPECT_EQ(ReadBytes(dir / "ANDERE.IDX"), std::string("\0\0\1\0", 4));
    // The open file must be TEST again after the copy. The name tells this, not the count, because
    // ANDERE now has two records as well.
    EXPECT_EQ(store::State.CurrentFile.FileName, "TEST");
    EXPECT_EQ(store::State.CurrentFile.RecordCount, 2);

    Key('k');
    Key('j');
    // One step down from ANDERE marks TEST, the file that is open itself.
    d->Press(tv::kbDown);
    d->Press(kbEnter);
    EXPECT_TRUE(ScreenHas("Es kann nicht in die geöffnete")) << d->Dump();
    d->Press(kbEnter);
    EXPECT_TRUE(editor::Editor.EditorOpen);

    // A damaged target is reported and left as it is; the open file's editor stays.
    const std::string damaged = copied + "x";
    // Two records make 120 bytes; with one more the length is no multiple of the 60 bytes of a
    // record.
    WriteBytes(dir / "ANDERE.DAT", damaged);
    Key('k');
    Key('j');
    d->Press(kbEnter);
    EXPECT_TRUE(ScreenHas("Die angegebene Datei ist beschädigt!")) << d->Dump();
    d->Press(kbEnter);
    EXPECT_EQ(ReadBytes(dir / "ANDERE.DAT"), damaged);
    EXPECT_EQ(ReadBytes(dir / "ANDERE.INF"), "2\r\nEnglisch\r\n30\r\n");
    EXPECT_TRUE(editor::Editor.EditorOpen);
}

TEST_F(RecordCommandsTest, CopyingIntoASetOfTheSameNameInAnotherDirectory) {
    NewFile(10, {{"Haus", "house", ""}});
    std::filesystem::create_directory(dir / "unter");
    // An empty set with the same name as the open file, so the name alone cannot tell whether the
    // target is the open one.
    WriteBytes(dir / "unter/TEST.INF", "0\r\nEnglisch\r\n10\r\n");
    WriteBytes(dir / "unter/TEST.DAT", "");
    StartProgram();
    OpenEditor();
    Key('k');
    Key('j');
    d->Press(tv::kbDown);
    d->Press(tv::kbDown);
    d->Press(kbEnter);  // TEST, [..], [unter]
    d->Press(kbEnter);  // the other TEST
    EXPECT_FALSE(ScreenHas("Es kann nicht in die geöffnete")) << d->Dump();
    EXPECT_EQ(ReadBytes(dir / "unter/TEST.DAT"), "Haus      house     ");
    EXPECT_EQ(ReadBytes(dir / "unter/TEST.INF"), "1\r\nEnglisch\r\n10\r\n");
    // The open TEST must not have grown; a copy that went by the name alone would have put the
    // record here.
    EXPECT_EQ(ReadBytes(dir / "TEST.DAT"), "Haus      house     ");
}

TEST_F(RecordCommandsTest, ATargetAnotherProgramHasIsLeftAlone) {
    NewFile(10, {{"Baum", "tree", ""}}, "ANDERE");
    NewFile(10, {{"Haus", "house", ""}});
    // The lock object has to live through the copy below. It is taken before the program starts,
    // so ANDERE is in use from the beginning.
    const platform::TFileLock other(dir / "ANDERE.LCK");
    StartProgram();
    OpenEditor();
    Key('k');
    Key('j');
    d->Press(kbEnter);  // ANDERE
    EXPECT_TRUE(ScreenHas("Die Datei wird bereits von einem anderen Lexomat")) << d->Dump();
    d->Press(kbEnter);
    EXPECT_EQ(ReadBytes(dir / "ANDERE.DAT"), "Baum      tree      ");
    EXPECT_TRUE(editor::Editor.EditorOpen);
}

TEST_F(RecordCommandsTest, CopyingWorksInADataPathOfMoreThan79Characters) {
    NewFile(10, {{"Baum", "tree", ""}}, "ANDERE");
    NewFile(10, {{"Haus", "house", ""}});
    // The two directory names alone have 80 characters, so the 79 are passed however short the
    // scratch path is.
    const std::filesystem::path deep = std::filesystem::path(dir.Path()) / std::string(40, 'a') / std::string(40, 'b');
    std::filesystem::create_directories(deep);
    // NewFile has written both sets into the scratch directory itself, so the finished files are
    // moved down.
    for (const char* file : {"ANDERE.INF", "ANDERE.DAT", "TEST.INF", "TEST.DAT"}) {
        std::filesystem::rename(std::filesystem::path(dir.Path()) / file, deep / file);
    }
    // This has to come before StartProgram, which opens TEST from the current directory. TearDown
    // goes back to the earlier one.
    std::filesystem::current_path(deep);  // the data path
    StartProgram();
    OpenEditor();
    Key('k');
    Key('j');
    EXPECT_TRUE(ScreenHas("ANDERE")) << d->Dump();
    d->Press(kbEnter);
    EXPECT_EQ(ReadBytes(deep / "ANDERE.DAT"), "Baum      tree      Haus      house     ") << d->Dump();
}

TEST_F(RecordCommandsTest, EntryWhileTheEditorIsOpenExtendsTheList) {
    std::vector<TRecord> records;
    for (int k = 1; k <= 20; ++k) records.push_back({"w" + std::to_string(k), "x", ""});
    NewFile(10, records);
    StartProgram();
    OpenEditor();
    Key('h');
    EXPECT_TRUE(ScreenHas("Vokabeln eingeben")) << d->Dump();
    // The refusal leaves the entry dialog open, so typing goes on in it after the message.
    d->Alt('k');
    EXPECT_TRUE(ScreenHas("bucheditor nicht zur Verfügung.")) << d->Dump();
    d->Press(kbEnter);
    d->Type("neu");
    d->Press(kbEnter);
    d->Type("new");
    d->Press(kbEnter);
    // The third Enter leaves the context line empty; the Esc after it ends the entry.
    d->Press(kbEnter);
    d->Press(kbEsc);
    EXPECT_TRUE(editor::Editor.EditorOpen);
    // With 21 entries in 14 rows the last page starts at 8, which puts the new entry 21 in row 14.
    EXPECT_NE(Header().find("21 Datensätze  ·  8 bis 21"), std::string::npos) << d->Dump();
    EXPECT_EQ(EntryRow(14).substr(0, 4), " neu");
    EXPECT_EQ(ReadBytes(dir / "TEST.INF"), "21\r\nEnglisch\r\n10\r\n");
    d->Press(kbEsc);
    // With a hit list entry is refused.
    OpenEditor("neu", 1);
    Key('h');
    EXPECT_TRUE(ScreenHas("Diese Funktion ist nur zulässig")) << d->Dump();
}

TEST_F(RecordCommandsTest, F9InASearchLineMovesTheDialogOutOfThePickersWay) {
    NewFile(10, {{"Haus", "house", ""}});
    StartProgram();
    d->Alt('w');
    EXPECT_NE(d->Row(6).find("Wörterbuch"), std::string::npos) << d->Dump();
    d->Type("═");  // cannot be typed
    d->Type("h");
    d->Press(tv::kbF9);
    EXPECT_NE(d->Row(4).find("Wörterbuch"), std::string::npos) << "the dialog at row 3\n" << d->Dump();
    EXPECT_TRUE(ScreenHas("Sonderzeichen")) << d->Dump();
    d->Press(kbEnter);  // the picker's first character
    // Closing the picker brings the dialog back from row 4 to its old place.
    EXPECT_NE(d->Row(6).find("Wörterbuch"), std::string::npos) << d->Dump();
    // The "h" is in the first cell, so the refused character has left nothing in front of it.
    EXPECT_EQ(d->Text(20, 9, 2).substr(0, 1), "h") << d->Dump();
    // Which character the picker offers first is left open: anything but a blank or "h" within ten
    // cells will do.
    EXPECT_NE(d->Text(20, 9, 10).find_first_not_of(" h"), std::string::npos) << "a character was added";
}

TEST_F(RecordCommandsTest, ADamagedFileIsReportedAndClosesTheEditor) {
    NewFile(10, {{"Haus", "house", "das Haus"}, {"Baum", "tree", ""}});
    StartProgram();
    WriteBytes(dir / "TEST.IDX", std::string("\5\0\0\0", 4));  // damaged after opening: line 5 of a file of one line
    OpenEditor();
    // Showing the record needs its context line, so the bad number is noticed here and not when
    // the list opens.
    Key('a');
    EXPECT_TRUE(ScreenHas("Die angegebene Datei ist beschädigt!")) << d->Dump();
    d->Press(kbEnter);
    EXPECT_FALSE(editor::Editor.EditorOpen);
    EXPECT_NE(d->Row(0).find("Bearbeiten"), std::string::npos) << d->Dump();
    d->Alt('e');
    d->Press(tv::kbF8);  // the entry dialog still works on the file
    EXPECT_TRUE(ScreenHas("Vokabeln eingeben")) << d->Dump();
}

}  // namespace
