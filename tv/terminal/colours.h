#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tv {

// What a terminal can do with colours, from its description.
struct TColourAbilities {
    int count = 0;             // the colours it has (0: none)
    bool canRedefine = false;  // its colours 0..15 can be set to chosen RGB values
    bool direct = false;       // it takes RGB values as colour numbers (0xRRGGBB)

    bool Colour() const { return count >= 8; }
    bool Rgb() const { return Colour() && (canRedefine || direct || count >= 256); }
};

// The 16 DOS colours as RGB values, 0..63 per channel as a VGA's colour registers hold them.
using TRgbColours = uint8_t[16][3];

// DOS colour numbers (blue = 1, red = 4) as ANSI colour numbers (red = 1, blue = 4).
inline constexpr std::array<int, 16> kDosToAnsi = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// The terminal colour showing each DOS colour: the terminal's own colours.
std::array<int, 16> DefaultTerminalColours(const TColourAbilities& abilities);
// The terminal colour showing each DOS colour as rgb: the terminal's own where it redefines
// them, the RGB value itself on a direct-colour terminal, else the nearest of its 256.
std::array<int, 16> RgbTerminalColours(const TColourAbilities& abilities, const TRgbColours& rgb);
// The nearest colour of the 256-colour cube and grey ramp (colours 16..255) to 0..255 values.
int Nearest256(int r, int g, int b);

// The terminal's colours 0..15 set to chosen RGB values, and given back as they were: with
// the terminal's "original colours" command where it has one, else with the values read
// before the first change. Curses must be running.
class TColourRedefinition {
public:
    explicit TColourRedefinition(std::string originalColours) : originalColours_(std::move(originalColours)) {}

    void Apply(const TRgbColours& rgb);
    // Writes what gives the colours back to fd.
    void Restore(int fd);
    // What a crash writes to give them back (empty where only curses can).
    const std::string& RestoreBytes() const { return originalColours_; }

private:
    void Save(size_t dosColour);

    std::string originalColours_;
    std::array<std::array<int, 3>, 16> saved_ = [] {
        std::array<std::array<int, 3>, 16> unset{};
        for (auto& c : unset) c = {-1, -1, -1};
        return unset;
    }();
};

}  // namespace tv
