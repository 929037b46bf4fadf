/*
 * Gives a framed group its window behaviour: closing, zooming, dragging, tabbing between its views
 * and being selected by number. HandleEvent turns events into calls to the other methods, after
 * the base group has had its turn. SizeLimits is the shared base for Zoom, Zoomed and DragWindow,
 * so changing it affects all three.
 */
#include "tv/window.h"

#include "tv/host.h"

namespace tv {

TWindow::TWindow(const TRect& bounds, TCpView aTitle, int16_t aNumber)
    : TGroup(bounds), zoomRect(GetBounds()), number(aNumber), title(aTitle.Bytes()) {
    state |= sfShadow;
    options |= ofSelectable | ofTopSelect;
    growMode = gfGrowAll | gfGrowRel;
    frame = Insert(std::make_unique<TFrame>(GetExtent()));
}

void TWindow::Close() {
    if (state & sfModal) {
        // A modal window stays in its owner; only the command is queued.
        PutEvent(TEvent::Command(evCommand, cmCancel));
        return;
    }
    if (!Valid(cmClose) || !owner) return;
    // Ownership moves to self. With no current host, self destroys this window on return, so no
    // member may be touched after this.
    std::unique_ptr<TView> self = owner->Remove(this);
    if (TViewHost::current) TViewHost::current->DestroyLater(std::move(self));
}

bool TWindow::Zoomed() {
    TPoint min, max;
    SizeLimits(min, max);
    return size == max;
}

std::string TWindow::GetTitle(int maxSize) const {
    // A negative value cast to size_t would become huge and return the whole title.
    if (maxSize <= 0) return {};
    return title.substr(0, static_cast<size_t>(maxSize));
}

namespace {

// A window command addressed to this window, or to whichever window has the focus.
// infoPtr names the window as a TView (a frame posts its owner).
bool ForThisWindow(const TEvent& event, const TWindow* window) {
    // The cast matters because TWindow has two bases, and the address of its TView part may differ
    // from its own.
    return event.message.infoPtr == nullptr || event.message.infoPtr == static_cast<const TView*>(window);
}

}  // namespace

void TWindow::HandleEvent(TEvent& event) {
    // Views inside the window come first; the switch sees only what they leave.
    TGroup::HandleEvent(event);
    switch (event.what) {
        case evCommand:
            switch (event.message.command) {
                case cmResize:
                    if ((flags & (wfMove | wfGrow)) != 0 && owner) {
                        // The window flags wfMove and wfGrow are the drag modes dmDragMove and dmDragGrow.
                        DragWindow(event, static_cast<uint8_t>(flags & (wfMove | wfGrow)));
                        ClearEvent(event);
                    }
                    break;
                case cmClose:
                    if ((flags & wfClose) != 0 && ForThisWindow(event, this)) {
                        // Clear before closing, since ClearEvent needs a live window.
                        ClearEvent(event);
                        Close();  // this window may be gone now: nothing more to do
                    }
                    break;
                case cmZoom:
                    if ((flags & wfZoom) != 0 && ForThisWindow(event, this)) {
                        Zoom();
                        ClearEvent(event);
                    }
                    break;
                default: break;
            }
            break;
        case evKeyDown:
            if (event.keyDown.keyCode == kbTab) {
                FocusNext(true);
                ClearEvent(event);
            } else if (event.keyDown.keyCode == kbShiftTab) {
                FocusNext(false);
                ClearEvent(event);
            }
            break;
        case evBroadcast:
            // The wnNoNumber test keeps unnumbered windows from answering a broadcast carrying
            // that value.
            if (event.message.command == cmSelectWindowNum && event.message.infoLong == number &&
                number != wnNoNumber && (options & ofSelectable) != 0) {
                Select();
                ClearEvent(event);
            }
            break;
        default: break;
    }
}

TPalette TWindow::GetPalette() const {
    switch (palette) {
        case wpCyanWindow: return "\x10\x11\x12\x13\x14\x15\x16\x17";
        case wpGrayWindow: return "\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F";
        default: return "\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F";
    }
}

void TWindow::SetState(uint16_t aState, bool enable) {
    TGroup::SetState(aState, enable);
    // The nested call passes sfActive alone, so it doesn't recurse again.
    if (aState & sfSelected) SetState(sfActive, enable);
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
    TView::SizeLimits(min, max);
    min = kMinWinSize;
}

void TWindow::DragWindow(TEvent& event, uint8_t mode) {
    TPoint min, max;
    SizeLimits(min, max);
    // Without an owner, the window's own bounds are the limits.
    TRect limits = owner ? owner->GetExtent() : GetBounds();
    DragView(event, static_cast<uint8_t>(dragMode | mode), limits, min, max);
}

void TWindow::Zoom() {
    TPoint min, max;
    SizeLimits(min, max);
    if (size != max) {
        // Save the bounds before Locate changes them. If max is 80x23, a 40x12 window at (5,3) is
        // stored and fills 80x23; the next call finds size equal to max and restores it.
        zoomRect = GetBounds();
        Locate({TPoint{0, 0}, max});
    } else {
        Locate(zoomRect);
    }
}

}  // namespace tv
