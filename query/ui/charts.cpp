/*
 * Draws counts as vertical bars or as one divided row. The setters store new numbers and redraw at
 * once; each Draw blanks its view, has a static function turn the numbers into cells, and writes
 * the blocks.
 */
#include "query/ui/charts.h"

#include <algorithm>
#include <numeric>

namespace query {

namespace {

constexpr uint8_t kTextColour = 6;
constexpr uint8_t kBarColour = 13;
constexpr uint8_t kFullBlock = 0xDB;
constexpr uint8_t kLowerHalf = 0xDC;
constexpr uint8_t kBlank = ' ';

}  // namespace

TBarChart::TBarChart(const tv::TRect& bounds, int pitch, int barWidth, uint32_t scale)
    : TView(bounds), pitch_(pitch), barWidth_(barWidth), scale_(scale) {}

void TBarChart::SetValues(std::vector<uint32_t> values) {
    values_ = std::move(values);
    DrawView();
}

// Rounds value / top of the 2 * rows half cells to the nearest: with 4 rows, value 3 and top 10
// give (3 * 8 + 5) / 10 = 2, one full cell. The clamp keeps a small value visible and one above
// top inside the view; 64 bits hold the product.
int TBarChart::HalfCells(uint32_t value, uint32_t top, int rows) {
    if (value == 0 || top == 0) return 0;
    const uint64_t halves = uint64_t{2} * static_cast<uint64_t>(rows);
    const uint64_t filled = (uint64_t{value} * halves + top / 2) / top;
    return static_cast<int>(std::clamp<uint64_t>(filled, 1, halves));
}

void TBarChart::Draw() {
    for (int y = 0; y < size.y; ++y) WriteChar(0, y, kBlank, kTextColour, size.x);
    const uint32_t top = scale_ != 0 ? scale_ : values_.empty() ? 0 : std::ranges::max(values_);
    for (size_t i = 0; i < values_.size(); ++i) {
        const int halves = HalfCells(values_[i], top, size.y);
        // A bar sits at the right end of its pitch, the gap to its left.
        const int x = static_cast<int>(i) * pitch_ + (pitch_ - barWidth_);
        for (int row = 0; row < size.y; ++row) {
            const int below = 2 * row;  // the half cells under this row
            if (halves <= below) break;
            // Three half cells make a full block in the bottom row and a lower half above it.
            const uint8_t block = halves - below >= 2 ? kFullBlock : kLowerHalf;
            WriteChar(x, size.y - 1 - row, block, kBarColour, barWidth_);
        }
    }
}

TShareBar::TShareBar(const tv::TRect& bounds, std::vector<uint8_t> shades)
    : TView(bounds), shades_(std::move(shades)) {}

void TShareBar::SetParts(std::vector<uint32_t> parts) {
    parts_ = std::move(parts);
    DrawView();
}

std::vector<int> TShareBar::Cells(const std::vector<uint32_t>& parts, int width) {
    const uint64_t total = std::accumulate(parts.begin(), parts.end(), uint64_t{0});
    std::vector<int> cells(parts.size(), 0);
    if (total == 0) return cells;
    // Each part ends where its running sum ends, rounded: the row is filled exactly.
    uint64_t sum = 0;
    int end = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        sum += parts[i];
        // Parts 1, 1, 1 in width 10 end at 3, 7 and 10, giving 3, 4 and 3 cells.
        const int next = static_cast<int>((sum * static_cast<uint64_t>(width) + total / 2) / total);
        cells[i] = next - end;
        end = next;
    }
    return cells;
}

void TShareBar::Draw() {
    WriteChar(0, 0, kBlank, kTextColour, size.x);
    const std::vector<int> cells = Cells(parts_, size.x);
    int x = 0;
    // Parts without a shade stay blank.
    for (size_t i = 0; i < cells.size() && i < shades_.size(); ++i) {
        WriteChar(x, 0, shades_[i], kBarColour, cells[i]);
        x += cells[i];
    }
}

}  // namespace query
