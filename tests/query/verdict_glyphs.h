#pragma once

// A text left in UTF-8 shows its bytes as box-drawing glyphs inside its words ("ä" as "├ñ"):
// the check the verdict tests make on the texts and on the screen.
#include <cctype>
#include <cstdint>
#include <string_view>
#include <vector>

#include "query/verdict.h"
#include "tv/cp437.h"

namespace verdict_glyphs {

inline bool IsLetter(uint8_t glyph) { return std::isalpha(glyph) || (glyph >= 0x80 && glyph <= 0xA5) || glyph == 0xE1; }
inline bool IsBoxDrawing(uint8_t glyph) { return glyph >= 0xB0 && glyph <= 0xDF; }

// Whether a box-drawing glyph stands beside a letter in the code page 437 bytes.
inline bool BoxGlyphInsideAWord(std::string_view bytes) {
    auto at = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    for (size_t i = 0; i < bytes.size(); ++i)
        if (IsBoxDrawing(at(i)) && ((i > 0 && IsLetter(at(i - 1))) || (i + 1 < bytes.size() && IsLetter(at(i + 1)))))
            return true;
    return false;
}

// Every verdict: one of each range up to 90 percent and the twelve drawn above it.
inline std::vector<tv::TCpView> EveryVerdict() {
    std::vector<tv::TCpView> verdicts;
    for (int percent = 0; percent <= 90; ++percent) verdicts.push_back(query::VerdictTable(percent, 0));
    for (uint32_t pick = 0; pick < 12; ++pick) verdicts.push_back(query::VerdictTable(95, pick));
    return verdicts;
}

}  // namespace verdict_glyphs
