#pragma once

#include <string_view>

#include "tv/window.h"

namespace tv {

// A grey window for modal use: Esc gives cmCancel, Enter the broadcast cmDefault (the
// default button answers it); cmOK, cmCancel, cmYes and cmNo end its modal run.
//
// Palette (32 entries, into the application's 32..63): 1 frame passive, 2 frame active,
// 3 frame icon, 4 scroll bar page, 5 scroll bar controls, 6 static text, 7 label normal,
// 8 label selected, 9 label shortcut, 10 button normal, 11 button default, 12 button
// selected, 13 button disabled, 14 button shortcut, 15 button shadow, 16 cluster normal,
// 17 cluster selected, 18 cluster shortcut, 19 input line normal, 20 input line selected,
// 21 input line arrows, 22 history arrow, 23 history sides, 24 history window scroll bar
// page, 25 history window scroll bar controls, 26 list viewer normal, 27 list viewer
// focused, 28 list viewer selected, 29 list viewer divider, 30 info pane, 31 cluster
// disabled, 32 reserved.
class TDialog : public TWindow {
public:
    TDialog(const TRect& bounds, TCpView title);

    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;
    bool Valid(uint16_t command) override;
};

}  // namespace tv
