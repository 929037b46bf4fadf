/*
 * Checks which colour scheme the program starts with and the colour values behind the RGB schemes.
 * Without a stored profile the terminal's palette decides; with one the stored number does,
 * limited by whether the terminal can show RGB colours. Both lookups are called with plain
 * arguments, so the cases do not depend on each other.
 */
#include <gtest/gtest.h>

#include "settings/palette.h"

namespace {

using namespace settings;

TEST(StartScreen, FromTheTerminalOrTheProfile) {
    struct TCase {
        const char* what;
        uint16_t terminal;
        bool profile;
        uint16_t paletteNo;
        bool vga;
        uint16_t scheme, appPalette;
        uint8_t pattern;
        bool colours, markers;
    };
    // The stored Cassis row passes a monochrome terminal on purpose: a profile overrides the
    // terminal's palette. Funky without RGB and the unknown number 7 both end at Standard.
    // SchemeColours is set only where an RGB scheme meets an RGB terminal, and the markers only
    // for black and white.
    const TCase cases[] = {
        {"first start, RGB colours", kColourPalette, false, 0, true, psCassis, kVgaPalette, 0xCE, true, false},
        {"first start, 16 colours", kColourPalette, false, 0, false, psStandard, kColourPalette, 0xB0, false, false},
        {"first start, monochrome", kMonochromePalette, false, 0, false, psMonochrome, kMonochromePalette, 0xB0, false,
         false},
        {"first start, NO_COLOR", kBlackWhitePalette, false, 0, true, psBlackWhite, kBlackWhitePalette, 0xB0, false,
         true},
        {"stored Standard, RGB", kColourPalette, true, 0, true, psStandard, kColourPalette, 0xB0, false, false},
        {"stored Aqua, RGB", kColourPalette, true, 2, true, psAqua, kVgaPalette, 0xB0, true, false},
        {"stored Cassis, RGB", kMonochromePalette, true, 1, true, psCassis, kVgaPalette, 0xCE, true, false},
        {"stored Funky without RGB", kColourPalette, true, 4, false, psStandard, kColourPalette, 0xB0, false, false},
        {"stored Monochrom", kColourPalette, true, 5, true, psMonochrome, kMonochromePalette, 0xB0, false, false},
        {"stored S/W", kColourPalette, true, 6, false, psBlackWhite, kBlackWhitePalette, 0xB0, false, true},
        {"stored number out of range", kColourPalette, true, 7, true, psStandard, kColourPalette, 0xB0, false, false},
    };
    for (const TCase& c : cases) {
        const TScreenStart start = StartScreen(c.terminal, c.profile, c.paletteNo, c.vga);
        EXPECT_EQ(start.Scheme, c.scheme) << c.what;
        EXPECT_EQ(start.AppPalette, c.appPalette) << c.what;
        EXPECT_EQ(start.Pattern, c.pattern) << c.what;
        EXPECT_EQ(start.SchemeColours, c.colours) << c.what;
        EXPECT_EQ(start.ShowMarkers, c.markers) << c.what;
    }
}

TEST(SchemeColours, EachRgbSchemeHasItsOwnRow) {
    EXPECT_EQ(SchemeColours(psCassis)[1][0], 24);
    EXPECT_EQ(SchemeColours(psAqua)[1][2], 47);
    EXPECT_EQ(SchemeColours(psPastell)[7][1], 47);
    EXPECT_EQ(SchemeColours(psFunky)[10][2], 0);
    // The loop relies on the scheme constants from psCassis to psFunky being consecutive. In each
    // of them colour 0 must have three components adding up to zero.
    for (uint16_t scheme = psCassis; scheme <= psFunky; ++scheme) {
        EXPECT_EQ(SchemeColours(scheme)[0][0] + SchemeColours(scheme)[0][1] + SchemeColours(scheme)[0][2], 0);
        EXPECT_EQ(SchemeColours(scheme)[15][1], 63);
    }
}

}  // namespace
