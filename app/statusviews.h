#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tv/view.h"
#include "tv/window.h"

namespace app {

// The panel across the bottom of the desktop: the open file, its record count and the
// free space of the data path.
//
// Colours (of the window palette): 1 frame, 2 labels, 3 values.
class TFileStatusWindow : public tv::TWindow {
public:
    TFileStatusWindow();
    void Draw() override;
};

// The time in the last columns of the menu-bar row, redrawn when the second changes.
//
// No palette of its own: its colour 2 is the application's (menu normal text).
class TClockView : public tv::TView {
public:
    explicit TClockView(const tv::TRect& bounds);
    virtual std::string FormatTimeStr(int hour, int minute, int second) const;
    virtual void Update();
    void Draw() override;

    uint8_t refresh = 1;
    uint16_t lastTime[3] = {0xFFFF, 0xFFFF, 0xFFFF};  // hour, minute, second shown
    std::string timeStr;
};

// The window with the program's name and the hint how to reach the menu.
std::unique_ptr<tv::TWindow> MakeInfoWindow();

// The free space as the file status window shows it ("12 MByte", "1023 KByte", "10 Byte").
std::string FreeSpaceText(uint64_t bytes);

}  // namespace app
