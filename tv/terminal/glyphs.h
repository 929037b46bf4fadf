#pragma once

#include <array>
#include <functional>

namespace tv {

// How a code page 437 byte is shown on the terminal: its own glyph where the terminal can
// show it; else the terminal's line character, named by its letter in the VT100 line set
// (as curses's alternate characters name them: 'q' a horizontal line, 'l' the upper left
// corner ...); else a plain character.
struct TGlyph {
    wchar_t ch = L'?';
    char line = 0;  // the VT100 letter; 0 when ch is shown as it is
};

// The glyph of each byte, for a terminal that can show the characters showable says it can.
std::array<TGlyph, 256> TerminalGlyphs(const std::function<bool(char32_t)>& showable);
// Whether the locale's character set has the character, one cell wide.
bool ShowableInLocale(char32_t glyph);

// The VT100 letter of the line character standing for a glyph (double lines as single ones,
// shades and blocks, arrows, dots), 0 when there is none.
char LineFallback(char32_t glyph);
// A plain character for a glyph without a line character ('?' for the rest).
wchar_t PlainFallback(char32_t glyph);

}  // namespace tv
