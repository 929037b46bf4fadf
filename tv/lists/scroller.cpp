/*
 * Shows part of a larger area and keeps its offset, delta, in step with up to two scroll bars.
 * Changes go to the bars first; they clamp the value and broadcast it, HandleEvent receives that,
 * and ScrollDraw copies the values into delta. Here ApplyDelta alone writes delta, so the
 * clamping, the cursor shift and the redraw happen together.
 */
#include "tv/lists/scroller.h"

#include <algorithm>

namespace tv {

TScroller::TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar) {
    options |= ofSelectable;
    eventMask |= evBroadcast | evMouseWheel;
    growMode = gfGrowHiX | gfGrowHiY;
}

TPalette TScroller::GetPalette() const {
    static constexpr char kPalette[] = "\x06\x07";
    return TPalette(kPalette, 2);
}

TPoint TScroller::MaxDelta() const { return {std::max(0, limit.x - size.x), std::max(0, limit.y - size.y)}; }

void TScroller::ApplyDelta(TPoint d) {
    TPoint max = MaxDelta();
    d = {std::clamp(d.x, 0, max.x), std::clamp(d.y, 0, max.y)};
    if (d != delta) {
        // The cursor stays on the same cell of the virtual area.
        SetCursor(cursor.x + delta.x - d.x, cursor.y + delta.y - d.y);
        delta = d;
        DrawView();
    }
}

void TScroller::ScrollDraw() {
    ApplyDelta(
        {hScrollBar != nullptr ? hScrollBar->value : delta.x, vScrollBar != nullptr ? vScrollBar->value : delta.y});
}

void TScroller::ScrollTo(int x, int y) {
    if (hScrollBar != nullptr) {
        hScrollBar->SetValue(x);
    }
    if (vScrollBar != nullptr) {
        vScrollBar->SetValue(y);
    }
    // The bars tell their owner; this also covers bars that have none.
    ApplyDelta({hScrollBar != nullptr ? hScrollBar->value : x, vScrollBar != nullptr ? vScrollBar->value : y});
}

void TScroller::SetLimit(int x, int y) {
    limit = {x, y};
    TPoint max = MaxDelta();
    if (hScrollBar != nullptr) {
        hScrollBar->SetParams(hScrollBar->value, 0, max.x, size.x - 1, hScrollBar->arStep);
    }
    if (vScrollBar != nullptr) {
        // The maximum is the last offset that still fills the view: 100 rows in a view 20 high
        // give 0..80, and the page step of 19 keeps one row in sight.
        vScrollBar->SetParams(vScrollBar->value, 0, max.y, size.y - 1, vScrollBar->arStep);
    }
    // A view that grew may leave delta too large: from 80, with a limit of 100 and a new height of
    // 30, it drops to 70.
    ScrollTo(delta.x, delta.y);
}

void TScroller::ChangeBounds(const TRect& bounds) {
    SetBounds(bounds);
    SetLimit(limit.x, limit.y);
    // ApplyDelta redraws only when delta moves, but new bounds need a redraw anyway.
    DrawView();
}

void TScroller::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if ((aState & (sfActive | sfSelected | sfVisible)) != 0) ShowScrollBarsOf(*this, hScrollBar, vScrollBar);
}

void TScroller::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.what) {
        case evBroadcast:
            if (event.message.command == cmScrollBarChanged && event.message.infoPtr != nullptr &&
                (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
                ScrollDraw();
            }
            break;
        case evKeyDown:
            if (vScrollBar != nullptr) {
                vScrollBar->HandleEvent(event);
            }
            // A key the vertical bar took has been cleared and is no longer evKeyDown.
            if (event.what == evKeyDown && hScrollBar != nullptr) {
                hScrollBar->HandleEvent(event);
            }
            break;
        case evMouseWheel: PassWheel(event, hScrollBar, vScrollBar); break;
        default: break;
    }
}

}  // namespace tv
