// The built program in a real terminal (tmux): a file created, then opened from another
// directory through the file list, which becomes the data path; two programs on one set.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/tmux_pane.h"

namespace {

namespace fs = std::filesystem;
using e2e::Quote;

TEST(FilesEndToEnd, ACreatedFileIsOpenedFromAnotherDirectoryThroughTheList) {
    if (!e2e::HaveTmux()) GTEST_SKIP() << "tmux is missing";
    e2e::TPane pane("files");
    const fs::path start = pane.Dir() / "start";
    fs::create_directories(start / "unter");
    // One file in the subdirectory, to move the data path away first.
    std::ofstream(start / "unter" / "ALT.INF", std::ios::binary) << "1\r\nEnglisch\r\n5\r\n";
    std::ofstream(start / "unter" / "ALT.DAT", std::ios::binary) << "Haus house";
    pane.Run(
        "cd start && LEXOMAT_HOME=" + Quote(pane.Dir()) + " " + Quote(fs::path(LEXOMAT_BINARY_DIR) / "app" / "lexomat"),
        80, 25, {"LEXOMAT_HOME="});
    ASSERT_TRUE(pane.Shows("Copyright")) << pane.Capture();
    pane.Keys("Enter");
    pane.Keys("Escape");  // the start menu

    // A new file in the data path, not opened yet.
    pane.Keys("M-n");
    ASSERT_TRUE(pane.Shows("Neue Datei anlegen")) << pane.Capture();
    pane.Keys("wort Tab Latein Tab Enter");
    ASSERT_TRUE(pane.Shows("Alles korrekt?")) << pane.Capture();
    pane.Keys("j");
    ASSERT_TRUE(pane.Shows("Soll 'WORT' geöffnet werden?")) << pane.Capture();
    pane.Keys("n");
    EXPECT_TRUE(e2e::WaitFor([&] { return fs::exists(start / "WORT.DAT"); }));

    // Open ALT in the subdirectory: the data path moves there.
    pane.Keys("M-o");
    ASSERT_TRUE(pane.Shows("Datenpfad:")) << pane.Capture();
    pane.Keys("Down Down Enter");  // WORT, [..], [unter]
    ASSERT_TRUE(pane.Shows("ALT")) << pane.Capture();
    pane.Keys("Enter");
    ASSERT_TRUE(pane.Shows("Die Datei 'ALT' wurde geöffnet.")) << pane.Capture();
    ASSERT_TRUE(pane.Shows("ALT (Englisch)")) << pane.Capture();

    // From there back up to the new file.
    pane.Keys("M-o");
    ASSERT_TRUE(pane.Shows((start / "unter").string() + "/")) << pane.Capture();
    pane.Keys("Down Enter");  // ALT, [..]
    ASSERT_TRUE(pane.Shows("WORT            0   Latein")) << pane.Capture();
    pane.Keys("Enter");
    ASSERT_TRUE(pane.Shows("Die Datei 'WORT' wurde geöffnet.")) << pane.Capture();
    EXPECT_TRUE(pane.Shows("WORT (Latein)")) << pane.Capture();
    EXPECT_TRUE(pane.Shows("Datensätze: 0")) << pane.Capture();

    // The data path is the new file's directory: the next list starts there.
    // The notice closes itself (a key would close it too, and then reach the desktop).
    ASSERT_TRUE(e2e::WaitFor([&] { return pane.Capture().find("wurde geöffnet") == std::string::npos; }));
    pane.Keys("M-o");
    EXPECT_TRUE(pane.Shows(" " + start.string() + "/ ")) << pane.Capture();
    pane.Keys("Escape Escape");
    ASSERT_TRUE(pane.Shows("wirklich verlassen?")) << pane.Capture();
    pane.Keys("j");
    EXPECT_EQ(pane.ExitCode(), 0);
}

TEST(FilesEndToEnd, ASecondProgramIsRefusedTheSetTheFirstHasOpen) {
    if (!e2e::HaveTmux()) GTEST_SKIP() << "tmux is missing";
    e2e::TPane first("lock-first");
    e2e::TPane second("lock-second");
    const fs::path dir = first.Dir();
    std::ofstream(dir / "TEST.INF", std::ios::binary) << "1\r\nEnglisch\r\n10\r\n";
    std::ofstream(dir / "TEST.DAT", std::ios::binary) << "Haus      house     ";
    const std::string program = "cd " + Quote(dir) + " && LEXOMAT_HOME=" + Quote(dir) + " " +
                                Quote(fs::path(LEXOMAT_BINARY_DIR) / "app" / "lexomat") + " TEST";

    first.Run(program, 80, 25, {"LEXOMAT_HOME="});
    ASSERT_TRUE(first.Shows("Copyright")) << first.Capture();
    first.Keys("Enter");
    ASSERT_TRUE(first.Shows("TEST (Englisch)")) << first.Capture();
    first.Keys("Escape");                                         // the start menu
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a lone Esc, not Alt-E
    first.Keys("M-e");
    ASSERT_TRUE(first.Shows("Vokabeln eingeben")) << first.Capture();

    // The second program, named the set on its command line and then choosing it in the list.
    second.Run(program, 80, 25, {"LEXOMAT_HOME="});
    ASSERT_TRUE(second.Shows("Die Datei wird bereits von einem anderen Lexomat")) << second.Capture();
    second.Keys("Enter");
    ASSERT_TRUE(second.Shows("Copyright")) << second.Capture();
    second.Keys("Enter");
    ASSERT_TRUE(second.Shows("Keine geöffnet.")) << second.Capture();
    second.Keys("Escape");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    second.Keys("M-o");
    ASSERT_TRUE(second.Shows("TEST            1   Englisch")) << second.Capture();
    second.Keys("Enter");
    ASSERT_TRUE(second.Shows("Die Datei wird bereits von einem anderen Lexomat")) << second.Capture();
    second.Keys("Enter");
    EXPECT_TRUE(second.Shows("Keine geöffnet.")) << second.Capture();
    second.Keys("M-x");
    ASSERT_TRUE(second.Shows("wirklich verlassen?")) << second.Capture();
    second.Keys("j");
    EXPECT_EQ(second.ExitCode(), 0);

    // The first goes on with its entry.
    for (const char* text : {"Baum", "tree", "der Baum"}) {
        first.Keys("-l " + Quote(text));
        first.Keys("Enter");
    }
    ASSERT_TRUE(first.Shows("Datensätze: 2")) << first.Capture();
    first.Keys("Escape");
    ASSERT_TRUE(e2e::WaitFor([&] { return first.Capture().find("Vokabeln eingeben") == std::string::npos; }));
    first.Keys("M-x");
    ASSERT_TRUE(first.Shows("wirklich verlassen?")) << first.Capture();
    first.Keys("j");
    EXPECT_EQ(first.ExitCode(), 0);

    EXPECT_EQ(e2e::ReadFile(dir / "TEST.INF"), "2\r\nEnglisch\r\n10\r\n");
    EXPECT_EQ(e2e::ReadFile(dir / "TEST.DAT"), "Haus      house     Baum      tree      ");
    EXPECT_EQ(e2e::ReadFile(dir / "TEST.IDX"), std::string("\0\0\1\0", 4));
    EXPECT_FALSE(fs::exists(dir / "TEST.LCK")) << "the lock file goes with its holder";
}

}  // namespace
