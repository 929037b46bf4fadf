/*
 * Sends print jobs to a file, a device or the standard input of a command. The destination text
 * decides: after a leading "|" it is a command line, which SplitCommand cuts into words and which
 * is started without a shell; anything else is a path opened for appending. Either way Open leaves
 * one descriptor in fd_, Write sends bytes to it, and Finish closes it, waits for the command if
 * there is one and tells whether the job went well. The destructor calls Finish too, but drops its
 * answer.
 */
#include "platform/printer_port.h"

#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/settings_dir.h"

extern char** environ;

namespace platform {

namespace {

// A number 0..max written in decimal digits only.
std::optional<int> SmallNumber(const char* text, int max) {
    if (text == nullptr || *text == '\0') return std::nullopt;
    int value = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') return std::nullopt;
        value = value * 10 + (*c - '0');
        // Checked after every digit, so a long row of digits stops here before value can overflow.
        // "12" with max 9 is refused at the second digit, and a sign or blank is refused above.
        if (value > max) return std::nullopt;
    }
    return value;
}

// Spawn attributes that give the command the default signal dispositions and mask, so an
// ignored SIGPIPE of ours does not carry over into it.
struct TSpawnAttributes {
    TSpawnAttributes() {
        posix_spawnattr_init(&attr);
        sigset_t defaults;
        sigfillset(&defaults);
        // The dispositions of SIGKILL and SIGSTOP cannot be changed, so they are left out of the
        // set.
        sigdelset(&defaults, SIGKILL);
        sigdelset(&defaults, SIGSTOP);
        posix_spawnattr_setsigdefault(&attr, &defaults);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attr, &none);
        // Without these flags the spawn would ignore the signal set and mask stored above.
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }
    ~TSpawnAttributes() { posix_spawnattr_destroy(&attr); }
    posix_spawnattr_t attr;
};

// Ties the action list to a scope, so every return of StartCommand frees it.
struct TSpawnActions {
    TSpawnActions() { posix_spawn_file_actions_init(&actions); }
    ~TSpawnActions() { posix_spawn_file_actions_destroy(&actions); }
    posix_spawn_file_actions_t actions;
};

}  // namespace

int ParallelPorts() {
    // A value that is missing, malformed or above the maximum counts as the maximum; 0 is accepted
    // and means no ports.
    return SmallNumber(std::getenv("LEXOMAT_PARALLEL_PORTS"), kMaxParallelPorts).value_or(kMaxParallelPorts);
}

std::string PrinterDestination(int port) {
    const std::string name = "LPT" + std::to_string(port);
    const char* own = std::getenv(("LEXOMAT_" + name).c_str());
    if (own != nullptr && *own != '\0') return own;
    return SettingsDir() + name + ".PRN";
}

// Splits at blanks and tabs with quoting like a shell's, but expands nothing. Single quotes keep
// everything as it is; in double quotes a backslash escapes only a double quote or another
// backslash; outside quotes it escapes any character, and at the very end it stands for itself. So
// lp -d 'My Printer' gives three words, and a"b c" gives the one word ab c. An open quote or a
// line without words gives nullopt.
std::optional<std::vector<std::string>> SplitCommand(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quote == '\'') {
            if (c == '\'') quote = 0;
            else word += c;
        } else if (quote == '"') {
            if (c == '"') quote = 0;
            else if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) word += line[++i];
            else word += c;
        } else if (c == ' ' || c == '\t') {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            // Set before the quote is looked at, so that a pair of quotes with nothing between
            // them still yields an empty word.
            inWord = true;
            if (c == '\'' || c == '"') quote = c;
            else if (c == '\\' && i + 1 < line.size()) word += line[++i];
            else word += c;
        }
    }
    if (quote != 0) return std::nullopt;
    if (inWord) words.push_back(std::move(word));
    if (words.empty()) return std::nullopt;
    return words;
}

TPrinterJob::TPrinterJob(std::string destination) : destination_(std::move(destination)) {}

TPrinterJob::~TPrinterJob() { Finish(); }

bool TPrinterJob::Open() {
    if (IsOpen()) return true;
    if (!destination_.empty() && destination_[0] == '|') return StartCommand(std::string_view(destination_).substr(1));
    return OpenFile(destination_);
}

bool TPrinterJob::OpenFile(const std::string& path) {
    // The default file lives in the settings directory, which may not exist yet; any other
    // destination is taken as it is, so a missing directory is a printer problem.
    const std::filesystem::path settingsDir = std::filesystem::path(SettingsDir()).parent_path();
    if (std::filesystem::path(path).parent_path() == settingsDir) {
        // A failure here is not reported by itself; the open below then fails and answers for it.
        std::error_code ignored;
        std::filesystem::create_directories(settingsDir, ignored);
    }
    // O_APPEND puts a job behind whatever the file already holds, so earlier jobs are kept.
    fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
    struct stat info {};
    regularFile_ = fd_ >= 0 && ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode);
    return fd_ >= 0;
}

bool TPrinterJob::StartCommand(std::string_view line) {
    const auto words = SplitCommand(line);
    if (!words) return false;
    int pipeFds[2];
    // Close-on-exec matters for the writing end: a command that inherited it would hold its own
    // input open and never see the end. The copy made on standard input does not carry the flag.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    TSpawnActions files;
    posix_spawn_file_actions_adddup2(&files.actions, pipeFds[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&files.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&files.actions, STDOUT_FILENO, STDERR_FILENO);
    TSpawnAttributes attributes;
    std::vector<char*> argv;
    for (const std::string& word : *words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    // The result is the error number itself, not -1 with errno. The pointers in argv lead into
    // words, which outlives the call.
    const int failed = ::posix_spawnp(&child_, argv[0], &files.actions, &attributes.attr, argv.data(), environ);
    ::close(pipeFds[0]);
    if (failed != 0) {
        child_ = -1;
        ::close(pipeFds[1]);
        return false;
    }
    // Only the writing end is left here, so once the command's end of the pipe is gone, a write
    // fails instead of filling a pipe nobody reads.
    fd_ = pipeFds[1];
    return true;
}

namespace {

// Holds SIGPIPE back from this thread while a command's pipe is written, so a command that
// has ended fails the write with EPIPE instead of ending the program, whatever the program's
// disposition of SIGPIPE is; a SIGPIPE that the write raised is taken back afterwards.
class TPipeSignalHeld {
public:
    TPipeSignalHeld() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        // Noted before blocking, so that the destructor can tell a SIGPIPE of the write from one
        // that was already waiting and has to stay.
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    }
    ~TPipeSignalHeld() {
        if (!wasPending_) {
            sigset_t pending;
            sigpending(&pending);
            const timespec now{0, 0};
            // Must happen before the old mask returns, or the pending signal would be delivered at
            // that moment. The zero timeout keeps the call from waiting.
            if (sigismember(&pending, SIGPIPE) == 1) sigtimedwait(&pipe_, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    TPipeSignalHeld(const TPipeSignalHeld&) = delete;
    TPipeSignalHeld& operator=(const TPipeSignalHeld&) = delete;

private:
    sigset_t pipe_;
    sigset_t previous_;
    bool wasPending_ = false;
};

}  // namespace

bool TPrinterJob::Write(std::string_view bytes) {
    if (!IsOpen()) return false;
    // Only a pipe (a command's, or a named one) can raise SIGPIPE.
    std::optional<TPipeSignalHeld> held;
    // A regular file cannot raise the signal and is spared the extra system calls.
    if (!regularFile_) held.emplace();
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        // Part of the bytes may already have gone out by now, so a false answer does not mean that
        // nothing was printed.
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool TPrinterJob::Finish() {
    bool ok = true;
    if (fd_ >= 0) {
        // Closing comes before waiting: it gives the command the end of its input. The other way
        // round, a command that reads to the end and this process would wait for each other.
        ok = ::close(fd_) == 0;
        fd_ = -1;
    }
    if (child_ > 0) {
        int status = 0;
        pid_t waited;
        do {
            waited = ::waitpid(child_, &status, 0);
        } while (waited < 0 && errno == EINTR);
        child_ = -1;
        // A command that exits with another code than 0, or is ended by a signal, fails the job
        // even when every write succeeded. Both members are reset by now, so a second Finish does
        // nothing and answers true.
        ok = ok && waited > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return ok;
}

}  // namespace platform
