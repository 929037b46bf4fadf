#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Directory part of a path including its final "/" (empty for a bare name) and the name.
std::string_view DirectoryOf(std::string_view path);
std::string_view NameOf(std::string_view path);

// The existing regular file dir + name, whatever the case of its name on disk (files copied from
// DOS disks often arrive in lower case). The exact spelling wins when it exists; otherwise
// the first match in name order. dir is empty or ends in "/".
std::optional<std::string> FindFile(std::string_view dir, std::string_view name);
// The file can be opened for reading (it is closed again at once).
bool CanOpenForReading(const std::string& path);
// The path to use for dir + name: the existing file found by FindFile, else a new name
// in upper case (as the program writes its files).
std::string FilePath(std::string_view dir, std::string_view name);
// FilePath for a whole path ("dir/NAME.EXT").
std::string FilePath(std::string_view path);

// The process's current directory, ending in "/".
std::string CurrentDirectory();
// Creates the directory and its missing parents; failures raise the run-time error.
void MakeDirectories(const std::string& dir);
// Free bytes for an unprivileged user on the file system holding dir; 0 when unknown.
int64_t FreeBytes(const std::string& dir);

void EraseFile(const std::string& path);
void RenameFile(const std::string& from, const std::string& to);
// Replaces path by a file holding data: written beside it under a temporary name, forced
// to disk and renamed over it, so that an interruption leaves the old or the new file.
void ReplaceFile(const std::string& path, std::string_view data);

}  // namespace platform
