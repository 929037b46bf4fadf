/*
 * Draws a push button with a shadow and turns a click, its hot key, the space bar or a default
 * request into a queued command. Drawing depends on the view's state flags, on pressed_ while the
 * mouse is held, and on amDefault_. The last moves between buttons by broadcasts: one that gains
 * the focus grabs the default role from the bfDefault button and hands it back on losing the
 * focus.
 */
#include "tv/controls/button.h"

#include <algorithm>

#include "tv/group.h"
#include "tv/hotkey.h"

namespace tv {

namespace {

constexpr uint8_t kLowerHalf = 0xDC;  // "▄"
constexpr uint8_t kFullBlock = 0xDB;  // "█"
constexpr uint8_t kUpperHalf = 0xDF;  // "▀"

constexpr char kPalette[] = "\x0A\x0B\x0C\x0D\x0E\x0E\x0E\x0F";

}  // namespace

TButton::TButton(const TRect& bounds, TCpView aTitle, uint16_t aCommand, uint16_t aFlags)
    : TView(bounds), title(aTitle.Bytes()), command(aCommand), flags(aFlags), amDefault_((aFlags & bfDefault) != 0) {
    // Pre- and post-processing let the button see keys while another view has the focus, as its
    // hot key needs.
    options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    eventMask |= evBroadcast;
    if (!CommandEnabled(command)) state |= sfDisabled;
}

TPalette TButton::GetPalette() const { return {kPalette, sizeof kPalette - 1}; }

void TButton::Draw() {
    uint16_t colors;
    // The low byte colours the face; the title gets both bytes. Disabled uses the same entry
    // twice, so its title shows no second colour.
    if (GetState(sfDisabled)) colors = GetColor(0x0404);
    else if (GetState(sfFocused)) colors = GetColor(0x0703);
    else if (amDefault_) colors = GetColor(0x0602);
    else colors = GetColor(0x0501);
    const auto face = static_cast<uint8_t>(colors & 0xFF);
    const uint8_t shadow = MapColor(8);
    const int faceWidth = size.x - 1;
    // A pressed face moves one column right, over the shadow, which is then not drawn.
    const int faceLeft = pressed_ ? 1 : 0;
    const int titleRow = (size.y - 2) / 2;

    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b;
        b.MoveChar(0, ' ', shadow, size.x);
        if (y < size.y - 1) {
            b.MoveChar(faceLeft, ' ', face, faceWidth);
            if (y == titleRow) {
                // With size.x 12 and a title of 4, the face is 11 wide and the indent (11 - 4) / 2
                // = 3. A title wider than the face starts at 0.
                const int indent = (flags & bfLeftJust) ? 1 : std::max(0, (faceWidth - CStrLen(title)) / 2);
                b.MoveCStr(faceLeft + indent, title, colors);
            }
            if (!pressed_) b.PutChar(size.x - 1, y == 0 ? kLowerHalf : kFullBlock);
        } else if (!pressed_) {
            b.MoveChar(1, kUpperHalf, shadow, size.x - 1);
        }
        WriteLine(0, y, size.x, 1, b);
    }
}

void TButton::DrawState(bool down) {
    pressed_ = down;
    DrawView();
}

void TButton::Press() { PutEvent(TEvent::Command(evCommand, command, this)); }

void TButton::MakeDefault(bool enable) {
    // The bfDefault button does not broadcast; it answers the grab and release of the others in
    // HandleEvent.
    if (flags & bfDefault) return;
    if (owner != nullptr) Message(owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
    amDefault_ = enable;
    DrawView();
}

void TButton::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    // The focus changes the colour of every button, the default one included.
    if ((aState & sfFocused) && !(flags & bfDefault)) MakeDefault(enable);
    else if (aState & (sfSelected | sfActive | sfDisabled | sfFocused)) DrawView();
}

void TButton::TrackMouse(TEvent& event) {
    // The shadow column and row do not count as a hit, but a button one row high keeps that row.
    const TRect face(0, 0, size.x - 1, std::max(1, size.y - 1));
    bool down = false;
    do {
        const bool inside = face.Contains(MakeLocal(event.mouse.where));
        // Redraws only when the pointer crosses the edge of the face.
        if (inside != down) DrawState(down = inside);
    } while (MouseEvent(event, evMouseMove));
    if (down) DrawState(false);
    // Letting go outside the face cancels the click.
    if (face.Contains(MakeLocal(event.mouse.where))) Press();
}

void TButton::UpdateEnabled() {
    const bool disabled = !CommandEnabled(command);
    if (disabled != GetState(sfDisabled)) SetState(sfDisabled, disabled);
}

void TButton::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    // Must come before the disabled test, or a disabled button could never be enabled again.
    if (event.what == evBroadcast && event.message.command == cmCommandSetChanged) UpdateEnabled();
    if (GetState(sfDisabled)) return;
    switch (event.what) {
        case evMouseDown:
            TrackMouse(event);
            ClearEvent(event);
            break;
        case evKeyDown:
            if (IsHotKey(event, HotKey(title), InPostProcess(*this)) ||
                (GetState(sfFocused) && event.keyDown.charCode() == ' ')) {
                Press();
                ClearEvent(event);
            }
            break;
        case evBroadcast:
            switch (event.message.command) {
                case cmDefault:
                    if (amDefault_) {
                        Press();
                        ClearEvent(event);
                    }
                    break;
                case cmGrabDefault:
                case cmReleaseDefault:
                    if (flags & bfDefault) {
                        // Another button's grab takes the default role away, its release gives it
                        // back.
                        amDefault_ = event.message.command == cmReleaseDefault;
                        DrawView();
                    }
                    break;
                default: break;
            }
            break;
        default: break;
    }
}

}  // namespace tv
