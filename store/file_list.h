#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/file_set.h"

// The contents of the file selection: the vocabulary files and subdirectories of BrowseDir
// (State.BrowseDir, without final "/"; empty for the root).
namespace store {

// At most this many file and directory entries are listed per directory.
inline constexpr size_t kMaxListEntries = 400;

// Name (8), blanks, count (6), blanks, language (20), blank, term length (2): 43 characters.
std::string FileEntryText(const TFileContext& file);
// "[" + name + "]".
std::string DirectoryEntryText(std::string_view name);
// The file name a file entry names: its first 8 characters without trailing blanks.
std::string EntryFileName(std::string_view entry);
bool IsDirectoryEntry(std::string_view entry);

// The order of the list: byte-wise, so files come before "[..]" and the directories.
int CompareEntries(std::string_view a, std::string_view b);

// The directory as a full path without "." or ".." parts and without final "/"; a leading
// "~" is the home directory, a relative path starts at the current directory.
std::string ExpandDirectory(std::string_view dir);
// BrowseDir with its final "/", the directory the chosen file lies in.
std::string BrowsePath();

// false when BrowseDir holds no NAME.DAT; otherwise NAME.INF is read into CurrentFile
// (not its FileName). A description that cannot be read counts as missing.
bool ReadListInfo(const std::string& name);

// The entries of BrowseDir (unsorted): one per vocabulary file, read through CurrentFile,
// then one per subdirectory ("[..]" except at the root; hidden ones are left out).
std::vector<std::string> ScanBrowseDir();

}  // namespace store
