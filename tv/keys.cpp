/*
 * Translates between characters and key codes with the help of two scan code tables, indexed by
 * letter and by digit.
 */
#include "tv/keys.h"

#include <array>
#include <cctype>
#include <cstddef>

namespace tv {

namespace {

// Scan codes of the letter keys, 'A' to 'Z'.
constexpr std::array<uint8_t, 26> kLetterScan = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                                 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                                 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
// Scan codes of the digit keys, '0' to '9'.
constexpr std::array<uint8_t, 10> kDigitScan = {0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};

}  // namespace

uint16_t AltCode(char c) {
    auto u = static_cast<unsigned char>(c);
    // 'a' and 'A' both take index 0, giving 0x1E00, which is kbAltA.
    if (std::isalpha(u)) return static_cast<uint16_t>(kLetterScan[std::toupper(u) - 'A'] << 8);
    if (c == '0') return kbAlt0;
    // Consecutive digits lie 0x100 apart: '3' gives 0x7800 + 0x200 = 0x7A00. '0' is handled apart
    // because its code follows that of '9'.
    if (c >= '1' && c <= '9') return static_cast<uint16_t>(kbAlt1 + ((c - '1') << 8));
    return kbNoKey;
}

char AltChar(uint16_t keyCode) {
    // A character in the low byte means a plain key: 0x1E61 ('a') has the scan code of Alt-A and
    // would otherwise pass for it.
    if ((keyCode & 0xFF) != 0) return 0;
    auto scan = static_cast<uint8_t>(keyCode >> 8);
    for (std::size_t i = 0; i < kLetterScan.size(); ++i)
        if (kLetterScan[i] == scan) return static_cast<char>('A' + i);
    if (keyCode == kbAlt0) return '0';
    if (keyCode >= kbAlt1 && keyCode <= kbAlt9) return static_cast<char>('1' + ((keyCode - kbAlt1) >> 8));
    return 0;
}

uint16_t CharKeyCode(uint8_t ch) {
    uint8_t scan = 0;
    if (std::isalpha(ch)) scan = kLetterScan[std::toupper(ch) - 'A'];
    else if (ch >= '0' && ch <= '9') scan = kDigitScan[ch - '0'];
    else if (ch == ' ') scan = 0x39;
    else if (ch == '\r') scan = 0x1C;
    else if (ch == '\t') scan = 0x0F;
    else if (ch == 0x1B) scan = 0x01;
    else if (ch == 0x08) scan = 0x0E;
    // 'a' becomes 0x1E61 and '\r' 0x1C0D (kbEnter); a character not covered above keeps scan code
    // 0.
    return static_cast<uint16_t>(scan << 8 | ch);
}

}  // namespace tv
