#include "tv/terminal/output.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <string_view>

#include "tv/cp437.h"
#include "tv/terminal/glyphs.h"
#include "tv/terminal/terminfo.h"

namespace tv {

namespace {

constexpr int kWidth = TScreenBuffer::kWidth;
constexpr int kHeight = TScreenBuffer::kHeight;

// Shown instead of the program while the terminal is smaller than the screen: on one line
// where it fits, else each part on lines of its own.
constexpr TCpView kTooSmallRequest = "Bitte das Terminal auf mindestens 80 x 25 Zeichen vergrößern"_cp;
constexpr TCpView kTooSmallWay = "oder mit Strg-C beenden."_cp;

// Text cut between words into lines of at most width characters.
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
bool ClearIsCheap() { return !has_colors() || Flag("bce"); }

// Cells are written with the terminal's own sequences where it can address the cursor and
// set attributes and colours, and where writing the last column does not scroll it.
bool OwnWritesPossible(const TTerminalSequences& sequences, bool colour) {
    const bool colours = !colour || (!sequences.setaf.empty() && !sequences.setab.empty());
    return !sequences.cup.empty() && !sequences.sgr0.empty() && colours && (!Flag("am") || Flag("xenl"));
}

// The bytes of a character in the locale's encoding.
std::string Encoded(wchar_t wc) {
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    const size_t length = std::wcrtomb(bytes, wc, &state);
    return length == static_cast<size_t>(-1) ? std::string("?") : std::string(bytes, length);
}

bool CursorShown(const TScreenBuffer& screen) { return screen.cursorVisible && TScreenBuffer::Inside(screen.cursor); }

// Unchanged cells up to this many between two changed ones are written again rather than
// stepped over with a cursor address.
constexpr int kMostRewritten = 3;

}  // namespace

TTerminalOutput::TTerminalOutput(int fd, const TColourAbilities& abilities)
    : TTerminalOutput(fd, abilities, TTerminalSequences::OfTerminal()) {}

TTerminalOutput::TTerminalOutput(int fd, const TColourAbilities& abilities, const TTerminalSequences& sequences)
    : fd_(fd),
      abilities_(abilities),
      terminalColour_(DefaultTerminalColours(abilities)),
      writer_(sequences),
      ownWrites_(OwnWritesPossible(sequences, abilities.Colour())) {
    const std::array<TGlyph, 256> glyphs = TerminalGlyphs(ShowableInLocale);
    for (size_t b = 0; b < glyphs.size(); ++b) {
        glyph_[b] = glyphs[b].ch;
        glyphAttr_[b] = A_NORMAL;
        if (glyphs[b].line != 0) {
            // The terminal's line character where it has one, else curses's plain stand-in.
            const chtype line = acs_map[static_cast<unsigned char>(glyphs[b].line)];
            glyph_[b] = static_cast<wchar_t>(line & A_CHARTEXT);
            glyphAttr_[b] = line & A_ALTCHARSET;
        }
        glyphBytes_[b] = glyphAttr_[b] ? std::string(1, static_cast<char>(glyph_[b])) : Encoded(glyph_[b]);
    }
    cursorStyle_ = Capability("Ss");
    cursorReset_ = Capability("Se");
    if (!cursorStyle_.empty() && cursorReset_.empty()) cursorReset_ = "\x1B[0 q";
}

std::vector<std::string> TTerminalOutput::NoticeLines(int width) {
    const auto limit = static_cast<size_t>(std::max(width, 1));
    const std::string_view request = kTooSmallRequest.Bytes(), way = kTooSmallWay.Bytes();
    std::vector<std::string> lines;
    if (request.size() + 1 + way.size() <= limit) {
        lines.push_back(std::string(request) + ' ' + std::string(way));
        return lines;
    }
    AppendWrapped(request, limit, lines);
    AppendWrapped(way, limit, lines);
    return lines;
}

void TTerminalOutput::Relayout(int rows, int cols) {
    HandBack();
    resizeterm(rows, cols);
    rows_ = LINES;
    cols_ = COLS;
    writer_.SetWidth(cols_);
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
        UpdateThroughCurses();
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
// first update writes each cell anyway, so there it is written once instead. A clear asked
// for because the contents are unknown stays, and so does one after cells were written
// beside curses, which it does not know of.
void TTerminalOutput::RepaintAll() {
    if (laidOut_ || is_cleared(curscr) || ClearIsCheap()) {
        clearok(curscr, TRUE);
        return;
    }
    clearok(stdscr, FALSE);
    clearok(newscr, FALSE);
    redrawwin(stdscr);
}

TRendition TTerminalOutput::RenditionOf(TScreenCell cell) const {
    const int fg = cell.attr & 0x0F, bg = cell.attr >> 4;
    TRendition r;
    r.line = glyphAttr_[cell.ch] != 0;
    if (!abilities_.Colour()) {
        // Monochrome: brighter background than foreground shows reversed, blue underlined.
        r.reverse = (bg & 7) > (fg & 7);
        r.underline = !r.reverse && (fg & 7) == 1;
        r.bold = (fg & 8) != 0;
        return r;
    }
    r.bold = abilities_.count < 16 && (fg & 8) != 0;
    r.fg = terminalColour_[static_cast<size_t>(fg)];
    r.bg = terminalColour_[static_cast<size_t>(bg)];
    return r;
}

cchar_t TTerminalOutput::Rendered(TScreenCell cell) {
    const TRendition r = RenditionOf(cell);
    attr_t attributes = (r.bold ? A_BOLD : A_NORMAL) | (r.reverse ? A_REVERSE : A_NORMAL) |
                        (r.underline ? A_UNDERLINE : A_NORMAL) | glyphAttr_[cell.ch];
    int& pair = pairOf_[cell.attr];
    if (abilities_.Colour() && pair == 0) pair = std::max(alloc_pair(r.fg, r.bg), 0);
    wchar_t text[2] = {glyph_[cell.ch], L'\0'};
    cchar_t c{};
    setcchar(&c, text, attributes, static_cast<short>(pair), nullptr);
    return c;
}

void TTerminalOutput::Present(const TScreenBuffer& screen) {
    if (tooSmall_) return;
    if (shownValid_ && ownWrites_) WriteChanges(screen);
    else PresentThroughCurses(screen);
}

void TTerminalOutput::PresentThroughCurses(const TScreenBuffer& screen) {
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
    UpdateThroughCurses();
}

void TTerminalOutput::UpdateThroughCurses() {
    HandBack();
    wnoutrefresh(stdscr);
    doupdate();
    writer_.Forget(getcury(curscr), getcurx(curscr));
}

void TTerminalOutput::WriteChanges(const TScreenBuffer& screen) {
    std::string out;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const TScreenCell& cell = screen.At(x, y);
            TScreenCell& shown = shown_[static_cast<size_t>(y * kWidth + x)];
            if (cell == shown) continue;
            if (RewriteIsShorter(x, y, screen))
                for (int gap = writer_.Col() - offsetX_; gap < x; ++gap) WriteCell(gap, y, screen.At(gap, y), out);
            WriteCell(x, y, cell, out);
            shown = cell;
        }
    }
    if (CursorShown(screen)) writer_.MoveTo(offsetY_ + screen.cursor.y, offsetX_ + screen.cursor.x, out);
    Emit(fd_, out);
    wroteBeside_ = wroteBeside_ || !out.empty();
    SetCursorLook(screen);
}

void TTerminalOutput::WriteCell(int x, int y, TScreenCell cell, std::string& out) {
    writer_.MoveTo(offsetY_ + y, offsetX_ + x, out);
    writer_.Set(RenditionOf(cell), out);
    writer_.Put(glyphBytes_[cell.ch], out);
}

// The cursor stands a few unchanged cells before x, which look as what is set now.
bool TTerminalOutput::RewriteIsShorter(int x, int y, const TScreenBuffer& screen) const {
    const int from = writer_.Col() - offsetX_;
    if (writer_.Row() != offsetY_ + y || from >= x || x - from > kMostRewritten) return false;
    for (int gap = from; gap < x; ++gap)
        if (!writer_.Knows(RenditionOf(screen.At(gap, y)))) return false;
    return true;
}

void TTerminalOutput::HandBack() {
    if (!wroteBeside_) return;
    wroteBeside_ = false;
    TRendition normal;  // curses's own: its colour pair 0
    if (abilities_.Colour()) {
        int fg = -1, bg = -1;
        extended_pair_content(0, &fg, &bg);
        normal.fg = fg;
        normal.bg = bg;
    }
    std::string out;
    writer_.Reset(normal, out);
    writer_.Forget();
    writer_.MoveTo(getcury(curscr), getcurx(curscr), out);
    Emit(fd_, out);
}

void TTerminalOutput::ShowCursor(const TScreenBuffer& screen) {
    if (CursorShown(screen)) wmove(stdscr, offsetY_ + screen.cursor.y, offsetX_ + screen.cursor.x);
    SetCursorLook(screen);
}

// The DOS cursor: a blinking underline, a blinking block in overwrite mode.
void TTerminalOutput::SetCursorLook(const TScreenBuffer& screen) {
    if (!CursorShown(screen)) {
        curs_set(0);
        return;
    }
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
