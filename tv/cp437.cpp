#include "tv/cp437.h"

#include <array>
#include <unordered_map>

namespace tv {

namespace {

const std::unordered_map<char32_t, uint8_t>& ReverseTable() {
    static const auto table = [] {
        std::unordered_map<char32_t, uint8_t> map;
        for (int b = 255; b >= 1; --b) map[DecodeUtf8(Cp437Glyph(static_cast<uint8_t>(b)))] = static_cast<uint8_t>(b);
        return map;
    }();
    return table;
}

// screenText: control characters (line breaks, the centring mark) stand for themselves, as
// in the literal.
std::string Convert(std::string_view utf8, char missing, bool screenText) {
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        const size_t len = cp437_literal::SequenceLength(static_cast<unsigned char>(utf8[i]));
        const char32_t codePoint = DecodeUtf8(utf8.substr(i, len));
        int byte = screenText && codePoint < 0x20 ? static_cast<int>(codePoint) : UnicodeToCp437(codePoint);
        if (byte >= 0) out += static_cast<char>(byte);
        else if (missing != 0) out += missing;
        i += len;
    }
    return out;
}

}  // namespace

std::string_view Cp437Glyph(uint8_t byte) { return reinterpret_cast<const char*>(kCp437Glyphs[byte]); }

std::string Cp437ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) out += Cp437Glyph(static_cast<uint8_t>(c));
    return out;
}

int UnicodeToCp437(char32_t codePoint) {
    if (codePoint < 0x80 && codePoint >= 0x20 && codePoint != 0x7F) return static_cast<int>(codePoint);
    const auto& table = ReverseTable();
    auto it = table.find(codePoint);
    return it == table.end() ? -1 : it->second;
}

std::string Utf8ToCp437(std::string_view utf8, char missing) { return Convert(utf8, missing, false); }

TCpText TCpText::FromUtf8(std::string_view utf8) { return TCpText(Convert(utf8, '?', true)); }

}  // namespace tv
