/*
 * Checks string helpers on tables of inputs and expected results: trimming, upper case, clipping,
 * padding and the sharp s. The _cp literals put non-ASCII text into the code page the helpers work
 * on, so that each letter is one char. The cases share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "platform/strings.h"
#include "tv/cp437.h"

namespace {

using namespace platform;
using tv::operator""_cp;

TEST(Strings, Trimming) {
    // Text, then the result of TrimRight, then that of TrimLeft.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"  ab c  ", "  ab c", "ab c  "},
        {"    ", "", ""},
        {"", "", ""},
        {"x", "x", "x"},
    };
    for (const auto& [text, right, left] : cases) {
        EXPECT_EQ(TrimRight(text), right) << text;
        EXPECT_EQ(TrimLeft(text), left) << text;
    }
}

TEST(Strings, UpperCaseOfTheCodePageLetters) {
    EXPECT_EQ(UpStr("azüéäåçæöñ"_cp), "AZÜÉÄÅÇÆÖÑ"_cp);
    // Other bytes, upper-case letters and the sharp s stay as they are.
    EXPECT_EQ(UpStr("AZ09 {}ßàèÜ"_cp), "AZ09 {}ßàèÜ"_cp);
    // The highest byte checks that a negative char does no harm where char is signed.
    EXPECT_EQ(UpCaseChar('\xFF'), '\xFF');
}

TEST(Strings, ClippingToAColumn) {
    struct TCase {
        std::string text;
        size_t width;
        std::string clipped, left, right;
    };
    const TCase cases[] = {
        {"abcdefgh", 8, "abcdefgh", "abcdefgh", "abcdefgh"},   // fits exactly
        {"abcdefghi", 8, "abcd[..]", "abcd[..]", "abcd[..]"},  // one too long
        {"42", 6, "42", "42    ", "    42"},                   // a count in its column
        {"abcdef", 3, "[..", "[..", "[.."},                    // less room than the mark
    };
    // At width 8, nine characters become four plus the four-character mark; at width 3 the mark
    // itself is cut.
    for (const auto& c : cases) {
        EXPECT_EQ(ClipStr(c.text, c.width), c.clipped) << c.text;
        EXPECT_EQ(ClipPadStr(c.text, c.width, false), c.left) << c.text;
        EXPECT_EQ(ClipPadStr(c.text, c.width, true), c.right) << c.text;
    }
}

TEST(Strings, Padding) {
    EXPECT_EQ(PadStr("ab", 5, false), "ab   ");
    EXPECT_EQ(PadStr("ab", 5, true), "   ab");
    // Padding only lengthens: six characters stay whole at width 5.
    EXPECT_EQ(PadStr("abcdef", 5, true), "abcdef");
    EXPECT_EQ(PadStr("", 0, false), "");
}

TEST(Strings, SharpS) {
    EXPECT_EQ(ExpandSharpS("Straße ß"_cp, false), "Strasse ss");
    EXPECT_EQ(ExpandSharpS("groß"_cp, true), "groSS");
}

}  // namespace
