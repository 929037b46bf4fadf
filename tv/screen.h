#pragma once

#include <array>
#include <cstdint>

#include "tv/geometry.h"

namespace tv {

// One screen cell: a code page 437 byte and its DOS attribute (low nibble foreground,
// high nibble background, bit 7 a bright background).
struct TScreenCell {
    uint8_t ch = ' ';
    uint8_t attr = 0x07;
    friend bool operator==(const TScreenCell&, const TScreenCell&) = default;
};

// The logical 80 x 25 screen the framework draws into and the back ends present.
struct TScreenBuffer {
    static constexpr int kWidth = 80;
    static constexpr int kHeight = 25;

    std::array<TScreenCell, kWidth * kHeight> cells{};
    TPoint cursor;
    bool cursorVisible = false;
    bool cursorBlock = false;  // block cursor (overwrite mode) instead of the underline

    TScreenCell& At(int x, int y) { return cells[static_cast<size_t>(y * kWidth + x)]; }
    const TScreenCell& At(int x, int y) const { return cells[static_cast<size_t>(y * kWidth + x)]; }
    static bool Inside(TPoint p) { return p.x >= 0 && p.x < kWidth && p.y >= 0 && p.y < kHeight; }
};

}  // namespace tv
