/*
 * Drives a TApplication through the headless driver and checks what mouse, keys and commands do to
 * a single window. The fixture starts the program, inserts the window from inside it with Call and
 * keeps a raw pointer; the tests then send input and compare the window's bounds with text read
 * back from the screen. Bounds are in desktop coordinates and the driver uses screen coordinates,
 * so the same place is one higher in y on the screen.
 */
#include <gtest/gtest.h>

#include "tv/headless/driver.h"
#include "tv/program.h"

namespace tv {
namespace {

// A running application with one window at 10,5 - 40,15 of the desktop (screen rows + 1).
class WindowTest : public ::testing::Test {
protected:
    WindowTest()
        : d([] {
              TApplication app;
              app.Run();
          }) {
        // Belongs in the constructor body: window's own initializer has run by then and cannot
        // reset the pointer to nullptr.
        d.Call([this] {
            window = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(10, 5, 40, 15), "Fenster"_cp, 1));
        });
    }
    void Command(uint16_t command) {
        d.Call([command] { TProgram::application->PutEvent(TEvent::Command(evCommand, command)); });
    }
    TRect Bounds() const { return window->GetBounds(); }

    TTestDriver d;
    TWindow* window = nullptr;
};

TEST_F(WindowTest, DraggingTheTopLineMovesTheWindow) {
    d.Drag({20, 6}, {25, 9});
    EXPECT_EQ(Bounds(), TRect(15, 8, 45, 18));
    EXPECT_EQ(d.Text(15, 9, 2), "╔═") << d.Dump();
    EXPECT_EQ(d.Text(10, 6, 5), "░░░░░") << "the old place shows the desktop again";
    EXPECT_FALSE(window->GetState(sfDragging));
    // Nine rows up from desktop row 8 would give -1, so the move stops at 0.
    d.Drag({20, 9}, {20, 0});
    EXPECT_EQ(Bounds().a.y, 0) << "not above the desktop";
}

TEST_F(WindowTest, DraggingTheCornerResizes) {
    d.Drag({39, 15}, {43, 17});
    EXPECT_EQ(Bounds(), TRect(10, 5, 44, 17));
    EXPECT_EQ(d.Text(42, 17, 2), "─┘") << d.Dump();
    // From 34 x 12 the drag asks for 3 x 2 (31 columns and 10 rows less), so the minimum size
    // takes over.
    d.Drag({43, 17}, {12, 7});
    EXPECT_EQ(window->size, TWindow::kMinWinSize);
}

TEST_F(WindowTest, ResizeCommandMovesAndSizesByKeyboard) {
    Command(cmResize);
    EXPECT_TRUE(window->GetState(sfDragging));
    EXPECT_EQ(d.Text(10, 6, 2), "┌─") << "single line while dragging";
    // Plain arrows move the window, here from 10,5 to 12,6; with Shift they move its lower right
    // corner, from 42,16 to 43,15.
    d.Press(kbRight);
    d.Press(kbRight);
    d.Press(kbDown);
    d.Press(kbRight, kbShift);
    d.Press(kbUp, kbShift);
    d.Press(kbEnter);
    EXPECT_FALSE(window->GetState(sfDragging));
    EXPECT_EQ(Bounds(), TRect(12, 6, 43, 15));
    EXPECT_EQ(d.Text(12, 7, 2), "╔═");

    Command(cmResize);
    d.Press(kbLeft);
    d.Press(kbPgUp);
    d.Press(kbEsc);
    EXPECT_EQ(Bounds(), TRect(12, 6, 43, 15)) << "Esc puts it back";
}

TEST_F(WindowTest, CloseAndZoomIcons) {
    d.Click(36, 6);  // the zoom icon, 5 from the right edge
    EXPECT_EQ(window->size, (TPoint{80, 23}));
    EXPECT_EQ(d.Text(75, 1, 3), "[↕]") << "restore icon while zoomed";
    Command(cmZoom);
    EXPECT_EQ(Bounds(), TRect(10, 5, 40, 15));

    d.Click(13, 6);  // the close icon
    EXPECT_EQ(TProgram::deskTop->Children().size(), 1u) << "only the background is left";
    EXPECT_EQ(d.Text(13, 6, 3), "░░░");
}

TEST_F(WindowTest, AFramedViewGetsASingleLineBoxFromTheFrame) {
    d.Call([this] {
        TView* inner = window->Insert(std::make_unique<TView>(TRect(3, 2, 8, 4)));
        inner->options |= ofFramed;
        window->DrawView();
    });
    // The window's interior starts at screen 11, 7; the box lies one cell around the view.
    EXPECT_EQ(d.Text(12, 7, 7), "┌─────┐") << d.Dump();
    EXPECT_EQ(d.Text(12, 8, 1), "│");
    EXPECT_EQ(d.Text(18, 9, 1), "│");
    EXPECT_EQ(d.Text(12, 10, 7), "└─────┘");
}

}  // namespace
}  // namespace tv
