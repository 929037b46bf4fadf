#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "tv/screen.h"

namespace tv {

// A line of cells a view fills before writing it with WriteBuf or WriteLine.
class TDrawBuffer {
public:
    static constexpr int kSize = 132;

    // Fills count cells from indent with ch (0: keep the character) and attr (0: keep the attribute).
    void MoveChar(int indent, uint8_t ch, uint8_t attr, int count);
    // Copies str from indent with attr (0: keep); returns the number of cells written.
    int MoveStr(int indent, std::string_view str, uint8_t attr);
    // Like MoveStr, where "~" toggles between the low and the high byte of attrs (hot letters).
    int MoveCStr(int indent, std::string_view str, uint16_t attrs);
    // Copies count characters of source with attr (0: keep).
    void MoveBuf(int indent, const uint8_t* source, uint8_t attr, int count);
    void PutAttribute(int indent, uint8_t attr);
    void PutChar(int indent, uint8_t ch);

    const TScreenCell& operator[](int i) const { return cells_[static_cast<size_t>(i)]; }
    TScreenCell& operator[](int i) { return cells_[static_cast<size_t>(i)]; }

private:
    // One cell, when i lies inside the buffer (attr 0: keep the attribute).
    void Put(int i, uint8_t ch, uint8_t attr);

    std::array<TScreenCell, kSize> cells_{};
};

// The length of a text without its "~" markers.
int CStrLen(std::string_view str);

}  // namespace tv
