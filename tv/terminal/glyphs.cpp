/*
 * Builds the table that says how each code page 437 byte appears on a terminal of limited
 * abilities. TerminalGlyphs turns a byte into its Unicode character and asks the caller's test
 * whether that can be shown; if not, it tries the line characters and then the plain ones. The
 * test is passed in, so the table does not depend on the locale unless ShowableInLocale is used.
 */
#include "tv/terminal/glyphs.h"

#include <climits>
#include <cwchar>
#include <utility>

#include "tv/cp437.h"

namespace tv {

namespace {

struct TLineFallback {
    char32_t glyph;
    char line;
};

// The single and double lines share the single line's character.
constexpr TLineFallback kLineFallbacks[] = {
    {U'─', 'q'}, {U'═', 'q'}, {U'│', 'x'}, {U'║', 'x'},                                         // lines
    {U'┌', 'l'}, {U'╔', 'l'}, {U'╒', 'l'}, {U'╓', 'l'},                                         // upper left
    {U'┐', 'k'}, {U'╗', 'k'}, {U'╕', 'k'}, {U'╖', 'k'},                                         // upper right
    {U'└', 'm'}, {U'╚', 'm'}, {U'╘', 'm'}, {U'╙', 'm'},                                         // lower left
    {U'┘', 'j'}, {U'╝', 'j'}, {U'╛', 'j'}, {U'╜', 'j'},                                         // lower right
    {U'├', 't'}, {U'╠', 't'}, {U'╞', 't'}, {U'╟', 't'},                                         // tee to the right
    {U'┤', 'u'}, {U'╣', 'u'}, {U'╡', 'u'}, {U'╢', 'u'},                                         // tee to the left
    {U'┬', 'w'}, {U'╦', 'w'}, {U'╤', 'w'}, {U'╥', 'w'},                                         // tee downwards
    {U'┴', 'v'}, {U'╩', 'v'}, {U'╧', 'v'}, {U'╨', 'v'},                                         // tee upwards
    {U'┼', 'n'}, {U'╬', 'n'}, {U'╪', 'n'}, {U'╫', 'n'},                                         // crossing
    {U'░', 'a'}, {U'▒', 'a'},                                                                   // shades
    {U'▓', '0'}, {U'█', '0'}, {U'▄', '0'}, {U'▀', '0'}, {U'▌', '0'}, {U'▐', '0'}, {U'■', '0'},  // blocks
    {U'↑', '-'}, {U'▲', '-'}, {U'↓', '.'}, {U'▼', '.'}, {U'←', ','}, {U'◄', ','}, {U'→', '+'}, {U'►', '+'},  // arrows
    {U'·', '~'}, {U'∙', '~'}, {U'•', '~'},                                                                   // dots
};

// Reached only for glyphs that have no line character; each entry keeps to one cell, so ß becomes
// a single s.
constexpr std::pair<char32_t, wchar_t> kPlainFallbacks[] = {
    {U'≡', L'='}, {U'ä', L'a'}, {U'ö', L'o'}, {U'ü', L'u'}, {U'Ä', L'A'}, {U'Ö', L'O'}, {U'Ü', L'U'}, {U'ß', L's'},
};

}  // namespace

char LineFallback(char32_t glyph) {
    for (const TLineFallback& fallback : kLineFallbacks)
        if (fallback.glyph == glyph) return fallback.line;
    // 0 doubles as "no line character", which TerminalGlyphs relies on to go on to PlainFallback.
    return 0;
}

wchar_t PlainFallback(char32_t glyph) {
    for (const auto& [from, to] : kPlainFallbacks)
        if (from == glyph) return to;
    return L'?';
}

bool ShowableInLocale(char32_t glyph) {
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    const auto wc = static_cast<wchar_t>(glyph);
    // Both tests are needed: the conversion fails for a character outside the locale's set, while
    // the width rules out control characters (-1 or 0) and double-width ones (2), which would
    // shift the rest of the row. The answer follows the locale in force at the call, so that has
    // to be set first.
    return std::wcrtomb(bytes, wc, &state) != static_cast<size_t>(-1) && wcwidth(wc) == 1;
}

std::array<TGlyph, 256> TerminalGlyphs(const std::function<bool(char32_t)>& showable) {
    std::array<TGlyph, 256> glyphs{};
    for (size_t b = 0; b < glyphs.size(); ++b) {
        const char32_t glyph = DecodeUtf8(Cp437Glyph(static_cast<uint8_t>(b)));
        TGlyph& shown = glyphs[b];
        // The line letter stays 0 here. Otherwise '═' gets 'q' and its ch stays '?', 'ä' gets no
        // letter and becomes 'a', and 'é' ends as '?'.
        if (showable(glyph)) shown.ch = static_cast<wchar_t>(glyph);
        else if ((shown.line = LineFallback(glyph)) == 0) shown.ch = PlainFallback(glyph);
    }
    return glyphs;
}

}  // namespace tv
