/*
 * Finds the settings directory from the environment and reads or replaces whole files in it. Both
 * loading and saving ask SettingsDir afresh, so a changed environment variable takes effect at the
 * next call.
 */
#include "platform/settings_dir.h"

#include <pwd.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>

#include "platform/file.h"
#include "platform/paths.h"

namespace platform {

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::string WithSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') {
        dir += '/';
    }
    return dir;
}

// Falls back from HOME to the user's password entry, and to the current directory when that gives
// nothing either.
std::string HomeDir() {
    std::string home = Environment("HOME");
    if (home.empty()) {
        if (const passwd* user = ::getpwuid(::getuid())) {
            home = user->pw_dir;
        }
    }
    return home.empty() ? CurrentDirectory() : WithSlash(home);
}

}  // namespace

std::string SettingsDir() {
    if (std::string own = Environment("LEXOMAT_HOME"); !own.empty()) {
        return WithSlash(own);
    }
    // Only an absolute XDG_CONFIG_HOME counts (as the XDG rules say).
    if (std::string config = Environment("XDG_CONFIG_HOME"); !config.empty() && config[0] == '/') {
        return WithSlash(config) + "lexomat/";
    }
    return HomeDir() + ".config/lexomat/";
}

std::optional<std::string> LoadSettingsFile(std::string_view name, size_t size, TUnreadable unreadable) {
    const auto path = FindFile(SettingsDir(), name);
    // The size comes from the directory, so a damaged file is passed over unopened.
    std::error_code error;
    // The order matters: path is tested before it is dereferenced, and file_size reports a failure
    // through error instead of throwing. With Fatal the last test is skipped, so an unreadable
    // file of the right size goes on to TFile.
    if (!path || std::filesystem::file_size(*path, error) != size || error ||
        (unreadable == TUnreadable::Missing && !CanOpenForReading(*path))) {
        return std::nullopt;
    }
    TFile file(*path, TFile::TMode::Read);
    std::string data(size, '\0');
    file.ReadAt(0, data.data(), size);
    file.Close();
    return data;
}

void SaveSettingsFile(std::string_view name, std::string_view data) {
    const std::string dir = SettingsDir();
    // The directory has to exist before ReplaceFile puts a file there.
    MakeDirectories(dir);
    ReplaceFile(FilePath(dir, name), data);
}

}  // namespace platform
