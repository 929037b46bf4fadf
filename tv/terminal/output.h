#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tv/event.h"
#include "tv/screen.h"
#include "tv/terminal/colours.h"
#include "tv/terminal/sequences.h"

#define NCURSES_NOMACROS
#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace tv {

// The screen on the terminal, through curses (which must be running on fd): the 80 x 25
// cells centred in the terminal, or, in a smaller one, a notice that asks for more room.
// Only the cells that changed since the last update are written: a whole screen (the first,
// and after a resize) through curses, the changes after it with the terminal's own
// sequences, because curses sets its attributes back and moves the cursor after every
// update, which would cost an idle clock ten times the digit that changed.
class TTerminalOutput {
public:
    TTerminalOutput(int fd, const TColourAbilities& abilities);

    // The terminal has rows x cols cells now (also at the start); its contents are unknown
    // after the first time.
    void Relayout(int rows, int cols);
    // Writes what changed of the screen, and the cursor.
    void Present(const TScreenBuffer& screen);
    // Leaves the terminal as curses believes it is (its normal attributes, its cursor
    // position), before curses writes to it or gives it back.
    void HandBack();
    bool TooSmall() const { return tooSmall_; }
    // Mouse positions become screen cells; false for input the screen does not take (while
    // the terminal is too small, a press outside the screen).
    bool Accept(TEvent& event) const;

    // The terminal colour showing each DOS colour; the whole screen is written again.
    void UseTerminalColours(const std::array<int, 16>& colours);
    // The cursor's shape is unknown (the terminal was someone else's for a while).
    void ForgetCursorShape() { cursorShape_ = -1; }
    // Gives the terminal its own cursor shape back.
    void ResetCursorShape();
    // What a crash writes to give the cursor shape back.
    std::string CursorResetBytes() const { return cursorStyle_.empty() ? std::string() : cursorReset_; }

    // The notice shown instead of the screen, cut into lines of at most width cells.
    static std::vector<std::string> NoticeLines(int width);

private:
    TTerminalOutput(int fd, const TColourAbilities& abilities, const TTerminalSequences& sequences);
    void EraseTerminal();
    void RepaintAll();
    void ShowNotice();
    void PresentThroughCurses(const TScreenBuffer& screen);
    void UpdateThroughCurses();
    void WriteChanges(const TScreenBuffer& screen);
    void WriteCell(int x, int y, TScreenCell cell, std::string& out);
    bool RewriteIsShorter(int x, int y, const TScreenBuffer& screen) const;
    TRendition RenditionOf(TScreenCell cell) const;
    cchar_t Rendered(TScreenCell cell);
    void ShowCursor(const TScreenBuffer& screen);
    void SetCursorLook(const TScreenBuffer& screen);

    int fd_;
    TColourAbilities abilities_;
    std::array<int, 16> terminalColour_{};
    std::array<int, 256> pairOf_{};  // colour pair of each attribute; 0 = not yet made
    std::array<wchar_t, 256> glyph_{};
    std::array<attr_t, 256> glyphAttr_{};        // A_ALTCHARSET for the terminal's line characters
    std::array<std::string, 256> glyphBytes_{};  // what the terminal is sent for each glyph
    TSequenceWriter writer_;
    bool ownWrites_ = false;    // the terminal's sequences can write the changes
    bool wroteBeside_ = false;  // cells were written beside curses since its last update

    // What the terminal shows now, so that only changed cells are written.
    std::array<TScreenCell, TScreenBuffer::kWidth * TScreenBuffer::kHeight> shown_{};
    bool shownValid_ = false;
    int cursorShape_ = -1;  // the shape last asked for (DECSCUSR number)
    std::string cursorStyle_, cursorReset_;
    int rows_ = 0, cols_ = 0, offsetX_ = 0, offsetY_ = 0;
    bool tooSmall_ = false;
    bool laidOut_ = false;
};

}  // namespace tv
