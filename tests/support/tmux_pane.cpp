/*
 * Drives programs in a detached tmux session and reads back their screen, exit status and terminal
 * modes. A TPane has its own tmux server, named by socket_, and a directory dir_ for the notes of
 * a run. Run starts a shell that writes those notes; ExitCode waits for them, and Modes goes
 * through ExitCode first. Commands to tmux pass through Shell, so free text in them needs Quote.
 */
#include "tests/support/tmux_pane.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Quote(const std::string& s) {
    std::string out = "'";
    // A quote cannot be escaped inside single quotes, so it closes them, adds \' and opens them
    // again: it's becomes 'it'\''s'.
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string Shell(const std::string& command, int* status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    std::array<char, 4096> buf{};
    for (size_t n; (n = fread(buf.data(), 1, buf.size(), pipe)) > 0;) out.append(buf.data(), n);
    int rc = pclose(pipe);
    // A command ended by a signal has no exit status and answers -1.
    if (status != nullptr) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool WaitFor(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(20ms);
    }
    // One last look, for a condition met during the final sleep.
    return condition();
}

bool HaveTmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

TPane::TPane(const std::string& name) {
    static int counter = 0;
    // Process number and counter keep panes apart, both between test programs running at once and
    // within one.
    socket_ = "lexomat-" + name + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    dir_ = fs::temp_directory_path() / socket_;
    fs::remove_all(dir_);
    fs::create_directories(dir_);
}

TPane::~TPane() {
    // The server leaves its socket behind when killed.
    const std::string socketPath = Format("#{socket_path}");
    // The path was asked for first because a killed server can no longer answer.
    Tmux("kill-server");
    std::error_code ignored;
    if (!socketPath.empty()) fs::remove(socketPath, ignored);
    fs::remove_all(dir_, ignored);
}

void TPane::Start(const std::string& command, int width, int height,
                  const std::vector<std::string>& environment) const {
    std::string settings = " -e LANG=C.UTF-8";
    for (const std::string& setting : environment) settings += " -e " + Quote(setting);
    Tmux("-f /dev/null new-session -d -x " + std::to_string(width) + " -y " + std::to_string(height) + settings + " " +
         Quote(command));
}

void TPane::Run(const std::string& command, int width, int height, const std::vector<std::string>& environment) const {
    // The exit file is renamed into place after the modes are written, so whoever finds it
    // finds both notes complete.
    const std::string exitFile = Quote((dir_ / "exit").string()), modesFile = Quote((dir_ / "stty").string());
    // The trap keeps the shell alive through Ctrl-C, so it can still write the notes, while the
    // command itself starts with the signal's normal effect. $? is read straight after the
    // command, before another one replaces it. The sleep holds the pane open so its last screen
    // can be captured.
    const std::string line = "cd " + Quote(dir_.string()) + " || exit; trap : INT; " + command + "; echo $? > " +
                             exitFile + ".tmp; stty -a > " + modesFile + "; mv " + exitFile + ".tmp " + exitFile +
                             "; exec sleep 60";
    // A command run before in this pane left its notes: ExitCode waits for this one's.
    fs::remove(dir_ / "exit");
    Start("sh -c " + Quote(line), width, height, environment);
}

int TPane::ExitCode() const {
    const fs::path file = dir_ / "exit";
    if (!WaitFor([&] { return fs::exists(file); })) return -1;
    return std::stoi(ReadFile(file));
}

std::string TPane::Modes() const {
    if (ExitCode() == -1) return "";
    return ReadFile(dir_ / "stty");
}

bool TPane::LineModesOn() const {
    const std::string modes = Modes();
    // stty writes a switched-off mode with a leading minus, so the blank before echo rules out
    // -echo, and the one after it rules out echoe.
    return modes.find(" echo ") != std::string::npos && modes.find(" icanon") != std::string::npos &&
           modes.find("-icanon") == std::string::npos;
}

std::string TPane::Tmux(const std::string& args) const {
    return Shell("tmux -L " + socket_ + " " + args + " 2>/dev/null");
}

std::string TPane::Capture() const { return Tmux("capture-pane -p"); }

std::string TPane::Row(int y) const {
    std::stringstream lines(Capture());
    std::string line;
    for (int i = 0; i <= y && std::getline(lines, line); ++i) {}
    return line;
}

bool TPane::Shows(const std::string& text) const {
    return WaitFor([&] { return Capture().find(text) != std::string::npos; });
}

std::string TPane::Format(const std::string& format) const {
    std::string out = Tmux("display-message -p " + Quote(format));
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

void TPane::Keys(const std::string& keys) const { Tmux("send-keys " + keys); }

void TPane::Bytes(const std::string& bytes) const {
    std::string hex;
    char part[4];
    // The unsigned char keeps bytes from 80h up at two digits; as a signed char they could be
    // extended to more. "A" gives " 41", which fills part with its closing zero.
    for (unsigned char c : bytes) std::snprintf(part, sizeof part, " %02x", c), hex += part;
    Tmux("send-keys -H" + hex);
}

}  // namespace e2e
