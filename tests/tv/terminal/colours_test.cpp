/*
 * Checks how the 16 DOS colours map to colour numbers for terminals of differing abilities. The
 * abilities decide the form of the result: a palette index, or a packed red-green-blue value on a
 * direct-colour terminal.
 */
#include "tv/terminal/colours.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(TerminalColours, WhatCountsAsRgb) {
    EXPECT_FALSE((TColourAbilities{.count = 0}).Colour());
    EXPECT_FALSE((TColourAbilities{.count = 8}).Rgb());
    EXPECT_FALSE((TColourAbilities{.count = 16}).Rgb());
    // Sixteen colours suffice once they can be redefined, and direct colour counts whatever the
    // number of colours.
    EXPECT_TRUE((TColourAbilities{.count = 16, .canRedefine = true}).Rgb());
    EXPECT_TRUE((TColourAbilities{.count = 256}).Rgb());
    EXPECT_TRUE((TColourAbilities{.count = 8, .direct = true}).Rgb());
}

// Light blue (DOS 9) and blue (DOS 1) on terminals of each kind.
TEST(TerminalColours, DosColoursOnTheTerminalsOwnColours) {
    struct TCase {
        TColourAbilities abilities;
        int blue, lightBlue;
    };
    // DOS and terminals number the colours differently: blue is 1 in DOS but 4 here, and its
    // bright form 8 higher. With direct colour, blue stays an index while light blue becomes a
    // packed value.
    const TCase cases[] = {
        {{.count = 8}, 4, 4},  // bright shown as bold
        {{.count = 16}, 4, 12},
        {{.count = 256}, 4, 12},
        {{.count = 0x1000000, .direct = true}, 4, 0x5555FF},
    };
    for (const TCase& c : cases) {
        const auto colours = DefaultTerminalColours(c.abilities);
        EXPECT_EQ(colours[1], c.blue) << c.abilities.count;
        EXPECT_EQ(colours[9], c.lightBlue) << c.abilities.count;
    }
}

TEST(TerminalColours, ChosenRgbColours) {
    // Components run from 0 to 63 and are scaled to 255, so 42 becomes 170, or 0xAA. Entries not
    // set stay black.
    TRgbColours rgb{};
    rgb[4][0] = 63;                             // red
    rgb[7][0] = rgb[7][1] = rgb[7][2] = 42;     // grey
    rgb[15][0] = rgb[15][1] = rgb[15][2] = 70;  // past the register's range: white
    const auto redefined = RgbTerminalColours({.count = 256, .canRedefine = true}, rgb);
    EXPECT_EQ(redefined[4], 1) << "the terminal's own red, redefined";
    const auto direct = RgbTerminalColours({.count = 0x1000000, .direct = true}, rgb);
    EXPECT_EQ(direct[4], 0xFF0000);
    EXPECT_EQ(direct[7], 0xAAAAAA);
    EXPECT_EQ(direct[15], 0xFFFFFF);
    // Without redefinition the closest fixed entry is taken: grey 170 goes to 248, whose level 168
    // is nearer than the cube's 175.
    const auto nearest = RgbTerminalColours({.count = 256}, rgb);
    EXPECT_EQ(nearest[4], 196);
    EXPECT_EQ(nearest[7], 248);
    EXPECT_EQ(nearest[15], 231);
    EXPECT_EQ(nearest[0], 16);
}

TEST(TerminalColours, Nearest256TakesTheGreyRampWhereItIsCloser) {
    EXPECT_EQ(Nearest256(128, 128, 128), 244);
    // The colour cube has 135 exactly, at 16 + 36 * 2 + 6 * 2 + 2 = 102, while the grey ramp
    // offers only 128 and 138.
    EXPECT_EQ(Nearest256(135, 135, 135), 102);
    EXPECT_EQ(Nearest256(0, 0, 255), 21);
}

}  // namespace
}  // namespace tv
