#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Directory part of a path including its final "/" (empty for a bare name) and the name.
std::string_view DirectoryOf(std::string_view path);
std::string_view NameOf(std::string_view path);

// The existing regular file dir + name, whatever the case of its name on disk (files copied from
// DOS disks often arrive in lower case). The exact spelling wins when it exists; otherwise
// the first match in name order. dir is empty or ends in "/".
std::optional<std::string> FindFile(std::string_view dir, std::string_view name);
// The names of every entry of dir (files, directories, "." and ".."), in the order the
// system lists them; empty when dir cannot be read.
std::vector<std::string> DirectoryEntries(std::string_view dir);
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
// Erases the file where it exists; false when there was none. Other failures raise the
// run-time error.
bool EraseIfThere(const std::string& path);
void RenameFile(const std::string& from, const std::string& to);
// Forces the directory's entries (names created, renamed or erased in it) to the disk.
void SyncDirectory(const std::string& dir);
// The file a path names after following symbolic links; the path itself when it names
// nothing yet (or a link that leads nowhere).
std::string LinkTarget(const std::string& path);
// Replaces path by a file holding data: written beside it under a temporary name (name +
// ".XXXXXX"), forced to disk, renamed over it and the directory synced, so that an
// interruption at any moment leaves the old or the new file. A link is followed: its target
// is replaced and the link stays. Temporary files an interrupted replacement of the same
// file left behind are erased first. A failure raises the run-time error naming path, with
// the operation and the system's error.
void ReplaceFile(const std::string& path, std::string_view data);
// The name a temporary file of ReplaceFile stands for: file without its ".XXXXXX" made
// unique; nullopt when file has no such end.
std::optional<std::string_view> ReplacedNameOf(std::string_view file);
// Writes data to the file the user named: one that is no regular file (a FIFO, a device, a
// terminal) is written into as it is; a regular file, or a new one (mode 0666 less the
// umask), is replaced as ReplaceFile does.
void WriteNamedFile(const std::string& path, std::string_view data);

}  // namespace platform
