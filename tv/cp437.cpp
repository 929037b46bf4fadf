#include "tv/cp437.h"

#include <algorithm>
#include <array>
#include <cstdint>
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

}  // namespace

std::string_view Cp437Glyph(uint8_t byte) {
    // Measured when the program is built: whole texts are converted a character at a time.
    static constexpr std::array<uint8_t, 256> kLengths = [] {
        std::array<uint8_t, 256> lengths{};
        for (size_t b = 0; b < lengths.size(); ++b)
            lengths[b] = static_cast<uint8_t>(std::u8string_view(kCp437Glyphs[b]).size());
        return lengths;
    }();
    return {reinterpret_cast<const char*>(kCp437Glyphs[byte]), kLengths[byte]};
}

std::string Cp437ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) out += Cp437Glyph(static_cast<uint8_t>(c));
    return out;
}

int UnicodeToCp437(char32_t codePoint) {
    if (codePoint < 0x80 && codePoint >= 0x20 && codePoint != 0x7F) return static_cast<int>(codePoint);
    // Latin-1 (umlauts, accents) without the hash table: texts are converted a character at a time.
    if (codePoint < kLatin1Cp437.size()) return kLatin1Cp437[codePoint];
    const auto& table = ReverseTable();
    auto it = table.find(codePoint);
    return it == table.end() ? -1 : it->second;
}

namespace {

// The length of the well-formed UTF-8 sequence at the start of text, 0 when it is none.
size_t SequenceAt(std::string_view text) {
    const size_t length = Utf8Length(static_cast<uint8_t>(text[0]));
    if (length == 0 || length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
    return length;
}

// Characters code page 437 lacks, and bytes that begin no UTF-8 sequence, become missing
// (nothing when it is 0). screenText: control characters (line breaks, the centring mark)
// stand for themselves, as in the literal.
std::string ConvertUtf8(std::string_view utf8, char missing, bool screenText = false) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const size_t length = SequenceAt(utf8.substr(i));
        const char32_t codePoint = length == 0 ? 0xFFFD : DecodeUtf8(utf8.substr(i, length));
        const int byte = screenText && codePoint < 0x20 ? static_cast<int>(codePoint) : UnicodeToCp437(codePoint);
        if (byte >= 0) out += static_cast<char>(byte);
        else if (missing != 0) out += missing;
        i += std::max<size_t>(length, 1);
    }
    return out;
}

}  // namespace

std::string Utf8ToCp437(std::string_view utf8) { return ConvertUtf8(utf8, 0); }

std::string Utf8ToCp437(std::string_view utf8, char missing) { return ConvertUtf8(utf8, missing); }

TCpText TCpText::FromUtf8(std::string_view utf8) { return TCpText(ConvertUtf8(utf8, '?', true)); }

}  // namespace tv
