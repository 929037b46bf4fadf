#pragma once

#include <cstdint>

#include "tv/group.h"
#include "tv/view.h"

namespace tv {

// The parts of a scroll bar, as ScrollStep takes them: even codes step backwards, odd
// ones forwards; codes with bit 1 set step by a page.
enum : int {
    sbLeftArrow = 0,
    sbRightArrow = 1,
    sbPageLeft = 2,
    sbPageRight = 3,
    sbUpArrow = 4,
    sbDownArrow = 5,
    sbPageUp = 6,
    sbPageDown = 7,
    sbIndicator = 8,
};

// Options of StandardScrollBar.
enum : uint16_t {
    sbHorizontal = 0x0000,
    sbVertical = 0x0001,
    sbHandleKeyboard = 0x0002,  // the bar also takes the keys its window's focused view leaves
};

// A vertical (one column wide) or horizontal (one row high) scroll bar: arrows at both ends,
// the page areas between them and the thumb showing value within minVal..maxVal.
// Announces every change of value to its owner (broadcast cmScrollBarChanged) and every
// mouse press on it (broadcast cmScrollBarClicked), both with the bar as infoPtr.
// Keys reach it only when a view passes them on (a scroller does so with its bars) or when
// it has ofPostProcess in its window.
//
// Palette (window or dialog entries): 1 page areas -> 4, 2 arrows -> 5, 3 thumb -> 5.
class TScrollBar : public TView {
public:
    explicit TScrollBar(const TRect& bounds);

    void Draw() override;
    TPalette GetPalette() const override;
    // Mouse: arrows and page areas step (repeated while the button is held), the thumb
    // follows a drag, the wheel steps three arrow steps. Keys of a vertical bar: Up, Down,
    // PgUp, PgDn, Ctrl-PgUp (first), Ctrl-PgDn (last); of a horizontal one: Left, Right,
    // Ctrl-Left, Ctrl-Right (pages), Home, End.
    void HandleEvent(TEvent& event) override;

    // Called when value changed: tells the owner.
    virtual void ScrollDraw();
    // The change of value for a click on part (one of the sb* codes).
    virtual int ScrollStep(int part);

    // The value is kept within the range; a maximum below the minimum becomes the minimum.
    void SetParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep);
    void SetRange(int aMin, int aMax);
    void SetStep(int aPgStep, int aArStep);
    void SetValue(int aValue);

    bool Vertical() const { return size.x == 1; }

    int value = 0;
    int minVal = 0;
    int maxVal = 0;
    int pgStep = 1;
    int arStep = 1;

private:
    int Length() const;    // cells along the bar
    int ThumbPos() const;  // cell of the thumb, or -1 when there is no range to show
    int PartAt(TPoint local) const;
    void TrackArrowOrPage(TEvent& event, int part);
    void TrackThumb(TEvent& event);
    bool HandleKey(uint16_t keyCode);
};

// The one rule of lists and scrollers: their scroll bars (either may be null) are shown
// while the view is visible and its window active.
void ShowScrollBarsOf(const TView& view, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

// Hands a wheel turn over a view to its vertical (up, down) or horizontal (sideways) bar.
void PassWheel(TEvent& event, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

// Inserts a scroll bar along the right edge (sbVertical) or the bottom edge (sbHorizontal)
// of a framed window, inside the frame line, and returns it. sbHandleKeyboard gives it
// ofPostProcess.
TScrollBar* StandardScrollBar(TGroup& window, uint16_t options);

}  // namespace tv
