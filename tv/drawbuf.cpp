/*
 * Fills a fixed line of cells with text and colours, clipping at both ends so that callers may
 * pass positions outside it. Most text goes through Put, which checks each index, while MoveChar
 * clips its range beforehand.
 */
#include "tv/drawbuf.h"

#include <algorithm>

namespace tv {

void TDrawBuffer::MoveChar(int indent, uint8_t ch, uint8_t attr, int count) {
    // Clips before looping: indent -3 with count 5 touches just cells 0 and 1.
    for (int i = std::max(indent, 0); i < std::min(indent + count, kSize); ++i) {
        if (ch != 0) cells_[static_cast<size_t>(i)].ch = ch;
        if (attr != 0) cells_[static_cast<size_t>(i)].attr = attr;
    }
}

void TDrawBuffer::Put(int i, uint8_t ch, uint8_t attr) {
    if (i < 0 || i >= kSize) return;
    // Unlike MoveChar, a zero character is stored here; zero means "keep" for the attribute alone.
    cells_[static_cast<size_t>(i)].ch = ch;
    if (attr != 0) cells_[static_cast<size_t>(i)].attr = attr;
}

int TDrawBuffer::MoveStr(int indent, std::string_view str, uint8_t attr) {
    MoveBuf(indent, reinterpret_cast<const uint8_t*>(str.data()), attr, static_cast<int>(str.size()));
    // Counts what fits before the right edge: five characters at indent 130 give 2.
    return std::clamp(kSize - indent, 0, static_cast<int>(str.size()));
}

int TDrawBuffer::MoveCStr(int indent, std::string_view str, uint16_t attrs) {
    const uint8_t attrPair[2] = {static_cast<uint8_t>(attrs & 0xFF), static_cast<uint8_t>(attrs >> 8)};
    int hot = 0;
    int written = 0;
    for (char c : str) {
        if (c == '~') {
            // The marker takes no cell, so written counts visible characters alone, as CStrLen
            // does.
            hot ^= 1;
            continue;
        }
        if (indent + written >= kSize) break;
        Put(indent + written, static_cast<uint8_t>(c), attrPair[hot]);
        ++written;
    }
    return written;
}

void TDrawBuffer::MoveBuf(int indent, const uint8_t* source, uint8_t attr, int count) {
    for (int k = 0; k < count && indent + k < kSize; ++k) Put(indent + k, source[k], attr);
}

void TDrawBuffer::PutAttribute(int indent, uint8_t attr) {
    if (indent >= 0 && indent < kSize) cells_[static_cast<size_t>(indent)].attr = attr;
}

void TDrawBuffer::PutChar(int indent, uint8_t ch) {
    if (indent >= 0 && indent < kSize) cells_[static_cast<size_t>(indent)].ch = ch;
}

int CStrLen(std::string_view str) {
    return static_cast<int>(str.size() - static_cast<size_t>(std::count(str.begin(), str.end(), '~')));
}

}  // namespace tv
