// The demo program on the real terminal back end, inside tmux: what the terminal shows,
// keys and mouse reports that reach the program, and the terminal given back afterwards.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs a shell command; its standard output, and its exit status in status.
std::string Shell(const std::string& command, int* status = nullptr) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
    int rc = pclose(pipe);
    if (status != nullptr) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

bool HaveTmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Polls until the condition holds (at most 5 s).
bool WaitFor(const std::function<bool()>& condition) {
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(20ms);
    }
    return condition();
}

// One detached tmux server with one pane, on a socket of its own.
class TTmux {
public:
    TTmux() {
        static int counter = 0;
        socket_ = "lexomat-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
        dir_ = fs::temp_directory_path() / socket_;
        fs::create_directories(dir_);
    }
    // Starts command (a shell command line) in a pane of width x height cells.
    void Start(const std::string& command, int width = 80, int height = 25) const {
        Tmux("-f /dev/null new-session -d -x " + std::to_string(width) + " -y " + std::to_string(height) +
             " -e LANG=C.UTF-8 " + Quote(command));
    }
    ~TTmux() {
        Tmux("kill-server");
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    std::string Tmux(const std::string& args) const { return Shell("tmux -L " + socket_ + " " + args + " 2>/dev/null"); }
    std::string Capture() const { return Tmux("capture-pane -p"); }
    std::string Row(int y) const {
        std::stringstream lines(Capture());
        std::string line;
        for (int i = 0; i <= y && std::getline(lines, line); ++i) {
        }
        return line;
    }
    std::string Format(const std::string& format) const {
        std::string out = Tmux("display-message -p " + Quote(format));
        while (!out.empty() && out.back() == '\n') out.pop_back();
        return out;
    }
    void Keys(const std::string& keys) const { Tmux("send-keys " + keys); }
    // Bytes as the terminal would send them (mouse reports).
    void Bytes(const std::string& bytes) const {
        std::string hex;
        char part[4];
        for (unsigned char c : bytes) std::snprintf(part, sizeof part, " %02x", c), hex += part;
        Tmux("send-keys -H" + hex);
    }
    bool ScreenShows(const std::string& text) const {
        return WaitFor([&] { return Capture().find(text) != std::string::npos; });
    }
    const fs::path& Dir() const { return dir_; }

private:
    std::string socket_;
    fs::path dir_;
};

// The exit code once the demo has ended, -1 when it did not end in time.
int ExitCode(const TTmux& tmux) {
    fs::path file = tmux.Dir() / "exit";
    if (!WaitFor([&] { return fs::exists(file); })) return -1;
    return std::stoi(ReadFile(file));
}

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
        if (ppid == parent && stat.substr(open + 1, close - open - 1) == name) return std::stoi(entry.path().filename());
    }
    return 0;
}

int CountOf(const std::string& s, const std::string& part) {
    int n = 0;
    for (size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + part.size())) ++n;
    return n;
}

void ExpectTerminalRestored(const TTmux& tmux) {
    EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
    EXPECT_EQ(tmux.Format("#{mouse_button_flag}#{mouse_sgr_flag}"), "00") << "mouse reports still on";
    EXPECT_NE(tmux.Capture().find("Vor dem Start"), std::string::npos) << tmux.Capture();
    std::string stty = ReadFile(tmux.Dir() / "stty");
    EXPECT_NE(stty.find(" icanon"), std::string::npos) << stty;
    EXPECT_EQ(stty.find("-icanon"), std::string::npos) << stty;
    EXPECT_NE(stty.find(" echo "), std::string::npos) << stty;
}

class TerminalEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    }
};

// Starts the demo from a shell in the pane (one that outlives a Ctrl-C); the shell notes a
// line before, and the exit code and the terminal settings after.
void StartDemo(const TTmux& tmux, int width = 80, int height = 25) {
    std::string exitFile = Quote((tmux.Dir() / "exit").string()), sttyFile = Quote((tmux.Dir() / "stty").string());
    std::string script = "trap : INT; echo Vor dem Start; " + Quote(TERMINAL_DEMO) + "; echo $? > " + exitFile + ".tmp; stty -a > " +
                         sttyFile + "; mv " + exitFile + ".tmp " + exitFile + "; exec sleep 60";
    tmux.Start("sh -c " + Quote(script), width, height);
}

bool ShowsDesktop(const TTmux& tmux) {
    return WaitFor([&] { return CountOf(tmux.Row(20), "\u2591") == 80; });
}

TEST_F(TerminalEndToEnd, ShowsTheDesktopAndAltXEndsWithTheTerminalRestored) {
    TTmux tmux;
    StartDemo(tmux);
    ASSERT_TRUE(ShowsDesktop(tmux)) << tmux.Capture();
    for (int y : {1, 2, 3, 11, 23}) EXPECT_EQ(CountOf(tmux.Row(y), "\u2591"), 80) << "row " << y << "\n" << tmux.Capture();
    // The window's frame in code page 437 line characters, at its place (desktop row 3 = screen row 4).
    std::string top = tmux.Row(4);
    EXPECT_EQ(top.find("\u2554"), top.find("\u2591\u2591\u2591\u2591\u2591\u2591\u2591\u2591\u2591\u2591") + 30) << top;
    EXPECT_NE(top.find("\u2550"), std::string::npos) << top;
    EXPECT_NE(top.find("Demo"), std::string::npos) << top;
    EXPECT_NE(tmux.Row(10).find("\u255A"), std::string::npos) << tmux.Capture();
    EXPECT_EQ(tmux.Format("#{alternate_on}#{mouse_button_flag}#{mouse_sgr_flag}"), "111");

    tmux.Keys("M-x");
    EXPECT_EQ(ExitCode(tmux), 0);
    ExpectTerminalRestored(tmux);
}

// A larger terminal shows the screen centred; mouse reports count from its own corner.
TEST_F(TerminalEndToEnd, MouseClickReachesTheCellPressed) {
    struct Case {
        int width, height;
        const char* report;  // press and release, column and row counted from 1
    };
    for (const Case& c : {Case{80, 25, "\x1B[<0;21;7M\x1B[<0;21;7m"}, Case{90, 29, "\x1B[<0;26;9M\x1B[<0;26;9m"}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        TTmux tmux;
        StartDemo(tmux, c.width, c.height);
        ASSERT_TRUE(tmux.ScreenShows("Noch kein Klick")) << tmux.Capture();
        int left = (c.width - 80) / 2, top = (c.height - 25) / 2;
        std::string row = tmux.Row(top + 20);
        EXPECT_EQ(row.find("\u2591"), static_cast<size_t>(left)) << row;
        EXPECT_EQ(CountOf(row, "\u2591"), 80) << row;
        tmux.Bytes(c.report);
        EXPECT_TRUE(tmux.ScreenShows("Klick bei 20,6")) << tmux.Capture();
        tmux.Keys("M-x");
        EXPECT_EQ(ExitCode(tmux), 0);
    }
}

TEST_F(TerminalEndToEnd, TooSmallTerminalAsksForMoreRoomAndGoesOnWhenLarger) {
    TTmux tmux;
    StartDemo(tmux, 70, 20);
    ASSERT_TRUE(tmux.ScreenShows("mindestens 80 x 25")) << tmux.Capture();
    tmux.Tmux("resize-window -x 80 -y 25");
    EXPECT_TRUE(ShowsDesktop(tmux)) << tmux.Capture();
    EXPECT_TRUE(tmux.ScreenShows("Noch kein Klick")) << tmux.Capture();
    tmux.Keys("M-x");
    EXPECT_EQ(ExitCode(tmux), 0);
}

// SIGTERM from outside, and the terminal's interrupt key (Ctrl-C), which stays a signal.
TEST_F(TerminalEndToEnd, TerminationSignalEndsWithItsExitCode) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        TTmux tmux;
        StartDemo(tmux);
        ASSERT_TRUE(ShowsDesktop(tmux)) << tmux.Capture();
        if (sig == SIGINT) {
            tmux.Keys("C-c");
        } else {
            int demo = ChildProcess(std::stoi(tmux.Format("#{pane_pid}")), "terminal_demo");
            ASSERT_GT(demo, 0);
            kill(demo, sig);
        }
        EXPECT_EQ(ExitCode(tmux), 128 + sig);
        ExpectTerminalRestored(tmux);
    }
}

TEST_F(TerminalEndToEnd, CrashStillGivesTheTerminalBack) {
    TTmux tmux;
    StartDemo(tmux);
    ASSERT_TRUE(ShowsDesktop(tmux)) << tmux.Capture();
    tmux.Keys("M-a");
    EXPECT_EQ(ExitCode(tmux), 128 + SIGABRT);
    ExpectTerminalRestored(tmux);
}

TEST_F(TerminalEndToEnd, CtrlZSuspendsAndTheScreenComesBack) {
    TTmux tmux;
    tmux.Start("bash --norc --noprofile -i");
    ASSERT_TRUE(WaitFor([&] { return tmux.Format("#{pane_current_command}") == "bash"; }));
    tmux.Keys("-l " + Quote(std::string("PS1='$ '; ") + Quote(TERMINAL_DEMO)));
    tmux.Keys("Enter");
    ASSERT_TRUE(tmux.ScreenShows("Noch kein Klick")) << tmux.Capture();
    tmux.Keys("C-z");
    ASSERT_TRUE(tmux.ScreenShows("Stopped")) << tmux.Capture();
    EXPECT_EQ(tmux.Format("#{alternate_on}#{mouse_button_flag}"), "00");
    tmux.Keys("fg Enter");
    EXPECT_TRUE(tmux.ScreenShows("Noch kein Klick")) << tmux.Capture();
    EXPECT_EQ(tmux.Format("#{alternate_on}#{mouse_button_flag}"), "11");
    tmux.Keys("M-x");
    EXPECT_TRUE(WaitFor([&] { return tmux.Format("#{alternate_on}") == "0"; }));
}

TEST(TerminalRun, RefusesWithoutATerminal) {
    int status = 0;
    std::string err = Shell(Quote(TERMINAL_DEMO) + " </dev/null 2>&1 >/dev/null", &status);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(err, "Lexomat braucht ein Terminal: Ein- und Ausgabe d\u00fcrfen nicht umgeleitet sein.\n");
}

}  // namespace
