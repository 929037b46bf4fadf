#pragma once

#include "tv/view.h"

namespace tv {

// The frame of a window: border, centred title, close icon "[■]" at the left, zoom icon at
// the right, the window number; double line while the window is active, single while
// passive. Dragging its top line moves the window, its bottom right corner resizes it.
// The frame also fills the window's interior.
//
// Palette (into the window's): 1 passive frame, 2 passive title, 3 active frame,
// 4 active title, 5 icons.
class TFrame : public TView {
public:
    explicit TFrame(const TRect& bounds);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;
    void SetState(uint16_t aState, bool enable) override;

private:
    // Tracks the mouse while the button is held; true when released over the cells x0..x1 of the top line.
    bool TrackIcon(TEvent& event, int x0, int x1);
};

}  // namespace tv
