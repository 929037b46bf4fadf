#include "tv/terminal/glyphs.h"

#include <gtest/gtest.h>

#include "tv/cp437.h"

namespace tv {
namespace {

bool AsciiOnly(char32_t c) { return c >= 0x20 && c < 0x7F; }

TEST(TerminalGlyphs, WithoutTheGlyphsLinesAndLettersFallBack) {
    struct TCase {
        uint8_t byte;
        wchar_t ch;  // when shown without a line character
        char line;
    };
    const TCase cases[] = {
        {0xC4, 0, 'q'}, {0xCD, 0, 'q'},  {0xBA, 0, 'x'},  {0xC9, 0, 'l'},  {0xBC, 0, 'j'},
        {0xCE, 0, 'n'}, {0xB0, 0, 'a'},  {0xDB, 0, '0'},  {0x18, 0, '-'},  {0x10, 0, '+'},
        {0xFA, 0, '~'}, {0x84, L'a', 0}, {0x9A, L'U', 0}, {0xE1, L's', 0}, {0xF0, L'=', 0},
        {'A', L'A', 0}, {' ', L' ', 0},  {0xE4, L'?', 0},  // Sigma has no plain stand-in
    };
    // Only printable ASCII is available here, so 0xC4 becomes line character q, 0x84 becomes a
    // plain a, and 0xE4 ends as a question mark.
    const auto glyphs = TerminalGlyphs(AsciiOnly);
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(Cp437Glyph(c.byte)));
        EXPECT_EQ(glyphs[c.byte].line, c.line);
        // The ch field is compared only where no line character is expected, so its value beside
        // one is left open.
        if (c.line == 0) {
            EXPECT_EQ(glyphs[c.byte].ch, c.ch);
        }
    }
}

// Every line, shade and block glyph of the code page has a line character.
TEST(TerminalGlyphs, EveryLineAndBlockGlyphHasALineCharacter) {
    // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
    for (int b = 0; b < 256; ++b) {
        const char32_t glyph = DecodeUtf8(Cp437Glyph(static_cast<uint8_t>(b)));
        if (glyph >= U'\u2500' && glyph <= U'\u259F') {
            EXPECT_NE(LineFallback(glyph), 0) << std::string(Cp437Glyph(static_cast<uint8_t>(b)));
        }
    }
}

TEST(TerminalGlyphs, AGlyphTheTerminalShowsIsItself) {
    const auto glyphs = TerminalGlyphs([](char32_t) { return true; });
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(glyphs[static_cast<size_t>(b)].line, 0);
        EXPECT_EQ(static_cast<char32_t>(glyphs[static_cast<size_t>(b)].ch),
                  DecodeUtf8(Cp437Glyph(static_cast<uint8_t>(b))));
    }
}

}  // namespace
}  // namespace tv
