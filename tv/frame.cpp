/*
 * Draws a window's border line by line and turns mouse presses on it into commands or drags. What
 * it shows and permits comes from the owner through TFramed, asked afresh for every draw and
 * press. Close and zoom are posted as commands, while moving and resizing call the window
 * directly. The icon positions used for drawing are the ones tested for presses, so both must
 * change together.
 */
#include "tv/frame.h"

#include <algorithm>

#include "tv/cp437.h"
#include "tv/group.h"

namespace tv {

namespace {

// Border characters: corners top left, top right, bottom left, bottom right, horizontal, vertical.
struct TBorder {
    uint8_t tl, tr, bl, br, h, v;
};
constexpr TBorder kSingleLine{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
constexpr TBorder kDoubleLine{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};

constexpr std::string_view kCloseIcon = "[~■~]"_cp;
constexpr std::string_view kZoomIcon = "[~↑~]"_cp;
constexpr std::string_view kUnzoomIcon = "[~↕~]"_cp;
constexpr std::string_view kDragIcon = "~─┘~"_cp;

constexpr int kCloseIconX = 2;

// The icon is three cells wide: at width 40 it covers cells 35 to 37, leaving one cell of line
// before the corner at 39.
int ZoomIconX(int width) { return width - 5; }

// Draws into row y of the frame a single-line box one cell around each visible view of the
// window that asks for a frame (ofFramed), inside the window's border.
void BoxFramedViews(const TGroup& window, const TView& frame, TDrawBuffer& b, int y) {
    const int w = frame.size.x;
    auto put = [&](int x, uint8_t c) {
        // Keeps boxes off the border columns, so a view placed against the edge cannot overwrite
        // the sides.
        if (x > 0 && x < w - 1) b.PutChar(x, c);
    };
    for (const auto& child : window.Children()) {
        const TView& v = *child;
        if (&v == &frame || !(v.options & ofFramed) || !v.GetState(sfVisible)) continue;
        // The box lies just outside the view: origin (3,2) and size 10 by 4 give columns 2 and 13,
        // rows 1 and 6.
        const int left = v.origin.x - 1, right = v.origin.x + v.size.x;
        const int top = v.origin.y - 1, bottom = v.origin.y + v.size.y;
        if (y == top || y == bottom) {
            for (int x = left + 1; x < right; ++x) put(x, kSingleLine.h);
            put(left, y == top ? kSingleLine.tl : kSingleLine.bl);
            put(right, y == top ? kSingleLine.tr : kSingleLine.br);
        } else if (y > top && y < bottom) {
            put(left, kSingleLine.v);
            put(right, kSingleLine.v);
        }
    }
}

}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
    growMode = gfGrowHiX | gfGrowHiY;
    eventMask |= evBroadcast;
}

TPalette TFrame::GetPalette() const { return "\x01\x01\x02\x02\x03"; }

void TFrame::Draw() {
    // Null when the owner is no TFramed; the frame is then drawn without title, number or icons.
    auto* window = dynamic_cast<TFramed*>(owner);
    bool active = GetState(sfActive);
    bool dragging = GetState(sfDragging);
    const TBorder& line = active && !dragging ? kDoubleLine : kSingleLine;
    uint8_t frameColor = dragging ? MapColor(5) : MapColor(active ? 3 : 1);
    uint8_t titleColor = MapColor(active ? 4 : 2);
    // MoveCStr takes the high byte between the markers, so the brackets keep the frame colour and
    // the symbol gets the icon colour.
    uint16_t iconColors = static_cast<uint16_t>(MapColor(5) << 8 | frameColor);
    int w = size.x;
    uint8_t flags = window ? window->FrameFlags() : 0;

    TDrawBuffer b;
    // Top line: border, title, icons, number.
    b.MoveChar(0, line.h, frameColor, w);
    b.PutChar(0, line.tl);
    b.PutChar(w - 1, line.tr);
    if (window) {
        // Ten cells stay reserved for icons and corners. At width 40 a title of 12 characters
        // starts at 14, with a blank at 13 and at 26.
        int room = w - 10;
        std::string title = window->GetTitle(room);
        if (!title.empty() && room > 0) {
            int length = std::min(static_cast<int>(title.size()), room);
            int x = (w - length) / 2;
            b.MoveChar(x - 1, ' ', titleColor, 1);
            b.MoveStr(x, std::string_view(title).substr(0, static_cast<size_t>(length)), titleColor);
            b.MoveChar(x + length, ' ', titleColor, 1);
        }
        const int16_t number = window->FrameNumber();
        if (number != wnNoNumber && number < 10) {
            // With a zoom icon the number moves left of it: at width 40 to cell 33 instead of 37.
            // It depends on the flag, not on the icon being visible, so the number stays put when
            // the window turns passive.
            int x = w - ((flags & wfZoom) ? 7 : 3);
            b.MoveChar(x, static_cast<uint8_t>('0' + number), frameColor, 1);
        }
        if (active && !dragging) {
            if (flags & wfClose) b.MoveCStr(kCloseIconX, kCloseIcon, iconColors);
            if (flags & wfZoom) b.MoveCStr(ZoomIconX(w), window->Zoomed() ? kUnzoomIcon : kZoomIcon, iconColors);
        }
    }
    WriteLine(0, 0, w, 1, b);

    // Sides with the interior, and the boxes of the framed views inside.
    for (int y = 1; y < size.y - 1; ++y) {
        // The whole row is blanked each time, because the buffer still holds the boxes of the row
        // before.
        b.MoveChar(0, ' ', frameColor, w);
        b.PutChar(0, line.v);
        b.PutChar(w - 1, line.v);
        if (owner) BoxFramedViews(*owner, *this, b, y);
        WriteLine(0, y, w, 1, b);
    }

    // Bottom line, with the resize corner while active.
    b.MoveChar(0, line.h, frameColor, w);
    b.PutChar(0, line.bl);
    b.PutChar(w - 1, line.br);
    if (active && !dragging && (flags & wfGrow)) b.MoveCStr(w - 2, kDragIcon, iconColors);
    WriteLine(0, size.y - 1, w, 1, b);
}

bool TFrame::TrackIcon(TEvent& event, int x0, int x1) {
    bool inside = true;
    // The body runs before the first MouseEvent call, so the press itself is tested too.
    // MouseEvent then refills event, and the position it leaves there is checked once more below.
    do {
        TPoint p = MakeLocal(event.mouse.where);
        inside = p.y == 0 && p.x >= x0 && p.x <= x1;
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    TPoint p = MakeLocal(event.mouse.where);
    return inside && p.y == 0 && p.x >= x0 && p.x <= x1;
}

void TFrame::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    auto* window = dynamic_cast<TFramed*>(owner);
    if (!window || event.what != evMouseDown) return;
    TPoint p = MakeLocal(event.mouse.where);
    uint8_t flags = window->FrameFlags();
    bool active = GetState(sfActive);
    if (p.y == 0) {
        // The icon is drawn only on an active window, so on a passive one a press here falls
        // through to the double click and move checks.
        if (active && (flags & wfClose) && p.x >= kCloseIconX && p.x <= kCloseIconX + 2) {
            if (TrackIcon(event, kCloseIconX, kCloseIconX + 2))
                PutEvent(TEvent::Command(evCommand, cmClose, static_cast<TView*>(owner)));
            // Cleared even if the button was released elsewhere, so that an abandoned click does
            // nothing more.
            ClearEvent(event);
            return;
        }
        int zoomX = ZoomIconX(size.x);
        if (active && (flags & wfZoom) && p.x >= zoomX && p.x <= zoomX + 2) {
            if (TrackIcon(event, zoomX, zoomX + 2))
                PutEvent(TEvent::Command(evCommand, cmZoom, static_cast<TView*>(owner)));
            ClearEvent(event);
            return;
        }
        // Tested before moving, otherwise the second press would start a drag instead of zooming.
        if (event.mouse.doubleClick && (flags & wfZoom)) {
            // infoPtr is a void pointer, so the owner is converted to TView* first and a receiver
            // must cast it back to that same type.
            PutEvent(TEvent::Command(evCommand, cmZoom, static_cast<TView*>(owner)));
            ClearEvent(event);
            return;
        }
        if (flags & wfMove) {
            window->DragWindow(event, dmDragMove);
            ClearEvent(event);
        }
        return;
    }
    // These two cells are the ones the resize corner is drawn in.
    if (p.y == size.y - 1 && p.x >= size.x - 2 && (flags & wfGrow)) {
        window->DragWindow(event, dmDragGrow);
        ClearEvent(event);
    }
}

void TFrame::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    // Line style and colours depend on these two states, so other changes need no redraw.
    if (aState & (sfActive | sfDragging)) DrawView();
}

}  // namespace tv
