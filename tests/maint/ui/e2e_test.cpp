// Sorting in a real terminal (tmux): the menu command through to the sorted file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/tmux_pane.h"

namespace {

namespace fs = std::filesystem;
using e2e::Quote;
using e2e::ReadFile;
using e2e::TPane;

TEST(MaintenanceEndToEnd, SortingFromTheMenuLeavesTheSortedSet) {
    if (!e2e::HaveTmux()) GTEST_SKIP() << "tmux is missing";
    TPane pane("maintsort");
    std::ofstream(pane.Dir() / "TIERE.INF", std::ios::binary) << "3\r\nEnglisch\r\n8\r\n";
    // Halves are 8 bytes wide, so a record has 16 and der Hund fills its half with no blank before
    // dog.
    std::ofstream(pane.Dir() / "TIERE.DAT", std::ios::binary) << "Igel    hedgehogder Hunddog     Esel    donkey  ";
    pane.Run(Quote((fs::path(LEXOMAT_BINARY_DIR) / "app" / "lexomat").string()) + " TIERE", 80, 25, {"LEXOMAT_HOME=."});
    // The program runs in its own process, so the test waits for a text to appear before it sends
    // the keys that answer it.
    ASSERT_TRUE(pane.Shows("Copyright")) << pane.Capture();
    pane.Keys("Enter");
    pane.Keys("Escape");  // the start menu
    // Alt-S in tmux's notation, which starts the sort.
    pane.Keys("M-s");
    ASSERT_TRUE(pane.Shows("Sortierreihenfolge")) << pane.Capture();
    pane.Keys("1");
    ASSERT_TRUE(pane.Shows("Sollen die Artikel beim Sortieren herausgefiltert werden?")) << pane.Capture();
    pane.Keys("j");
    ASSERT_TRUE(pane.Shows("Das Sortieren ist beendet.")) << pane.Capture();
    // With the article filtered der Hund sorts as Hund, between Esel and Igel; unfiltered, der
    // would put it first.
    EXPECT_EQ(ReadFile(pane.Dir() / "TIERE.DAT"), "Esel    donkey  der Hunddog     Igel    hedgehog");
    EXPECT_FALSE(fs::exists(pane.Dir() / "TIERE.NEW"));
    pane.Keys("M-x");
    ASSERT_TRUE(pane.Shows("wirklich verlassen?")) << pane.Capture();
    pane.Keys("j");
    EXPECT_EQ(pane.ExitCode(), 0);
}

}  // namespace
