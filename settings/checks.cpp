/*
 * Checks and normalises what the user typed as data path, time loop and separators. A typed path
 * first gets its final "/", is then tested on disk with "~" expanded, and is shortened to "~/..."
 * only when the profile field could not hold it. The home directory is read from the environment
 * at each call.
 */
#include "settings/checks.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/paths.h"
#include "platform/strings.h"
#include "settings/profile.h"

namespace settings {

namespace {

constexpr size_t kTimeLoopLength = 3;

// The home directory without a final "/", empty when unknown.
std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    std::string dir = home != nullptr ? home : "";
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir == "/" ? std::string() : dir;
}

}  // namespace

std::string ExpandHome(std::string_view path) {
    // Only "~" alone or "~/..." is expanded; "~name/x" comes back unchanged.
    if (path.empty() || path.front() != '~' || (path.size() > 1 && path[1] != '/')) return std::string(path);
    const std::string home = HomeDirectory();
    if (home.empty()) return std::string(path);
    return home + std::string(path.substr(1));
}

std::string TypedDataPath(std::string_view typed, size_t maxLength) {
    std::string path = platform::TrimRight(typed);
    if (path.empty()) return platform::CurrentDirectory();
    if (path.back() == '/') return path;
    // With maxLength 255, a path of 255 bytes drops its last one, so the added "/" brings it back
    // to 255.
    if (path.size() >= maxLength) path.pop_back();
    return path + '/';
}

bool DataPathExists(std::string_view path) {
    struct stat info {};
    return !path.empty() && ::stat(ExpandHome(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<std::string> StoredDataPath(std::string_view path) {
    if (path.size() <= kStoredPathLength) return std::string(path);
    const std::string home = HomeDirectory();
    // The "/" after the home directory keeps "/home/user2/" from matching "/home/user".
    if (!home.empty() && path.starts_with(home + '/')) {
        std::string shorter = "~" + std::string(path.substr(home.size()));
        if (shorter.size() <= kStoredPathLength) return shorter;
    }
    return std::nullopt;
}

TTimeLoop NormalTimeLoop(std::string_view text) {
    TTimeLoop loop;
    char shown[32];
    // The limit comes before the formatting, so "12" becomes "9.9" and not a cut "12."; "5"
    // becomes "5.0".
    std::snprintf(shown, sizeof shown, "%.1f", std::min(TimeLoopSeconds(text), kMaxTimeLoop));
    loop.Text = std::string(shown).substr(0, kTimeLoopLength);
    loop.Seconds = TimeLoopSeconds(loop.Text);  // the value shown, as the saved file gives it again
    return loop;
}

bool IsDecimalChar(uint8_t ch) { return (ch >= '0' && ch <= '9') || ch == '.'; }

// ASCII punctuation without "(", ")", "?" and "@", plus 0xAE and 0xAF, the angle quotes of code
// page 437.
bool IsSeparatorChar(uint8_t ch) {
    return (ch >= 0x21 && ch <= 0x27) || (ch >= 0x2A && ch <= 0x2F) || (ch >= 0x3A && ch <= 0x3E) ||
           (ch >= 0x5B && ch <= 0x60) || (ch >= 0x7B && ch <= 0x7E) || ch == 0xAE || ch == 0xAF;
}

}  // namespace settings
