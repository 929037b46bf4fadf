// The built program in a real terminal (tmux): the demo start, the clock, leaving the
// program, a set named on the command line, and a fatal run-time error.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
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

const fs::path kBuild = LEXOMAT_BINARY_DIR;
const fs::path kSource = LEXOMAT_SOURCE_DIR;

std::string Quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
        pclose(pipe);
    }
    return out;
}

std::string Contents(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(20ms);
    }
    return condition();
}

// A pane of 80 x 25 on a tmux server of its own, running one shell command line; after
// the program the line notes its exit code and the terminal modes in the work directory.
class TPane {
public:
    explicit TPane(const std::string& name)
        : socket_("lexomat-app-" + name + "-" + std::to_string(getpid())),
          dir_(fs::temp_directory_path() / socket_) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~TPane() {
        Tmux("kill-server");
        fs::remove_all(dir_);
    }

    void Run(const std::string& command) const {
        const std::string line = "cd " + Quoted(dir_) + " && " + command + "; echo $? > exit; stty -a > stty; sleep 30";
        Tmux("-f /dev/null new-session -d -x 80 -y 25 -e LANG=C.UTF-8 -e LEXOMAT_HOME= " + Quoted(line));
    }
    std::string Screen() const { return Tmux("capture-pane -p"); }
    std::string Row(int y) const {
        std::stringstream lines(Screen());
        std::string line;
        for (int i = 0; i <= y && std::getline(lines, line); ++i) {
        }
        return line;
    }
    bool Shows(const std::string& text) const {
        return Eventually([&] { return Screen().find(text) != std::string::npos; });
    }
    void Keys(const std::string& keys) const { Tmux("send-keys " + keys); }
    // The exit code once the program has ended, -1 when it did not end in time.
    int ExitCode() const {
        if (!Eventually([&] { return fs::exists(dir_ / "stty"); })) return -1;
        return std::stoi(Contents(dir_ / "exit"));
    }
    // The terminal is back in its normal modes (echo and line editing).
    bool TerminalRestored() const {
        const std::string modes = Contents(dir_ / "stty");
        return modes.find(" echo ") != std::string::npos && modes.find(" icanon ") != std::string::npos &&
               Screen().find("LEXOMAT") == std::string::npos;
    }
    const fs::path& Dir() const { return dir_; }

private:
    std::string Tmux(const std::string& args) const {
        return Output("tmux -L " + socket_ + " " + args + " 2>/dev/null");
    }

    std::string socket_;
    fs::path dir_;
};

std::string Program() { return Quoted(kBuild / "app" / "lexomat"); }

class TEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is missing";
    }
};

TEST_F(TEndToEnd, DemoStartShowsTheAboutBoxThenTheSampleFile) {
    TPane pane("demo");
    const fs::path demo = pane.Dir() / "demo";
    pane.Run("LEXOMAT_DEMO_DIR=" + Quoted(demo) + " " + Quoted(kSource / "demo" / "start.sh") + " " +
             Quoted(kBuild));
    ASSERT_TRUE(pane.Shows("Version 6.2  Release 2")) << pane.Screen();
    EXPECT_TRUE(pane.Shows("───── LEXOMAT ─────"));
    pane.Keys("Enter");
    ASSERT_TRUE(pane.Shows("ENGLISCH (Englisch)")) << pane.Screen();
    EXPECT_NE(pane.Row(22).find("Datensätze: 110"), std::string::npos) << pane.Screen();
    EXPECT_TRUE(fs::exists(demo / "ENGLISCH.DAT"));
    EXPECT_TRUE(fs::exists(demo / "ENGLISCH.KON"));

    // The clock in the top right corner moves on every second.
    auto clock = [&] { return pane.Row(0).substr(pane.Row(0).size() - 9); };
    const std::string first = clock();
    EXPECT_TRUE(Eventually([&] { return clock() != first; })) << first;

    pane.Keys("Escape");  // closes the start menu
    pane.Keys("Escape");
    pane.Keys("M-x");
    ASSERT_TRUE(pane.Shows("wirklich verlassen?")) << pane.Screen();
    pane.Keys("j");
    EXPECT_EQ(pane.ExitCode(), 0);
    EXPECT_TRUE(pane.TerminalRestored()) << pane.Screen();
}

TEST_F(TEndToEnd, ASetNamedOnTheCommandLineIsFoundInLowerCase) {
    TPane pane("lower");
    for (const char* ext : {"INF", "DAT", "IDX", "KON"}) {
        std::string lower = std::string("englisch.") + ext;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        fs::copy_file(kBuild / "demo" / (std::string("ENGLISCH.") + ext), pane.Dir() / lower);
    }
    pane.Run("LEXOMAT_HOME=. " + Program() + " englisch");
    ASSERT_TRUE(pane.Shows("Copyright")) << pane.Screen();
    pane.Keys("Enter");
    ASSERT_TRUE(pane.Shows("ENGLISCH (Englisch)")) << pane.Screen();
    pane.Keys("Escape");
    pane.Keys("Escape");
    pane.Keys("Escape");  // the quit question
    ASSERT_TRUE(pane.Shows("wirklich verlassen?")) << pane.Screen();
    pane.Keys("j");
    EXPECT_EQ(pane.ExitCode(), 0);
    EXPECT_TRUE(pane.TerminalRestored());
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
    pane.Run("LEXOMAT_HOME=. " + Program() + " KAPUTT 2> err");
    const int code = pane.ExitCode();
    EXPECT_NE(code, 0);
    EXPECT_NE(code, -1);
    const std::string error = Contents(pane.Dir() / "err");
    EXPECT_NE(error.find("Laufzeitfehler"), std::string::npos) << error;
    EXPECT_NE(error.find("KAPUTT.INF"), std::string::npos) << error;
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    EXPECT_TRUE(pane.TerminalRestored()) << pane.Screen();
}

}  // namespace
