// The demo program on the real terminal back end, inside tmux: what the terminal shows,
// keys and mouse reports that reach the program, and the terminal given back afterwards.
#include <gtest/gtest.h>
#include <csignal>
#include <cstring>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/tmux_pane.h"

namespace {

namespace fs = std::filesystem;
using e2e::Quote;
using e2e::ReadFile;
using e2e::Shell;
using e2e::TPane;
using e2e::WaitFor;

// The process id of parent's child with that command name, 0 when there is none.
int ChildProcess(int parent, const std::string& name) {
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::string stat = ReadFile(entry.path() / "stat");
        size_t open = stat.find('('), close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        std::istringstream rest(stat.substr(close + 2));
        char state = 0;
        int ppid = 0;
        rest >> state >> ppid;
        if (ppid == parent && stat.substr(open + 1, close - open - 1) == name)
            return std::stoi(entry.path().filename());
    }
    return 0;
}

int CountOf(const std::string& s, const std::string& part) {
    int n = 0;
    for (size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + part.size())) ++n;
    return n;
}

void ExpectTerminalRestored(const TPane& pane) {
    EXPECT_EQ(pane.Format("#{alternate_on}"), "0");
    EXPECT_EQ(pane.Format("#{mouse_button_flag}#{mouse_sgr_flag}"), "00") << "mouse reports still on";
    EXPECT_NE(pane.Capture().find("Vor dem Start"), std::string::npos) << pane.Capture();
    EXPECT_TRUE(pane.LineModesOn()) << pane.Modes();
}

class TerminalEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        if (!e2e::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    }
};

// Starts the demo; the pane's shell notes a line before it.
void StartDemo(const TPane& pane, int width = 80, int height = 25) {
    pane.Run("echo Vor dem Start; " + Quote(TERMINAL_DEMO), width, height);
}

// The rows of the 80 x 25 screen that show nothing but the desktop, the last of them
// drawn last: curses writes a screen in parts, and the pane may show it half written.
constexpr int kDesktopRows[] = {1, 2, 3, 11, 20, 23};

// Whether the desktop rows of the screen at (left, top) of the pane are drawn whole.
bool DesktopDrawn(const TPane& pane, int left = 0, int top = 0) {
    std::stringstream lines(pane.Capture());
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    for (int y : kDesktopRows) {
        const size_t at = static_cast<size_t>(top + y);
        if (at >= rows.size() || rows[at].find("\u2591") != static_cast<size_t>(left) ||
            CountOf(rows[at], "\u2591") != 80)
            return false;
    }
    return true;
}

bool ShowsDesktop(const TPane& pane, int left = 0, int top = 0) {
    return WaitFor([&] { return DesktopDrawn(pane, left, top); });
}

TEST_F(TerminalEndToEnd, ShowsTheDesktopAndAltXEndsWithTheTerminalRestored) {
    TPane pane("terminal");
    StartDemo(pane);
    ASSERT_TRUE(ShowsDesktop(pane)) << pane.Capture();
    // The window's frame in code page 437 line characters, at its place (desktop row 3 = screen row 4).
    std::string top = pane.Row(4);
    EXPECT_EQ(top.find("\u2554"), top.find("\u2591\u2591\u2591\u2591\u2591\u2591\u2591\u2591\u2591\u2591") + 30) << top;
    EXPECT_NE(top.find("\u2550"), std::string::npos) << top;
    EXPECT_NE(top.find("Demo"), std::string::npos) << top;
    EXPECT_NE(pane.Row(10).find("\u255A"), std::string::npos) << pane.Capture();
    EXPECT_EQ(pane.Format("#{alternate_on}#{mouse_button_flag}#{mouse_sgr_flag}"), "111");

    pane.Keys("M-x");
    EXPECT_EQ(pane.ExitCode(), 0);
    ExpectTerminalRestored(pane);
}

// A larger terminal shows the screen centred; mouse reports count from its own corner.
TEST_F(TerminalEndToEnd, MouseClickReachesTheCellPressed) {
    struct Case {
        int width, height;
        const char* report;  // press and release, column and row counted from 1
    };
    for (const Case& c : {Case{80, 25, "\x1B[<0;21;7M\x1B[<0;21;7m"}, Case{90, 29, "\x1B[<0;26;9M\x1B[<0;26;9m"}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        TPane pane("terminal");
        StartDemo(pane, c.width, c.height);
        ASSERT_TRUE(pane.Shows("Noch kein Klick")) << pane.Capture();
        EXPECT_TRUE(ShowsDesktop(pane, (c.width - 80) / 2, (c.height - 25) / 2)) << pane.Capture();
        pane.Bytes(c.report);
        EXPECT_TRUE(pane.Shows("Klick bei 20,6")) << pane.Capture();
        pane.Keys("M-x");
        EXPECT_EQ(pane.ExitCode(), 0);
    }
}

TEST_F(TerminalEndToEnd, TooSmallTerminalAsksForMoreRoomAndGoesOnWhenLarger) {
    TPane pane("terminal");
    StartDemo(pane, 70, 20);
    ASSERT_TRUE(pane.Shows("mindestens 80 x 25")) << pane.Capture();
    pane.Tmux("resize-window -x 80 -y 25");
    EXPECT_TRUE(ShowsDesktop(pane)) << pane.Capture();
    EXPECT_TRUE(pane.Shows("Noch kein Klick")) << pane.Capture();
    pane.Keys("M-x");
    EXPECT_EQ(pane.ExitCode(), 0);
}

// Most terminal emulators open at 80 x 24: the notice fits there and says how to leave, and
// both ways end the program with the terminal given back.
TEST_F(TerminalEndToEnd, TheNoticeOfA24RowTerminalFitsAndAltXOrCtrlCEndsTheProgram) {
    struct TCase {
        const char* keys;
        int exitCode;
    };
    for (const TCase& c : {TCase{"M-x", 0}, TCase{"C-c", 128 + SIGINT}}) {
        SCOPED_TRACE(c.keys);
        TPane pane("terminal");
        StartDemo(pane, 80, 24);
        ASSERT_TRUE(pane.Shows("oder mit Strg-C beenden.")) << pane.Capture();
        EXPECT_EQ(pane.Row(0), "Bitte das Terminal auf mindestens 80 x 25 Zeichen vergr\u00f6\u00dfern");
        EXPECT_EQ(pane.Row(1), "oder mit Strg-C beenden.");
        pane.Keys(c.keys);
        EXPECT_EQ(pane.ExitCode(), c.exitCode);
        ExpectTerminalRestored(pane);
    }
}

// SIGTERM and the other signals whose default ends a process, from outside, and the
// terminal's interrupt key (Ctrl-C), which stays a signal. The crash kinds (SIGTRAP, SIGSYS)
// end it as a crash does, after the prepared reset.
TEST_F(TerminalEndToEnd, EverySignalThatEndsTheProgramGivesTheTerminalBack) {
    for (int sig :
         {SIGTERM, SIGINT, SIGUSR1, SIGUSR2, SIGALRM, SIGXFSZ, SIGXCPU, SIGVTALRM, SIGPROF, SIGTRAP, SIGSYS}) {
        SCOPED_TRACE(strsignal(sig));
        TPane pane("terminal");
        StartDemo(pane);
        ASSERT_TRUE(ShowsDesktop(pane)) << pane.Capture();
        if (sig == SIGINT) {
            pane.Keys("C-c");
        } else {
            int demo = ChildProcess(std::stoi(pane.Format("#{pane_pid}")), "terminal_demo");
            ASSERT_GT(demo, 0);
            kill(demo, sig);
        }
        EXPECT_EQ(pane.ExitCode(), 128 + sig);
        ExpectTerminalRestored(pane);
    }
}

// A printer command that ends early must not end the program: SIGPIPE is ignored.
TEST_F(TerminalEndToEnd, BrokenPipeIsIgnored) {
    TPane pane("terminal");
    StartDemo(pane);
    ASSERT_TRUE(ShowsDesktop(pane)) << pane.Capture();
    int demo = ChildProcess(std::stoi(pane.Format("#{pane_pid}")), "terminal_demo");
    ASSERT_GT(demo, 0);
    kill(demo, SIGPIPE);
    pane.Bytes("\x1B[<0;21;7M\x1B[<0;21;7m");
    EXPECT_TRUE(pane.Shows("Klick bei 20,6")) << pane.Capture();
    pane.Keys("M-x");
    EXPECT_EQ(pane.ExitCode(), 0);
    ExpectTerminalRestored(pane);
}

TEST_F(TerminalEndToEnd, CrashStillGivesTheTerminalBack) {
    TPane pane("terminal");
    StartDemo(pane);
    ASSERT_TRUE(ShowsDesktop(pane)) << pane.Capture();
    pane.Keys("M-a");
    EXPECT_EQ(pane.ExitCode(), 128 + SIGABRT);
    ExpectTerminalRestored(pane);
}

TEST_F(TerminalEndToEnd, CtrlZSuspendsAndTheScreenComesBack) {
    TPane pane("terminal");
    pane.Start("bash --norc --noprofile -i");
    ASSERT_TRUE(WaitFor([&] { return pane.Format("#{pane_current_command}") == "bash"; }));
    pane.Keys("-l " + Quote(std::string("PS1='$ '; ") + Quote(TERMINAL_DEMO)));
    pane.Keys("Enter");
    ASSERT_TRUE(pane.Shows("Noch kein Klick")) << pane.Capture();
    pane.Keys("C-z");
    ASSERT_TRUE(pane.Shows("Stopped")) << pane.Capture();
    EXPECT_EQ(pane.Format("#{alternate_on}#{mouse_button_flag}"), "00");
    pane.Keys("fg Enter");
    EXPECT_TRUE(pane.Shows("Noch kein Klick")) << pane.Capture();
    EXPECT_EQ(pane.Format("#{alternate_on}#{mouse_button_flag}"), "11");
    pane.Keys("M-x");
    EXPECT_TRUE(WaitFor([&] { return pane.Format("#{alternate_on}") == "0"; }));
}

// A terminal the program cannot place the cursor on is refused as an unknown one (with the
// message of a terminal type the system does not know).
TEST_F(TerminalEndToEnd, ATerminalWithoutCursorAddressingIsRefused) {
    TPane pane("terminal");
    pane.Run("TERM=dumb " + Quote(TERMINAL_DEMO) + " 2>err", 80, 25);
    EXPECT_EQ(pane.ExitCode(), 2);
    EXPECT_EQ(ReadFile(pane.Dir() / "err"), "Lexomat kennt dieses Terminal nicht (TERM=dumb).\n");
    EXPECT_TRUE(pane.LineModesOn()) << pane.Modes();
}

TEST(TerminalRun, RefusesWithoutATerminal) {
    int status = 0;
    std::string err = Shell(Quote(TERMINAL_DEMO) + " </dev/null 2>&1 >/dev/null", &status);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(err, "Lexomat braucht ein Terminal: Ein- und Ausgabe d\u00fcrfen nicht umgeleitet sein.\n");
}

}  // namespace
