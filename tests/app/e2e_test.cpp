// The built program in a real terminal (tmux): the demo start, the clock, leaving the
// program, a set named on the command line, and a fatal run-time error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/support/tmux_pane.h"

namespace {

namespace fs = std::filesystem;
using e2e::Quote;
using e2e::ReadFile;
using e2e::TPane;
using e2e::WaitFor;

const fs::path kBuild = LEXOMAT_BINARY_DIR;
const fs::path kSource = LEXOMAT_SOURCE_DIR;

// Runs the command line in an 80 x 25 pane, without the settings directory of whoever runs the tests.
void RunWithoutSettings(const TPane& pane, const std::string& command) { pane.Run(command, 80, 25, {"LEXOMAT_HOME="}); }

// The terminal is back in its normal modes (echo and line editing) and off the program's screen.
bool TerminalRestored(const TPane& pane) {
    return pane.LineModesOn() && pane.Capture().find("LEXOMAT") == std::string::npos;
}

std::string Program() { return Quote(kBuild / "app" / "lexomat"); }

class TEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        if (!e2e::HaveTmux()) GTEST_SKIP() << "tmux is missing";
    }
};

TEST_F(TEndToEnd, DemoStartShowsTheAboutBoxThenTheSampleFile) {
    TPane pane("demo");
    const fs::path demo = pane.Dir() / "demo";
    RunWithoutSettings(
        pane, "LEXOMAT_DEMO_DIR=" + Quote(demo) + " " + Quote(kSource / "demo" / "start.sh") + " " + Quote(kBuild));
    ASSERT_TRUE(pane.Shows("Version 6.2  Release 2")) << pane.Capture();
    EXPECT_TRUE(pane.Shows("───── LEXOMAT ─────"));
    pane.Keys("Enter");
    ASSERT_TRUE(pane.Shows("ENGLISCH (Englisch)")) << pane.Capture();
    // The row may show half written at first.
    EXPECT_TRUE(WaitFor([&] { return pane.Row(22).find("Datensätze: 110") != std::string::npos; })) << pane.Capture();
    EXPECT_TRUE(fs::exists(demo / "ENGLISCH.DAT"));
    EXPECT_TRUE(fs::exists(demo / "ENGLISCH.KON"));

    // The clock in the top right corner moves on every second.
    auto clock = [&] { return pane.Row(0).substr(pane.Row(0).size() - 9); };
    const std::string first = clock();
    EXPECT_TRUE(WaitFor([&] { return clock() != first; })) << first;

    pane.Keys("Escape");  // closes the start menu
    pane.Keys("Escape");
    pane.Keys("M-x");
    ASSERT_TRUE(pane.Shows("wirklich verlassen?")) << pane.Capture();
    pane.Keys("j");
    EXPECT_EQ(pane.ExitCode(), 0);
    EXPECT_TRUE(TerminalRestored(pane)) << pane.Capture();
}

TEST_F(TEndToEnd, ASetNamedOnTheCommandLineIsFoundInLowerCase) {
    TPane pane("lower");
    for (const char* ext : {"INF", "DAT", "IDX", "KON"}) {
        std::string lower = std::string("englisch.") + ext;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        fs::copy_file(kBuild / "demo" / (std::string("ENGLISCH.") + ext), pane.Dir() / lower);
    }
    RunWithoutSettings(pane, "LEXOMAT_HOME=. " + Program() + " englisch");
    ASSERT_TRUE(pane.Shows("Copyright")) << pane.Capture();
    pane.Keys("Enter");
    ASSERT_TRUE(pane.Shows("ENGLISCH (Englisch)")) << pane.Capture();
    pane.Keys("Escape");
    pane.Keys("Escape");
    pane.Keys("Escape");  // the quit question
    ASSERT_TRUE(pane.Shows("wirklich verlassen?")) << pane.Capture();
    pane.Keys("j");
    EXPECT_EQ(pane.ExitCode(), 0);
    EXPECT_TRUE(TerminalRestored(pane));
}

TEST_F(TEndToEnd, AFatalRunTimeErrorEndsWithOneLine) {
    // A description whose reading fails: a system file that refuses to be read.
    const fs::path unreadable = "/sys/class/net/lo/speed";
    const int fd = ::open(unreadable.c_str(), O_RDONLY);
    char byte;
    const bool fails = fd >= 0 && ::read(fd, &byte, 1) < 0;
    if (fd >= 0) ::close(fd);
    if (!fails) GTEST_SKIP() << "no file here whose reading fails";
    TPane pane("fatal");
    fs::create_symlink(unreadable, pane.Dir() / "KAPUTT.INF");
    RunWithoutSettings(pane, "LEXOMAT_HOME=. " + Program() + " KAPUTT 2> err");
    const int code = pane.ExitCode();
    EXPECT_NE(code, 0);
    EXPECT_NE(code, -1);
    const std::string error = ReadFile(pane.Dir() / "err");
    EXPECT_NE(error.find("Laufzeitfehler"), std::string::npos) << error;
    EXPECT_NE(error.find("KAPUTT.INF"), std::string::npos) << error;
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    EXPECT_TRUE(TerminalRestored(pane)) << pane.Capture();
}

}  // namespace
