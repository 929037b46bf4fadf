#include <gtest/gtest.h>

#include "platform/strings.h"

namespace {

using namespace platform;

TEST(Strings, Trimming) {
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"  ab c  ", "  ab c", "ab c  "}, {"    ", "", ""}, {"", "", ""}, {"x", "x", "x"},
    };
    for (const auto& [text, right, left] : cases) {
        EXPECT_EQ(TrimRight(text), right) << text;
        EXPECT_EQ(TrimLeft(text), left) << text;
    }
}

TEST(Strings, UpperCaseOfTheCodePageLetters) {
    EXPECT_EQ(UpStr("az\x81\x82\x84\x86\x87\x91\x94\xA4"), "AZ\x9A\x90\x8E\x8F\x80\x92\x99\xA5");
    // Other bytes, upper-case letters and the sharp s stay as they are.
    EXPECT_EQ(UpStr("AZ09 {}\xE1\x85\x8A\x9A"), "AZ09 {}\xE1\x85\x8A\x9A");
    EXPECT_EQ(UpCaseChar('\xFF'), '\xFF');
}

TEST(Strings, Padding) {
    EXPECT_EQ(PadStr("ab", 5, false), "ab   ");
    EXPECT_EQ(PadStr("ab", 5, true), "   ab");
    EXPECT_EQ(PadStr("abcdef", 5, true), "abcdef");
    EXPECT_EQ(PadStr("", 0, false), "");
}

TEST(Strings, SharpS) {
    EXPECT_EQ(ExpandSharpS("Stra\xE1" "e \xE1", false), "Strasse ss");
    EXPECT_EQ(ExpandSharpS("gro\xE1", true), "groSS");
}

}  // namespace
