/*
 * Takes the terminal over for the program, turns input and signals into events for the event loop,
 * and gives the terminal back however the program ends. Entering sets the modes, the mouse, the
 * handlers and the layout, and leaving undoes them. A wait for input first handles pending signals
 * and queued keys, then draws the screen, and only then blocks. Signal handlers just leave flags,
 * so a resize, a stop or an ending is acted on when the loop next asks for an event. The public
 * back end at the end forwards to the implementation object that holds all this state.
 */
#include "tv/terminal/terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "tv/keys.h"
#include "tv/terminal/colours.h"
#include "tv/terminal/input.h"
#include "tv/terminal/output.h"
#include "tv/terminal/signals.h"
#include "tv/terminal/terminfo.h"

#include <term.h>

namespace tv {

namespace {

// Mode 1002 reports presses, releases and drags, and 1006 sends positions as decimal numbers, so
// columns past 223 can be reported.
constexpr const char* kMouseOn = "\x1B[?1002h\x1B[?1006h";
constexpr const char* kMouseOff = "\x1B[?1006l\x1B[?1002l";

// Counts from an arbitrary start and ignores changes of the wall clock, so deadlines hold when the
// date is set. 5 s and 250900000 ns give 5250.
uint64_t MonotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec / 1000000);
}

// An empty NO_COLOR counts as not set.
bool NoColorRequested() {
    const char* value = std::getenv("NO_COLOR");
    return value != nullptr && *value != '\0';
}

// The curses screen on standard input and output, made before anything else of the back end
// and deleted after it. The shell's terminal modes are taken before curses changes them, and
// the locale decides how curses writes characters. A terminal that cannot place the cursor
// is refused as an unknown one: the screen would be drawn blind.
struct TCursesScreen {
    TCursesScreen() {
        TSignalWatch::SaveShellModes(STDIN_FILENO);
        std::setlocale(LC_CTYPE, "");
        // newterm returns null for an unknown terminal, where initscr would end the process, so
        // the caller gets an exception instead.
        screen = newterm(nullptr, stdout, stdin);
        if (screen != nullptr && Capability("cup").empty()) {
            // The destructor does not run for a constructor that throws, so the screen is ended
            // and deleted here.
            endwin();
            delscreen(screen);
            screen = nullptr;
        }
        if (screen == nullptr) {
            const char* term = std::getenv("TERM");
            throw std::runtime_error(std::string("Lexomat kennt dieses Terminal nicht (TERM=") + (term ? term : "") +
                                     ").");
        }
    }
    ~TCursesScreen() { delscreen(screen); }
    TCursesScreen(const TCursesScreen&) = delete;
    TCursesScreen& operator=(const TCursesScreen&) = delete;

    SCREEN* screen = nullptr;
};

TColourAbilities TerminalColourAbilities() {
    TColourAbilities abilities;
    // COLORS has its value only after start_color, hence the order inside the parentheses.
    abilities.count = has_colors() ? (start_color(), COLORS) : 0;
    abilities.canRedefine = abilities.Colour() && abilities.count >= 16 && can_change_color();
    abilities.direct = abilities.Colour() && (Flag("RGB") || abilities.count >= 0x1000000);
    return abilities;
}

}  // namespace

class TTerminalBackend::TImpl {
public:
    TImpl();
    ~TImpl();
    TImpl(const TImpl&) = delete;
    TImpl& operator=(const TImpl&) = delete;

    bool WaitInput(TEvent& event, int timeoutMs);
    void Present(const TScreenBuffer& screen);
    void Sleep(int ms);
    bool KeyWaiting() { return input_.KeyWaiting(); }
    bool MouseButtonDown() { return input_.MouseButtonDown(); }
    TVideoKind VideoKind() const { return videoKind_; }
    bool HasRgbColours() const { return abilities_.Rgb(); }
    void SetRgbColours(const TRgbColours& rgb);
    void ResetRgbColours();
    // Gives the terminal back (idempotent): also run at exit.
    void Leave();

private:
    void Enter();
    void PrepareCrashReset();
    void HandleSignals();
    bool NextAccepted(TEvent& event);
    void Suspend();
    void Reenter();
    void Relayout();
    void ApplyRgb();

    // Members are built in this order and destroyed in reverse: curses must run before abilities,
    // decoder and sequences are asked for, and the wake-up pipe must exist before input_ takes its
    // descriptor.
    TCursesScreen curses_;
    TSignalWatch signals_;
    TColourAbilities abilities_;
    TTerminalInput input_;
    TTerminalOutput output_;
    TColourRedefinition redefinition_;
    TVideoKind videoKind_ = TVideoKind::Colour;
    bool rgbActive_ = false;  // the chosen colours are shown
    uint8_t rgb_[16][3] = {};
    // True between Enter and Leave; it makes a second Leave harmless and keeps Present from
    // drawing on the shell's terminal.
    bool entered_ = false;
};

namespace {
TTerminalBackend::TImpl* activeTerminal = nullptr;

// std::exit does not destroy the objects of running functions, so the terminal is given back from
// here in that case.
void RestoreAtExit() {
    if (activeTerminal != nullptr) activeTerminal->Leave();
}
}  // namespace

TTerminalBackend::TImpl::TImpl()
    : abilities_(TerminalColourAbilities()),
      input_(STDIN_FILENO, signals_.WakeFd(), DecoderForTerminal(), MonotonicMs),
      output_(STDOUT_FILENO, abilities_),
      redefinition_(Capability("oc")) {
    // NO_COLOR wins over what the terminal can do, but changes only the reported kind; abilities_
    // stays as it was found.
    videoKind_ = NoColorRequested()    ? TVideoKind::BlackWhite
                 : abilities_.Colour() ? TVideoKind::Colour
                                       : TVideoKind::Monochrome;
    Enter();
    activeTerminal = this;
    // Registered once per process; a later back end only has to set activeTerminal.
    static bool atExitRegistered = false;
    if (!atExitRegistered) atExitRegistered = std::atexit(RestoreAtExit) == 0;
}

TTerminalBackend::TImpl::~TImpl() {
    Leave();
    if (activeTerminal == this) activeTerminal = nullptr;
}

void TTerminalBackend::TImpl::Enter() {
    raw();  // then the terminal's own interrupt, quit and suspend keys back on (Ctrl-C, Ctrl-\, Ctrl-Z)
    termios t{};
    if (tcgetattr(STDIN_FILENO, &t) == 0) {
        t.c_lflag |= ISIG;
        tcsetattr(STDIN_FILENO, TCSANOW, &t);
    }
    noecho();
    nonl();
    // Saves the modes with ISIG already back on, so that reset_prog_mode in Reenter brings back
    // these and not those of plain raw().
    def_prog_mode();
    // Curses is not to handle key sequences: input_ reads the descriptor and decodes the bytes
    // itself.
    keypad(stdscr, FALSE);
    intrflush(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    Emit(STDOUT_FILENO, kMouseOn);
    if (rgbActive_) ApplyRgb();
    signals_.Install();
    PrepareCrashReset();
    entered_ = true;
    Relayout();
}

void TTerminalBackend::TImpl::Leave() {
    if (!entered_) return;
    entered_ = false;
    signals_.Restore();
    output_.HandBack();  // curses moves the cursor to the last row from where it believes it is
    if (rgbActive_ && abilities_.canRedefine) redefinition_.Restore(STDOUT_FILENO);
    output_.ResetCursorShape();
    Emit(STDOUT_FILENO, kMouseOff);
    curs_set(1);
    endwin();
}

// Mouse off, the terminal's colours and cursor back, attributes off, normal screen.
void TTerminalBackend::TImpl::PrepareCrashReset() {
    // Put together ahead of time, because a crash handler can neither allocate strings nor query
    // terminfo. It must be made again whenever rgbActive_ changes, since the colour restore is
    // part of it.
    std::string reset = kMouseOff;
    if (rgbActive_ && abilities_.canRedefine) reset += redefinition_.RestoreBytes();
    reset += output_.CursorResetBytes();
    std::string sgr0 = Capability("sgr0"), cnorm = Capability("cnorm"), rmcup = Capability("rmcup");
    reset += sgr0.empty() ? "\x1B[0m" : sgr0;
    reset += cnorm.empty() ? "\x1B[?25h" : cnorm;
    reset += rmcup.empty() ? "\x1B[?1049l" : rmcup;
    reset += "\r\n";
    TSignalWatch::PrepareCrashReset(reset);
}

void TTerminalBackend::TImpl::Relayout() {
    winsize ws{};
    // The kernel knows the new size before curses does; a size of 0 means it is unknown, and then
    // curses's own numbers serve.
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
        output_.Relayout(ws.ws_row, ws.ws_col);
    else output_.Relayout(LINES, COLS);
}

void TTerminalBackend::TImpl::Present(const TScreenBuffer& screen) {
    if (entered_) output_.Present(screen);
}

bool TTerminalBackend::TImpl::WaitInput(TEvent& event, int timeoutMs) {
    const uint64_t deadline = timeoutMs < 0 ? 0 : MonotonicMs() + static_cast<uint64_t>(timeoutMs);
    // Keys already queued are handled before the screen is written: a burst gets one frame.
    if (NextAccepted(event)) return true;
    Present(Screen());
    for (;;) {
        const uint64_t now = MonotonicMs();
        const bool timeUp = timeoutMs >= 0 && now >= deadline;
        if (timeUp) return false;
        // A wait may end early, for a signal or held bytes, so the rest is computed anew each
        // time: of 100 ms, 70 are left after a wake at 30. Events are looked for before the time
        // is checked again, so a key that comes at the last moment still counts.
        input_.Wait(timeoutMs < 0 ? -1 : static_cast<int>(deadline - now));
        if (NextAccepted(event)) return true;
    }
}

// The next event the screen takes; signals are handled first.
bool TTerminalBackend::TImpl::NextAccepted(TEvent& event) {
    // Goes round again after an event the screen refuses, such as a press outside it, so refused
    // input never reaches the caller.
    for (;;) {
        HandleSignals();
        if (!input_.Next(event)) return false;
        // The notice of a terminal that is too small can be left with Alt-X, as the program.
        if (output_.TooSmall() && event.what == evKeyDown && event.keyDown.keyCode == kbAltX) throw TShutdown{0};
        if (output_.Accept(event)) return true;
    }
}

void TTerminalBackend::TImpl::HandleSignals() {
    // The shell's convention for a death by signal: SIGTERM, 15, gives 143. The flag is not
    // cleared, so each later call throws again.
    if (int sig = signals_.EndingSignal(); sig != 0) throw TShutdown{128 + sig};
    if (signals_.TakeSuspend()) Suspend();
    if (signals_.TakeContinue()) Reenter();
    if (signals_.TakeResize()) {
        Relayout();
        Present(Screen());
    }
}

// Ctrl-Z: the shell gets its terminal back until the program is continued.
void TTerminalBackend::TImpl::Suspend() {
    Leave();
    // Leave put back the handler from before, which need not stop the process; the default does,
    // and raise returns only once the program is continued.
    signal(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    // Drops a continue noted earlier, since Enter already does the work Reenter would do.
    signals_.TakeContinue();
    Enter();
    Present(Screen());
}

// Continued after a stop the program did not ask for: take the terminal again.
void TTerminalBackend::TImpl::Reenter() {
    // No Leave came before this stop, so the handlers are still in place and entered_ is still
    // true; only what the shell may have changed on the terminal is set again.
    reset_prog_mode();
    Emit(STDOUT_FILENO, kMouseOn);
    if (rgbActive_) ApplyRgb();
    output_.ForgetCursorShape();
    Relayout();
    Present(Screen());
}

void TTerminalBackend::TImpl::Sleep(int ms) {
    Present(Screen());
    // A negative ms would become a huge unsigned number, so it counts as 0.
    uint64_t deadline = MonotonicMs() + static_cast<uint64_t>(std::max(ms, 0));
    for (uint64_t now = MonotonicMs(); now < deadline && signals_.EndingSignal() == 0; now = MonotonicMs()) {
        pollfd wake{signals_.WakeFd(), POLLIN, 0};
        // Emptying the pipe keeps one signal from turning the rest of the sleep into a busy loop.
        // The flag stays set, so a resize is handled at the next wait for input.
        if (poll(&wake, 1, static_cast<int>(deadline - now)) > 0) EmptyWakeFd(signals_.WakeFd());
    }
}

void TTerminalBackend::TImpl::SetRgbColours(const TRgbColours& rgb) {
    if (!HasRgbColours()) return;
    std::memcpy(rgb_, rgb, sizeof rgb_);
    rgbActive_ = true;
    ApplyRgb();
    PrepareCrashReset();
}

void TTerminalBackend::TImpl::ApplyRgb() {
    // With a redefinable palette the terminal's colours themselves change; in either case the
    // output gets a new mapping and repaints.
    if (abilities_.canRedefine) redefinition_.Apply(rgb_);
    output_.UseTerminalColours(RgbTerminalColours(abilities_, rgb_));
}

void TTerminalBackend::TImpl::ResetRgbColours() {
    if (!rgbActive_) return;
    // Cleared before PrepareCrashReset, which then leaves the colour restore out.
    rgbActive_ = false;
    if (abilities_.canRedefine) redefinition_.Restore(STDOUT_FILENO);
    output_.UseTerminalColours(DefaultTerminalColours(abilities_));
    PrepareCrashReset();
}

TTerminalBackend::TTerminalBackend() : impl_(std::make_unique<TImpl>()) {}
TTerminalBackend::~TTerminalBackend() = default;

bool TTerminalBackend::WaitInput(TEvent& event, int timeoutMs) { return impl_->WaitInput(event, timeoutMs); }
void TTerminalBackend::Flush(const TScreenBuffer& screen) { impl_->Present(screen); }
uint64_t TTerminalBackend::NowMs() { return MonotonicMs(); }
std::tm TTerminalBackend::LocalTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own structure, not the static one that localtime shares.
    localtime_r(&now, &local);
    return local;
}
void TTerminalBackend::Sleep(int ms) { impl_->Sleep(ms); }
void TTerminalBackend::Bell() { beep(); }
bool TTerminalBackend::KeyWaiting() { return impl_->KeyWaiting(); }
bool TTerminalBackend::MouseButtonDown() { return impl_->MouseButtonDown(); }
TVideoKind TTerminalBackend::VideoKind() { return impl_->VideoKind(); }
bool TTerminalBackend::HasRgbColours() { return impl_->HasRgbColours(); }
void TTerminalBackend::SetRgbColours(const uint8_t (&rgb)[16][3]) { impl_->SetRgbColours(rgb); }
void TTerminalBackend::ResetRgbColours() { impl_->ResetRgbColours(); }

}  // namespace tv
