#pragma once

#include <cstdint>

namespace tv {

// Key codes as the framework reports them: scan code in the high byte, character in the low byte.
enum : uint16_t {
    kbNoKey = 0x0000,
    kbEsc = 0x011B,
    kbBack = 0x0E08,
    kbTab = 0x0F09,
    kbShiftTab = 0x0F00,
    kbEnter = 0x1C0D,
    kbCtrlEnter = 0x1C0A,
    kbSpace = 0x3920,
    kbUp = 0x4800,
    kbDown = 0x5000,
    kbLeft = 0x4B00,
    kbRight = 0x4D00,
    kbHome = 0x4700,
    kbEnd = 0x4F00,
    kbPgUp = 0x4900,
    kbPgDn = 0x5100,
    kbCtrlPgUp = 0x8400,
    kbCtrlPgDn = 0x7600,
    kbCtrlLeft = 0x7300,
    kbCtrlRight = 0x7400,
    kbCtrlHome = 0x7700,
    kbCtrlEnd = 0x7500,
    kbIns = 0x5200,
    kbDel = 0x5300,
    kbF1 = 0x3B00,
    kbF2 = 0x3C00,
    kbF3 = 0x3D00,
    kbF4 = 0x3E00,
    kbF5 = 0x3F00,
    kbF6 = 0x4000,
    kbF7 = 0x4100,
    kbF8 = 0x4200,
    kbF9 = 0x4300,
    kbF10 = 0x4400,
    kbShiftF1 = 0x5400,
    kbAltF1 = 0x6800,
    kbAltF4 = 0x6B00,
    kbAltA = 0x1E00,
    kbAltB = 0x3000,
    kbAltC = 0x2E00,
    kbAltD = 0x2000,
    kbAltE = 0x1200,
    kbAltF = 0x2100,
    kbAltG = 0x2200,
    kbAltH = 0x2300,
    kbAltI = 0x1700,
    kbAltJ = 0x2400,
    kbAltK = 0x2500,
    kbAltL = 0x2600,
    kbAltM = 0x3200,
    kbAltN = 0x3100,
    kbAltO = 0x1800,
    kbAltP = 0x1900,
    kbAltQ = 0x1000,
    kbAltR = 0x1300,
    kbAltS = 0x1F00,
    kbAltT = 0x1400,
    kbAltU = 0x1600,
    kbAltV = 0x2F00,
    kbAltW = 0x1100,
    kbAltX = 0x2D00,
    kbAltY = 0x1500,
    kbAltZ = 0x2C00,
    kbAlt1 = 0x7800,
    kbAlt2 = 0x7900,
    kbAlt3 = 0x7A00,
    kbAlt4 = 0x7B00,
    kbAlt5 = 0x7C00,
    kbAlt6 = 0x7D00,
    kbAlt7 = 0x7E00,
    kbAlt8 = 0x7F00,
    kbAlt9 = 0x8000,
    kbAlt0 = 0x8100,
};

// The Alt key code of a letter or digit ('a'..'z', 'A'..'Z', '0'..'9'); kbNoKey otherwise.
uint16_t AltCode(char c);
// The letter or digit of an Alt key code (upper case); 0 when the code is none.
char AltChar(uint16_t keyCode);
// The key code of a plain character as the keyboard reports it (scan code of the key in the high byte).
uint16_t CharKeyCode(uint8_t ch);

}  // namespace tv
