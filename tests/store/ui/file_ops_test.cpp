/*
 * Plays the rename, delete and copy commands through on the headless driver: a test lays out sets
 * in the scratch directory, Run starts the command, keys choose a file and answer the dialogs, and
 * the result is checked on disk and in State. ANDERE sorts before TEST, so Enter alone takes
 * ANDERE, while Down and Enter take TEST, the open file. ended tells that the command has
 * returned. A held NAME.LCK marks a set as in use, and the last test holds such locks itself to
 * stand in for a second program.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/file_lock.h"
#include "store/ui/file_commands.h"
#include "tests/store/ui/command_run.h"
#include "tv/keys.h"

namespace store {
namespace {

// The open file TEST has context lines; ANDERE is a second file of the data path.
class FileOpsTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        // Two bytes for each of the three records. The length is given because the literal
        // contains zero bytes, at the first of which the string would otherwise end.
        WriteBytes(dir / "TEST.IDX", std::string("\x01\x00\x00\x00\x00\x00", 6));
        WriteBytes(dir / "TEST.KON", std::string(181, ' '));
        // Set by hand to agree with the TEST.KON just written, as the set is not opened again.
        store::State.HasContext = true;
        WriteSet(dir.Path(), "ANDERE", 2, "Latein");
    }
};

using RenameTest = FileOpsTest;
using DeleteTest = FileOpsTest;
using CopyTest = FileOpsTest;

TEST_F(RenameTest, RenamingTheOpenFileRenamesEveryMemberAndKeepsItOpen) {
    // Takes the lock that an open file has, so that the rename has one to carry over.
    State.OpenFileLock = TSetLock(dir.Path(), "TEST");
    Run(RenameFile);
    ASSERT_TRUE(ScreenHas("Datei umbenennen")) << driver.Dump();
    driver.Press(tv::kbDown);  // ANDERE, TEST
    driver.Press(tv::kbEnter);
    EXPECT_TRUE(ScreenHas("Alter Name:  TEST")) << driver.Dump();
    driver.Type("neu");
    driver.Press(tv::kbEnter);  // a filled name line confirms
    EXPECT_TRUE(ScreenHas("Soll die Datei 'TEST' in 'NEU' umbenannt werden?")) << driver.Dump();
    driver.Alt('j');
    ASSERT_TRUE(ended);
    for (const char* ext : {".INF", ".DAT", ".IDX", ".KON"}) {
        EXPECT_TRUE(Exists(dir / (std::string("NEU") + ext))) << ext;
        EXPECT_FALSE(Exists(dir / (std::string("TEST") + ext))) << ext;
    }
    EXPECT_EQ(State.CurrentFile.FileName, "NEU");
    EXPECT_EQ(State.CurrentFile.RecordCount, 3);
    EXPECT_TRUE(State.HasContext);
    // Trying to take the lock anew is the probe: it fails only while State still holds it under
    // the new name.
    EXPECT_FALSE(platform::TFileLock(dir / "NEU.LCK").Held()) << "the open file's lock moves with its name";
    EXPECT_FALSE(Exists(dir / "TEST.LCK"));
}

// A lone STRAY.KON blocks the name. Looking for the .INF alone would let the rename go ahead and
// collide with a file that is already there.
TEST_F(RenameTest, ANameAnyMemberOfWhichExistsIsRefusedAndAskedAgain) {
    WriteBytes(dir / "STRAY.KON", "x");  // no STRAY.INF
    Run(RenameFile);
    driver.Press(tv::kbEnter);  // ANDERE
    driver.Type("stray");
    driver.Press(tv::kbEnter);
    EXPECT_TRUE(ScreenHas("Eine Datei gleichen Namens")) << driver.Dump();
    driver.Press(tv::kbEnter);
    EXPECT_TRUE(ScreenHas("Alter Name:  ANDERE")) << "the name is asked again\n" << driver.Dump();
    driver.Press(tv::kbEsc);
    ASSERT_TRUE(ended);
    EXPECT_EQ(ReadBytes(dir / "STRAY.KON"), "x");
    EXPECT_TRUE(Exists(dir / "ANDERE.DAT"));
}

TEST_F(RenameTest, AnEmptyNameDoesNothing) {
    Run(RenameFile);
    driver.Press(tv::kbEnter);
    // Alt-O presses Ok, with the name line still empty. The command then ends without a question
    // or a message.
    driver.Alt('o');
    ASSERT_TRUE(ended) << driver.Dump();
    EXPECT_TRUE(Exists(dir / "ANDERE.INF"));
    EXPECT_EQ(State.CurrentFile.FileName, "TEST");
}

TEST_F(DeleteTest, AnotherFileIsDeletedAfterOneQuestion) {
    Run(DeleteFile);
    driver.Press(tv::kbEnter);  // ANDERE
    EXPECT_TRUE(ScreenHas("Möchten Sie die Datei 'ANDERE' wirklich löschen?")) << driver.Dump();
    driver.Alt('j');
    ASSERT_TRUE(ended) << driver.Dump();
    EXPECT_FALSE(Exists(dir / "ANDERE.INF"));
    EXPECT_FALSE(Exists(dir / "ANDERE.DAT"));
    EXPECT_EQ(State.CurrentFile.FileName, "TEST");
    // ANDERE is Latein and TEST is Englisch, so details of the deleted file left behind in
    // CurrentFile would show here.
    EXPECT_EQ(State.CurrentFile.LanguageName, "Englisch");
}

TEST_F(DeleteTest, TheOpenFileAsksTwiceAndLeavesNoFileOpen) {
    // 'n' has to come first: it leaves the set in place for the second pass, in which 'j' deletes
    // it. The first question gets a yes both times, so the second alone decides.
    for (const char answer : {'n', 'j'}) {
        ended = false;
        Run(DeleteFile);
        driver.Press(tv::kbDown);  // TEST
        driver.Press(tv::kbEnter);
        driver.Alt('j');
        EXPECT_TRUE(ScreenHas("'TEST' ist die geöffnete Datei!")) << driver.Dump();
        EXPECT_TRUE(ScreenHas("Soll sie trotzdem gelöscht werden?"));
        driver.Alt(answer);
        ASSERT_TRUE(ended);
        const bool deleted = answer == 'j';
        EXPECT_EQ(Exists(dir / "TEST.INF"), !deleted);
        EXPECT_EQ(Exists(dir / "TEST.KON"), !deleted);
        EXPECT_EQ(State.CurrentFile.FileName, deleted ? "" : "TEST");
        EXPECT_EQ(State.HasContext, !deleted);
    }
}

// Fills the copy dialog: the target path replacing the shown one, then the name.
void FillCopy(tv::TTestDriver& d, const std::string& path, const std::string& name) {
    // Expects the focus on the name line, both in a fresh dialog and when it comes back after a
    // refused target.
    d.Press(tv::kbUp);  // from the name line to the path line
    d.Press(tv::kbEnd);
    // Backspace deletes to the left, hence End before it. Fifty presses empty a path of up to
    // fifty characters.
    for (int i = 0; i < 50; ++i) d.Press(tv::kbBack);
    d.Type(path);
    d.Press(tv::kbEnter);  // moves on to the name
    d.Type(name);
    d.Press(tv::kbEnter);
}

TEST_F(CopyTest, AMissingDirectoryIsReportedAndTheCorrectedTargetGetsAByteCopy) {
    std::filesystem::create_directory(dir / "ziel");
    Run(CopyFile);
    ASSERT_TRUE(ScreenHas("Welche Datei wird kopiert?")) << driver.Dump();
    driver.Press(tv::kbDown);  // TEST
    driver.Press(tv::kbEnter);
    EXPECT_TRUE(ScreenHas("Datei kopieren")) << driver.Dump();
    EXPECT_TRUE(ScreenHas(dir.Path().substr(0, 30))) << "the path line shows the data path";
    FillCopy(driver, dir / "fehlt", "kopie");
    EXPECT_TRUE(ScreenHas("Der angegebene Pfad existiert nicht.")) << driver.Dump();
    driver.Press(tv::kbEnter);
    EXPECT_FALSE(ended);
    FillCopy(driver, dir / "ziel", "kopie");
    ASSERT_TRUE(ended) << driver.Dump();
    for (const char* ext : {".INF", ".DAT", ".IDX", ".KON"}) {
        // TEST is copied because it has the four members; ANDERE was written without .IDX and
        // .KON.
        EXPECT_EQ(ReadBytes(dir / (std::string("ziel/KOPIE") + ext)), ReadBytes(dir / (std::string("TEST") + ext)))
            << ext;
    }
    EXPECT_FALSE(Exists(dir / "ziel/4111.$EE"));
    EXPECT_EQ(State.CurrentFile.FileName, "TEST");
    // Copying elsewhere does not move the data path to the target, unlike opening a file there.
    EXPECT_EQ(State.DataPath, dir.Path());
}

TEST_F(CopyTest, AnEmptyTargetPathIsTheCurrentDirectory) {
    std::filesystem::create_directory(dir / "hier");
    const std::filesystem::path oldCwd = std::filesystem::current_path();
    std::filesystem::current_path(dir / "hier");
    Run(CopyFile);
    driver.Press(tv::kbEnter);  // ANDERE
    FillCopy(driver, "", "kopie");
    // The working directory belongs to the whole process, so it is put back before the first
    // ASSERT, which could leave the test early.
    std::filesystem::current_path(oldCwd);
    ASSERT_TRUE(ended) << driver.Dump();
    EXPECT_EQ(ReadBytes(dir / "hier/KOPIE.DAT"), ReadBytes(dir / "ANDERE.DAT"));
    // An empty path joined to the name with a slash would have ended up in the root.
    EXPECT_FALSE(Exists("/KOPIE.INF"));
}

TEST_F(CopyTest, AnExistingNameInTheTargetIsRefused) {
    Run(CopyFile);
    driver.Press(tv::kbEnter);  // ANDERE
    // The typed name is raised to capitals before the check, so "test" meets the existing TEST.
    FillCopy(driver, dir.Path(), "test");
    EXPECT_TRUE(ScreenHas("Eine Datei gleichen Namens")) << driver.Dump();
    driver.Press(tv::kbEnter);
    driver.Press(tv::kbEsc);
    ASSERT_TRUE(ended);
    EXPECT_EQ(ReadBytes(dir / "TEST.INF"), "3\r\nEnglisch\r\n5\r\n");
}

TEST_F(CopyTest, AFailedCopyNamesTheFailureAndLeavesNoPartOfTheTarget) {
    // A directory of that name cannot be overwritten by a file, which makes the copy fail at this
    // member. TEST is chosen below because it has a .KON to copy.
    std::filesystem::create_directories(dir / "ziel/KOPIE.KON");  // in the way of the copy's NAME.KON
    Run(CopyFile);
    driver.Press(tv::kbDown);  // TEST
    driver.Press(tv::kbEnter);
    FillCopy(driver, dir / "ziel", "kopie");
    EXPECT_TRUE(ScreenHas("Die Datei konnte nicht kopiert werden.")) << driver.Dump();
    EXPECT_TRUE(ScreenHas("KOPIE.KON: Der Name gehört einem Verzeichnis.")) << driver.Dump();
    EXPECT_FALSE(ScreenHas("DOS-Version"));
    driver.Press(tv::kbEnter);
    ASSERT_TRUE(ended);
    EXPECT_FALSE(Exists(dir / "ziel/KOPIE.INF"));
    EXPECT_FALSE(Exists(dir / "ziel/KOPIE.DAT"));
}

TEST_F(CopyTest, ADataPathInUtf8IsShownInTheCodePageAndTakenAsItIs) {
    const std::string utf8Dir = dir.Path() + "Übung/";
    std::filesystem::create_directory(utf8Dir);
    WriteSet(utf8Dir, "ALT", 2);
    State.DataPath = utf8Dir;
    Run(CopyFile);
    driver.Press(tv::kbEnter);  // ALT
    ASSERT_TRUE(ScreenHas("Übung/")) << driver.Dump();
    // The path line is left untouched here: it shows code page text, yet the copy must land in the
    // directory with the UTF-8 name.
    driver.Type("kopie");
    driver.Press(tv::kbEnter);
    ASSERT_TRUE(ended) << driver.Dump();
    EXPECT_EQ(ReadBytes(utf8Dir + "KOPIE.DAT"), ReadBytes(utf8Dir + "ALT.DAT"));
}

TEST_F(CopyTest, ADataPathOfMoreThan255CharactersIsTheTargetWhole) {
    // Grows by 61 characters at a time until it is longer than 300: a start of 20 ends at 325
    // after five rounds. Each part stays at 60 characters, because file systems limit single names
    // more tightly than whole paths.
    std::string longDir = dir.Path();
    while (longDir.size() <= 300) longDir += std::string(60, 'v') + "/";
    std::filesystem::create_directories(longDir);
    WriteSet(longDir, "LANG", 2);
    State.DataPath = longDir;
    Run(CopyFile);
    driver.Press(tv::kbEnter);  // LANG
    ASSERT_TRUE(ScreenHas("Datei kopieren")) << driver.Dump();
    driver.Type("kopie");
    driver.Press(tv::kbEnter);
    ASSERT_TRUE(ended) << driver.Dump();
    EXPECT_EQ(ReadBytes(longDir + "KOPIE.DAT"), ReadBytes(longDir + "LANG.DAT"));
}

// A set another Lexomat has is neither renamed, deleted nor copied; nor is a copy written
// under a name another one is creating.
TEST_F(FileOpsTest, ASetAnotherProgramHasIsLeftAlone) {
    struct TCase {
        const char* what;
        void (*command)();
        const char* locked;
        // '\r' stands for Enter. The first three rows are empty because a locked source is refused
        // as soon as it is chosen; a locked target shows only after the name is entered and, for
        // the rename, the question answered with 'j'.
        const char* keys;  // after ANDERE is chosen
    } cases[] = {
        {"rename", RenameFile, "ANDERE.LCK", ""},
        {"delete", DeleteFile, "ANDERE.LCK", ""},
        {"copy", CopyFile, "ANDERE.LCK", ""},
        {"copy target", CopyFile, "KOPIE.LCK", "kopie\r"},
        {"rename target", RenameFile, "NEU.LCK", "neu\rj"},
    };
    const std::string before = ReadBytes(dir / "ANDERE.INF");
    for (const TCase& c : cases) {
        // Plays the other program; the lock is released at the end of the row, before the next one
        // takes its own.
        const platform::TFileLock other(dir / c.locked);
        ended = false;
        Run(c.command);
        driver.Press(tv::kbEnter);  // ANDERE
        for (const char* key = c.keys; *key != '\0'; ++key)
            driver.Press(*key == '\r' ? uint16_t{tv::kbEnter} : tv::CharKeyCode(static_cast<uint8_t>(*key)));
        EXPECT_TRUE(ScreenHas("Die Datei wird bereits von einem anderen Lexomat")) << c.what << driver.Dump();
        driver.Press(tv::kbEnter);
        EXPECT_TRUE(ended) << c.what << driver.Dump();
        EXPECT_EQ(ReadBytes(dir / "ANDERE.INF"), before) << c.what;
        EXPECT_FALSE(Exists(dir / "KOPIE.INF")) << c.what;
        EXPECT_FALSE(Exists(dir / "NEU.INF")) << c.what;
        // In the first three rows ANDERE.LCK belongs to the test itself. In the target rows only
        // the command can have locked ANDERE, and it must give that lock back when it is refused.
        if (std::string(c.locked) != "ANDERE.LCK") {
            EXPECT_FALSE(Exists(dir / "ANDERE.LCK")) << "the command's own lock";
        }
    }
}

}  // namespace
}  // namespace store
