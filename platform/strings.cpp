/*
 * Trims, pads, cuts and upper-cases text byte by byte, which works because one code page 437
 * character is one byte. Each function builds a new string and leaves its argument alone.
 */
#include "platform/strings.h"

namespace platform {

std::string TrimRight(std::string_view s) {
    const size_t last = s.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(s.substr(0, last + 1));
}

std::string TrimLeft(std::string_view s) {
    const size_t first = s.find_first_not_of(' ');
    // substr would throw for npos, so an empty or all-blank string is answered first.
    return first == std::string_view::npos ? std::string() : std::string(s.substr(first));
}

char UpCaseChar(char c) {
    // Where char is signed, bytes from 0x80 up are negative and would match none of these cases
    // without the cast.
    switch (static_cast<unsigned char>(c)) {
        case 0x81: return '\x9A';  // ü
        case 0x82: return '\x90';  // é
        case 0x84: return '\x8E';  // ä
        case 0x86: return '\x8F';  // å
        case 0x87: return '\x80';  // ç
        case 0x91: return '\x92';  // æ
        case 0x94: return '\x99';  // ö
        case 0xA4: return '\xA5';  // ñ
        default: break;
    }
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string UpStr(std::string_view s) {
    std::string upper(s);
    for (char& c : upper) {
        c = UpCaseChar(c);
    }
    return upper;
}

std::string AsciiUpStr(std::string_view s) {
    std::string upper(s);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

std::string PadStr(std::string_view s, size_t width, bool alignRight) {
    // Also keeps width - s.size() below from wrapping around.
    if (s.size() >= width) {
        return std::string(s);
    }
    const std::string fill(width - s.size(), ' ');
    return alignRight ? fill + std::string(s) : std::string(s) + fill;
}

std::string ClipStr(std::string_view s, size_t width) {
    if (s.size() <= width) {
        return std::string(s);
    }
    // Width 10 keeps 6 characters and adds the whole mark; width 3 keeps none and returns "[..",
    // so the result never exceeds width.
    const size_t kept = width > kCutMark.size() ? width - kCutMark.size() : 0;
    return std::string(s.substr(0, kept)) + std::string(kCutMark.substr(0, width - kept));
}

std::string ClipPadStr(std::string_view s, size_t width, bool alignRight) {
    return PadStr(ClipStr(s, width), width, alignRight);
}

std::string ExpandSharpS(std::string_view s, bool upper) {
    std::string expanded;
    expanded.reserve(s.size());
    for (const char c : s) {
        // 0xE1 is ß in code page 437. One byte becomes two, so the result can outgrow s and any
        // width it was cut to before.
        if (c == '\xE1') {
            expanded += upper ? "SS" : "ss";
        } else {
            expanded += c;
        }
    }
    return expanded;
}

}  // namespace platform
