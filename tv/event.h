#pragma once

#include <cstdint>

#include "tv/geometry.h"

namespace tv {

// Event classes ("what"), usable as masks.
enum : uint16_t {
    evNothing = 0x0000,
    evMouseDown = 0x0001,
    evMouseUp = 0x0002,
    evMouseMove = 0x0004,
    evMouseAuto = 0x0008,
    evKeyDown = 0x0010,
    evMouseWheel = 0x0020,
    evCommand = 0x0100,
    evBroadcast = 0x0200,

    evMouse = evMouseDown | evMouseUp | evMouseMove | evMouseAuto | evMouseWheel,
    evKeyboard = evKeyDown,
    evMessage = 0xFF00,
};

// Mouse buttons.
enum : uint8_t { mbLeftButton = 0x01, mbRightButton = 0x02, mbMiddleButton = 0x04 };

// Wheel directions of an evMouseWheel event.
enum : int8_t { mwNone = 0, mwUp = -1, mwDown = 1, mwLeft = -2, mwRight = 2 };

// Shift-state bits of a key or mouse event.
enum : uint8_t { kbShift = 0x03, kbCtrlShift = 0x04, kbAltShift = 0x08 };

struct MouseEventType {
    TPoint where;              // screen coordinates (0..79, 0..24)
    uint8_t buttons = 0;       // buttons held (for evMouseDown, the button pressed)
    bool doubleClick = false;  // this press follows the previous one within DoubleDelay
    int8_t wheel = mwNone;
    uint8_t controlKeyState = 0;
};

struct KeyDownEvent {
    uint16_t keyCode = 0;  // scan code in the high byte, code page 437 character in the low byte
    uint8_t controlKeyState = 0;

    uint8_t charCode() const { return static_cast<uint8_t>(keyCode & 0xFF); }
    uint8_t scanCode() const { return static_cast<uint8_t>(keyCode >> 8); }
};

struct MessageEvent {
    uint16_t command = 0;
    void* infoPtr = nullptr;
    long infoLong = 0;
};

struct TEvent {
    uint16_t what = evNothing;
    MouseEventType mouse;
    KeyDownEvent keyDown;
    MessageEvent message;

    static TEvent Key(uint16_t keyCode, uint8_t shift = 0) {
        TEvent e;
        e.what = evKeyDown;
        e.keyDown = {keyCode, shift};
        return e;
    }
    static TEvent Command(uint16_t what, uint16_t command, void* infoPtr = nullptr, long infoLong = 0) {
        TEvent e;
        e.what = what;
        e.message = {command, infoPtr, infoLong};
        return e;
    }
};

}  // namespace tv
