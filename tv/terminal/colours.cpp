/*
 * Picks a terminal colour number for each of the 16 DOS colours and, where the terminal allows it,
 * changes what its own colours look like. A terminal that can redefine its colours keeps the
 * default numbers and TColourRedefinition alters the registers behind them; any other is given
 * different numbers by RgbTerminalColours. The default numbers and the altered registers both come
 * from kDosToAnsi, so the two must stay matched.
 */
#include "tv/terminal/colours.h"

#include <algorithm>
#include <climits>

#define NCURSES_NOMACROS
#include <curses.h>

#include "tv/terminal/terminfo.h"

namespace tv {

namespace {

// A colour register's 0..63 on the scale given.
int Scaled(uint8_t value, int scale) { return std::min<int>(value, 63) * scale / 63; }

}  // namespace

std::array<int, 16> DefaultTerminalColours(const TColourAbilities& abilities) {
    // A direct-colour terminal has only 8 numbered colours: the bright half are the VGA's
    // standard values.
    static constexpr int kVgaBright[8] = {0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                          0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    std::array<int, 16> colours{};
    for (size_t i = 0; i < colours.size(); ++i) {
        // With fewer than 16 colours a bright colour shares the number of its dark half: DOS 12
        // becomes 4, then ANSI 1.
        if (abilities.count < 16) colours[i] = kDosToAnsi[i & 7];
        else if (abilities.direct && i >= 8) colours[i] = kVgaBright[i - 8];
        else colours[i] = kDosToAnsi[i];
    }
    return colours;
}

std::array<int, 16> RgbTerminalColours(const TColourAbilities& abilities, const TRgbColours& rgb) {
    if (abilities.canRedefine) return DefaultTerminalColours(abilities);
    std::array<int, 16> colours{};
    for (size_t i = 0; i < colours.size(); ++i) {
        const int r = Scaled(rgb[i][0], 255), g = Scaled(rgb[i][1], 255), b = Scaled(rgb[i][2], 255);
        colours[i] = abilities.direct ? r << 16 | g << 8 | b : Nearest256(r, g, b);
    }
    return colours;
}

int Nearest256(int r, int g, int b) {
    static constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};
    int best = 16;
    long bestDistance = LONG_MAX;
    auto consider = [&](int index, int cr, int cg, int cb) {
        long d = long(cr - r) * (cr - r) + long(cg - g) * (cg - g) + long(cb - b) * (cb - b);
        // Strictly less, so a tie keeps the lower index. For 170, 170, 170 the grey 168 is at
        // distance 12 and the cube's 175 at 75, which gives 232 + 16 = 248.
        if (d < bestDistance) bestDistance = d, best = index;
    };
    for (int i = 0; i < 216; ++i) consider(16 + i, kLevels[i / 36], kLevels[i / 6 % 6], kLevels[i % 6]);
    for (int i = 0; i < 24; ++i) consider(232 + i, 8 + 10 * i, 8 + 10 * i, 8 + 10 * i);
    return best;
}

void TColourRedefinition::Apply(const TRgbColours& rgb) {
    for (size_t i = 0; i < 16; ++i) {
        // Has to come before the change, or the new value would be read as the original.
        Save(i);
        init_extended_color(kDosToAnsi[i], Scaled(rgb[i][0], 1000), Scaled(rgb[i][1], 1000), Scaled(rgb[i][2], 1000));
    }
}

void TColourRedefinition::Save(size_t dosColour) {
    auto& saved = saved_[dosColour];
    // Only a register still at -1 is read, so a second Apply keeps the values from before the
    // first.
    if (saved[0] < 0) extended_color_content(kDosToAnsi[dosColour], &saved[0], &saved[1], &saved[2]);
}

void TColourRedefinition::Restore(int fd) {
    if (!originalColours_.empty()) {
        Emit(fd, originalColours_);
        return;
    }
    for (size_t i = 0; i < 16; ++i)
        if (saved_[i][0] >= 0) init_extended_color(kDosToAnsi[i], saved_[i][0], saved_[i][1], saved_[i][2]);
}

}  // namespace tv
