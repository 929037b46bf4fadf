#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "tv/cp437.h"
#include "tv/frame.h"
#include "tv/group.h"

namespace tv {

// Window palettes.
enum : uint8_t { wpBlueWindow = 0, wpCyanWindow = 1, wpGrayWindow = 2 };

// A framed, movable group on the desktop with a title and an optional number (Alt+number
// selects it).
//
// Palette (into the application's): 1 frame passive, 2 frame active, 3 frame icon,
// 4 scroll bar page, 5 scroll bar controls, 6 scroller normal text, 7 scroller selected
// text, 8 reserved; the blue window maps them to 8..15, the cyan one to 16..23, the grey
// one to 24..31.
class TWindow : public TGroup, public TFramed {
public:
    TWindow(const TRect& bounds, TCpView title, int16_t number);

    // Destroys the window when Valid(cmClose) allows it (after the current event is handled).
    // A window running modally belongs to whoever runs it: its run ends with cmCancel instead.
    virtual void Close();
    // The title, shortened to at most maxSize characters.
    std::string GetTitle(int maxSize) const override;
    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;
    void SetState(uint16_t aState, bool enable) override;
    void SizeLimits(TPoint& min, TPoint& max) override;
    // Between the full size of the owner and the size before.
    virtual void Zoom();
    // Lets the user move (dmDragMove) or resize (dmDragGrow) the window inside its owner, by
    // mouse when event is the press, else by keys.
    void DragWindow(TEvent& event, uint8_t mode) override;
    uint8_t FrameFlags() const override { return flags; }
    int16_t FrameNumber() const override { return number; }
    bool Zoomed() override;

    uint8_t flags = wfMove | wfGrow | wfClose | wfZoom;
    TRect zoomRect;
    int16_t number;
    uint8_t palette = wpBlueWindow;
    TFrame* frame = nullptr;
    std::string title;

    static constexpr TPoint kMinWinSize{16, 6};
};

}  // namespace tv
