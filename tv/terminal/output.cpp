#include "tv/terminal/output.h"

#include <algorithm>
#include <string_view>

#include "tv/cp437.h"
#include "tv/terminal/glyphs.h"
#include "tv/terminal/terminfo.h"

namespace tv {

namespace {

constexpr int kWidth = TScreenBuffer::Width;
constexpr int kHeight = TScreenBuffer::Height;

// Shown instead of the program while the terminal is smaller than the screen: on one line
// where it fits, else each part on lines of its own.
constexpr const char* kTooSmallNotice[] = {"Bitte das Terminal auf mindestens 80 x 25 Zeichen vergrößern",
                                           "oder mit Strg-C beenden."};

// text cut between words into lines of at most width characters.
void AppendWrapped(std::string_view text, size_t width, std::vector<std::string>& lines) {
    while (!text.empty()) {
        size_t cut = text.size();
        if (cut > width) {
            size_t blank = text.substr(0, width + 1).rfind(' ');
            cut = blank == std::string_view::npos || blank == 0 ? width : blank;
        }
        lines.emplace_back(text.substr(0, cut));
        text.remove_prefix(cut);
        if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
}

// Curses clears in colour with a few bytes where the terminal erases in the current colour
// (or there are no colours); else it writes every cell as a blank.
bool ClearIsCheap() { return !has_colors() || tigetflag(const_cast<char*>("bce")) > 0; }

}  // namespace

TTerminalOutput::TTerminalOutput(int fd, const TColourAbilities& abilities)
    : fd_(fd), abilities_(abilities), terminalColour_(DefaultTerminalColours(abilities)) {
    const std::array<TGlyph, 256> glyphs = TerminalGlyphs(ShowableInLocale);
    for (size_t b = 0; b < glyphs.size(); ++b) {
        glyph_[b] = glyphs[b].ch;
        glyphAttr_[b] = A_NORMAL;
        if (glyphs[b].line == 0) continue;
        wchar_t w[CCHARW_MAX + 1] = {};
        attr_t attrs = 0;
        short pair = 0;
        getcchar(NCURSES_WACS(glyphs[b].line), w, &attrs, &pair, nullptr);
        glyph_[b] = w[0];
        glyphAttr_[b] = attrs & A_ALTCHARSET;
    }
    cursorStyle_ = Capability("Ss");
    cursorReset_ = Capability("Se");
    if (!cursorStyle_.empty() && cursorReset_.empty()) cursorReset_ = "\x1B[0 q";
}

std::vector<std::string> TTerminalOutput::NoticeLines(int width) {
    const auto limit = static_cast<size_t>(std::max(width, 1));
    const std::string request = Utf8ToCp437(kTooSmallNotice[0]), way = Utf8ToCp437(kTooSmallNotice[1]);
    std::vector<std::string> lines;
    if (request.size() + 1 + way.size() <= limit) {
        lines.push_back(request + ' ' + way);
        return lines;
    }
    AppendWrapped(request, limit, lines);
    AppendWrapped(way, limit, lines);
    return lines;
}

void TTerminalOutput::Relayout(int rows, int cols) {
    resizeterm(rows, cols);
    rows_ = LINES;
    cols_ = COLS;
    tooSmall_ = cols_ < kWidth || rows_ < kHeight;
    offsetX_ = tooSmall_ ? 0 : (cols_ - kWidth) / 2;
    offsetY_ = tooSmall_ ? 0 : (rows_ - kHeight) / 2;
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
void TTerminalOutput::EraseTerminal() {
    cchar_t blank{};
    if (ClearIsCheap()) setcchar(&blank, L" ", A_NORMAL, 0, nullptr);
    else blank = Rendered({' ', 0x07});
    wbkgrndset(stdscr, &blank);
    werase(stdscr);
    shownValid_ = false;
    if (tooSmall_) ShowNotice();
}

void TTerminalOutput::ShowNotice() {
    const std::vector<std::string> rows = NoticeLines(cols_);
    for (size_t y = 0; y < rows.size() && y < static_cast<size_t>(rows_); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            const cchar_t c = Rendered({static_cast<uint8_t>(rows[y][x]), 0x07});
            mvwadd_wch(stdscr, static_cast<int>(y), static_cast<int>(x), &c);
        }
    }
}

// The next update writes the whole terminal again. Curses would first clear it, and a
// terminal that cannot erase in the current colour gets every cell as a blank for that; the
// update writes each cell anyway, so there it is written once instead. A clear asked for
// because the contents are unknown stays.
void TTerminalOutput::RepaintAll() {
    if (is_cleared(curscr) || ClearIsCheap()) {
        clearok(curscr, TRUE);
        return;
    }
    clearok(stdscr, FALSE);
    clearok(newscr, FALSE);
    redrawwin(stdscr);
}

void TTerminalOutput::RenderAttribute(uint8_t attr, attr_t& attributes, int& pair) {
    int fg = attr & 0x0F, bg = attr >> 4;
    attributes = A_NORMAL;
    pair = 0;
    if (!abilities_.Colour()) {
        // Monochrome: brighter background than foreground shows reversed, blue underlined.
        if ((bg & 7) > (fg & 7)) attributes |= A_REVERSE;
        else if ((fg & 7) == 1) attributes |= A_UNDERLINE;
        if (fg & 8) attributes |= A_BOLD;
        return;
    }
    if (abilities_.count < 16 && (fg & 8)) attributes |= A_BOLD;
    int& cached = pairOf_[attr];
    if (cached == 0) {
        cached = alloc_pair(terminalColour_[static_cast<size_t>(fg)], terminalColour_[static_cast<size_t>(bg)]);
        if (cached < 0) cached = 0;
    }
    pair = cached;
}

cchar_t TTerminalOutput::Rendered(TScreenCell cell) {
    attr_t attributes = A_NORMAL;
    int pair = 0;
    RenderAttribute(cell.attr, attributes, pair);
    wchar_t text[2] = {glyph_[cell.ch], L'\0'};
    cchar_t c{};
    setcchar(&c, text, attributes | glyphAttr_[cell.ch], static_cast<short>(pair), nullptr);
    return c;
}

void TTerminalOutput::Present(const TScreenBuffer& screen) {
    if (tooSmall_) return;
    // Each run of changed cells of a row goes to curses in one call.
    std::array<cchar_t, kWidth> run;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth;) {
            const int start = x;
            for (; x < kWidth; ++x) {
                const TScreenCell& cell = screen.At(x, y);
                TScreenCell& shown = shown_[static_cast<size_t>(y * kWidth + x)];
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
void TTerminalOutput::ShowCursor(const TScreenBuffer& screen) {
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
        Emit(fd_, tparm(cursorStyle_.c_str(), shape, 0, 0, 0, 0, 0, 0, 0, 0));
        cursorShape_ = shape;
    }
    curs_set(1);
}

void TTerminalOutput::ResetCursorShape() {
    if (cursorShape_ >= 0) Emit(fd_, cursorReset_);
    cursorShape_ = -1;
}

bool TTerminalOutput::Accept(TEvent& event) const {
    if (tooSmall_) return false;
    if (!(event.what & evMouse)) return true;
    TPoint& p = event.mouse.where;
    p.x -= offsetX_;
    p.y -= offsetY_;
    if (TScreenBuffer::Inside(p)) return true;
    if (event.what == evMouseDown || event.what == evMouseWheel) return false;
    p.x = std::clamp(p.x, 0, kWidth - 1);  // a drag goes on at the edge
    p.y = std::clamp(p.y, 0, kHeight - 1);
    return true;
}

void TTerminalOutput::UseTerminalColours(const std::array<int, 16>& colours) {
    terminalColour_ = colours;
    const bool contentsUnknown = is_cleared(curscr);
    reset_color_pairs();
    clearok(curscr, contentsUnknown);  // the clear reset_color_pairs asks for: see RepaintAll
    pairOf_.fill(0);
    EraseTerminal();
    RepaintAll();
}

}  // namespace tv
