#pragma once

#include <string>
#include <string_view>

#include "tv/controls/statictext.h"

namespace tv {

// The caption of another control (the link). Its hot key (Alt+letter, or the plain letter
// in the post-process phase) and a click on it focus the link; it is drawn highlighted
// while the link has the focus. The text starts at column 1; with showMarkers, column 0
// shows "»" while the link has the focus.
//
// Palette (into the dialog's): 1 normal text 7, 2 highlighted text 8, 3 normal hot letter 9,
// 4 highlighted hot letter 9.
class TLabel : public TStaticText {
public:
    TLabel(const TRect& bounds, TCpView text, TView* link);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;

    TView* const link;

private:
    void FocusLink();
};

}  // namespace tv
