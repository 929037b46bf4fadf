#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The directory of the settings files, ending in "/": $LEXOMAT_HOME, else
// $XDG_CONFIG_HOME/lexomat, else ~/.config/lexomat. It is created by the first save.
std::string SettingsDir();

// What a settings file counts as when it is there but cannot be opened for reading:
// PROFIL.LXM is found by a directory search, so opening it then fails (the run-time
// error); ABFRAGEN.LXM and DRUCKER.LXM exist only when they can be opened.
enum class TUnreadable { Fatal, Missing };

// The whole settings file name (PROFIL.LXM, ...) when it exists in the settings directory
// (whatever the case of its name) and holds exactly size bytes; nothing otherwise, so
// that a missing or damaged file gives the defaults and stays untouched.
std::optional<std::string> LoadSettingsFile(std::string_view name, size_t size, TUnreadable unreadable);
// Writes the settings file whole, creating the settings directory when needed.
void SaveSettingsFile(std::string_view name, std::string_view data);

}  // namespace platform
