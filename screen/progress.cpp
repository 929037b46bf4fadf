#include "screen/progress.h"

#include <algorithm>
#include <cmath>

#include "tv/backend.h"

namespace screen {

namespace {

constexpr uint8_t kShade = 0xB1;  // "▒"
constexpr uint8_t kBlock = 0xDB;  // "█"

// Items per cell, rounded. A bar for fewer items than half its width would get 0, and the
// fill loop would then never end: such a bar fills one cell per item instead.
uint16_t ItemsPerCell(int32_t total, int width) {
    const long rounded = width > 0 ? std::lround(static_cast<double>(total) / width) : 1;
    return static_cast<uint16_t>(std::clamp(rounded, 1L, 65535L));
}

}  // namespace

TProgressBar::TProgressBar(const tv::TRect& bounds, int32_t total)
    : TView(bounds),
      width(static_cast<uint8_t>(bounds.Width())),
      step(ItemsPerCell(total, bounds.Width())),
      bar(static_cast<size_t>(std::max(0, bounds.Width() - 1)), static_cast<char>(kShade)) {}

void TProgressBar::Update(uint16_t current) {
    // Counted in 32 bits: the products cannot wrap around and loop for ever.
    while ((static_cast<uint32_t>(filled) + 1) * step <= current) {
        ++filled;
        DrawView();
        tv::Backend().Flush(tv::Screen());
    }
}

void TProgressBar::Draw() {
    const int cells = static_cast<int>(bar.size());
    const int shown = std::min<int>(filled, cells);
    tv::TDrawBuffer b;
    const uint8_t color = MapColor(1);
    b.MoveChar(0, kBlock, color, shown);
    b.MoveChar(shown, kShade, color, cells - shown);
    b.MoveChar(cells, ' ', color, 1);
    WriteLine(0, 0, width, 1, b);
}

tv::TPalette TProgressBar::GetPalette() const {
    static constexpr char palette[] = "\x02";
    return {palette, 1};
}

}  // namespace screen
