#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The user's environment: the profile record (also the whole of PROFIL.LXM in the
// settings directory) and the values derived from it that the whole program reads.
namespace settings {

// The longest time loop, in seconds.
inline constexpr double kMaxTimeLoop = 9.9;

// Bits of TProfile::Environment.
enum : uint16_t {
    envSound = 0x01,
    envInfoWindow = 0x02,
    envStartMenu = 0x04,
};

struct TProfile {
    std::string MotherTongue = "Deutsch";  // at most 20 characters
    // The mother-tongue list box's focused entry (its list reference is not kept on disk).
    uint16_t LanguageChoice = 0;
    uint16_t PrinterPort = 0;     // 0..3 = LPT1..LPT4
    uint16_t DialogLanguage = 0;  // only 0, German
    uint16_t Environment = envSound | envInfoWindow | envStartMenu;
    std::string ProfileDataPath;             // at most 50 characters, ending in "/"
    std::string TimeLoopText = "2.0";        // seconds, 0.0 .. 9.9
    std::string SynonymSeparator = ",";      // one character
    std::string AlternativeSeparator = ";";  // one character
    uint16_t SaveProfile = 0;                // 1 in every saved file
    uint16_t PaletteNo = 0;

    bool operator==(const TProfile&) const = default;
};

inline constexpr size_t kProfileSize = 96;
inline constexpr std::string_view kProfileFileName = "PROFIL.LXM";

std::string EncodeProfile(const TProfile& profile);
TProfile DecodeProfile(std::string_view record);

struct TSettings {
    TProfile Profile;
    // The mother tongue is "Deutsch (CH)": it shows as "Deutsch", and "ß" counts as "ss".
    bool SwissGerman = false;
    bool SoundOn = true;
    double TimeLoop = 2.0;  // seconds
    // The profile's data path for this run, "~" expanded, ending in "/"; the store works in it
    // once the caller hands it over (store::UseDataPath).
    std::string DataPath;
    // PROFIL.LXM was read at start-up.
    bool ProfileFound = false;
    // The colour scheme (0..6) and whether the screen shows chosen RGB colours.
    uint16_t CurrentPalette = 0;
    bool HasVGA = false;
};

extern TSettings State;

// The seconds of the time-loop text; a text that is no number gives the default.
double TimeLoopSeconds(std::string_view text);

// Reads PROFIL.LXM, or takes the defaults when it is missing or not exactly 96 bytes
// (the file then stays as it is), and derives the settings and the data path from it.
void LoadProfile();
// Writes the profile as PROFIL.LXM (replacing the old file whole).
void WriteProfile();

}  // namespace settings
