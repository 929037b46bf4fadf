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
    EXPECT_EQ(Utf8ToCp437("Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC!"), "Gr\x81\xE1" "e !");
}

}  // namespace
}  // namespace tv
