// The arithmetic of the Lernkartei's bar charts: bar heights in half cells, and shares
// that fill their row exactly.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "query/ui/charts.h"

namespace {

TEST(BarChart, HalfCellsOfAValue) {
    struct TCase {
        uint32_t value, top;
        int rows, halves;
    };
    const TCase cases[] = {
        {0, 10, 5, 0},                      // nothing, no bar
        {1, 1000, 5, 1},                    // a small value still shows
        {10, 10, 5, 10},                    // the top value fills the chart
        {5, 10, 5, 5},                      // half of it, half the height
        {1, 3, 4, 3},                       // 8/3 rounded
        {200, 100, 3, 6},                   // above the scale: the full height, no more
        {4000000000u, 4000000000u, 5, 10},  // no overflow
        {7, 0, 5, 0},                       // no scale: nothing to draw
    };
    for (const TCase& c : cases)
        EXPECT_EQ(query::TBarChart::HalfCells(c.value, c.top, c.rows), c.halves) << c.value << "/" << c.top;
}

TEST(ShareBar, SharesFillTheRowExactly) {
    struct TCase {
        std::vector<uint32_t> parts;
        int width;
        std::vector<int> cells;
    };
    const TCase cases[] = {
        {{2, 4, 0}, 50, {17, 33, 0}}, {{1, 1, 1}, 50, {17, 16, 17}}, {{0, 0, 0}, 50, {0, 0, 0}},
        {{0, 0, 7}, 50, {0, 0, 50}},  {{1, 32759}, 50, {0, 50}},
    };
    for (const TCase& c : cases) {
        const std::vector<int> cells = query::TShareBar::Cells(c.parts, c.width);
        EXPECT_EQ(cells, c.cells);
        const int sum = std::accumulate(cells.begin(), cells.end(), 0);
        EXPECT_TRUE(sum == c.width || sum == 0);
    }
}

}  // namespace
