#include "tv/terminal/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tv/cp437.h"
#include "tv/terminal/decoder.h"

#define NCURSES_NOMACROS
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

namespace tv {

namespace {

constexpr int screenWidth = TScreenBuffer::Width;
constexpr int screenHeight = TScreenBuffer::Height;

// Shown instead of the program while the terminal is smaller than the screen.
constexpr const char* tooSmallNotice = "Bitte das Terminal auf mindestens 80 x 25 Zeichen vergrößern.";

constexpr const char* mouseOn = "\x1B[?1002h\x1B[?1006h";
constexpr const char* mouseOff = "\x1B[?1006l\x1B[?1002l";

// What the signal handlers leave for the event loop (they only set flags and wake it).
volatile sig_atomic_t shutdownSignal = 0;
volatile sig_atomic_t resizePending = 0;
volatile sig_atomic_t suspendPending = 0;
volatile sig_atomic_t continuePending = 0;
int wakePipe[2] = {-1, -1};

// Prepared while the terminal is ours, written by the crash handler as it is.
char crashReset[512];
size_t crashResetLength = 0;
termios shellTermios{};
volatile sig_atomic_t shellTermiosSaved = 0;

void WakeLoop() {
    int saved = errno;
    if (wakePipe[1] >= 0) {
        char c = 0;
        [[maybe_unused]] ssize_t written = write(wakePipe[1], &c, 1);
    }
    errno = saved;
}

void OnTerminate(int sig) {
    shutdownSignal = sig;
    WakeLoop();
}
void OnResize(int) {
    resizePending = 1;
    WakeLoop();
}
void OnSuspend(int) {
    suspendPending = 1;
    WakeLoop();
}
void OnContinue(int) {
    continuePending = 1;
    WakeLoop();
}
void OnCrash(int sig) {
    [[maybe_unused]] ssize_t written = write(STDOUT_FILENO, crashReset, crashResetLength);
    if (shellTermiosSaved) tcsetattr(STDIN_FILENO, TCSANOW, &shellTermios);
    signal(sig, SIG_DFL);
    raise(sig);
}

// Every signal whose default ends the process either ends the loop (asynchronous ones; a
// file grown past its limit then fails its write, which is reported) or, raised by the
// program's own fault, writes the prepared reset and ends it as the default would.
constexpr std::array terminateSignals = {SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,
                                         SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ};
constexpr std::array crashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};

// A terminal description string, or empty when the terminal has none.
std::string Capability(const char* name) {
    char* s = tigetstr(const_cast<char*>(name));
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
    return s;
}

// Terminal modes (mouse reports, cursor shape, colours) go straight to the terminal: the
// curses output buffer is empty between screen updates, so the order is kept.
void Emit(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // a closed terminal: nothing left to restore
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

uint64_t MonotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec / 1000000);
}

int EscDelayFromEnvironment() {
    const char* value = std::getenv("ESCDELAY");
    if (value == nullptr || *value == '\0') return TByteDecoder::defaultEscDelayMs;
    char* end = nullptr;
    long ms = std::strtol(value, &end, 10);
    if (*end != '\0' || ms < 0 || ms > 10000) return TByteDecoder::defaultEscDelayMs;
    return static_cast<int>(ms);
}

// The locale decides how the keyboard's characters arrive (UTF-8 or Latin-1).
TByteDecoder DecoderForLocale() {
    std::setlocale(LC_CTYPE, "");
    return TByteDecoder(EscDelayFromEnvironment(), std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0);
}

bool NoColorRequested() {
    const char* value = std::getenv("NO_COLOR");
    return value != nullptr && *value != '\0';
}

// DOS colour numbers (blue = 1, red = 4) as ANSI colour numbers (red = 1, blue = 4).
constexpr std::array<int, 16> dosToAnsi = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// The nearest colour of the 256-colour cube and grey ramp (colours 16..255).
int Nearest256(int r, int g, int b) {
    static constexpr int levels[6] = {0, 95, 135, 175, 215, 255};
    int best = 16;
    long bestDistance = LONG_MAX;
    auto consider = [&](int index, int cr, int cg, int cb) {
        long d = long(cr - r) * (cr - r) + long(cg - g) * (cg - g) + long(cb - b) * (cb - b);
        if (d < bestDistance) bestDistance = d, best = index;
    };
    for (int i = 0; i < 216; ++i) consider(16 + i, levels[i / 36], levels[i / 6 % 6], levels[i % 6]);
    for (int i = 0; i < 24; ++i) consider(232 + i, 8 + 10 * i, 8 + 10 * i, 8 + 10 * i);
    return best;
}

// Line drawing for terminals that cannot show a glyph (a locale that is not UTF-8): the
// terminal's own line characters, or a plain character.
const cchar_t* LineFallback(char32_t glyph) {
    switch (glyph) {
        case U'─':
        case U'═': return WACS_HLINE;
        case U'│':
        case U'║': return WACS_VLINE;
        case U'┌':
        case U'╔':
        case U'╒':
        case U'╓': return WACS_ULCORNER;
        case U'┐':
        case U'╗':
        case U'╕':
        case U'╖': return WACS_URCORNER;
        case U'└':
        case U'╚':
        case U'╘':
        case U'╙': return WACS_LLCORNER;
        case U'┘':
        case U'╝':
        case U'╛':
        case U'╜': return WACS_LRCORNER;
        case U'├':
        case U'╠':
        case U'╞':
        case U'╟': return WACS_LTEE;
        case U'┤':
        case U'╣':
        case U'╡':
        case U'╢': return WACS_RTEE;
        case U'┬':
        case U'╦':
        case U'╤':
        case U'╥': return WACS_TTEE;
        case U'┴':
        case U'╩':
        case U'╧':
        case U'╨': return WACS_BTEE;
        case U'┼':
        case U'╬':
        case U'╪':
        case U'╫': return WACS_PLUS;
        case U'░':
        case U'▒': return WACS_CKBOARD;
        case U'▓':
        case U'█':
        case U'▄':
        case U'▀':
        case U'▌':
        case U'▐':
        case U'■': return WACS_BLOCK;
        case U'↑':
        case U'▲': return WACS_UARROW;
        case U'↓':
        case U'▼': return WACS_DARROW;
        case U'←':
        case U'◄': return WACS_LARROW;
        case U'→':
        case U'►': return WACS_RARROW;
        case U'·':
        case U'∙':
        case U'•': return WACS_BULLET;
        default: return nullptr;
    }
}

wchar_t PlainFallback(char32_t glyph) {
    switch (glyph) {
        case U'≡': return L'=';
        case U'ä': return L'a';
        case U'ö': return L'o';
        case U'ü': return L'u';
        case U'Ä': return L'A';
        case U'Ö': return L'O';
        case U'Ü': return L'U';
        case U'ß': return L's';
        default: return L'?';
    }
}

// Curses clears in colour with a few bytes where the terminal erases in the current colour
// (or there are no colours); else it writes every cell as a blank.
bool ClearIsCheap() { return !has_colors() || tigetflag(const_cast<char*>("bce")) > 0; }

bool Showable(wchar_t wc) {
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    return std::wcrtomb(bytes, wc, &state) != static_cast<size_t>(-1) && wcwidth(wc) == 1;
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
    void Bell();
    bool KeyWaiting();
    bool MouseButtonDown();
    TVideoKind VideoKind() const { return videoKind_; }
    bool HasRgbColours() const { return colour_ && (canChangeColours_ || directColour_ || colours_ >= 256); }
    void SetRgbColours(const uint8_t (&rgb)[16][3]);
    void ResetRgbColours();
    // Gives the terminal back (idempotent): also run at exit.
    void Leave();

private:
    void Enter();
    void InstallSignalHandlers();
    void RestoreSignalHandlers();
    void PrepareCrashReset();
    void LoadKeySequences();
    void BuildGlyphs();
    void HandleSignals();
    void Suspend();
    void Reenter();
    void Relayout();
    void EraseTerminal();
    void RepaintAll();
    void ReadInput(int waitMs);
    bool Accept(TEvent& event) const;
    cchar_t Rendered(TScreenCell cell);
    void DrawCell(int x, int y, TScreenCell cell);
    void RenderAttribute(uint8_t attr, attr_t& attributes, int& pair);
    void ShowCursor(const TScreenBuffer& screen);
    void ApplyRgb();
    void ForgetColourPairs();
    void UseDefaultColours();
    void SaveTerminalColour(size_t dosColour);
    void RestoreTerminalColours();

    SCREEN* screen_ = nullptr;
    bool entered_ = false;
    TByteDecoder decoder_;
    std::array<struct sigaction, terminateSignals.size()> oldTerminate_{};
    std::array<struct sigaction, crashSignals.size()> oldCrash_{};
    struct sigaction oldWinch_ {
    }, oldTstp_{}, oldCont_{}, oldPipe_{};

    // What the terminal shows now, so that only changed cells are written.
    std::array<TScreenCell, screenWidth * screenHeight> shown_{};
    bool shownValid_ = false;
    int cursorShape_ = -1;  // the shape last asked for (DECSCUSR number)
    int rows_ = 0, cols_ = 0, offsetX_ = 0, offsetY_ = 0;
    bool tooSmall_ = false;
    bool laidOut_ = false;  // the first layout is done

    std::array<wchar_t, 256> glyph_{};
    std::array<attr_t, 256> glyphAttr_{};  // A_ALTCHARSET for the terminal's line characters

    bool colour_ = false;
    int colours_ = 0;
    bool canChangeColours_ = false;
    bool directColour_ = false;
    TVideoKind videoKind_ = TVideoKind::Colour;
    std::array<int, 16> terminalColour_{};  // the terminal colour showing each DOS colour
    std::array<int, 256> pairOf_{};         // colour pair of each attribute; 0 = not yet made
    bool rgbActive_ = false;
    uint8_t rgb_[16][3] = {};
    std::array<std::array<int, 3>, 16> savedColours_ = [] {
        std::array<std::array<int, 3>, 16> unset{};
        for (auto& c : unset) c = {-1, -1, -1};
        return unset;
    }();
    std::string cursorStyle_, cursorReset_, originalColours_;
};

namespace {
TTerminalBackend::TImpl* activeTerminal = nullptr;

void RestoreAtExit() {
    if (activeTerminal != nullptr) activeTerminal->Leave();
}
}  // namespace

TTerminalBackend::TImpl::TImpl() : decoder_(DecoderForLocale()) {
    if (tcgetattr(STDIN_FILENO, &shellTermios) == 0) shellTermiosSaved = 1;
    screen_ = newterm(nullptr, stdout, stdin);
    if (screen_ == nullptr) {
        const char* term = std::getenv("TERM");
        throw std::runtime_error(std::string("Lexomat kennt dieses Terminal nicht (TERM=") + (term ? term : "") + ").");
    }
    if (pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        endwin();
        delscreen(screen_);
        throw std::runtime_error("Lexomat kann die Ereignisschleife nicht einrichten.");
    }

    colours_ = has_colors() ? (start_color(), COLORS) : 0;
    colour_ = colours_ >= 8;
    canChangeColours_ = colour_ && colours_ >= 16 && can_change_color();
    directColour_ = colour_ && (tigetflag(const_cast<char*>("RGB")) > 0 || colours_ >= 0x1000000);
    videoKind_ = NoColorRequested() ? TVideoKind::BlackWhite : colour_ ? TVideoKind::Colour : TVideoKind::Monochrome;
    UseDefaultColours();
    cursorStyle_ = Capability("Ss");
    cursorReset_ = Capability("Se");
    if (!cursorStyle_.empty() && cursorReset_.empty()) cursorReset_ = "\x1B[0 q";
    originalColours_ = Capability("oc");

    LoadKeySequences();
    BuildGlyphs();
    shutdownSignal = 0;
    resizePending = 0;
    suspendPending = 0;
    continuePending = 0;
    Enter();
    activeTerminal = this;
    static bool atExitRegistered = false;
    if (!atExitRegistered) atExitRegistered = std::atexit(RestoreAtExit) == 0;
}

TTerminalBackend::TImpl::~TImpl() {
    Leave();
    if (activeTerminal == this) activeTerminal = nullptr;
    delscreen(screen_);
    for (int& fd : wakePipe) {
        close(fd);
        fd = -1;
    }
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
    def_prog_mode();
    keypad(stdscr, FALSE);
    intrflush(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    Emit(mouseOn);
    if (rgbActive_) ApplyRgb();
    InstallSignalHandlers();
    PrepareCrashReset();
    entered_ = true;
    Relayout();
}

void TTerminalBackend::TImpl::Leave() {
    if (!entered_) return;
    entered_ = false;
    RestoreSignalHandlers();
    if (rgbActive_ && canChangeColours_) RestoreTerminalColours();
    if (cursorShape_ >= 0) Emit(cursorReset_);
    cursorShape_ = -1;
    Emit(mouseOff);
    curs_set(1);
    endwin();
}

void TTerminalBackend::TImpl::InstallSignalHandlers() {
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = OnTerminate;
    for (size_t i = 0; i < terminateSignals.size(); ++i) sigaction(terminateSignals[i], &sa, &oldTerminate_[i]);
    sa.sa_handler = OnResize;
    sigaction(SIGWINCH, &sa, &oldWinch_);
    sa.sa_handler = OnSuspend;
    sigaction(SIGTSTP, &sa, &oldTstp_);
    sa.sa_handler = OnContinue;
    sigaction(SIGCONT, &sa, &oldCont_);
    // A printer command that ends early makes the write fail (and be reported), not the program.
    sa.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &sa, &oldPipe_);
    sa.sa_handler = OnCrash;
    sa.sa_flags = SA_RESETHAND;
    for (size_t i = 0; i < crashSignals.size(); ++i) sigaction(crashSignals[i], &sa, &oldCrash_[i]);
}

void TTerminalBackend::TImpl::RestoreSignalHandlers() {
    for (size_t i = 0; i < terminateSignals.size(); ++i) sigaction(terminateSignals[i], &oldTerminate_[i], nullptr);
    for (size_t i = 0; i < crashSignals.size(); ++i) sigaction(crashSignals[i], &oldCrash_[i], nullptr);
    sigaction(SIGWINCH, &oldWinch_, nullptr);
    sigaction(SIGTSTP, &oldTstp_, nullptr);
    sigaction(SIGCONT, &oldCont_, nullptr);
    sigaction(SIGPIPE, &oldPipe_, nullptr);
}

// Mouse off, the terminal's colours and cursor back, attributes off, normal screen.
void TTerminalBackend::TImpl::PrepareCrashReset() {
    std::string reset = mouseOff;
    if (rgbActive_ && canChangeColours_) reset += originalColours_;
    if (!cursorStyle_.empty()) reset += cursorReset_;
    std::string sgr0 = Capability("sgr0"), cnorm = Capability("cnorm"), rmcup = Capability("rmcup");
    reset += sgr0.empty() ? "\x1B[0m" : sgr0;
    reset += cnorm.empty() ? "\x1B[?25h" : cnorm;
    reset += rmcup.empty() ? "\x1B[?1049l" : rmcup;
    reset += "\r\n";
    crashResetLength = std::min(reset.size(), sizeof crashReset);
    std::memcpy(crashReset, reset.data(), crashResetLength);
}

void TTerminalBackend::TImpl::LoadKeySequences() {
    for (const auto& [name, key] : TerminfoKeyNames()) {
        std::string bytes = Capability(name);
        if (!bytes.empty()) decoder_.AddSequence(bytes, key);
    }
}

void TTerminalBackend::TImpl::BuildGlyphs() {
    for (int b = 0; b < 256; ++b) {
        auto index = static_cast<size_t>(b);
        char32_t glyph = DecodeUtf8(Cp437Glyph(static_cast<uint8_t>(b)));
        glyph_[index] = static_cast<wchar_t>(glyph);
        glyphAttr_[index] = A_NORMAL;
        if (Showable(glyph_[index])) continue;
        if (const cchar_t* line = LineFallback(glyph)) {
            wchar_t w[CCHARW_MAX + 1] = {};
            attr_t attrs = 0;
            short pair = 0;
            getcchar(line, w, &attrs, &pair, nullptr);
            glyph_[index] = w[0];
            glyphAttr_[index] = attrs & A_ALTCHARSET;
        } else {
            glyph_[index] = PlainFallback(glyph);
        }
    }
}

void TTerminalBackend::TImpl::Relayout() {
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) resizeterm(ws.ws_row, ws.ws_col);
    rows_ = LINES;
    cols_ = COLS;
    tooSmall_ = cols_ < screenWidth || rows_ < screenHeight;
    offsetX_ = tooSmall_ ? 0 : (cols_ - screenWidth) / 2;
    offsetY_ = tooSmall_ ? 0 : (rows_ - screenHeight) / 2;
    wattrset(stdscr, A_NORMAL);
    EraseTerminal();
    // After a resize or a stop the terminal's contents and cursor position are unknown.
    if (laidOut_) clearok(curscr, TRUE);
    else RepaintAll();
    laidOut_ = true;
    if (tooSmall_) {
        curs_set(0);
        wnoutrefresh(stdscr);
        doupdate();
    }
}

// All but the screen: the cells around it, or the notice of a terminal that is too small;
// the screen's own cells are drawn again at the next update. The cells around it are black
// blanks: curses's own where a clear paints them (see RepaintAll), else blanks in the black
// of the screen's colours, which the update writes.
void TTerminalBackend::TImpl::EraseTerminal() {
    cchar_t blank{};
    if (ClearIsCheap()) setcchar(&blank, L" ", A_NORMAL, 0, nullptr);
    else blank = Rendered({' ', 0x07});
    wbkgrndset(stdscr, &blank);
    werase(stdscr);
    shownValid_ = false;
    if (!tooSmall_) return;
    std::string notice = Utf8ToCp437(tooSmallNotice);
    notice.resize(std::min(notice.size(), static_cast<size_t>(cols_)));
    for (size_t i = 0; i < notice.size(); ++i)
        DrawCell(static_cast<int>(i), 0, {static_cast<uint8_t>(notice[i]), 0x07});
}

// The next update writes the whole terminal again. Curses would first clear it, and a
// terminal that cannot erase in the current colour gets every cell as a blank for that; the
// update writes each cell anyway, so there it is written once instead. A clear asked for
// because the contents are unknown stays.
void TTerminalBackend::TImpl::RepaintAll() {
    if (is_cleared(curscr) || ClearIsCheap()) {
        clearok(curscr, TRUE);
        return;
    }
    clearok(stdscr, FALSE);
    clearok(newscr, FALSE);
    redrawwin(stdscr);
}

void TTerminalBackend::TImpl::RenderAttribute(uint8_t attr, attr_t& attributes, int& pair) {
    int fg = attr & 0x0F, bg = attr >> 4;
    attributes = A_NORMAL;
    pair = 0;
    if (!colour_) {
        // Monochrome: brighter background than foreground shows reversed, blue underlined.
        if ((bg & 7) > (fg & 7)) attributes |= A_REVERSE;
        else if ((fg & 7) == 1) attributes |= A_UNDERLINE;
        if (fg & 8) attributes |= A_BOLD;
        return;
    }
    if (colours_ < 16 && (fg & 8)) attributes |= A_BOLD;
    int& cached = pairOf_[attr];
    if (cached == 0) {
        cached = alloc_pair(terminalColour_[static_cast<size_t>(fg)], terminalColour_[static_cast<size_t>(bg)]);
        if (cached < 0) cached = 0;
    }
    pair = cached;
}

cchar_t TTerminalBackend::TImpl::Rendered(TScreenCell cell) {
    attr_t attributes = A_NORMAL;
    int pair = 0;
    RenderAttribute(cell.attr, attributes, pair);
    wchar_t text[2] = {glyph_[cell.ch], L'\0'};
    cchar_t c{};
    setcchar(&c, text, attributes | glyphAttr_[cell.ch], static_cast<short>(pair), nullptr);
    return c;
}

void TTerminalBackend::TImpl::DrawCell(int x, int y, TScreenCell cell) {
    const cchar_t c = Rendered(cell);
    mvwadd_wch(stdscr, offsetY_ + y, offsetX_ + x, &c);
}

void TTerminalBackend::TImpl::Present(const TScreenBuffer& screen) {
    if (!entered_ || tooSmall_) return;
    // Each run of changed cells of a row goes to curses in one call.
    std::array<cchar_t, screenWidth> run;
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth;) {
            const int start = x;
            for (; x < screenWidth; ++x) {
                const TScreenCell& cell = screen.At(x, y);
                TScreenCell& shown = shown_[static_cast<size_t>(y * screenWidth + x)];
                if (shownValid_ && cell == shown) break;
                run[static_cast<size_t>(x - start)] = Rendered(cell);
                shown = cell;
            }
            if (x > start) mvwadd_wchnstr(stdscr, offsetY_ + y, offsetX_ + start, run.data(), x - start);
            else ++x;
        }
    }
    shownValid_ = true;
    ShowCursor(screen);
    wnoutrefresh(stdscr);
    doupdate();
}

// The DOS cursor: a blinking underline, a blinking block in overwrite mode.
void TTerminalBackend::TImpl::ShowCursor(const TScreenBuffer& screen) {
    bool visible = screen.cursorVisible && TScreenBuffer::Inside(screen.cursor);
    if (!visible) {
        curs_set(0);
        return;
    }
    wmove(stdscr, offsetY_ + screen.cursor.y, offsetX_ + screen.cursor.x);
    if (cursorStyle_.empty()) {
        curs_set(screen.cursorBlock ? 2 : 1);
        return;
    }
    int shape = screen.cursorBlock ? 1 : 3;
    if (shape != cursorShape_) {
        Emit(tparm(cursorStyle_.c_str(), shape, 0, 0, 0, 0, 0, 0, 0, 0));
        cursorShape_ = shape;
    }
    curs_set(1);
}

bool TTerminalBackend::TImpl::WaitInput(TEvent& event, int timeoutMs) {
    uint64_t deadline = timeoutMs < 0 ? 0 : MonotonicMs() + static_cast<uint64_t>(timeoutMs);
    Present(Screen());
    // Input that is already there is read even when the time is up (a zero timeout polls).
    for (bool timeUp = false;;) {
        HandleSignals();
        while (decoder_.Next(event, MonotonicMs()))
            if (Accept(event)) return true;
        if (timeUp) return false;
        uint64_t now = MonotonicMs();
        int wait = timeoutMs < 0 ? -1 : now >= deadline ? 0 : static_cast<int>(deadline - now);
        int escWait = decoder_.PendingTimeoutMs(now);
        if (escWait >= 0 && (wait < 0 || escWait < wait)) wait = escWait;
        ReadInput(wait);
        timeUp = timeoutMs >= 0 && MonotonicMs() >= deadline;
    }
}

void TTerminalBackend::TImpl::HandleSignals() {
    if (shutdownSignal != 0) throw TShutdown{128 + shutdownSignal};
    if (suspendPending) {
        suspendPending = 0;
        Suspend();
    }
    if (continuePending) {
        continuePending = 0;
        Reenter();
    }
    if (resizePending) {
        resizePending = 0;
        Relayout();
        Present(Screen());
    }
}

// Ctrl-Z: the shell gets its terminal back until the program is continued.
void TTerminalBackend::TImpl::Suspend() {
    Leave();
    signal(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    continuePending = 0;
    Enter();
    Present(Screen());
}

// Continued after a stop the program did not ask for: take the terminal again.
void TTerminalBackend::TImpl::Reenter() {
    reset_prog_mode();
    Emit(mouseOn);
    if (rgbActive_) ApplyRgb();
    cursorShape_ = -1;
    Relayout();
    Present(Screen());
}

void TTerminalBackend::TImpl::ReadInput(int waitMs) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
    int ready = poll(fds, 2, waitMs);
    if (ready < 0) {
        if (errno == EINTR) return;
        throw TShutdown{128 + SIGHUP};
    }
    if (fds[1].revents & POLLIN) {
        char drain[64];
        while (read(wakePipe[0], drain, sizeof drain) > 0) {}
    }
    if (fds[0].revents == 0) return;
    char bytes[4096];
    ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
    if (n > 0) {
        decoder_.Feed(std::string_view(bytes, static_cast<size_t>(n)), MonotonicMs());
        return;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    throw TShutdown{128 + SIGHUP};  // the terminal is gone
}

// Mouse positions become screen cells; input while the terminal is too small is dropped.
bool TTerminalBackend::TImpl::Accept(TEvent& event) const {
    if (tooSmall_) return false;
    if (!(event.what & evMouse)) return true;
    TPoint& p = event.mouse.where;
    p.x -= offsetX_;
    p.y -= offsetY_;
    if (TScreenBuffer::Inside(p)) return true;
    if (event.what == evMouseDown || event.what == evMouseWheel) return false;
    p.x = std::clamp(p.x, 0, screenWidth - 1);  // a drag goes on at the edge
    p.y = std::clamp(p.y, 0, screenHeight - 1);
    return true;
}

void TTerminalBackend::TImpl::Sleep(int ms) {
    Present(Screen());
    uint64_t deadline = MonotonicMs() + static_cast<uint64_t>(std::max(ms, 0));
    for (uint64_t now = MonotonicMs(); now < deadline && shutdownSignal == 0; now = MonotonicMs()) {
        pollfd wake{wakePipe[0], POLLIN, 0};
        if (poll(&wake, 1, static_cast<int>(deadline - now)) > 0) {
            char drain[64];
            while (read(wakePipe[0], drain, sizeof drain) > 0) {}
        }
    }
}

void TTerminalBackend::TImpl::Bell() { beep(); }

bool TTerminalBackend::TImpl::KeyWaiting() {
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    if (poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN)) ReadInput(0);
    return decoder_.KeyWaiting(MonotonicMs());
}

bool TTerminalBackend::TImpl::MouseButtonDown() {
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    if (poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN)) ReadInput(0);
    return (decoder_.Buttons() & mbLeftButton) != 0;
}

void TTerminalBackend::TImpl::SetRgbColours(const uint8_t (&rgb)[16][3]) {
    if (!HasRgbColours()) return;
    std::memcpy(rgb_, rgb, sizeof rgb_);
    rgbActive_ = true;
    ApplyRgb();
    PrepareCrashReset();
}

// The terminal's own colours for the 16 DOS colours. A direct-colour terminal has only 8
// numbered ones: the bright half are the VGA's standard values.
void TTerminalBackend::TImpl::UseDefaultColours() {
    static constexpr int vgaBright[8] = {0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                         0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (size_t i = 0; i < 16; ++i) {
        if (colours_ < 16) terminalColour_[i] = dosToAnsi[i & 7];
        else if (directColour_ && i >= 8) terminalColour_[i] = vgaBright[i - 8];
        else terminalColour_[i] = dosToAnsi[i];
    }
}

void TTerminalBackend::TImpl::ApplyRgb() {
    for (size_t i = 0; i < 16; ++i) {
        int r = std::min<int>(rgb_[i][0], 63), g = std::min<int>(rgb_[i][1], 63), b = std::min<int>(rgb_[i][2], 63);
        if (canChangeColours_) {
            SaveTerminalColour(i);
            init_extended_color(dosToAnsi[i], r * 1000 / 63, g * 1000 / 63, b * 1000 / 63);
        } else if (directColour_) {
            terminalColour_[i] = (r * 255 / 63) << 16 | (g * 255 / 63) << 8 | (b * 255 / 63);
        } else {
            terminalColour_[i] = Nearest256(r * 255 / 63, g * 255 / 63, b * 255 / 63);
        }
    }
    ForgetColourPairs();
}

void TTerminalBackend::TImpl::ResetRgbColours() {
    if (!rgbActive_) return;
    rgbActive_ = false;
    if (canChangeColours_) RestoreTerminalColours();
    UseDefaultColours();
    ForgetColourPairs();
    PrepareCrashReset();
}

void TTerminalBackend::TImpl::SaveTerminalColour(size_t dosColour) {
    auto& saved = savedColours_[dosColour];
    if (saved[0] < 0) extended_color_content(dosToAnsi[dosColour], &saved[0], &saved[1], &saved[2]);
}

// The terminal's "original colours" command where it has one, else the values it had.
void TTerminalBackend::TImpl::RestoreTerminalColours() {
    if (!originalColours_.empty()) {
        Emit(originalColours_);
        return;
    }
    for (size_t i = 0; i < 16; ++i)
        if (savedColours_[i][0] >= 0)
            init_extended_color(dosToAnsi[i], savedColours_[i][0], savedColours_[i][1], savedColours_[i][2]);
}

void TTerminalBackend::TImpl::ForgetColourPairs() {
    const bool contentsUnknown = is_cleared(curscr);
    reset_color_pairs();
    clearok(curscr, contentsUnknown);  // the clear reset_color_pairs asks for: see RepaintAll
    pairOf_.fill(0);
    EraseTerminal();
    RepaintAll();
}

TTerminalBackend::TTerminalBackend() : impl_(std::make_unique<TImpl>()) {}
TTerminalBackend::~TTerminalBackend() = default;

bool TTerminalBackend::WaitInput(TEvent& event, int timeoutMs) { return impl_->WaitInput(event, timeoutMs); }
void TTerminalBackend::Flush(const TScreenBuffer& screen) { impl_->Present(screen); }
uint64_t TTerminalBackend::NowMs() { return MonotonicMs(); }
std::tm TTerminalBackend::LocalTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}
void TTerminalBackend::Sleep(int ms) { impl_->Sleep(ms); }
void TTerminalBackend::Bell() { impl_->Bell(); }
bool TTerminalBackend::KeyWaiting() { return impl_->KeyWaiting(); }
bool TTerminalBackend::MouseButtonDown() { return impl_->MouseButtonDown(); }
TVideoKind TTerminalBackend::VideoKind() { return impl_->VideoKind(); }
bool TTerminalBackend::HasRgbColours() { return impl_->HasRgbColours(); }
void TTerminalBackend::SetRgbColours(const uint8_t (&rgb)[16][3]) { impl_->SetRgbColours(rgb); }
void TTerminalBackend::ResetRgbColours() { impl_->ResetRgbColours(); }

}  // namespace tv
