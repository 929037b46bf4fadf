/*
 * Draws a caption and passes the focus on to its link. Draw asks the link for its state each time,
 * so the label keeps no copy; the focus broadcasts only tell it when to redraw.
 */
#include "tv/controls/label.h"

#include "tv/controls/markers.h"
#include "tv/hotkey.h"

namespace tv {

namespace {

constexpr char kPalette[] = "\x07\x08\x09\x09";

}  // namespace

TLabel::TLabel(const TRect& bounds, TCpView text, TView* aLink) : TStaticText(bounds, text), link(aLink) {
    options |= ofPreProcess | ofPostProcess;
    eventMask |= evBroadcast;
}

TPalette TLabel::GetPalette() const { return {kPalette, sizeof kPalette - 1}; }

void TLabel::Draw() {
    const bool light = link != nullptr && link->GetState(sfFocused);
    const uint16_t colors = light ? GetColor(0x0402) : GetColor(0x0301);
    TDrawBuffer b;
    b.MoveChar(0, ' ', static_cast<uint8_t>(colors & 0xFF), size.x);
    b.MoveCStr(1, Text(), colors);
    if (light && showMarkers) b.PutChar(0, kMarkerFocused);
    WriteLine(0, 0, size.x, 1, b);
}

void TLabel::FocusLink() {
    // Without a link that can take the focus, the click or hot key does nothing, yet HandleEvent
    // still clears the event.
    if (link != nullptr && (link->options & ofSelectable) && !link->GetState(sfDisabled)) link->Select();
}

void TLabel::HandleEvent(TEvent& event) {
    TStaticText::HandleEvent(event);
    switch (event.what) {
        case evMouseDown:
            FocusLink();
            ClearEvent(event);
            break;
        case evKeyDown:
            // The plain letter counts only in the post-process phase, after the focused view could
            // use it as typed text.
            if (IsHotKey(event, HotKey(Text()), InPostProcess(*this))) {
                FocusLink();
                ClearEvent(event);
            }
            break;
        case evBroadcast:
            if ((event.message.command == cmReceivedFocus || event.message.command == cmReleasedFocus) &&
                event.message.infoPtr == link)
                DrawView();
            break;
        default: break;
    }
}

}  // namespace tv
