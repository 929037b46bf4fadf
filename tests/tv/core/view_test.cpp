/*
 * Checks views without running an event loop: a TApplication sets up the desktop, views are
 * inserted, and events go straight to HandleEvent. Results are read from the screen buffer, from
 * the views' state or from the probes' log. Covered are colour mapping, clipping and shadows,
 * window frames, the order in which views get keys, resizing, the data record of a group and the
 * exchange of the application's own parts. The desktop begins at screen row 1, so desktop row y is
 * read at y + 1.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "tests/support/picture.h"
#include "tests/tv/core/fixtures.h"

#include "tv/backend.h"
#include "tv/cp437.h"
#include "tv/headless/driver.h"
#include "tv/screen.h"

namespace tv {
namespace {

using testing::TProbe;

struct PaletteCase {
    uint16_t appPalette;
    uint8_t windowPalette;  // 0xFF: a dialog
    char probeIndex;        // the probe's colour 1 in its owner's palette
    uint8_t expected;
};

class PaletteMapping : public ::testing::TestWithParam<PaletteCase> {};

// Colour 1 is looked up in the probe's palette, the result in the window's, and that in the
// application's. In the first case 1 gives 6, the blue window turns 6 into 13, and entry 13 of
// apColor is 0x1E; cyan and grey windows lead the same 6 to 21 and 29.
TEST_P(PaletteMapping, ThroughOwnerChainToApplication) {
    const PaletteCase& c = GetParam();
    TApplication app;
    std::unique_ptr<TWindow> window;
    if (c.windowPalette == 0xFF) {
        window = std::make_unique<TDialog>(TRect(0, 0, 30, 10), "D"_cp);
    } else {
        window = std::make_unique<TWindow>(TRect(0, 0, 30, 10), "W"_cp, 1);
        window->palette = c.windowPalette;
    }
    // The pointer stays valid when the window moves to the desktop, since only the ownership
    // changes hands. The chain of owners is complete only after that Insert, so MapColor is asked
    // last.
    auto* probe = window->Insert(std::make_unique<TProbe>(TRect(1, 1, 5, 2), 'x'));
    char index[] = {c.probeIndex, 0};
    probe->palette = index;
    TProgram::deskTop->Insert(std::move(window));
    TProgram::appPalette = c.appPalette;
    EXPECT_EQ(probe->MapColor(1), c.expected);
    // appPalette is static and would otherwise carry this case's scheme into later tests.
    TProgram::appPalette = apColor;
}

INSTANTIATE_TEST_SUITE_P(Tables, PaletteMapping,
                         ::testing::Values(PaletteCase{apColor, wpBlueWindow, 6, 0x1E},  // scroller text -> 13
                                           PaletteCase{apMonochrome, wpBlueWindow, 6, 0x07},
                                           PaletteCase{apColor, wpCyanWindow, 6, 0x3E},  // -> 21
                                           PaletteCase{apColor, wpGrayWindow, 6, 0x70},  // -> 29
                                           PaletteCase{apColor, 0xFF, 11, 0x2B},         // default button -> 42
                                           PaletteCase{apMonochrome, 0xFF, 11, 0x0F},
                                           PaletteCase{apBlackWhite, 0xFF, 11, 0x07},
                                           PaletteCase{apColor, 0xFF, 33, TView::kErrorAttr},  // beyond the dialog's 32
                                           PaletteCase{apColor, 0xFF, 31, TView::kErrorAttr}));  // a zero entry

TEST(Palette, DesktopOfTheSchemes) {
    TApplication app;
    TProgram::appPalette = apColorVga;
    EXPECT_EQ(TProgram::deskTop->background->MapColor(1), 0x10);
    TProgram::appPalette = apColor;
    // The same view gives another colour after the switch, so the mapping follows appPalette and
    // does not stick to an earlier result.
    EXPECT_EQ(TProgram::deskTop->background->MapColor(1), 0x71);
    for (uint16_t p : {apColor, apColorVga, apMonochrome, apBlackWhite}) EXPECT_EQ(AppPalette(p).size(), 71u);
}

// Screen cell of desktop coordinates.
const TScreenCell& DeskCell(int x, int y) { return Screen().At(x, y + 1); }

TEST(Drawing, ClipsUnderFrontWindowAndItsShadow) {
    TApplication app;
    app.DrawView();
    auto* back = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(5, 3, 35, 13), "Back"_cp, 1));
    auto* probe = back->Insert(std::make_unique<TProbe>(TRect(1, 1, 29, 9), 'a'));
    auto* front = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(10, 5, 25, 10), "Front"_cp, 2));
    probe->DrawView();  // drawn after the front window: must not paint over it

    EXPECT_EQ(DeskCell(27, 7).ch, 'a');
    EXPECT_EQ(DeskCell(27, 7).attr, 0x1E);
    EXPECT_EQ(DeskCell(15, 7).ch, ' ') << "inside the front window";
    EXPECT_EQ(DeskCell(15, 7).attr, 0x1F);
    EXPECT_EQ(Cp437Glyph(DeskCell(10, 5).ch), "╔") << "front window's corner";
    // The shadow lies two columns to the right and one row below the window: columns 25-26 beside
    // it, and row 10 from column 12 to 26. It changes the attribute and leaves the character, so
    // the "a" shows through.
    for (TPoint shadow : {TPoint{25, 7}, TPoint{26, 9}, TPoint{12, 10}, TPoint{26, 10}}) {
        EXPECT_EQ(DeskCell(shadow.x, shadow.y).ch, 'a');
        EXPECT_EQ(DeskCell(shadow.x, shadow.y).attr, 0x08);
    }
    EXPECT_EQ(DeskCell(11, 10).attr, 0x1E) << "left of the shadow";
    // The back window's own shadow falls on the desktop's background.
    EXPECT_EQ(Cp437Glyph(DeskCell(35, 5).ch), "░");
    EXPECT_EQ(DeskCell(35, 5).attr, 0x08);

    // Writes outside the view's extent are dropped.
    probe->WriteChar(-1, 0, 'Z', 1, 40);
    // The 40 cells from probe column -1 would run to 38, but the probe has only 28 columns. Both
    // ends are cut, at desktop columns 5 and 34, where the frame is.
    EXPECT_EQ(Cp437Glyph(DeskCell(5, 4).ch), "│") << "the frame left of the probe (passive window)";
    EXPECT_EQ(Cp437Glyph(DeskCell(34, 4).ch), "│") << "the frame right of the probe";

    // Moving the front window away uncovers the back one.
    front->MoveTo(40, 12);
    EXPECT_EQ(DeskCell(15, 7).ch, 'a');
    EXPECT_EQ(DeskCell(25, 7).attr, 0x1E);
}

TEST(Drawing, HiddenViewsAndViewsOutsideTheProgramDrawNothing) {
    TApplication app;
    app.DrawView();
    TScreenBuffer before = Screen();
    TWindow loose(TRect(0, 0, 20, 5), "Loose"_cp, 0);
    // With no owner the window has no way to the screen, so the buffer stays equal to the copy.
    loose.DrawView();
    EXPECT_TRUE(Screen().cells == before.cells);

    auto* window = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(0, 0, 20, 5), "W"_cp, 0));
    EXPECT_EQ(Cp437Glyph(DeskCell(0, 0).ch), "╔");
    window->Hide();
    EXPECT_EQ(Cp437Glyph(DeskCell(0, 0).ch), "░");
    window->DrawView();
    EXPECT_EQ(Cp437Glyph(DeskCell(0, 0).ch), "░");
    EXPECT_FALSE(window->Exposed());
}

// Frame, title and number, icons, interior of a blue window.
const std::map<uint8_t, char> kFrameColours = {{0x1F, 'F'}, {0x1A, 'I'}, {0x17, 'p'}, {0x71, 'b'}, {0x08, 's'}};

TEST(Frame, ActiveDoublePassiveSingleTitleAndIcons) {
    TApplication app;
    app.DrawView();
    auto* first = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(0, 0, 30, 8), "Eins"_cp, 3));
    const TRect box(0, 1, 32, 10);  // the window and its shadow on the screen
    // Active: double line, close icon, title, number, zoom icon, resize corner.
    EXPECT_PICTURE(Picture(Screen(), box), R"(
╔═[■]═══════ Eins ═════3═[↑]═╗░░
║                            ║░░
║                            ║░░
║                            ║░░
║                            ║░░
║                            ║░░
║                            ║░░
╚═══════════════════════════─┘░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
)");
    // Only the glyphs within the brackets and the two cells of the resize corner have the icon
    // colour. The shadow starts one row down and two columns in, hence the b cells at the top
    // right and bottom left.
    EXPECT_PICTURE(ColourMap(Screen(), box, kFrameColours), R"(
FFFIFFFFFFFFFFFFFFFFFFFFFFIFFFbb
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFss
FFFFFFFFFFFFFFFFFFFFFFFFFFFFIIss
bbssssssssssssssssssssssssssssss
)");
    // This window lies outside the box; its insertion makes the first one passive, and that frame
    // is redrawn without a call from the test.
    TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(40, 0, 60, 8), "Zwei"_cp, 0));
    // Passive: single line, no icons, light grey.
    EXPECT_PICTURE(Picture(Screen(), box), R"(
┌─────────── Eins ─────3─────┐░░
│                            │░░
│                            │░░
│                            │░░
│                            │░░
│                            │░░
│                            │░░
└────────────────────────────┘░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
)");
    EXPECT_PICTURE(ColourMap(Screen(), box, kFrameColours), R"(
ppppppppppppppppppppppppppppppbb
ppppppppppppppppppppppppppppppss
ppppppppppppppppppppppppppppppss
ppppppppppppppppppppppppppppppss
ppppppppppppppppppppppppppppppss
ppppppppppppppppppppppppppppppss
ppppppppppppppppppppppppppppppss
ppppppppppppppppppppppppppppppss
bbssssssssssssssssssssssssssssss
)");
    first->Select();
    EXPECT_EQ(Picture(Screen(), TRect(0, 1, 1, 2)), "╔\n");
}

TEST(Focus, ThreePhasesInOrderAndConsumedKeysStop) {
    TApplication app;
    std::vector<std::string> log;
    auto* window = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(0, 0, 30, 10), "W"_cp, 0));
    auto post = std::make_unique<TProbe>(TRect(1, 1, 2, 2), 'p', &log, "post");
    // The assignment also removes ofSelectable, so the post and pre probes cannot become current,
    // and b keeps the focus although pre is inserted after it.
    post->options = ofPostProcess;
    window->Insert(std::move(post));
    window->Insert(std::make_unique<TProbe>(TRect(1, 2, 2, 3), 'a', &log, "a"));
    auto* b = window->Insert(std::make_unique<TProbe>(TRect(1, 3, 2, 4), 'b', &log, "b"));
    auto pre = std::make_unique<TProbe>(TRect(1, 4, 2, 5), 'r', &log, "pre");
    pre->options = ofPreProcess;
    window->Insert(std::move(pre));
    ASSERT_EQ(window->Current(), b) << "the last selectable view inserted";
    log.clear();  // the focus broadcasts of the insertions

    TEvent key = TEvent::Key(CharKeyCode('x'));
    app.HandleEvent(key);
    // The order comes from the phases, not from insertion, where post came first and pre last. The
    // probe a has neither phase option nor focus, so it gets nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"pre:key", "b:key", "post:key"}));

    log.clear();
    b->consumeKey = CharKeyCode('x');
    key = TEvent::Key(CharKeyCode('x'));
    app.HandleEvent(key);
    // b clears the event in place, which ends the delivery before the post phase and leaves the
    // caller with evNothing.
    EXPECT_EQ(log, (std::vector<std::string>{"pre:key", "b:key"}));
    EXPECT_EQ(key.what, evNothing);

    log.clear();
    TEvent command = TEvent::Command(evCommand, 200);
    app.HandleEvent(command);
    EXPECT_EQ(log, (std::vector<std::string>{"pre:cmd200", "b:cmd200", "post:cmd200"}));
}

TEST(Focus, TabOrderSkipsHiddenAndDisabledViews) {
    TApplication app;
    auto* window = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(0, 0, 30, 10), "W"_cp, 0));
    auto* a = window->Insert(std::make_unique<TProbe>(TRect(1, 1, 2, 2), 'a'));
    auto* b = window->Insert(std::make_unique<TProbe>(TRect(1, 2, 2, 3), 'b'));
    auto* c = window->Insert(std::make_unique<TProbe>(TRect(1, 3, 2, 4), 'c'));
    auto press = [&](uint16_t k) {
        TEvent e = TEvent::Key(k);
        app.HandleEvent(e);
        return window->Current();
    };
    EXPECT_EQ(window->Current(), c);
    // Tab follows the insertion order and wraps: from c to a, then b; Shift+Tab goes back to a and
    // wraps to c.
    EXPECT_EQ(press(kbTab), a);
    EXPECT_EQ(press(kbTab), b);
    EXPECT_EQ(press(kbShiftTab), a);
    EXPECT_EQ(press(kbShiftTab), c);
    c->Hide();
    EXPECT_EQ(window->Current(), b) << "hiding the current view moves the focus";
    EXPECT_EQ(press(kbTab), a);
    EXPECT_EQ(press(kbTab), b);
    a->SetState(sfDisabled, true);
    // With c hidden and a disabled, b is the sole candidate, so Tab comes back to it and the focus
    // is not lost.
    EXPECT_EQ(press(kbTab), b);
    EXPECT_TRUE(b->GetState(sfFocused));
    EXPECT_FALSE(a->GetState(sfFocused));
}

TEST(Views, GrowModesFollowTheOwnersSize) {
    TApplication app;
    auto* window = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(0, 0, 30, 10), "W"_cp, 0));
    auto* stretched = window->Insert(std::make_unique<TProbe>(TRect(1, 1, 29, 9), 's'));
    stretched->growMode = gfGrowHiX | gfGrowHiY;
    auto* anchored = window->Insert(std::make_unique<TProbe>(TRect(20, 8, 28, 9), 'b'));
    anchored->growMode = gfGrowAll;
    // The window gains 10 columns and 5 rows. gfGrowHiX and gfGrowHiY move only the lower right
    // corner, so 29,9 becomes 39,14; gfGrowAll moves both corners, so the view keeps its size and
    // its distance from the window's lower right.
    window->GrowTo(40, 15);
    EXPECT_EQ(window->frame->size, (TPoint{40, 15}));
    EXPECT_EQ(stretched->GetBounds(), TRect(1, 1, 39, 14));
    EXPECT_EQ(anchored->GetBounds(), TRect(30, 13, 38, 14));
    window->GrowTo(5, 2);
    EXPECT_EQ(window->size, TWindow::kMinWinSize) << "windows keep their minimum size";
}

TEST(Views, DataOfAGroupIsItsChildrenInInsertionOrder) {
    struct TWord : TView {
        explicit TWord(TRect r) : TView(r) {}
        size_t DataSize() override { return 2; }
        void GetData(void* record) override { std::memcpy(record, &value, 2); }
        void SetData(const void* record) override { std::memcpy(&value, record, 2); }
        uint16_t value = 0;
    };
    TDialog dialog(TRect(0, 0, 30, 10), "D"_cp);
    auto* first = dialog.Insert(std::make_unique<TWord>(TRect(1, 1, 2, 2)));
    auto* second = dialog.Insert(std::make_unique<TWord>(TRect(1, 2, 2, 3)));
    // Only the two words count; the rest of the dialog adds no bytes. Position alone ties the
    // record to the views: bytes 0-1 belong to the first one inserted and 2-3 to the second, so
    // another order of insertion changes the layout.
    ASSERT_EQ(dialog.DataSize(), 4u);
    const uint16_t in[2] = {7, 9};
    dialog.SetData(in);
    EXPECT_EQ(first->value, 7);
    EXPECT_EQ(second->value, 9);
    second->value = 11;
    uint16_t out[2] = {};
    dialog.GetData(out);
    EXPECT_EQ(out[1], 11);
}

}  // namespace
}  // namespace tv

namespace tv {
namespace {

TEST(Program, ScreenModeChoosesThePaletteAndRedrawsAll) {
    TApplication app;
    app.DrawView();
    EXPECT_EQ(Screen().At(0, 1).attr, 0x71);
    app.SetScreenMode(apBlackWhite);
    // No DrawView comes in between: the mode change repaints by itself, and so does SetPattern
    // below.
    EXPECT_EQ(Screen().At(0, 1).attr, 0x70);
    EXPECT_EQ(Cp437Glyph(Screen().At(0, 1).ch), "░");
    app.SetScreenMode(apColor);
    TProgram::deskTop->SetPattern(0xCE);
    EXPECT_EQ(Cp437Glyph(Screen().At(0, 1).ch), "╬");
}

TEST(Program, NewMenuBarTakesTheOldOnesPlace) {
    TProgInit init;
    init.menuBar = [](TRect r) { return std::make_unique<TProbe>(r, 'm'); };
    init.statusLine = [](TRect r) { return std::make_unique<TProbe>(r, 's'); };
    TApplication app(std::move(init));
    int place = app.IndexOf(TProgram::menuBar);
    auto bar = std::make_unique<TProbe>(TRect(0, 0, 80, 1), 'n');
    TView* fresh = bar.get();
    app.SetMenuBar(std::move(bar));
    EXPECT_EQ(TProgram::menuBar, fresh);
    EXPECT_EQ(app.IndexOf(fresh), place);
    // Menu bar, status line and desktop: the old bar is gone, not kept beside the new one.
    EXPECT_EQ(app.Children().size(), 3u);
    EXPECT_EQ(Screen().At(5, 0).ch, 'n');
}

TEST(Program, NextWindowCommandVisitsEveryWindow) {
    TApplication app;
    TWindow* w[3];
    for (int i = 0; i < 3; ++i)
        w[i] = TProgram::deskTop->Insert(
            std::make_unique<TWindow>(TRect(i, i, 30 + i, 8 + i), "W"_cp, static_cast<int16_t>(i + 1)));
    std::vector<TView*> fronts;
    for (int i = 0; i < 3; ++i) {
        TEvent next = TEvent::Command(evCommand, cmNext);
        // From front to back the windows start as w[2], w[1], w[0]. Each cmNext brings the
        // rearmost forward, giving w[0], w[1], w[2] in turn; exchanging just the two front ones
        // would never reach w[0].
        app.HandleEvent(next);
        fronts.push_back(TProgram::deskTop->First());
    }
    EXPECT_EQ(fronts, (std::vector<TView*>{w[0], w[1], w[2]}));
}

}  // namespace
}  // namespace tv
