#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The rules the system settings apply to what the user typed: the data path, the
// time-loop seconds and the separators.
namespace settings {

// The most bytes of a data path PROFIL.LXM holds.
inline constexpr size_t kStoredPathLength = 50;

// The path with a leading "~" as the home directory ($HOME); any other path as it is.
std::string ExpandHome(std::string_view path);
// The data path as the user typed it, without trailing blanks and ending in "/" (a full
// field of maxLength characters loses its last one for it); an empty field gives the
// current directory.
std::string TypedDataPath(std::string_view typed, size_t maxLength);
// The path (with "~" expanded) names an existing directory.
bool DataPathExists(std::string_view path);
// The data path as PROFIL.LXM stores it: as it is when it fits, else a path under the
// home directory as "~/..." when that fits; nothing when it cannot be stored.
std::optional<std::string> StoredDataPath(std::string_view path);

// The time-loop text as the dialog leaves it, and its seconds: one decimal, at most 9.9;
// a text that is no number gives 2.0.
struct TTimeLoop {
    std::string Text;
    double Seconds = 0;
};
TTimeLoop NormalTimeLoop(std::string_view text);

// The characters the two input lines of the dialog accept.
bool IsDecimalChar(uint8_t ch);
bool IsSeparatorChar(uint8_t ch);

}  // namespace settings
