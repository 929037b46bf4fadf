#include "tv/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tv {
namespace {

TEST(Cp437, EveryByteHasItsOwnGlyphAndComesBack) {
    std::set<std::string> glyphs;
    for (int b = 1; b < 256; ++b) {
        auto byte = static_cast<uint8_t>(b);
        std::string glyph(Cp437Glyph(byte));
        EXPECT_TRUE(glyphs.insert(glyph).second) << "byte " << b << " shares its glyph";
        EXPECT_EQ(Utf8ToCp437(glyph), std::string(1, static_cast<char>(byte))) << "byte " << b;
    }
}

TEST(Cp437, KnownGlyphs) {
    EXPECT_EQ(Cp437ToUtf8("\xB0\xC9\xCD\xBB\x84\xE1\xF0\xFA"), "░╔═╗äß≡·");
    EXPECT_EQ(Utf8ToCp437("Gr\xC3\xBC\xC3\x9F"
                          "e \xE2\x82\xAC!"),
              "Gr\x81\xE1"
              "e !");
}

TEST(Cp437, TextLiteralsBecomeCodePage437AtCompileTime) {
    static_assert("ä"_cp == "\x84");
    constexpr std::string_view text = "Maß »ä«\r"_cp;
    EXPECT_EQ(text, std::string_view("Ma\xE1 \xAF\x84\xAE\r"));
    EXPECT_EQ(text.data()[text.size()], '\0') << "usable where a C string is expected";
}

// A name read at run time (a file name, a command-line word) becomes a screen text: line
// breaks and the centring mark stay, a character code page 437 lacks shows as "?".
TEST(Cp437, ScreenTextsFromUtf8AtRunTime) {
    EXPECT_EQ(TCpText::FromUtf8("Übung\r\x03wörter"), std::string_view("\x9A"
                                                                       "bung\r\x03w\x94rter"));
    EXPECT_EQ(TCpText::FromUtf8("5 € – 3 ½"), std::string_view("5 ? ? 3 \xAB"));
    EXPECT_EQ(TCpText::FromUtf8(""), std::string_view());
    EXPECT_EQ("Datei: "_cp + TCpText::FromUtf8("Straße") + TCpText::Number(-12), "Datei: Straße-12"_cp);
}

}  // namespace
}  // namespace tv
