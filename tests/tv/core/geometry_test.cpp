/*
 * Checks rectangle arithmetic on one sample, with touching and overlapping partners and with
 * negative amounts.
 */
#include <gtest/gtest.h>

#include "tv/geometry.h"

namespace tv {
namespace {

// Rectangles are half-open: B is the first cell outside, so touching rectangles share nothing.
TEST(Rect, HalfOpenContainsIntersectUnionGrowMove) {
    const TRect r(2, 3, 6, 5);
    EXPECT_TRUE(r.Contains({2, 3}));
    EXPECT_TRUE(r.Contains({5, 4}));
    EXPECT_FALSE(r.Contains({6, 4})) << "B.x is outside";
    EXPECT_FALSE(r.Contains({5, 5})) << "B.y is outside";

    TRect touching = r;
    touching.Intersect(TRect(6, 3, 9, 5));
    EXPECT_TRUE(touching.Empty());

    TRect overlap = r;
    overlap.Intersect(TRect(4, 0, 10, 4));
    EXPECT_EQ(overlap, TRect(4, 3, 6, 4));

    TRect both = r;
    // The union is the bounding box of both, so it also holds cells that lie in neither, such as
    // 5,7.
    both.Union(TRect(0, 4, 3, 8));
    EXPECT_EQ(both, TRect(0, 3, 6, 8));

    TRect grown = r;
    // Each side moves by the amount: x from 2-6 to 3-5, y from 3-5 to 2-6.
    grown.Grow(-1, 1);
    EXPECT_EQ(grown, TRect(3, 2, 5, 6));
    grown.Move(-3, 2);
    EXPECT_EQ(grown, TRect(0, 4, 2, 8));
    EXPECT_EQ(grown.Width(), 2);
    EXPECT_EQ(grown.Height(), 4);
}

}  // namespace
}  // namespace tv
