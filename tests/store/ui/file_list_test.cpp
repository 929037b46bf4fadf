/*
 * Drives the file list over real scratch directories: BuildFileList scans State.BrowseDir into the
 * global FileEntries, ChooseFile shows them in a dialog, and the tests read the headless screen,
 * choice and State. RunList comes back while the list still waits for keys, so a test presses keys
 * afterwards and looks at ended to see whether the list is over. Code that touches the views runs
 * inside the application through driver.Call. State and FileEntries are globals, which the fixture
 * resets around its tests. Entries are code page strings, hence the _cp literals, while names and
 * paths stay in UTF-8.
 */
#include "store/ui/file_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "settings/profile.h"
#include "store/file_list.h"
#include "store/file_set.h"
#include "store/ui/file_commands.h"
#include "tests/platform/scratch_dir.h"
#include "tests/support/picture.h"
#include "tv/cp437.h"
#include "tv/headless/driver.h"
#include "tv/keys.h"
#include "tv/program.h"

namespace store {
namespace {

using tv::operator""_cp;

// Writes a set's description, three CRLF lines of record count, language and 5, and ten data bytes
// for each record, so a count of 3 gives 30 bytes. dir must end with a slash, because the name is
// appended directly. The lower-case extensions, unlike the .INF and .DAT written elsewhere, also
// make the scan prove that it ignores their case.
void WriteSet(const std::string& dir, const std::string& name, int count, const std::string& language = "Englisch") {
    WriteBytes(dir + name + ".inf", std::to_string(count) + "\r\n" + language + "\r\n5\r\n");
    WriteBytes(dir + name + ".dat", std::string(static_cast<size_t>(count) * 10, 'x'));
}

// A plain vector copy, so that a failed comparison prints the whole list.
std::vector<std::string> Entries() { return {FileEntries.begin(), FileEntries.end()}; }

// The open file OFFEN exists only in State, with no set of that name on disk; a test that still
// finds its values afterwards knows that scanning other sets has not overwritten them.
class FileListTest : public ::testing::Test {
protected:
    void SetUp() override {
        State = TStoreState();
        State.CurrentFile = {7, "Latein", 12, "OFFEN"};
        State.DataPath = dir.Path();
        State.BrowseDir = dir.Path();
        settings::State.SoundOn = false;
    }
    // FileEntries outlives the fixture, so it is emptied here and the next test does not start
    // with this one's entries.
    void TearDown() override {
        EmptyFileList();
        State = TStoreState();
    }

    // The file list on a bare application; choice tells how it ended.
    void RunList() {
        driver.Call([this] {
            int count = 0;
            // With nothing to list the dialog is never opened and ended stays false.
            if (!BuildFileList(count)) return;
            choice = ChooseFile("Datei öffnen"_cp, 1022);
            // Reached only once ChooseFile has returned, so true means that the dialog is closed
            // and choice is filled.
            ended = true;
        });
    }

    TScratchDir dir;
    TFileChoice choice;
    bool ended = false;
    // Declared last and therefore destroyed first: the list running inside the driver writes to
    // choice and ended, which must still exist then.
    tv::TTestDriver driver{[] {
        tv::TApplication app;
        app.Run();
    }};
};

// The order comes from comparing the finished entries byte by byte. Capitals (0x41 to 0x5A) lie
// before '[' (0x5B), which puts the usual file names ahead of the directories, but '_' (0x5F) lies
// after it, so _ZULETZT ends up last. Among the directories '.' (0x2E) comes before 'N' (0x4E) and
// that before 'a' (0x61). A hidden directory, a set lacking its data file, an unreadable
// description and a name of twelve letters are left out.
TEST_F(FileListTest, FilesComeFirstThenTheDirectoriesInByteOrder) {
    WriteSet(dir.Path(), "beta", 2);
    WriteSet(dir.Path(), "ALPHA", 12, std::string("Französisch"_cp));
    WriteSet(dir.Path(), "_ZULETZT", 1);
    WriteBytes(dir / "OHNE.INF", "1\r\nEnglisch\r\n5\r\n");        // no OHNE.DAT
    WriteBytes(dir / "KAPUTT.INF", "viele\r\nEnglisch\r\n5\r\n");  // not a description
    WriteBytes(dir / "KAPUTT.DAT", "");
    WriteSet(dir.Path(), "ZULANGERNAME", 1);  // no vocabulary file name
    std::filesystem::create_directory(dir / "alt");
    std::filesystem::create_directory(dir / "Neu");
    std::filesystem::create_directory(dir / ".versteckt");

    int count = 0;
    ASSERT_TRUE(BuildFileList(count));
    EXPECT_EQ(Entries(), (std::vector<std::string>{
                             std::string("ALPHA          12   Französisch           5"_cp),
                             "BETA            2   Englisch              5",
                             "[..]",
                             "[Neu]",
                             "[alt]",
                             "_ZULETZT        1   Englisch              5",
                         }));
    // Directories count too: three files, two subdirectories and the parent entry.
    EXPECT_EQ(count, 6);
    EXPECT_EQ(State.SavedFile.FileName, "OFFEN");
    EXPECT_EQ(State.CurrentFile.FileName, "OFFEN") << "the open file stays on the screen";
    EXPECT_EQ(State.CurrentFile.RecordCount, 7);
    // SetUp gave the path with its slash; BuildFileList has taken it off.
    EXPECT_EQ(State.BrowseDir + "/", dir.Path()) << "shown without its final slash";
}

// Taking the final slash off "/" leaves an empty string, so an empty BrowseDir stands for the
// root. The test needs a system that has a /tmp.
TEST_F(FileListTest, TheRootHasNoParentEntry) {
    State.BrowseDir = "/";
    int count = 0;
    ASSERT_TRUE(BuildFileList(count));
    EXPECT_EQ(State.BrowseDir, "");
    EXPECT_EQ(FileEntries.IndexOf("[..]"), -1);
    EXPECT_NE(FileEntries.IndexOf("[tmp]"), -1);
}

TEST_F(FileListTest, ADirectoryWithoutEntriesIsRefusedAndTheOpenFileRestored) {
    // A directory of neither files nor subdirectories has still its "[..]"; only a
    // vanished one lists nothing.
    State.BrowseDir = dir / "fehlt";
    // The notice appears from within BuildFileList, which returns false after Enter, so RunList's
    // call ends without reaching ChooseFile.
    RunList();
    EXPECT_NE(driver.Row(9).find("Es konnte keine Datei gefunden werden."), std::string::npos) << driver.Dump();
    driver.Press(tv::kbEnter);
    EXPECT_FALSE(ended);
    EXPECT_EQ(State.CurrentFile.FileName, "OFFEN");
    EXPECT_EQ(FileEntries.GetCount(), 0);
}

// The scratch directory's path in a picture as a mark of its own length, so the picture
// does not depend on where the directory was made.
std::string PathMarked(std::string picture, const std::string& path) {
    // Replaces the first occurrence only and needs a path of at least the mark's six characters:
    // one of 20 becomes "<Pfad>" and 14 spaces. A picture without the path comes back unchanged,
    // and the comparison then shows what stood there instead.
    const size_t at = picture.find(path);
    if (at != std::string::npos) picture.replace(at, path.size(), "<Pfad>" + std::string(path.size() - 6, ' '));
    return picture;
}

// The dialog's colours: desktop, shadow, frame and its icon, texts, the list's entries (n,
// c the focused one), the scroll bar and the path (S), the buttons (b, D the default one, h hot letters).
const std::map<uint8_t, char> kDialogColours = {{0x71, ':'}, {0x08, 's'}, {0x7F, 'F'}, {0x7A, 'I'},
                                                {0x70, 'w'}, {0x30, 'n'}, {0x2F, 'c'}, {0x13, 'S'},
                                                {0x20, 'b'}, {0x2B, 'D'}, {0x2E, 'h'}};

TEST_F(FileListTest, TheDialogShowsTheListHeaderAndPath) {
    WriteSet(dir.Path(), "alpha", 3);
    RunList();
    // Right and bottom are exclusive: 55 columns by 19 rows. The dialog covers columns 14 to 65
    // and rows 2 to 18, which leaves one cell of desktop to the left and above, and room for the
    // shadow, two columns wide and one row high.
    const tv::TRect r(13, 1, 68, 20);
    EXPECT_PICTURE(PathMarked(driver.Picture(r), dir.Path()), R"(
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░╔═[■]══════════════ Datei öffnen ══════════════════╗░░
░║                                                  ║░░
░║   Name        Länge   Sprache             Max    ║░░
░║   ALPHA           3   Englisch              5 ▲  ║░░
░║   [..]                                        ■  ║░░
░║                                               ▒  ║░░
░║                                               ▒  ║░░
░║                                               ▒  ║░░
░║                                               ▒  ║░░
░║                                               ▼  ║░░
░║                                                  ║░░
░║   Datenpfad:                                     ║░░
░║   <Pfad>                                         ║░░
░║                                                  ║░░
░║               Ok    ▄     Abbruch  ▄             ║░░
░║             ▀▀▀▀▀▀▀▀▀     ▀▀▀▀▀▀▀▀▀▀             ║░░
░╚══════════════════════════════════════════════════╝░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░)")
        << driver.Dump();
    // The same cells as above, one letter for each cell's colour; a cell whose text is right but
    // whose colour is wrong shows up only here.
    EXPECT_PICTURE(driver.ColourMap(r, kDialogColours), R"(
:::::::::::::::::::::::::::::::::::::::::::::::::::::::
:FFFIFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF::
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
:FFFFwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwFFFss
:FFFcccccccccccccccccccccccccccccccccccccccccccccSFFFss
:FFFnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnSFFFss
:FFFnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnSFFFss
:FFFnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnSFFFss
:FFFnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnSFFFss
:FFFnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnSFFFss
:FFFnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnSFFFss
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
:FFFFwwwwwwwwwwwwwwwwFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
:FFFSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSFFFss
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
:FFFFFFFFFFFFFDDDhDDDDDwFFFFbbbbbbbbbbwFFFFFFFFFFFFFFss
:FFFFFFFFFFFFFwwwwwwwwwwFFFFwwwwwwwwwwwFFFFFFFFFFFFFFss
:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
:::ssssssssssssssssssssssssssssssssssssssssssssssssssss)");
    // Column 18 is the first letter of the focused entry: nothing has been typed yet, so the
    // cursor has not moved into the name.
    EXPECT_EQ(driver.Cursor(), (tv::TPoint{18, 5}));
}

// Needs no directory on disk, since the dialog is built directly without a scan. It runs without
// the fixture and therefore resets State itself at the end.
TEST(PathPaneTest, ALongPathIsShortenedWithAMark) {
    State.BrowseDir = "/home/lernender/vokabeln/englisch/oberstufe/klasse12";
    tv::TTestDriver driver{[] {
        tv::TApplication app;
        app.Run();
    }};
    std::unique_ptr<TFileListDialog> dialog;
    // The dialog is created inside the call because it needs the running application. Insert takes
    // it over and returns at once, unlike ChooseFile, which waits for the user.
    driver.Call([&dialog] {
        dialog = std::make_unique<TFileListDialog>(tv::TRect(14, 1, 66, 18), "Liste"_cp);
        tv::TProgram::deskTop->Insert(std::move(dialog));
    });
    // The pane has room for 44 characters between its two blanks. The path has 52, or 53 with its
    // final slash, so the first 40 are kept and the four of "[..]" mark the cut.
    EXPECT_EQ(driver.Text(17, 14, 46), " /home/lernender/vokabeln/englisch/oberst[..] ") << driver.Dump();
    State = TStoreState();
}

// Enter or a double click on a directory refills the same dialog, and only a file ends it. The
// list starts at screen row 5, so row 5 is the first entry and row 6 the second. choice holds the
// bare name; the directory it belongs to is taken from BrowsePath.
TEST_F(FileListTest, ChoosingADirectoryChangesIntoItAndAFileEndsTheList) {
    std::filesystem::create_directory(dir / "unter");
    WriteSet(dir / "unter/", "tief", 4);
    RunList();
    driver.Press(tv::kbDown);  // "[unter]" after "[..]"
    driver.Press(tv::kbEnter);
    EXPECT_FALSE(ended);
    EXPECT_EQ(State.BrowseDir + "/", dir / "unter/");
    EXPECT_NE(driver.Row(5).find("TIEF"), std::string::npos) << driver.Dump();
    EXPECT_EQ(State.SavedFile.FileName, "OFFEN") << "the open file survives the directory change";
    driver.DoubleClick(20, 6);  // "[..]" under TIEF: back up
    EXPECT_EQ(State.BrowseDir + "/", dir.Path());
    driver.DoubleClick(20, 6);  // "[unter]" under "[..]"
    driver.DoubleClick(20, 5);  // TIEF
    ASSERT_TRUE(ended) << driver.Dump();
    EXPECT_TRUE(choice.Chosen());
    EXPECT_EQ(choice.name, "TIEF");
    EXPECT_EQ(BrowsePath(), dir / "unter/");
}

TEST_F(FileListTest, ADirectoryThatListsNothingKeepsTheListWhereItWas) {
    std::filesystem::create_directory(dir / "weg");
    RunList();
    // Removed after the scan, so the entry is still listed but can no longer be read. That makes
    // the rebuild fail in the middle of a running list, which has to return to the directory it
    // showed before.
    std::filesystem::remove(dir / "weg");
    driver.Press(tv::kbDown);  // "[weg]" after "[..]"
    driver.Press(tv::kbEnter);
    EXPECT_NE(driver.Row(9).find("Es konnte keine Datei gefunden werden."), std::string::npos) << driver.Dump();
    driver.Press(tv::kbEnter);
    EXPECT_EQ(State.BrowseDir + "/", dir.Path());
    EXPECT_NE(driver.Row(5).find("[..]"), std::string::npos) << driver.Dump();
    EXPECT_EQ(State.SavedFile.FileName, "OFFEN");
}

// The cursor stands at column 18 plus the number of letters accepted so far: 's' gives 19, "SP" 20
// and "SPO" 21. A refused letter changes neither the focus nor the column, and Backspace takes one
// accepted letter away.
TEST_F(FileListTest, TypedLettersFocusTheFirstEntryThatBeginsWithThem) {
    for (const char* name : {"ALT", "SAND", "SPIEL", "SPORT", "TAL"}) WriteSet(dir.Path(), name, 1);
    std::filesystem::create_directory(dir / "ALTBAU");
    std::filesystem::create_directory(dir / "BILDER");
    RunList();
    struct TStep {
        uint16_t key;
        const char* focused;
        int cursorColumn;
    };
    // Focused entry and cursor column (screen) after each key; the list starts at column 17.
    const std::vector<TStep> steps = {
        {tv::CharKeyCode('s'), "SAND", 19},
        {tv::CharKeyCode('P'), "SPIEL", 20},
        {tv::CharKeyCode('x'), "SPIEL", 20},  // no entry begins with SPX: the letter is forgotten
        {tv::CharKeyCode('o'), "SPORT", 21},
        {tv::kbBack, "SPIEL", 20},  // the search runs again for what is left
        {tv::kbBack, "SAND", 19},
        {tv::kbBack, "ALT", 18},                 // back to nothing typed: the first entry
        {tv::CharKeyCode('b'), "[BILDER]", 19},  // the bracket is ignored
    };
    TFileListDialog* dialog = nullptr;
    // ChooseFile keeps its dialog to itself, so the test fetches it as the desktop's current view.
    // The pointer holds only as long as the list is open, which it is throughout, as no key here
    // ends it.
    driver.Call([&dialog] { dialog = dynamic_cast<TFileListDialog*>(tv::TProgram::deskTop->Current()); });
    ASSERT_NE(dialog, nullptr);
    for (const TStep& step : steps) {
        driver.Press(step.key);
        std::string focused;
        driver.Call([&] { focused = dialog->FocusedEntry(); });
        // Entries go on with length and language, so only the beginning is compared.
        EXPECT_EQ(focused.substr(0, std::string(step.focused).size()), step.focused) << step.key;
        EXPECT_EQ(driver.Cursor().x, step.cursorColumn) << step.key;
    }
    EXPECT_FALSE(ended) << "letters are the list's";
}

// The list's rows with its scroll bar, the rows alone and their colours: n an entry, c the
// focused one.
const tv::TRect kListRows(17, 5, 63, 12);
// One column narrower than kListRows: it leaves out the scroll bar in column 62, whose colour
// kListColours does not name.
const tv::TRect kEntryRows(17, 5, 62, 12);
const std::map<uint8_t, char> kListColours = {{0x30, 'n'}, {0x2F, 'c'}};

// The search ignores case on both sides. 'N' alone would stop at NOTEN; with 'u' added, NOTEN and
// "[neu]" no longer match and "[nur]" gets the focus. Two accepted letters put the cursor at
// column 20, and the fifth entry lies on row 9.
TEST_F(FileListTest, TypedLettersFindLowerCaseDirectories) {
    WriteSet(dir.Path(), "NOTEN", 1);
    for (const char* name : {"alt", "neu", "nur"}) std::filesystem::create_directory(dir / name);
    RunList();
    driver.Press(tv::CharKeyCode('N'));
    driver.Press(tv::CharKeyCode('u'));
    EXPECT_PICTURE(driver.Picture(kListRows), R"(
 NOTEN           1   Englisch              5 ▲
 [..]                                        ▒
 [alt]                                       ▒
 [neu]                                       ▒
 [nur]                                       ▒
                                             ■
                                             ▼
)") << driver.Dump();
    EXPECT_PICTURE(driver.ColourMap(kEntryRows, kListColours), R"(
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
ccccccccccccccccccccccccccccccccccccccccccccc
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
)");
    EXPECT_EQ(driver.Cursor(), (tv::TPoint{20, 9}));
}

TEST_F(FileListTest, MoreThanFourHundredSetsAreCutButTheDirectoriesStay) {
    // Written from the end, so the directory's own order is not the list's.
    for (int i = 410; i >= 1; --i) {
        // Padded to three digits, so that byte order is also the order of the numbers: 7 becomes
        // S007 and comes before S010.
        std::string name = std::to_string(i);
        WriteSet(dir.Path(), "S" + std::string(3 - name.size(), '0') + name, 1);
    }
    std::filesystem::create_directory(dir / "unter");
    RunList();
    EXPECT_PICTURE(driver.Picture(tv::TRect(12, 8, 68, 15)), R"(
╔═[■]════════════════ Information ═════════════════════╗
║                                                      ║
║   Es werden nur die ersten 400 Dateien angezeigt.    ║
║                                                      ║
║                         Ok    ▄                      ║
║                       ▀▀▀▀▀▀▀▀▀                      ║
╚══════════════════════════════════════════════════════╝
)") << driver.Dump();
    driver.Press(tv::kbEnter);
    // Jumps to the last entry. S400 as the last file shows that the sets are sorted before they
    // are cut: S401 to S410 are missing, although they were written first.
    driver.Press(tv::kbCtrlPgDn);
    EXPECT_PICTURE(driver.Picture(kListRows), R"(
 S396            1   Englisch              5 ▲
 S397            1   Englisch              5 ▒
 S398            1   Englisch              5 ▒
 S399            1   Englisch              5 ▒
 S400            1   Englisch              5 ▒
 [..]                                        ■
 [unter]                                     ▼
)") << driver.Dump();
    EXPECT_PICTURE(driver.ColourMap(kEntryRows, kListColours), R"(
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
ccccccccccccccccccccccccccccccccccccccccccccc
)");
    // 400 files, "[..]" and "[unter]".
    EXPECT_EQ(FileEntries.GetCount(), 402);
}

// The screen shows the name in code page 437, whose capitals include 'Ö' but none for 'ß'. 'Ł' and
// 'ź' do not exist there and become '?', which at 0x3F sorts before 'Ü' at 0x9A. The chosen name
// keeps its UTF-8 bytes with only the ASCII letters raised, hence "WöRTER" further down.
TEST_F(FileListTest, NamesInUtf8AreShownInTheCodePageAndChosenAsTheyAre) {
    WriteSet(dir.Path(), "wörter", 2);
    WriteSet(dir.Path(), "daß", 1);
    std::filesystem::create_directory(dir / "Übung");
    std::filesystem::create_directory(dir / "Łódź");
    WriteSet(dir / "Übung/", "alt", 3);
    RunList();
    EXPECT_PICTURE(driver.Picture(kListRows), R"(
 DAß             1   Englisch              5 ▲
 WÖRTER          2   Englisch              5 ■
 [..]                                        ▒
 [?ód?]                                      ▒
 [Übung]                                     ▒
                                             ▒
                                             ▼
)") << driver.Dump();
    EXPECT_PICTURE(driver.ColourMap(kEntryRows, kListColours), R"(
ccccccccccccccccccccccccccccccccccccccccccccc
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
)");
    for (int i = 0; i < 4; ++i) driver.Press(tv::kbDown);
    driver.Press(tv::kbEnter);  // "[Übung]"
    const std::string pane = " " + dir.Path() + "Übung/";
    // 'Ü' takes two bytes in UTF-8 but one cell on the screen, so the width is one less than the
    // size.
    EXPECT_EQ(driver.Text(17, 14, static_cast<int>(pane.size()) - 1), pane) << driver.Dump();
    EXPECT_EQ(State.BrowseDir, dir.Path() + "Übung");
    driver.Press(tv::kbDown);
    driver.Press(tv::kbEnter);  // "[..]"
    driver.Press(tv::kbDown);
    driver.Press(tv::kbEnter);  // "WÖRTER"
    ASSERT_TRUE(ended) << driver.Dump();
    EXPECT_EQ(choice.name, "WöRTER");
    // Starts with a value the test does not expect, so a call that never assigned it would fail
    // the check.
    TOpenResult opened = TOpenResult::Damaged;
    driver.Call([this, &opened] {
        // OpenVocabFile receives only the name, so the data path has to point to the chosen
        // directory first. It must then find wörter.inf on disk under the name "WöRTER".
        State.DataPath = BrowsePath();
        opened = OpenVocabFile(choice.name);
    });
    EXPECT_EQ(opened, TOpenResult::Opened);
    EXPECT_EQ(State.CurrentFile.RecordCount, 2);
}

}  // namespace
}  // namespace store
