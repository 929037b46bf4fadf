/*
 * Drives the NewFile and OpenFile commands through their dialogs and checks the messages, the
 * files left on disk and the global State. In NewFile the fields are checked first, then a summary
 * is confirmed, an existing set is asked about, the files are written, and last the user is asked
 * whether to open them. In OpenFile a damaged, locked or cancelled choice leaves TEST as the open
 * file. TFileLock objects made by the tests play the part of another running program.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_lock.h"
#include "store/ui/file_commands.h"
#include "tests/store/ui/command_run.h"
#include "tests/support/picture.h"
#include "tv/keys.h"

namespace store {
namespace {

using NewFileTest = CommandTest;

class OpenFileTest : public CommandTest {
protected:
    // The command has ended, and TEST of the data path is still the open file.
    void ExpectTheOpenFileStays() {
        ASSERT_TRUE(ended);
        EXPECT_EQ(State.CurrentFile.FileName, "TEST");
        EXPECT_EQ(State.CurrentFile.RecordCount, 3);
        EXPECT_EQ(State.DataPath, dir.Path());
    }
};

// Fills the new-file dialog: name, language (typed), and the length replacing "30".
void Fill(tv::TTestDriver& d, const std::string& name, const std::string& language, const std::string& max) {
    d.Type(name);
    d.Press(tv::kbTab);
    d.Type(language);
    d.Press(tv::kbTab);  // over the language list to the length
    // The length line is filled with 30 beforehand, so two backspaces from its end empty it. With
    // an empty max it stays empty, which one of the cases needs.
    d.Press(tv::kbEnd);
    for (int i = 0; i < 2; ++i) d.Press(tv::kbBack);
    d.Type(max);
}

TEST_F(NewFileTest, TheFieldsAreCheckedBeforeTheFileIsCreated) {
    struct TCase {
        const char* name;
        const char* language;
        const char* max;
        const char* message;
    };
    // Each case breaks one field and leaves the others valid, so the message shows which check
    // fired. 4 lies just below the lowest length of 5.
    const std::vector<TCase> cases = {
        {"", "Spanisch", "30", "Bitte geben Sie noch den Dateinamen ein."},
        {"neu", "", "30", "Bitte eine Sprache auswählen."},
        {"neu", "Spanisch", "", "Bitte die maximale Wortlänge eingeben."},
        {"neu", "Spanisch", "4", "Wortlänge bitte zwischen 5 und 99."},
        {"neu", "Spanisch", "0", "Wortlänge bitte zwischen 5 und 99."},
    };
    for (const TCase& c : cases) {
        ended = false;
        Run(NewFile);
        ASSERT_TRUE(ScreenHas("Neue Datei anlegen")) << driver.Dump();
        Fill(driver, c.name, c.language, c.max);
        driver.Alt('o');
        EXPECT_TRUE(ScreenHas(c.message)) << c.message << "\n" << driver.Dump();
        driver.Press(tv::kbEnter);
        EXPECT_FALSE(ended) << "the dialog stays open";
        // The Enter above closed only the message; Esc ends the dialog, so that the next case can
        // start the command afresh.
        driver.Press(tv::kbEsc);
        EXPECT_TRUE(ended);
    }
    EXPECT_FALSE(Exists(dir / "NEU.INF"));
}

TEST_F(NewFileTest, ACreatedFileIsOpenedOnRequest) {
    Run(NewFile);
    Fill(driver, "neu", "Spanisch", "99");
    driver.Press(tv::kbEnter);  // the number line's checked OK
    EXPECT_TRUE(ScreenHas("Dateiname:                  NEU")) << driver.Dump();
    EXPECT_TRUE(ScreenHas("Sprache:               Spanisch"));
    EXPECT_TRUE(ScreenHas("Länge:                       99"));
    EXPECT_TRUE(ScreenHas("Alles korrekt?"));
    driver.Alt('j');
    // The description holds record count, language and term length, one to a line, ended by CR LF.
    // It is already on disk while the question about opening is still unanswered.
    EXPECT_EQ(ReadBytes(dir / "NEU.INF"), "0\r\nSpanisch\r\n99\r\n");
    EXPECT_EQ(ReadBytes(dir / "NEU.DAT"), "");
    EXPECT_FALSE(Exists(dir / "NEU.IDX"));
    EXPECT_TRUE(ScreenHas("Soll 'NEU' geöffnet werden?")) << driver.Dump();
    driver.Alt('j');
    ASSERT_TRUE(ended);
    EXPECT_EQ(State.CurrentFile.FileName, "NEU");
    EXPECT_EQ(State.CurrentFile.LanguageName, "Spanisch");
    EXPECT_EQ(State.CurrentFile.TermLength, 99);
    EXPECT_EQ(State.CurrentFile.RecordCount, 0);
}

TEST_F(NewFileTest, LateinischBecomesLateinAndNeinKeepsTheOpenFile) {
    for (const auto& [typed, stored] :
         std::vector<std::pair<std::string, std::string>>{{"latEINisch", "Latein"}, {"englisch", "englisch"}}) {
        ended = false;
        Run(NewFile);
        // The length of the stored language makes the names differ, NEU6 for Latein and NEU8 for
        // englisch, so the second pass does not run into the first one's file.
        Fill(driver, "neu" + std::to_string(stored.size()), typed, "30");
        driver.Alt('o');
        driver.Alt('j');
        driver.Alt('n');  // not opened
        ASSERT_TRUE(ended) << driver.Dump();
        EXPECT_EQ(ReadBytes(dir / ("NEU" + std::to_string(stored.size()) + ".INF")), "0\r\n" + stored + "\r\n30\r\n");
        EXPECT_EQ(State.CurrentFile.FileName, "TEST");
    }
}

TEST_F(NewFileTest, NeinToTheSummaryKeepsTheDialogAndOverwritingClosesTheOpenFile) {
    // An index of 3 * 2 zero bytes, one entry for each record, is put there so that its removal by
    // the overwriting can be seen.
    WriteBytes(dir / "TEST.IDX", std::string(6, '\0'));
    Run(NewFile);
    Fill(driver, "test", "Latein", "20");
    driver.Alt('o');
    driver.Alt('n');
    EXPECT_FALSE(ended);
    // Nothing has been written so far. The dialog still has its fields filled, so Alt+O can be
    // pressed again at once.
    EXPECT_EQ(ReadBytes(dir / "TEST.INF"), "3\r\nEnglisch\r\n5\r\n");
    driver.Alt('o');
    driver.Alt('j');
    EXPECT_TRUE(ScreenHas("Diese Datei existiert bereits.")) << driver.Dump();
    EXPECT_TRUE(ScreenHas("Soll überschrieben werden?"));
    driver.Alt('j');
    // The open file is closed once the overwriting is confirmed, before the question whether to
    // open the new one is answered.
    EXPECT_EQ(State.CurrentFile.FileName, "");
    EXPECT_EQ(ReadBytes(dir / "TEST.INF"), "0\r\nLatein\r\n20\r\n");
    EXPECT_EQ(ReadBytes(dir / "TEST.DAT"), "");
    EXPECT_FALSE(Exists(dir / "TEST.IDX"));
    driver.Alt('n');
    ASSERT_TRUE(ended);
    EXPECT_EQ(State.CurrentFile.FileName, "") << "no file is open after overwriting";
}

TEST_F(NewFileTest, ASetAnotherProgramHasIsNotOverwritten) {
    WriteSet(dir.Path(), "ANDERE", 2);
    // The lock needs a name to live to the end of the test; an unnamed temporary would be gone
    // before the command runs.
    const platform::TFileLock other(dir / "ANDERE.LCK");
    Run(NewFile);
    Fill(driver, "andere", "Latein", "20");
    driver.Alt('o');
    driver.Alt('j');  // the summary
    EXPECT_TRUE(ScreenHas("Die Datei wird bereits von einem anderen Lexomat")) << driver.Dump();
    // The lock counts before the existence, so the user is not asked about overwriting a set that
    // is in use.
    EXPECT_FALSE(ScreenHas("Diese Datei existiert bereits."));
    driver.Press(tv::kbEnter);
    driver.Press(tv::kbEsc);
    ASSERT_TRUE(ended) << driver.Dump();
    EXPECT_EQ(ReadBytes(dir / "ANDERE.INF"), "2\r\nEnglisch\r\n5\r\n");
    EXPECT_EQ(State.CurrentFile.FileName, "TEST");
}

TEST_F(NewFileTest, AContextFileLeftWithoutItsSetCountsAsAnExistingFile) {
    WriteBytes(dir / "NEU.KON", std::string(181, ' '));
    Run(NewFile);
    Fill(driver, "neu", "Latein", "20");
    driver.Alt('o');
    driver.Alt('j');
    EXPECT_TRUE(ScreenHas("Diese Datei existiert bereits.")) << driver.Dump();
    driver.Alt('j');
    driver.Alt('n');
    ASSERT_TRUE(ended) << driver.Dump();
    EXPECT_EQ(ReadBytes(dir / "NEU.INF"), "0\r\nLatein\r\n20\r\n");
    EXPECT_FALSE(Exists(dir / "NEU.KON")) << "the new set has no context lines of another";
}

TEST_F(NewFileTest, AMissingDataPathIsReported) {
    State.DataPath = dir / "fehlt/";
    Run(NewFile);
    EXPECT_TRUE(ScreenHas("angegebene Datenpfad existiert nicht.")) << driver.Dump();
    driver.Press(tv::kbEnter);
    EXPECT_TRUE(ended);
}

TEST_F(OpenFileTest, AFileInAnotherDirectoryBecomesTheOpenFileAndItsDirectoryTheDataPath) {
    std::filesystem::create_directory(dir / "anders");
    WriteSet(dir / "anders/", "fremd", 2, "Latein", 7);
    // Two index entries of 0 refer to no line, so an empty file of context lines goes with them
    // and the set counts as having context. The names are lower case on disk and are still found,
    // shown as FREMD.
    WriteBytes(dir / "anders/fremd.idx", std::string(4, '\0'));
    WriteBytes(dir / "anders/fremd.kon", "");
    Run(OpenFile);
    ASSERT_TRUE(ScreenHas("Datei öffnen")) << driver.Dump();
    driver.Press(tv::kbDown);  // TEST, [..], [anders]
    driver.Press(tv::kbDown);
    driver.Press(tv::kbEnter);
    driver.Press(tv::kbEnter);  // FREMD
    EXPECT_TRUE(ScreenHas("Die Datei 'FREMD' wurde geöffnet.")) << driver.Dump();
    EXPECT_EQ(State.CurrentFile.FileName, "FREMD");
    EXPECT_EQ(State.DataPath, dir / "anders/");
    EXPECT_TRUE(State.HasContext);
    // The notice stays for two and a half seconds, and 2600 ms is past that. The open file had
    // already changed while it was showing.
    driver.Advance(2600);
    EXPECT_TRUE(ended);
    EXPECT_EQ(State.CurrentFile.RecordCount, 2);
    EXPECT_EQ(State.CurrentFile.TermLength, 7);
}

TEST_F(OpenFileTest, ADataFileOneByteTooLongIsDamagedAndTheOpenFileStays) {
    WriteSet(dir.Path(), "LANG", 2);
    // Two records of two 5-byte terms need 20 bytes, so 21 do not match.
    WriteBytes(dir / "LANG.DAT", std::string(21, 'x'));
    Run(OpenFile);
    driver.Press(tv::kbEnter);  // LANG, before TEST
    EXPECT_TRUE(ScreenHas("Die angegebene Datei ist beschädigt!")) << driver.Dump();
    EXPECT_TRUE(ScreenHas("Bitte wenden Sie sich an die Anwenderhotline."));
    driver.Press(tv::kbEnter);
    ExpectTheOpenFileStays();
}

TEST_F(OpenFileTest, CancelRestoresTheOpenFile) {
    WriteSet(dir.Path(), "ANDERE", 9, "Latein");
    Run(OpenFile);
    driver.Press(tv::kbEsc);
    ASSERT_TRUE(ended);
    EXPECT_EQ(State.CurrentFile.FileName, "TEST");
    EXPECT_EQ(State.CurrentFile.LanguageName, "Englisch");
}

// Another Lexomat has the set open: its lock file is held by another open file of it.
TEST_F(OpenFileTest, ASetAnotherProgramHasIsNotOpened) {
    WriteSet(dir.Path(), "LANG", 2);
    const platform::TFileLock other(dir / "LANG.LCK");
    Run(OpenFile);
    driver.Press(tv::kbEnter);  // LANG, before TEST
    // The rectangle's right and bottom edges are not part of it: 68 - 12 = 56 columns and 15 - 7 =
    // 8 rows, just the message box.
    EXPECT_PICTURE(driver.Picture(tv::TRect(12, 7, 68, 15)), R"(
╔═[■]════════════════ Information ═════════════════════╗
║                                                      ║
║   Die Datei wird bereits von einem anderen Lexomat   ║
║                       benutzt.                       ║
║                                                      ║
║                         Ok    ▄                      ║
║                       ▀▀▀▀▀▀▀▀▀                      ║
╚══════════════════════════════════════════════════════╝
)") << driver.Dump();
    // F frame, I its close icon, . the text, J the button, h its hot letter
    EXPECT_PICTURE(
        driver.ColourMap(tv::TRect(12, 7, 68, 15), {{0x7F, 'F'}, {0x7A, 'I'}, {0x70, '.'}, {0x2F, 'J'}, {0x2E, 'h'}}),
        R"(
FFFIFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF
FFF..................................................FFF
FFF..................................................FFF
FFF..................................................FFF
FFFFFFFFFFFFFFFFFFFFFFFJJJhJJJJJ.FFFFFFFFFFFFFFFFFFFFFFF
FFFFFFFFFFFFFFFFFFFFFFF..........FFFFFFFFFFFFFFFFFFFFFFF
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF
)");
    driver.Press(tv::kbEnter);
    ExpectTheOpenFileStays();
}

TEST_F(OpenFileTest, TheOpenFileIsLockedUntilAnotherIsOpened) {
    WriteSet(dir.Path(), "LANG", 2);
    Run(OpenFile);
    driver.Press(tv::kbEnter);  // LANG
    driver.Advance(2600);
    ASSERT_TRUE(ended) << driver.Dump();
    // Each probe tries to take the lock itself, so Held() is false while the program has the set
    // and true once it is free. The temporary ends with the statement and does not keep the lock.
    EXPECT_FALSE(platform::TFileLock(dir / "LANG.LCK").Held());
    ended = false;
    Run(OpenFile);
    driver.Press(tv::kbDown);
    driver.Press(tv::kbEnter);  // TEST
    driver.Advance(2600);
    ASSERT_TRUE(ended) << driver.Dump();
    EXPECT_TRUE(platform::TFileLock(dir / "LANG.LCK").Held());
    EXPECT_FALSE(platform::TFileLock(dir / "TEST.LCK").Held());
}

}  // namespace
}  // namespace store
