#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tv {

// The glyph of every code page 437 byte; 00h shows as a blank.
inline constexpr std::array<const char8_t*, 256> kCp437Glyphs = {
    u8" ", u8"☺", u8"☻",  u8"♥", u8"♦", u8"♣", u8"♠", u8"•", u8"◘", u8"○", u8"◙", u8"♂", u8"♀",  u8"♪", u8"♫", u8"☼",
    u8"►", u8"◄", u8"↕",  u8"‼", u8"¶", u8"§", u8"▬", u8"↨", u8"↑", u8"↓", u8"→", u8"←", u8"∟",  u8"↔", u8"▲", u8"▼",
    u8" ", u8"!", u8"\"", u8"#", u8"$", u8"%", u8"&", u8"'", u8"(", u8")", u8"*", u8"+", u8",",  u8"-", u8".", u8"/",
    u8"0", u8"1", u8"2",  u8"3", u8"4", u8"5", u8"6", u8"7", u8"8", u8"9", u8":", u8";", u8"<",  u8"=", u8">", u8"?",
    u8"@", u8"A", u8"B",  u8"C", u8"D", u8"E", u8"F", u8"G", u8"H", u8"I", u8"J", u8"K", u8"L",  u8"M", u8"N", u8"O",
    u8"P", u8"Q", u8"R",  u8"S", u8"T", u8"U", u8"V", u8"W", u8"X", u8"Y", u8"Z", u8"[", u8"\\", u8"]", u8"^", u8"_",
    u8"`", u8"a", u8"b",  u8"c", u8"d", u8"e", u8"f", u8"g", u8"h", u8"i", u8"j", u8"k", u8"l",  u8"m", u8"n", u8"o",
    u8"p", u8"q", u8"r",  u8"s", u8"t", u8"u", u8"v", u8"w", u8"x", u8"y", u8"z", u8"{", u8"|",  u8"}", u8"~", u8"⌂",
    u8"Ç", u8"ü", u8"é",  u8"â", u8"ä", u8"à", u8"å", u8"ç", u8"ê", u8"ë", u8"è", u8"ï", u8"î",  u8"ì", u8"Ä", u8"Å",
    u8"É", u8"æ", u8"Æ",  u8"ô", u8"ö", u8"ò", u8"û", u8"ù", u8"ÿ", u8"Ö", u8"Ü", u8"¢", u8"£",  u8"¥", u8"₧", u8"ƒ",
    u8"á", u8"í", u8"ó",  u8"ú", u8"ñ", u8"Ñ", u8"ª", u8"º", u8"¿", u8"⌐", u8"¬", u8"½", u8"¼",  u8"¡", u8"«", u8"»",
    u8"░", u8"▒", u8"▓",  u8"│", u8"┤", u8"╡", u8"╢", u8"╖", u8"╕", u8"╣", u8"║", u8"╗", u8"╝",  u8"╜", u8"╛", u8"┐",
    u8"└", u8"┴", u8"┬",  u8"├", u8"─", u8"┼", u8"╞", u8"╟", u8"╚", u8"╔", u8"╩", u8"╦", u8"╠",  u8"═", u8"╬", u8"╧",
    u8"╨", u8"╤", u8"╥",  u8"╙", u8"╘", u8"╒", u8"╓", u8"╫", u8"╪", u8"┘", u8"┌", u8"█", u8"▄",  u8"▌", u8"▐", u8"▀",
    u8"α", u8"ß", u8"Γ",  u8"π", u8"Σ", u8"σ", u8"µ", u8"τ", u8"Φ", u8"Θ", u8"Ω", u8"δ", u8"∞",  u8"φ", u8"ε", u8"∩",
    u8"≡", u8"±", u8"≥",  u8"≤", u8"⌠", u8"⌡", u8"÷", u8"≈", u8"°", u8"∙", u8"·", u8"√", u8"ⁿ",  u8"²", u8"■", u8" ",
};

// The code point of the first UTF-8 sequence of text[0..size) (0 for an empty text); for
// char and char8_t alike, so the compile-time conversion can read the glyph table.
template <class Char>
constexpr char32_t DecodeUtf8(const Char* text, size_t size) {
    if (size == 0) return 0;
    auto b0 = static_cast<unsigned char>(text[0]);
    int extra = b0 < 0x80 ? 0 : b0 < 0xE0 ? 1 : b0 < 0xF0 ? 2 : 3;
    char32_t cp = extra == 0 ? b0 : b0 & (0x3F >> extra);
    for (int i = 1; i <= extra && i < static_cast<int>(size); ++i)
        cp = cp << 6 | (static_cast<unsigned char>(text[i]) & 0x3F);
    return cp;
}
constexpr char32_t DecodeUtf8(std::string_view utf8) { return DecodeUtf8(utf8.data(), utf8.size()); }

// Bytes of the well-formed UTF-8 sequence a lead byte starts; 0 for a byte that starts none.
constexpr size_t Utf8Length(uint8_t lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead < 0xE0) return 2;
    if (lead >= 0xE0 && lead < 0xF0) return 3;
    if (lead >= 0xF0 && lead < 0xF5) return 4;
    return 0;
}

// The byte of each code point below U+0100 whose glyph is in the table (of two bytes with the
// same glyph, the lower), -1 for none: umlauts and accents are converted without a search.
inline constexpr std::array<int16_t, 0x100> kLatin1Cp437 = [] {
    std::array<int16_t, 0x100> bytes{};
    bytes.fill(-1);
    for (size_t b = kCp437Glyphs.size() - 1; b >= 1; --b) {
        const std::u8string_view glyph(kCp437Glyphs[b]);
        if (const char32_t cp = DecodeUtf8(glyph.data(), glyph.size()); cp < bytes.size())
            bytes[cp] = static_cast<int16_t>(b);
    }
    return bytes;
}();

// The UTF-8 glyph of a code page 437 byte (box drawing, shades, accented letters; the
// control bytes show their classic symbols).
std::string_view Cp437Glyph(uint8_t byte);
std::string Cp437ToUtf8(std::string_view text);
// UTF-8 to code page 437; characters code page 437 lacks are dropped.
std::string Utf8ToCp437(std::string_view utf8);
// The same with missing in place of each character code page 437 lacks and of each byte
// that begins no UTF-8 sequence (names on disk are not always UTF-8).
std::string Utf8ToCp437(std::string_view utf8, char missing);
// The code page 437 byte of a code point, or -1 when it has none.
int UnicodeToCp437(char32_t codePoint);

namespace cp437_literal {

// A UTF-8 string literal as a template argument.
template <size_t N>
struct TUtf8Text {
    char text[N]{};
    consteval TUtf8Text(const char (&s)[N]) {
        for (size_t i = 0; i < N; ++i) text[i] = s[i];
    }
};

constexpr size_t SequenceLength(unsigned char b0) { return b0 < 0x80 ? 1 : b0 < 0xE0 ? 2 : b0 < 0xF0 ? 3 : 4; }

// The byte of a code point: control characters and ASCII stand for themselves, every other
// character is looked up in the table. A character code page 437 lacks cannot be converted:
// the throw makes the literal ill-formed.
consteval char Cp437Byte(char32_t cp) {
    if (cp < 0x7F) return static_cast<char>(cp);
    for (size_t b = 1; b < kCp437Glyphs.size(); ++b) {
        if (b >= 0x20 && b < 0x7F) continue;
        std::u8string_view glyph(kCp437Glyphs[b]);
        if (DecodeUtf8(glyph.data(), glyph.size()) == cp) return static_cast<char>(b);
    }
    throw "character not in code page 437";
}

template <size_t N>
struct TCp437Text {
    char bytes[N]{};
    size_t size = 0;
};

template <size_t N>
consteval TCp437Text<N> ConvertText(const char (&text)[N]) {
    TCp437Text<N> out;
    std::string_view in(text, N - 1);
    for (size_t i = 0; i < in.size();) {
        size_t length = SequenceLength(static_cast<unsigned char>(in[i]));
        out.bytes[out.size++] = Cp437Byte(DecodeUtf8(in.substr(i, length)));
        i += length;
    }
    return out;
}

// One converted text per literal, with static storage, so views of it never dangle.
template <TUtf8Text S>
inline constexpr auto kConverted = ConvertText(S.text);

#if defined(__clang__) && __clang_major__ < 15
template <char... Cs>
inline constexpr auto kConvertedChars = ConvertText<sizeof...(Cs) + 1>({Cs..., '\0'});
#endif

}  // namespace cp437_literal

class TCpText;

// A screen text: code page 437 bytes as the screen shows them, not owned (like
// std::string_view). Views, message windows, menus and dialogs take only screen texts, so
// a text still in UTF-8 cannot reach the screen. Made by the "..."_cp literal or from a
// TCpText.
class TCpView {
public:
    constexpr TCpView() = default;
    TCpView(const TCpText& text);  // NOLINT: a text is viewed where a view is asked for

    constexpr std::string_view Bytes() const { return bytes_; }
    // The bytes go on freely (into a file, a comparison); only the way in is guarded.
    constexpr operator std::string_view() const { return bytes_; }  // NOLINT
    constexpr size_t size() const { return bytes_.size(); }
    constexpr bool empty() const { return bytes_.empty(); }
    constexpr const char* data() const { return bytes_.data(); }
    constexpr char operator[](size_t i) const { return bytes_[i]; }
    constexpr auto begin() const { return bytes_.begin(); }
    constexpr auto end() const { return bytes_.end(); }
    constexpr TCpView substr(size_t pos, size_t count = std::string_view::npos) const {
        return TCpView(bytes_.substr(pos, count));
    }

    friend constexpr bool operator==(TCpView text, std::string_view bytes) { return text.bytes_ == bytes; }

private:
    constexpr explicit TCpView(std::string_view bytes) : bytes_(bytes) {}

#if defined(__clang__) && __clang_major__ < 15
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wgnu-string-literal-operator-template"
    template <typename C, C... Cs>
    friend constexpr TCpView operator""_cp();
#pragma clang diagnostic pop
#else
    template <cp437_literal::TUtf8Text S>
    friend consteval TCpView operator""_cp();
#endif

    std::string_view bytes_;
};

// A screen text that owns its bytes (like std::string): a literal's copy, a run-time
// conversion from UTF-8, a number, texts joined with "+", or bytes already in code page
// 437 (a set's terms, what the user typed into an input line).
class TCpText {
public:
    TCpText() = default;
    TCpText(TCpView text) : bytes_(text.Bytes()) {}  // NOLINT: a literal stands for its text

    // Characters code page 437 lacks show as "?"; control characters stay.
    static TCpText FromUtf8(std::string_view utf8);
    static TCpText FromBytes(std::string cp437) { return TCpText(std::move(cp437)); }
    static TCpText Number(long long value) { return TCpText(std::to_string(value)); }

    const std::string& Bytes() const { return bytes_; }
    size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }

    TCpText& operator+=(TCpView more) {
        bytes_ += more.Bytes();
        return *this;
    }
    friend bool operator==(const TCpText& text, std::string_view bytes) { return text.bytes_ == bytes; }

private:
    explicit TCpText(std::string bytes) : bytes_(std::move(bytes)) {}

    std::string bytes_;
};

inline TCpView::TCpView(const TCpText& text) : bytes_(text.Bytes()) {}

inline TCpText operator+(TCpView first, TCpView second) { return TCpText(first) += second; }

// "Datei öffnen"_cp: the text written in UTF-8 in the source, as code page 437 bytes,
// converted at compile time.
#if defined(__clang__) && __clang_major__ < 15
// clang 14 crashes on texts passed as class-type template arguments (while it describes a
// failed attempt at constant evaluation); it takes the characters one by one instead.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wgnu-string-literal-operator-template"
template <typename C, C... Cs>
constexpr TCpView operator""_cp() {
    return TCpView(
        std::string_view(cp437_literal::kConvertedChars<Cs...>.bytes, cp437_literal::kConvertedChars<Cs...>.size));
}
#pragma clang diagnostic pop
#else
template <cp437_literal::TUtf8Text S>
consteval TCpView operator""_cp() {
    return TCpView(std::string_view(cp437_literal::kConverted<S>.bytes, cp437_literal::kConverted<S>.size));
}
#endif

}  // namespace tv
