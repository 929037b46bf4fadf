#pragma once

#include <cstdint>
#include <string>

#include "tv/view.h"

namespace tv {

// Window flags.
enum : uint8_t { wfMove = 0x01, wfGrow = 0x02, wfClose = 0x04, wfZoom = 0x08 };
// A window without number.
constexpr int16_t wnNoNumber = 0;

// What a frame reads of the window it borders and asks of it; the window implements it.
class TFramed {
public:
    virtual uint8_t FrameFlags() const = 0;   // wfMove | wfGrow | wfClose | wfZoom
    virtual int16_t FrameNumber() const = 0;  // wnNoNumber or 1..9 shown at the right
    // The title, shortened to at most maxSize characters.
    virtual std::string GetTitle(int maxSize) const = 0;
    // At its largest size: the zoom icon then offers the way back.
    virtual bool Zoomed() = 0;
    // Moves (dmDragMove) or resizes (dmDragGrow) the window, by mouse from the press.
    virtual void DragWindow(TEvent& event, uint8_t mode) = 0;

protected:
    ~TFramed() = default;
};

// The frame of a window (its owner, a TFramed): border, centred title, close icon "[■]" at the left, zoom icon at
// the right, the window number; double line while the window is active, single while
// passive. Dragging its top line moves the window, its bottom right corner resizes it.
// The frame also fills the window's interior, with a single-line box around each view of the
// window that has ofFramed.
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
