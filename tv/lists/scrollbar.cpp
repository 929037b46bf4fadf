/*
 * Draws a bar for one integer value and turns presses, wheel turns and keys into changes of it.
 * ThumbPos maps the value to a cell, PartAt maps a mouse position to a part, and ScrollStep turns
 * that part into a signed step. The setters end in SetParams, which clamps, stores, redraws and
 * then announces, so an owner answering the broadcast reads the new fields. The free functions at
 * the end show, feed and create bars for other views.
 */
#include "tv/lists/scrollbar.h"

#include <algorithm>
#include <memory>

#include "tv/keys.h"

namespace tv {

namespace {

constexpr uint8_t kUpArrow = 0x1E;     // ▲
constexpr uint8_t kDownArrow = 0x1F;   // ▼
constexpr uint8_t kLeftArrow = 0x11;   // ◄
constexpr uint8_t kRightArrow = 0x10;  // ►
constexpr uint8_t kPage = 0xB1;        // ▒
constexpr uint8_t kThumb = 0xFE;       // ■

constexpr int kWheelArrowSteps = 3;

}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
    eventMask |= evMouseWheel;
    // A bar stays at the right or bottom edge when its window grows.
    growMode = Vertical() ? (gfGrowLoX | gfGrowHiX | gfGrowHiY) : (gfGrowLoY | gfGrowHiX | gfGrowHiY);
}

TPalette TScrollBar::GetPalette() const {
    static constexpr char kPalette[] = "\x04\x05\x05";
    return TPalette(kPalette, 3);
}

int TScrollBar::Length() const { return Vertical() ? size.y : size.x; }

// The track is what the two arrows leave, and adding half the range rounds to the nearest cell.
// With 12 cells and values 0..100 the track is 10, so value 50 gives 1 + (50 * 9 + 50) / 100 = 6
// and value 100 gives 10, the last cell before the arrow.
int TScrollBar::ThumbPos() const {
    int track = Length() - 2;
    // An empty range would make the division below divide by zero.
    if (track < 1 || maxVal <= minVal) {
        return -1;
    }
    int range = maxVal - minVal;
    return 1 + ((value - minVal) * (track - 1) + range / 2) / range;
}

void TScrollBar::Draw() {
    const bool vertical = Vertical();
    const int length = std::min(Length(), TDrawBuffer::kSize);
    if (length <= 0) {
        return;
    }
    const int thumb = ThumbPos();
    TDrawBuffer b;
    b.MoveChar(0, kPage, MapColor(1), length);
    b.MoveChar(0, vertical ? kUpArrow : kLeftArrow, MapColor(2), 1);
    b.MoveChar(length - 1, vertical ? kDownArrow : kRightArrow, MapColor(2), 1);
    if (thumb >= 0) {
        b.MoveChar(thumb, kThumb, MapColor(3), 1);
    }
    if (vertical) {
        WriteBuf(0, 0, 1, length, b);
    } else {
        WriteLine(0, 0, length, 1, b);
    }
}

// Only the coordinate along the bar counts, and a position beyond an end counts as the arrow
// there. Without a thumb (-1) the whole track reads as the forward page, which moves nothing
// because the range is empty.
int TScrollBar::PartAt(TPoint local) const {
    const bool vertical = Vertical();
    const int along = vertical ? local.y : local.x;
    if (along <= 0) {
        return vertical ? sbUpArrow : sbLeftArrow;
    }
    if (along >= Length() - 1) {
        return vertical ? sbDownArrow : sbRightArrow;
    }
    const int thumb = ThumbPos();
    if (along == thumb) {
        return sbIndicator;
    }
    if (along < thumb) {
        return vertical ? sbPageUp : sbPageLeft;
    }
    return vertical ? sbPageDown : sbPageRight;
}

// sbPageUp is 6 (binary 110): bit 1 picks pgStep and the clear bit 0 makes it negative.
// sbDownArrow is 5 (101), which gives +arStep.
int TScrollBar::ScrollStep(int part) {
    int step = (part & 2) != 0 ? pgStep : arStep;
    return (part & 1) != 0 ? step : -step;
}

void TScrollBar::ScrollDraw() { Message(owner, evBroadcast, cmScrollBarChanged, this); }

void TScrollBar::SetParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep) {
    // Raising the maximum comes first because std::clamp needs its lower bound not to exceed the
    // upper one.
    aMax = std::max(aMax, aMin);
    aValue = std::clamp(aValue, aMin, aMax);
    const bool valueChanged = aValue != value;
    const bool shapeChanged = valueChanged || aMin != minVal || aMax != maxVal;
    value = aValue;
    minVal = aMin;
    maxVal = aMax;
    pgStep = aPgStep;
    arStep = aArStep;
    if (shapeChanged) {
        DrawView();
    }
    // Comes last, since handlers such as TScroller::ScrollDraw read value. A handler that sets the
    // same value again causes no further broadcast, so bar and owner do not call each other
    // endlessly.
    if (valueChanged) {
        ScrollDraw();
    }
}

void TScrollBar::SetRange(int aMin, int aMax) { SetParams(value, aMin, aMax, pgStep, arStep); }

void TScrollBar::SetStep(int aPgStep, int aArStep) { SetParams(value, minVal, maxVal, aPgStep, aArStep); }

void TScrollBar::SetValue(int aValue) { SetParams(aValue, minVal, maxVal, pgStep, arStep); }

void TScrollBar::TrackArrowOrPage(TEvent& event, int part) {
    // Steps while the button stays down and the mouse over the same part; a page area stops
    // once the thumb has reached the mouse.
    do {
        if (PartAt(MakeLocal(event.mouse.where)) == part) {
            SetValue(value + ScrollStep(part));
        }
    } while (MouseEvent(event, evMouseAuto));
}

void TScrollBar::TrackThumb(TEvent& event) {
    // The value changes only once the thumb is moved off its cell: a cell stands for
    // several values, and a mere press must not round the value to one of them.
    const int track = Length() - 2;
    int last = ThumbPos();
    do {
        TPoint local = MakeLocal(event.mouse.where);
        // HandleEvent comes here only when PartAt found a thumb, so track is at least 1 and the
        // clamp has valid bounds.
        int along = std::clamp(Vertical() ? local.y : local.x, 1, track);
        if (along != last && track > 1) {
            last = along;
            // The reverse of ThumbPos, also rounded to the nearest: with track 10 and values
            // 0..100, cell 6 gives (5 * 100 + 4) / 9 = 56, which ThumbPos puts back on cell 6. The
            // track > 1 test above keeps the divisor from being zero.
            SetValue(minVal + ((along - 1) * (maxVal - minVal) + (track - 1) / 2) / (track - 1));
        }
    } while (MouseEvent(event, evMouseMove));
}

// Returns true for a key the bar knows even when the value is already at its end, so the caller
// clears it. False leaves the event for others; TScroller relies on that to offer a key to its
// second bar.
bool TScrollBar::HandleKey(uint16_t keyCode) {
    int part = -1;
    if (Vertical()) {
        switch (keyCode) {
            case kbUp: part = sbUpArrow; break;
            case kbDown: part = sbDownArrow; break;
            case kbPgUp: part = sbPageUp; break;
            case kbPgDn: part = sbPageDown; break;
            case kbCtrlPgUp: SetValue(minVal); return true;
            case kbCtrlPgDn: SetValue(maxVal); return true;
            default: return false;
        }
    } else {
        switch (keyCode) {
            case kbLeft: part = sbLeftArrow; break;
            case kbRight: part = sbRightArrow; break;
            case kbCtrlLeft: part = sbPageLeft; break;
            case kbCtrlRight: part = sbPageRight; break;
            case kbHome: SetValue(minVal); return true;
            case kbEnd: SetValue(maxVal); return true;
            default: return false;
        }
    }
    SetValue(value + ScrollStep(part));
    return true;
}

void TScrollBar::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.what) {
        case evMouseDown: {
            Message(owner, evBroadcast, cmScrollBarClicked, this);
            int part = PartAt(MakeLocal(event.mouse.where));
            if (part == sbIndicator) {
                TrackThumb(event);
            } else {
                TrackArrowOrPage(event, part);
            }
            ClearEvent(event);
            break;
        }
        case evMouseWheel: {
            int8_t wheel = event.mouse.wheel;
            bool back = wheel == mwUp || wheel == mwLeft;
            bool forward = wheel == mwDown || wheel == mwRight;
            if (Vertical() && (wheel == mwLeft || wheel == mwRight)) {
                break;  // sideways turns belong to a horizontal bar
            }
            if (back || forward) {
                SetValue(value + (forward ? 1 : -1) * kWheelArrowSteps * arStep);
                ClearEvent(event);
            }
            break;
        }
        case evKeyDown:
            if (GetState(sfVisible) && HandleKey(event.keyDown.keyCode)) {
                ClearEvent(event);
            }
            break;
        default: break;
    }
}

void ShowScrollBarsOf(const TView& view, TScrollBar* hScrollBar, TScrollBar* vScrollBar) {
    const bool shown = view.GetState(sfVisible | sfActive);
    for (TScrollBar* bar : {hScrollBar, vScrollBar}) {
        if (bar == nullptr) continue;
        if (shown) bar->Show();
        else bar->Hide();
    }
}

void PassWheel(TEvent& event, TScrollBar* hScrollBar, TScrollBar* vScrollBar) {
    bool sideways = event.mouse.wheel == mwLeft || event.mouse.wheel == mwRight;
    TScrollBar* bar = sideways ? hScrollBar : vScrollBar;
    if (bar != nullptr) {
        bar->HandleEvent(event);
    }
}

TScrollBar* StandardScrollBar(TGroup& window, uint16_t options) {
    TRect r = window.GetExtent();
    if ((options & sbVertical) != 0) {
        // The ends stop short of the corners: in a 40 x 12 window this is column 39, rows 1 to 10.
        // The width of 1 is also what Vertical() tests.
        r = TRect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1);
    } else {
        r = TRect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y);
    }
    auto* bar = window.Insert(std::make_unique<TScrollBar>(r));
    if ((options & sbHandleKeyboard) != 0) {
        bar->options |= ofPostProcess;
    }
    return bar;
}

}  // namespace tv
