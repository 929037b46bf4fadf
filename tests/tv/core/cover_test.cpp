// Which cells a view's writes reach: clipping at every owner and at the screen's edges, and
// the shadows of the views in front, decided for a whole row at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tv/core/fixtures.h"
#include "tv/backend.h"
#include "tv/screen.h"

namespace tv {
namespace {

using testing::TProbe;

// The screen cells (in desktop coordinates) that differ between two screens.
std::vector<TPoint> ChangedCells(const TScreenBuffer& before, const TScreenBuffer& after) {
    std::vector<TPoint> changed;
    for (int y = 0; y < TScreenBuffer::kHeight; ++y)
        for (int x = 0; x < TScreenBuffer::kWidth; ++x)
            if (!(before.At(x, y) == after.At(x, y))) changed.push_back({x, y - 1});
    return changed;
}

const TScreenCell& DeskCell(int x, int y) { return Screen().At(x, y + 1); }

TEST(Cover, ShadowsOfViewsInFrontNeverUncoverWhatAnEarlierViewHides) {
    TApplication app;
    app.DrawView();
    auto* back = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(0, 8, 40, 20), "B"_cp, 0));
    auto* probe = back->Insert(std::make_unique<TProbe>(TRect(1, 1, 39, 11), 'b'));
    // The middle window's shadow: columns 7-21, rows 11-14; the front one's: 10-19, rows 13-15.
    TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(5, 10, 20, 14), "M"_cp, 0));
    TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(8, 12, 18, 15), "F"_cp, 0));
    const TScreenBuffer before = Screen();
    probe->DrawView();

    const uint8_t normal = probe->MapColor(1);
    const uint8_t shadow = TView::shadowAttr;
    struct TCell {
        int x, y;
        uint8_t attr;
    };
    for (TCell c : {TCell{3, 11, normal}, TCell{20, 11, shadow}, TCell{22, 11, normal}, TCell{7, 14, shadow},
                    TCell{19, 14, shadow}, TCell{22, 14, normal}, TCell{9, 15, normal}, TCell{10, 15, shadow},
                    TCell{19, 15, shadow}, TCell{20, 15, normal}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(DeskCell(c.x, c.y).ch, 'b');
        EXPECT_EQ(DeskCell(c.x, c.y).attr, c.attr);
    }
    // The front window's shadow falls on the middle window at 18,13: that cell stays the
    // middle window's; so do all cells of both windows.
    for (TPoint p : ChangedCells(before, Screen())) {
        bool inMiddle = TRect(5, 10, 20, 14).Contains(p), inFront = TRect(8, 12, 18, 15).Contains(p);
        EXPECT_FALSE(inMiddle || inFront) << p.x << "," << p.y;
    }
}

TEST(Cover, WritesStopAtTheOwnersExtentAndAtTheScreensEdges) {
    TApplication app;
    app.DrawView();
    // Four columns left of the screen, and a probe wider than its window.
    auto* left = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(-4, 2, 16, 6), "L"_cp, 0));
    auto* wide = left->Insert(std::make_unique<TProbe>(TRect(1, 1, 40, 2), 'w'));
    // Past the right edge of the screen.
    auto* right = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(70, 8, 90, 12), "R"_cp, 0));
    auto* probe = right->Insert(std::make_unique<TProbe>(TRect(1, 1, 19, 2), 'p'));
    const TScreenBuffer before = Screen();

    wide->WriteStr(0, 0, "abcdefghijklmnopqrstuvwxyz"_cp, 1);
    std::string row;
    for (int x = 0; x < 16; ++x) row += static_cast<char>(DeskCell(x, 3).ch);
    EXPECT_EQ(row, "defghijklmnopqrs") << "the probe's column 3 at the screen's left edge";
    EXPECT_EQ(DeskCell(16, 3), before.At(16, 4)) << "beyond the window";

    probe->WriteChar(0, 0, 'r', 1, 30);
    std::vector<TPoint> changed = ChangedCells(before, Screen());
    for (TPoint p : changed) EXPECT_TRUE(p.y == 3 || (p.y == 9 && p.x >= 71)) << p.x << "," << p.y;
    EXPECT_EQ(DeskCell(79, 9).ch, 'r');
}

}  // namespace
}  // namespace tv
