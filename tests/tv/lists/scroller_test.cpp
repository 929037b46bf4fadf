/*
 * Runs a scrolling view inside a window of a headless application and checks that its offset, its
 * two scroll bars and the text on screen agree. The fixture builds the window once for each test.
 * The tests then move the offset by key, mouse, wheel or direct call and read it back. View state
 * is set up and changed inside Call on the driver, while input goes through the driver's key and
 * mouse functions. The largest offset on each axis is the limit less the view's size, and never
 * less than zero.
 */
#include "tv/lists/scroller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tv/headless/driver.h"
#include "tv/keys.h"
#include "tv/program.h"
#include "tv/window.h"

namespace tv {
namespace {

// Shows the virtual area's row and column of each cell's row start: "Zeile 12/3".
class TLineScroller : public TScroller {
public:
    using TScroller::TScroller;
    void Draw() override {
        for (int y = 0; y < size.y; ++y) {
            // Rows count from 1 and columns from 0, so an offset of {22, 22} gives "Zeile 23/22"
            // in the top row.
            std::string text = "Zeile " + std::to_string(delta.y + y + 1) + "/" + std::to_string(delta.x);
            // Padding to the full width overwrites what an earlier, longer row left behind; it
            // also cuts a text wider than the view.
            text.resize(static_cast<size_t>(size.x), ' ');
            WriteStr(0, y, TCpText::FromBytes(text), 1);
        }
    }
};

// A blue window of 30 x 10 with both standard scroll bars around a scroller of 28 x 8
// over an area of 100 x 50.
class ScrollerTest : public ::testing::Test {
protected:
    void SetUp() override {
        d.Call([this] {
            auto w = std::make_unique<TWindow>(TRect(5, 2, 35, 12), "Text"_cp, wnNoNumber);
            vBar = StandardScrollBar(*w, sbVertical | sbHandleKeyboard);
            hBar = StandardScrollBar(*w, sbHorizontal | sbHandleKeyboard);
            // Shrinking the 30 x 10 extent by one cell on each side leaves the frame free and
            // gives the 28 x 8 interior.
            TRect inner = w->GetExtent();
            inner.Grow(-1, -1);
            scroller = w->Insert(std::make_unique<TLineScroller>(inner, hBar, vBar));
            scroller->SetLimit(100, 50);
            // The window passes to the application here, so the raw pointers kept in the fixture
            // don't own their views.
            window = TProgram::application->InsertWindow(std::move(w));
            origin = scroller->MakeGlobal({0, 0});
        });
    }

    TPoint Delta() const { return scroller->delta; }
    // Reads at the screen position recorded in SetUp, so it is right only while the window has not
    // been moved.
    std::string FirstRow() const { return d.Text(origin.x, origin.y, 12); }

    TTestDriver d{[] {
        TApplication app;
        app.Run();
    }};
    TWindow* window = nullptr;
    TScrollBar* vBar = nullptr;
    TScrollBar* hBar = nullptr;
    TLineScroller* scroller = nullptr;
    TPoint origin;
};

TEST_F(ScrollerTest, KeysScrollThroughTheBarsWithinTheLimits) {
    // The expected offsets below rest on this size: 100 - 28 = 72 and 50 - 8 = 42 are the largest
    // ones.
    ASSERT_EQ(scroller->size, (TPoint{28, 8}));
    EXPECT_EQ(FirstRow(), "Zeile 1/0   ") << d.Dump();
    struct Step {
        uint16_t key;
        TPoint delta;
    };
    // Each step starts from the offset the previous one left, so the order matters. A page is the
    // view's size less one: PgDn goes from 1 to 8, PgUp from 42 to 35, and Ctrl-Right from 1 to
    // 28.
    const Step steps[] = {
        {kbUp, {0, 0}},    {kbDown, {0, 1}},       {kbPgDn, {0, 8}},     {kbCtrlPgDn, {0, 42}}, {kbDown, {0, 42}},
        {kbPgDn, {0, 42}}, {kbPgUp, {0, 35}},      {kbCtrlPgUp, {0, 0}}, {kbPgUp, {0, 0}},      {kbLeft, {0, 0}},
        {kbRight, {1, 0}}, {kbCtrlRight, {28, 0}}, {kbEnd, {72, 0}},     {kbRight, {72, 0}},    {kbHome, {0, 0}},
    };
    for (const Step& step : steps) {
        d.Press(step.key);
        EXPECT_EQ(Delta(), step.delta) << "key " << step.key;
        EXPECT_EQ(vBar->value, step.delta.y) << "key " << step.key;
        EXPECT_EQ(hBar->value, step.delta.x) << "key " << step.key;
    }
    d.Press(kbCtrlPgDn);
    EXPECT_EQ(FirstRow(), "Zeile 43/0  ");
}

TEST_F(ScrollerTest, ScrollToAndSetLimitKeepTheOffsetWithinZeroToMax) {
    struct Case {
        TPoint limit;
        TPoint target;
        TPoint delta;
    };
    // A limit of 40 x 20 leaves 40 - 28 = 12 and 20 - 8 = 12. An area no larger than the view,
    // such as 10 x 5 or exactly 28 x 8, can't scroll at all.
    const Case cases[] = {
        {{100, 50}, {-3, -7}, {0, 0}},    {{100, 50}, {500, 500}, {72, 42}}, {{100, 50}, {10, 20}, {10, 20}},
        {{40, 20}, {500, 500}, {12, 12}}, {{10, 5}, {500, 500}, {0, 0}},     {{28, 8}, {1, 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        d.Call([&] {
            // The limit comes first because ScrollTo is held to the range in force when it is
            // called.
            scroller->SetLimit(c.limit.x, c.limit.y);
            scroller->ScrollTo(c.target.x, c.target.y);
        });
        EXPECT_EQ(Delta(), c.delta) << "limit " << c.limit.x << "x" << c.limit.y;
        EXPECT_EQ(vBar->maxVal, std::max(0, c.limit.y - 8));
        EXPECT_EQ(hBar->maxVal, std::max(0, c.limit.x - 28));
    }
    // A limit shrinking below the offset pulls it back.
    d.Call([&] {
        scroller->SetLimit(100, 50);
        scroller->ScrollTo(60, 40);
        // The new range ends at 50 - 28 = 22 and 30 - 8 = 22, so {60, 40} becomes {22, 22} without
        // another ScrollTo.
        scroller->SetLimit(50, 30);
    });
    EXPECT_EQ(Delta(), (TPoint{22, 22}));
    EXPECT_EQ(FirstRow(), "Zeile 23/22 ");
}

TEST_F(ScrollerTest, GrowsWithItsWindowAndStaysWithinRange) {
    d.Call([&] { scroller->ScrollTo(500, 500); });
    ASSERT_EQ(Delta(), (TPoint{72, 42}));
    // The window becomes 60 x 20 and the interior 58 x 18, which lowers the largest offset to 100
    // - 58 = 42 and 50 - 18 = 32.
    d.Call([&] { window->Locate(TRect(2, 1, 62, 21)); });
    EXPECT_EQ(scroller->size, (TPoint{58, 18}));
    EXPECT_EQ(Delta(), (TPoint{42, 32}));
    EXPECT_EQ(vBar->GetBounds(), TRect(59, 1, 60, 19));
    EXPECT_EQ(hBar->GetBounds(), TRect(2, 19, 58, 20));
    // The bar's own range must have shrunk too, or this key would move past 32.
    d.Press(kbCtrlPgDn);
    EXPECT_EQ(Delta(), (TPoint{42, 32}));
}

TEST_F(ScrollerTest, BarsShowWhileTheWindowIsActive) {
    EXPECT_TRUE(vBar->GetState(sfVisible));
    // The new window becomes the active one, which takes the bars off the first window until it is
    // selected again.
    d.Call([&] { TProgram::application->InsertWindow(std::make_unique<TWindow>(TRect(40, 2, 70, 12), "Zwei"_cp, 2)); });
    EXPECT_FALSE(vBar->GetState(sfVisible));
    EXPECT_FALSE(hBar->GetState(sfVisible));
    d.Call([&] { window->Select(); });
    EXPECT_TRUE(vBar->GetState(sfVisible));
    EXPECT_TRUE(hBar->GetState(sfVisible));
    TPoint v = vBar->MakeGlobal({0, 0});
    EXPECT_EQ(d.Text(v.x, v.y, 1), "▲");
    // The list viewer's rule: a hidden view hides its bars, in an active window too.
    d.Call([&] { scroller->Hide(); });
    EXPECT_FALSE(vBar->GetState(sfVisible));
    EXPECT_FALSE(hBar->GetState(sfVisible));
    d.Call([&] { scroller->Show(); });
    EXPECT_TRUE(vBar->GetState(sfVisible));
}

TEST_F(ScrollerTest, MouseOnTheBarsAndTheWheel) {
    // The vertical bar is 8 cells high: arrows in cells 0 and 7, and the thumb travelling over
    // cells 1 to 6.
    TPoint v = vBar->MakeGlobal({0, 0});
    EXPECT_EQ(d.Text(v.x, v.y, 1), "▲") << d.Dump();
    EXPECT_EQ(d.Text(v.x, v.y + 1, 1), "■");
    EXPECT_EQ(d.Text(v.x, v.y + 2, 1), "▒");
    EXPECT_EQ(d.Text(v.x, v.y + 7, 1), "▼");
    EXPECT_EQ(d.Attr(v.x, v.y), 0x31);
    TPoint h = hBar->MakeGlobal({0, 0});
    EXPECT_EQ(d.Text(h.x, h.y, 3), "◄■▒");
    EXPECT_EQ(d.Text(h.x + hBar->size.x - 1, h.y, 1), "►");

    d.Click(v.x, v.y + 7);
    EXPECT_EQ(Delta(), (TPoint{0, 1}));
    d.Click(h.x + hBar->size.x - 1, h.y);
    EXPECT_EQ(Delta(), (TPoint{1, 1}));
    // Dragging the thumb to the last cell of its track gives the maximum, 42, and leaves the
    // column at 1.
    d.Drag({v.x, v.y + 1}, {v.x, v.y + 6});
    EXPECT_EQ(Delta(), (TPoint{1, 42}));
    EXPECT_EQ(d.Text(v.x, v.y + 6, 1), "■");

    // One wheel step over the text moves three rows or columns: 42 to 39 here, then 1 to 4
    // sideways.
    d.Wheel(origin.x + 2, origin.y + 2, mwUp);
    EXPECT_EQ(Delta(), (TPoint{1, 39}));
    d.Wheel(origin.x + 2, origin.y + 2, mwRight);
    EXPECT_EQ(Delta(), (TPoint{4, 39}));
}

}  // namespace
}  // namespace tv
