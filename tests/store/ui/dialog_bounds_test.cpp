/*
 * Runs the file commands row by row from tables on the headless driver: Run starts a command, a
 * row's keys lead to the dialog in question, and the screen or the bell counter is read while that
 * dialog still stands. Esc then closes what is open until ended reports that the command has
 * returned. The flag outlives a row, so it is cleared before the next Run. A separate test reads
 * the language list and the preset length of the new file dialog.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "store/ui/file_commands.h"
#include "tests/store/ui/command_run.h"
#include "tv/keys.h"

namespace store {
namespace {

using DialogBoundsTest = CommandTest;

// Each command's dialogs where they belong: the frame corners on the screen and the title.
TEST_F(DialogBoundsTest, EachDialogLiesWhereItBelongs) {
    WriteSet(dir.Path(), "ZWEI", 2);
    struct TCase {
        const char* title;
        void (*command)();
        std::function<void(tv::TTestDriver&)> reach;
        int left, top, right, bottom;  // screen cells of the corners
    };
    const auto none = [](tv::TTestDriver&) {};
    const auto choose = [](tv::TTestDriver& d) { d.Press(tv::kbEnter); };
    const std::vector<TCase> cases = {
        {"Neue Datei anlegen", NewFile, none, 18, 5, 60, 15},
        {"Datei öffnen", OpenFile, none, 14, 2, 65, 18},
        {"Datei umbenennen", RenameFile, choose, 24, 5, 54, 15},
        {"Datei kopieren", CopyFile, choose, 17, 5, 60, 15},
        {"Dateien verknüpfen", LinkFiles,
         [](tv::TTestDriver& d) {
             d.Press(tv::kbEnter);
             d.Advance(1000);
             d.Press(tv::kbEnter);
             d.Alt('j');
         },
         20, 6, 59, 14},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.title);
        // Left true from the row before, it would skip the Esc loop and let the last check pass
        // with a dialog still open.
        ended = false;
        Run(c.command);
        c.reach(driver);
        EXPECT_EQ(driver.Text(c.left, c.top, 1), "╔") << driver.Dump();
        EXPECT_EQ(driver.Text(c.right, c.bottom, 1), "╝");
        // Reads from the left corner up to, not including, the right one, so only the title's
        // presence in the top line counts, not its column.
        EXPECT_NE(driver.Text(c.left, c.top, c.right - c.left).find(c.title), std::string::npos);
        for (int i = 0; i < 3 && !ended; ++i) driver.Press(tv::kbEsc);
        EXPECT_TRUE(ended);
    }
}

TEST_F(DialogBoundsTest, TheNewFileDialogOffersDeutschInsteadOfTheMotherTongue) {
    // Set before Run so that the dialog is built with it.
    settings::State.Profile.MotherTongue = "Englisch";
    Run(NewFile);
    // The language list from column 33, screen rows 9..11; the length line from column 52.
    EXPECT_EQ(driver.Text(34, 9, 7), "Deutsch") << driver.Dump();
    EXPECT_EQ(driver.Text(34, 10, 11), "Französisch");
    EXPECT_EQ(driver.Text(53, 8, 2), "30") << "the length starts at 30";
    driver.Press(tv::kbEsc);
    EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace store

namespace store {
namespace {

using SoundTest = CommandTest;

// With the sound on, the warnings ring the bell first; the questions and checks do not.
TEST_F(SoundTest, WarningsRingAndQuestionsDoNot) {
    settings::State.SoundOn = true;
    WriteSet(dir.Path(), "LANG", 2);
    // 21 bytes cannot be shared evenly by the two records LANG.INF announces, so opening the set
    // finds it damaged.
    WriteBytes(dir / "LANG.DAT", std::string(21, 'x'));
    struct TCase {
        const char* what;
        void (*command)();
        std::function<void(tv::TTestDriver&)> act;
        // The delete question rings like a warning, the rename question does not.
        int bells;
    };
    const std::vector<TCase> cases = {
        {"the delete question", DeleteFile, [](tv::TTestDriver& d) { d.Press(tv::kbEnter); }, 1},
        {"a damaged file", OpenFile, [](tv::TTestDriver& d) { d.Press(tv::kbEnter); }, 1},
        {"the rename question", RenameFile,
         [](tv::TTestDriver& d) {
             d.Press(tv::kbEnter);
             d.Type("neu");
             d.Press(tv::kbEnter);
         },
         0},
        {"a missing name", NewFile, [](tv::TTestDriver& d) { d.Alt('o'); }, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        ended = false;
        // The counter runs on through the rows, so only the difference belongs to this one.
        const int before = driver.Bells();
        Run(c.command);
        c.act(driver);
        EXPECT_EQ(driver.Bells() - before, c.bells) << driver.Dump();
        for (int i = 0; i < 3 && !ended; ++i) driver.Press(tv::kbEsc);
        EXPECT_TRUE(ended);
    }
}

}  // namespace
}  // namespace store
