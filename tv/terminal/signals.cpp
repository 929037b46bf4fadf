#include "tv/terminal/signals.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

namespace tv {

namespace {

// What the handlers leave for the event loop.
volatile sig_atomic_t endingSignal = 0;
volatile sig_atomic_t resizePending = 0;
volatile sig_atomic_t suspendPending = 0;
volatile sig_atomic_t continuePending = 0;
int wakeWriteFd = -1;

// Prepared while the terminal is the program's, written by the crash handler as it is.
char crashReset[512];
volatile sig_atomic_t crashResetLength = 0;
termios shellModes{};
int shellModesFd = -1;

// Every signal whose default ends the process either ends the loop (asynchronous ones; a
// file grown past its limit then fails its write, which is reported) or, raised by the
// program's own fault, writes the prepared reset and ends it as the default would.
constexpr std::array kEndingSignals = {SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,
                                       SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ};
constexpr std::array kCrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};
// The terminal's own: a resize, Ctrl-Z, a continue.
constexpr std::array kTerminalSignals = {SIGWINCH, SIGTSTP, SIGCONT};
// A printer command that ends early makes the write fail (and be reported), not the program.
constexpr std::array kIgnoredSignals = {SIGPIPE};

std::array<struct sigaction, kEndingSignals.size()> oldEnding{};
std::array<struct sigaction, kCrashSignals.size()> oldCrash{};
std::array<struct sigaction, kTerminalSignals.size()> oldTerminal{};
std::array<struct sigaction, kIgnoredSignals.size()> oldIgnored{};

void WakeLoop() {
    int saved = errno;
    if (wakeWriteFd >= 0) {
        char c = 0;
        [[maybe_unused]] ssize_t written = write(wakeWriteFd, &c, 1);
    }
    errno = saved;
}

void OnEnding(int sig) {
    endingSignal = sig;
    WakeLoop();
}

void OnTerminalSignal(int sig) {
    if (sig == SIGWINCH) resizePending = 1;
    if (sig == SIGTSTP) suspendPending = 1;
    if (sig == SIGCONT) continuePending = 1;
    WakeLoop();
}

void OnCrash(int sig) {
    [[maybe_unused]] ssize_t written = write(STDOUT_FILENO, crashReset, static_cast<size_t>(crashResetLength));
    if (shellModesFd >= 0) tcsetattr(shellModesFd, TCSANOW, &shellModes);
    signal(sig, SIG_DFL);
    raise(sig);
}

template <size_t N>
void Handle(const std::array<int, N>& signals, std::array<struct sigaction, N>& old, void (*handler)(int),
            int flags = 0) {
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = handler;
    sa.sa_flags = flags;
    for (size_t i = 0; i < N; ++i) sigaction(signals[i], &sa, &old[i]);
}

template <size_t N>
void Unhandle(const std::array<int, N>& signals, const std::array<struct sigaction, N>& old) {
    for (size_t i = 0; i < N; ++i) sigaction(signals[i], &old[i], nullptr);
}

bool Take(volatile sig_atomic_t& flag) {
    if (!flag) return false;
    flag = 0;
    return true;
}

}  // namespace

TSignalWatch::TSignalWatch() {
    if (pipe2(wakePipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("Lexomat kann die Ereignisschleife nicht einrichten.");
    wakeWriteFd = wakePipe_[1];
    endingSignal = 0;
    resizePending = 0;
    suspendPending = 0;
    continuePending = 0;
}

TSignalWatch::~TSignalWatch() {
    wakeWriteFd = -1;
    for (int fd : wakePipe_) close(fd);
}

void TSignalWatch::Install() {
    Handle(kEndingSignals, oldEnding, OnEnding);
    Handle(kTerminalSignals, oldTerminal, OnTerminalSignal);
    Handle(kIgnoredSignals, oldIgnored, SIG_IGN);
    Handle(kCrashSignals, oldCrash, OnCrash, SA_RESETHAND);
}

void TSignalWatch::Restore() {
    Unhandle(kEndingSignals, oldEnding);
    Unhandle(kCrashSignals, oldCrash);
    Unhandle(kTerminalSignals, oldTerminal);
    Unhandle(kIgnoredSignals, oldIgnored);
}

void EmptyWakeFd(int fd) {
    char drain[64];
    while (read(fd, drain, sizeof drain) > 0) {}
}

int TSignalWatch::EndingSignal() const { return endingSignal; }
bool TSignalWatch::TakeResize() { return Take(resizePending); }
bool TSignalWatch::TakeSuspend() { return Take(suspendPending); }
bool TSignalWatch::TakeContinue() { return Take(continuePending); }

void TSignalWatch::PrepareCrashReset(std::string_view bytes) {
    crashResetLength = 0;
    const size_t length = std::min(bytes.size(), sizeof crashReset);
    std::memcpy(crashReset, bytes.data(), length);
    crashResetLength = static_cast<sig_atomic_t>(length);
}

void TSignalWatch::SaveShellModes(int fd) {
    if (tcgetattr(fd, &shellModes) == 0) shellModesFd = fd;
}

}  // namespace tv
