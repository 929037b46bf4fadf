#pragma once

#include "tv/lists/scrollbar.h"
#include "tv/view.h"

namespace tv {

// A view onto a larger virtual area of limit.x x limit.y cells, of which the part from
// delta on is shown. delta always stays within 0..max(0, limit - size). The scroll bars
// (optional, owned by the same group) show and move delta; the scroller passes the keys it
// receives to them (Up/Down/PgUp/PgDn/Ctrl-PgUp/Ctrl-PgDn to the vertical one,
// Left/Right/Ctrl-Left/Ctrl-Right/Home/End to the horizontal one), and the mouse wheel.
// It grows with its owner's lower right corner; the bars are shown while it is visible in
// an active window (the rule of the list viewer too).
//
// Palette (window entries): 1 normal text -> 6, 2 selected text -> 7.
class TScroller : public TView {
public:
    TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);

    void ChangeBounds(const TRect& bounds) override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;

    // Takes delta from the scroll bars and redraws when it changed.
    virtual void ScrollDraw();
    void ScrollTo(int x, int y);
    void SetLimit(int x, int y);

    TPoint delta;
    TPoint limit;
    TScrollBar* hScrollBar;
    TScrollBar* vScrollBar;

private:
    TPoint MaxDelta() const;
    void ApplyDelta(TPoint d);
};

}  // namespace tv
