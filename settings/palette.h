#pragma once

#include <array>
#include <cstdint>

// The colour schemes: each is an application palette and, for the four schemes of a
// screen that shows chosen RGB colours ("VGA"), 16 screen colours of their own.
namespace settings {

// The schemes in the order of the colour dialog.
enum : uint16_t {
    psStandard = 0,
    psCassis = 1,
    psAqua = 2,
    psPastell = 3,
    psFunky = 4,
    psMonochrome = 5,
    psBlackWhite = 6,
};
inline constexpr uint16_t kSchemeCount = 7;

// The application palettes (the framework's apColor, apColorVga, apMonochrome, apBlackWhite).
enum : uint16_t { kColourPalette = 0, kVgaPalette = 1, kMonochromePalette = 2, kBlackWhitePalette = 3 };

// The desktop patterns: "╬" for Cassis, the framework's "░" for every other scheme.
inline constexpr uint8_t kCassisPattern = 0xCE;
inline constexpr uint8_t kDefaultPattern = 0xB0;

// Red, green and blue of each text colour 0..15, 0..63 per channel (as a VGA's colour registers).
using TSchemeColours = uint8_t[16][3];

// Cassis, Aqua, Pastell and Funky need a screen that shows chosen RGB colours.
bool IsVgaScheme(uint16_t scheme);
// The application palette of a scheme (Standard for an unknown one).
uint16_t AppPaletteOf(uint16_t scheme);
uint8_t DesktopPatternOf(uint16_t scheme);
// The 16 colours of a VGA scheme.
const TSchemeColours& SchemeColours(uint16_t scheme);

// How the screen starts: the scheme, its application palette and pattern, whether the
// scheme's own colours are shown and whether clusters and lists mark their selection.
struct TScreenStart {
    uint16_t Scheme = psStandard;
    uint16_t AppPalette = kColourPalette;
    uint8_t Pattern = kDefaultPattern;
    bool SchemeColours = false;
    bool ShowMarkers = false;
};

// The start from the application palette the terminal suggests (colour, monochrome or
// black and white), whether a profile was read and its palette, and whether the screen
// shows chosen RGB colours. A first start on such a colour screen shows Cassis; a profile's
// VGA scheme falls back to Standard without them.
TScreenStart StartScreen(uint16_t terminalPalette, bool profileFound, uint16_t paletteNo, bool hasVga);

}  // namespace settings
