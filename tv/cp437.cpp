#include "tv/cp437.h"

#include <array>
#include <unordered_map>

namespace tv {

namespace {

// The glyph of every code page 437 byte; 00h shows as a blank.
constexpr std::array<const char8_t*, 256> glyphs = {
    u8" ", u8"☺", u8"☻", u8"♥", u8"♦", u8"♣", u8"♠", u8"•",
    u8"◘", u8"○", u8"◙", u8"♂", u8"♀", u8"♪", u8"♫", u8"☼",
    u8"►", u8"◄", u8"↕", u8"‼", u8"¶", u8"§", u8"▬", u8"↨",
    u8"↑", u8"↓", u8"→", u8"←", u8"∟", u8"↔", u8"▲", u8"▼",
    u8" ", u8"!", u8"\"", u8"#", u8"$", u8"%", u8"&", u8"'",
    u8"(", u8")", u8"*", u8"+", u8",", u8"-", u8".", u8"/",
    u8"0", u8"1", u8"2", u8"3", u8"4", u8"5", u8"6", u8"7",
    u8"8", u8"9", u8":", u8";", u8"<", u8"=", u8">", u8"?",
    u8"@", u8"A", u8"B", u8"C", u8"D", u8"E", u8"F", u8"G",
    u8"H", u8"I", u8"J", u8"K", u8"L", u8"M", u8"N", u8"O",
    u8"P", u8"Q", u8"R", u8"S", u8"T", u8"U", u8"V", u8"W",
    u8"X", u8"Y", u8"Z", u8"[", u8"\\", u8"]", u8"^", u8"_",
    u8"`", u8"a", u8"b", u8"c", u8"d", u8"e", u8"f", u8"g",
    u8"h", u8"i", u8"j", u8"k", u8"l", u8"m", u8"n", u8"o",
    u8"p", u8"q", u8"r", u8"s", u8"t", u8"u", u8"v", u8"w",
    u8"x", u8"y", u8"z", u8"{", u8"|", u8"}", u8"~", u8"⌂",
    u8"Ç", u8"ü", u8"é", u8"â", u8"ä", u8"à", u8"å", u8"ç",
    u8"ê", u8"ë", u8"è", u8"ï", u8"î", u8"ì", u8"Ä", u8"Å",
    u8"É", u8"æ", u8"Æ", u8"ô", u8"ö", u8"ò", u8"û", u8"ù",
    u8"ÿ", u8"Ö", u8"Ü", u8"¢", u8"£", u8"¥", u8"₧", u8"ƒ",
    u8"á", u8"í", u8"ó", u8"ú", u8"ñ", u8"Ñ", u8"ª", u8"º",
    u8"¿", u8"⌐", u8"¬", u8"½", u8"¼", u8"¡", u8"«", u8"»",
    u8"░", u8"▒", u8"▓", u8"│", u8"┤", u8"╡", u8"╢", u8"╖",
    u8"╕", u8"╣", u8"║", u8"╗", u8"╝", u8"╜", u8"╛", u8"┐",
    u8"└", u8"┴", u8"┬", u8"├", u8"─", u8"┼", u8"╞", u8"╟",
    u8"╚", u8"╔", u8"╩", u8"╦", u8"╠", u8"═", u8"╬", u8"╧",
    u8"╨", u8"╤", u8"╥", u8"╙", u8"╘", u8"╒", u8"╓", u8"╫",
    u8"╪", u8"┘", u8"┌", u8"█", u8"▄", u8"▌", u8"▐", u8"▀",
    u8"α", u8"ß", u8"Γ", u8"π", u8"Σ", u8"σ", u8"µ", u8"τ",
    u8"Φ", u8"Θ", u8"Ω", u8"δ", u8"∞", u8"φ", u8"ε", u8"∩",
    u8"≡", u8"±", u8"≥", u8"≤", u8"⌠", u8"⌡", u8"÷", u8"≈",
    u8"°", u8"∙", u8"·", u8"√", u8"ⁿ", u8"²", u8"■", u8" ",
};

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
    return reinterpret_cast<const char*>(glyphs[byte]);
}

std::string Cp437ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) out += Cp437Glyph(static_cast<uint8_t>(c));
    return out;
}

char32_t DecodeUtf8(std::string_view utf8) {
    if (utf8.empty()) return 0;
    auto b0 = static_cast<unsigned char>(utf8[0]);
    int extra = b0 < 0x80 ? 0 : b0 < 0xE0 ? 1 : b0 < 0xF0 ? 2 : 3;
    char32_t cp = extra == 0 ? b0 : b0 & (0x3F >> extra);
    for (int i = 1; i <= extra && i < static_cast<int>(utf8.size()); ++i)
        cp = cp << 6 | (static_cast<unsigned char>(utf8[static_cast<size_t>(i)]) & 0x3F);
    return cp;
}

int UnicodeToCp437(char32_t codePoint) {
    if (codePoint < 0x80 && codePoint >= 0x20 && codePoint != 0x7F) return static_cast<int>(codePoint);
    const auto& table = ReverseTable();
    auto it = table.find(codePoint);
    return it == table.end() ? -1 : it->second;
}

std::string Utf8ToCp437(std::string_view utf8) {
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        auto b0 = static_cast<unsigned char>(utf8[i]);
        size_t len = b0 < 0x80 ? 1 : b0 < 0xE0 ? 2 : b0 < 0xF0 ? 3 : 4;
        int byte = UnicodeToCp437(DecodeUtf8(utf8.substr(i, len)));
        if (byte >= 0) out += static_cast<char>(byte);
        i += len;
    }
    return out;
}

}  // namespace tv
