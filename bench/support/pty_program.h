#pragma once

// A program on a terminal of its own (a pty of 80 x 25 with TERM=xterm-256color in a UTF-8
// locale), started in a directory that is also its settings directory: keys in, and the
// bytes it writes to the terminal out.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

class TPtyProgram {
public:
    using Clock = std::chrono::steady_clock;

    TPtyProgram(const std::vector<std::string>& args, const std::string& dir) {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        pid_ = forkpty(&fd_, nullptr, nullptr, &size);
        if (pid_ < 0) {
            std::perror("forkpty");
            std::exit(2);
        }
        if (pid_ == 0) {
            if (chdir(dir.c_str()) != 0) _exit(127);
            setenv("TERM", "xterm-256color", 1);
            setenv("LANG", "C.UTF-8", 1);
            unsetenv("LC_ALL");
            setenv("LEXOMAT_HOME", dir.c_str(), 1);
            setenv("LESS", "", 1);
            std::vector<char*> argv;
            for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
    }
    ~TPtyProgram() {
        kill(pid_, SIGTERM);
        Drain(100);
        int status = 0;
        waitpid(pid_, &status, 0);
        close(fd_);
    }
    TPtyProgram(const TPtyProgram&) = delete;
    TPtyProgram& operator=(const TPtyProgram&) = delete;

    void Send(const std::string& bytes) const {
        for (size_t done = 0; done < bytes.size();) {
            ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
            if (n <= 0) return;
            done += static_cast<size_t>(n);
        }
    }
    // Reads until the program has written nothing for quietMs; what it wrote, and when the
    // last of it came.
    std::string Drain(int quietMs, Clock::time_point* last = nullptr) const {
        std::string out;
        while (ReadSome(quietMs, out))
            if (last != nullptr) *last = Clock::now();
        return out;
    }
    // Everything it writes in the next ms milliseconds.
    std::string Collect(int ms) const {
        std::string out;
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
        for (Clock::time_point now = Clock::now(); now < end; now = Clock::now())
            ReadSome(static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(end - now).count()), out);
        return out;
    }

private:
    // Waits at most waitMs for output; false when none came (or the program ended).
    bool ReadSome(int waitMs, std::string& out) const {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, waitMs) <= 0) return false;
        char buffer[65536];
        ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n <= 0) return false;
        out.append(buffer, static_cast<size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int fd_ = -1;
};

// Lets the program draw its first screen and takes it past its start-up windows onto the
// desktop.
inline void PastStartUpWindows(const TPtyProgram& lexomat) {
    lexomat.Drain(500);
    for (const char* key : {"\r", "\x1B", "\x1B"}) {
        lexomat.Send(key);
        lexomat.Drain(150);
    }
}

}  // namespace bench
