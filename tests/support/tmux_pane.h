#pragma once

// A program in a real terminal for the end-to-end tests: one pane on a tmux server of its
// own, with a fresh work directory; what the pane shows, keys and terminal bytes sent to it,
// and the exit code and terminal modes a finished command line leaves behind.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace e2e {

// s in single quotes, as one word of a shell command line.
std::string Quote(const std::string& s);
// Runs a shell command line: its standard output, and its exit status in status (-1 when
// it did not exit on its own).
std::string Shell(const std::string& command, int* status = nullptr);
std::string ReadFile(const std::filesystem::path& path);
// Polls until the condition holds, at most 15 s (a loaded machine is slow to start a pane).
bool WaitFor(const std::function<bool()>& condition);
bool HaveTmux();

class TPane {
public:
    // name tells the tests' servers and work directories apart.
    explicit TPane(const std::string& name);
    ~TPane();
    TPane(const TPane&) = delete;
    TPane& operator=(const TPane&) = delete;

    // Starts command (one shell command line) in a pane of width x height cells, with
    // LANG=C.UTF-8 and the NAME=value settings of environment.
    void Start(const std::string& command, int width = 80, int height = 25,
               const std::vector<std::string>& environment = {}) const;
    // Starts command in the work directory, from a shell that outlives a Ctrl-C; afterwards
    // the shell notes the exit code and the terminal modes, and the pane stays open.
    void Run(const std::string& command, int width = 80, int height = 25,
             const std::vector<std::string>& environment = {}) const;

    // The exit code of Run's command once it has ended, -1 when it did not end in time.
    int ExitCode() const;
    // The terminal modes (stty -a) noted after Run's command, empty when it did not end in time.
    std::string Modes() const;
    // Whether those modes have echo and line editing on again.
    bool LineModesOn() const;

    std::string Tmux(const std::string& args) const;
    std::string Capture() const;
    std::string Row(int y) const;
    // Whether the pane shows the text within the polling time.
    bool Shows(const std::string& text) const;
    // A tmux format (such as "#{alternate_on}") for the pane.
    std::string Format(const std::string& format) const;
    // Keys in tmux send-keys notation.
    void Keys(const std::string& keys) const;
    // Bytes as the terminal would send them (mouse reports).
    void Bytes(const std::string& bytes) const;
    const std::filesystem::path& Dir() const { return dir_; }

private:
    std::string socket_;
    std::filesystem::path dir_;
};

}  // namespace e2e
