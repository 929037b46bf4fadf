/*
 * Maps each colour scheme to its palette, desktop pattern and RGB colours, and decides which
 * scheme the program starts with. StartScreen picks a scheme number from the profile or the
 * terminal, and ScreenOf derives every other start value from that number. Nothing here touches
 * the screen or keeps state; the caller applies the result.
 */
#include "settings/palette.h"

namespace settings {

namespace {

// The rows of Cassis, Aqua, Pastell and Funky.
constexpr TSchemeColours kVgaColours[4] = {
    {{0, 0, 0},
     {24, 8, 34},
     {37, 22, 46},
     {39, 29, 54},
     {23, 12, 36},
     {42, 0, 42},
     {42, 21, 0},
     {50, 26, 34},
     {20, 8, 20},
     {21, 21, 63},
     {63, 45, 63},
     {21, 63, 63},
     {63, 21, 21},
     {63, 21, 63},
     {63, 45, 63},
     {63, 63, 63}},
    {{0, 0, 0},
     {0, 0, 47},
     {0, 31, 51},
     {27, 47, 57},
     {63, 63, 63},
     {27, 48, 46},
     {42, 21, 0},
     {23, 36, 58},
     {21, 21, 21},
     {21, 21, 63},
     {38, 63, 52},
     {34, 50, 63},
     {63, 21, 21},
     {63, 63, 42},
     {63, 63, 42},
     {63, 63, 63}},
    {{0, 0, 0},
     {16, 26, 33},
     {51, 34, 38},
     {27, 47, 57},
     {63, 63, 63},
     {27, 48, 46},
     {42, 21, 0},
     {11, 47, 39},
     {21, 21, 21},
     {21, 21, 63},
     {38, 63, 52},
     {34, 50, 63},
     {63, 21, 21},
     {63, 63, 42},
     {63, 63, 42},
     {63, 63, 63}},
    {{0, 0, 0},
     {38, 0, 24},
     {63, 23, 41},
     {63, 33, 18},
     {40, 12, 63},
     {42, 0, 42},
     {42, 21, 0},
     {43, 48, 8},
     {21, 21, 21},
     {21, 21, 63},
     {63, 63, 0},
     {21, 63, 63},
     {63, 21, 21},
     {63, 21, 63},
     {63, 63, 21},
     {63, 63, 63}},
};

// The way back from a terminal's palette to a scheme, needed when there is no profile. kVgaPalette
// belongs to four schemes and so names none; it gives Standard like any unknown value.
uint16_t SchemeOfPalette(uint16_t appPalette) {
    switch (appPalette) {
        case kMonochromePalette: return psMonochrome;
        case kBlackWhitePalette: return psBlackWhite;
        default: return psStandard;
    }
}

TScreenStart ScreenOf(uint16_t scheme) {
    TScreenStart start;
    start.Scheme = scheme;
    start.AppPalette = AppPaletteOf(scheme);
    start.Pattern = DesktopPatternOf(scheme);
    start.SchemeColours = IsVgaScheme(scheme);
    // Black and white alone turns the markers on; monochrome does without them.
    start.ShowMarkers = scheme == psBlackWhite;
    return start;
}

}  // namespace

bool IsVgaScheme(uint16_t scheme) { return scheme >= psCassis && scheme <= psFunky; }

uint16_t AppPaletteOf(uint16_t scheme) {
    if (IsVgaScheme(scheme)) return kVgaPalette;
    if (scheme == psMonochrome) return kMonochromePalette;
    if (scheme == psBlackWhite) return kBlackWhitePalette;
    return kColourPalette;
}

uint8_t DesktopPatternOf(uint16_t scheme) { return scheme == psCassis ? kCassisPattern : kDefaultPattern; }

const TSchemeColours& SchemeColours(uint16_t scheme) {
    // The first row is Cassis, scheme 1.
    return kVgaColours[IsVgaScheme(scheme) ? scheme - 1u : 0u];
}

TScreenStart StartScreen(uint16_t terminalPalette, bool profileFound, uint16_t paletteNo, bool hasVga) {
    if (!profileFound) {
        const uint16_t scheme = SchemeOfPalette(terminalPalette);
        // Only a colour start is raised to Cassis: a terminal that suggests monochrome keeps that
        // scheme even if it can show RGB colours.
        return ScreenOf(hasVga && scheme == psStandard ? uint16_t{psCassis} : scheme);
    }
    // The number comes from a file and may be anything up to 65535, so 7 and above give Standard.
    // Without RGB colours 1 to 4 do too, while 5 and 6 are kept.
    if (paletteNo >= kSchemeCount || (IsVgaScheme(paletteNo) && !hasVga)) return ScreenOf(psStandard);
    return ScreenOf(paletteNo);
}

}  // namespace settings
