#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tv/cp437.h"
#include "tv/view.h"

namespace tv {

// Button flags.
enum : uint16_t {
    bfNormal = 0x0000,
    bfDefault = 0x0001,   // Enter in the dialog presses it (cmDefault) unless another button has the focus
    bfLeftJust = 0x0002,  // the title starts at the left edge instead of being centred
};

// A push button with a hot letter ("~J~a") and a half-block shadow. Pressing posts
// (PutEvent) the command as an evCommand event with infoPtr = the button, so the dialog's
// own handler receives it after the current event. A button whose command is disabled is
// dimmed and cannot be pressed.
//
// Pressed by: Space while focused; Enter, through the cmDefault broadcast, on the default
// button (the bfDefault one, or the focused one while it has the focus); the mouse
// (released over the face); Alt+hot letter; the plain hot letter in the post-process phase.
//
// Palette (into the dialog's): 1 normal text 10, 2 default text 11, 3 focused text 12,
// 4 disabled text 13, 5-7 hot letter (normal, default, focused) 14, 8 shadow 15.
class TButton : public TView {
public:
    TButton(const TRect& bounds, TCpView title, uint16_t command, uint16_t flags);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;
    TPalette GetPalette() const override;

    virtual void Press();
    // Draws the button pushed in (one column to the right, without shadow) or out.
    void DrawState(bool down);

    const std::string title;
    const uint16_t command;
    const uint16_t flags;

private:
    void MakeDefault(bool enable);
    void TrackMouse(TEvent& event);
    void UpdateEnabled();
    bool amDefault_;
    bool pressed_ = false;
};

}  // namespace tv
