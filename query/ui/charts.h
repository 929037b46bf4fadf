#pragma once

#include <cstdint>
#include <vector>

#include "tv/view.h"

// The bar charts of the learning schedule, drawn in code page 437 block characters.
namespace query {

// Vertical bars, one a value from the left, pitch cells apart and barWidth cells wide,
// growing from the bottom row in steps of half a cell ("▄", then "█"). The top of the view
// stands for scale, or for the largest value when scale is 0; a value above 0 shows at
// least half a cell.
//
// Palette: none of its own (the dialog's colours 6, static text, and 13 for the bars).
class TBarChart : public tv::TView {
public:
    TBarChart(const tv::TRect& bounds, int pitch, int barWidth, uint32_t scale = 0);
    void Draw() override;
    void SetValues(std::vector<uint32_t> values);

    // The half cells a value fills in a chart of rows rows at the top value top.
    static int HalfCells(uint32_t value, uint32_t top, int rows);

private:
    const int pitch_;
    const int barWidth_;
    const uint32_t scale_;
    std::vector<uint32_t> values_;
};

// One row split in shares of its width, each share in its own shade ("░", "▒", "█" ...);
// the shares are rounded so that they fill the row exactly.
//
// Palette: none of its own (the dialog's colour 13).
class TShareBar : public tv::TView {
public:
    TShareBar(const tv::TRect& bounds, std::vector<uint8_t> shades);
    void Draw() override;
    void SetParts(std::vector<uint32_t> parts);

    // The cells of each part in a row of width cells.
    static std::vector<int> Cells(const std::vector<uint32_t>& parts, int width);

private:
    const std::vector<uint8_t> shades_;
    std::vector<uint32_t> parts_;
};

}  // namespace query
