#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tv {

// The UTF-8 glyph of a code page 437 byte (box drawing, shades, accented letters; the
// control bytes show their classic symbols).
std::string_view Cp437Glyph(uint8_t byte);
std::string Cp437ToUtf8(std::string_view text);
// UTF-8 to code page 437; characters code page 437 lacks are dropped.
std::string Utf8ToCp437(std::string_view utf8);
// The code page 437 byte of a code point, or -1 when it has none.
int UnicodeToCp437(char32_t codePoint);
// The code point of the first UTF-8 sequence of utf8 (0 for an empty text).
char32_t DecodeUtf8(std::string_view utf8);

}  // namespace tv
