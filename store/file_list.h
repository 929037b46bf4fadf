#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/file_set.h"

// The contents of the file selection: the vocabulary files and subdirectories of BrowseDir
// (State.BrowseDir, without final "/"; empty for the root).
namespace store {

// At most this many vocabulary files are listed per directory (the first in the list's
// order); "[..]" and the subdirectories come on top.
inline constexpr size_t kMaxListSets = 400;

// One entry of the list: the text shown (code page 437) and the name on disk it stands
// for, a set's name or a directory's.
struct TListEntry {
    std::string text;
    std::string name;
};

// A name from the disk as the program shows it: UTF-8 converted to code page 437, "?" for a
// character code page 437 lacks; a set's name also in upper case.
std::string ShownName(std::string_view name);
std::string ShownSetName(std::string_view name);
// What an input line that was given the shown form of path holds as a path: path itself
// while the line still shows it, else the line's text in UTF-8.
std::string TypedPath(std::string_view line, const std::string& path);

// Name (8), blanks, count (6), blanks, language (20), blank, term length (2): 43 characters;
// the name shown in upper case.
std::string FileEntryText(const TFileContext& file);
// "[" + name + "]".
std::string DirectoryEntryText(std::string_view name);
bool IsDirectoryEntry(std::string_view entry);

// The order of the list: byte-wise, so files come before "[..]" and the directories.
int CompareEntries(std::string_view a, std::string_view b);

// The directory as a full path without "." or ".." parts and without final "/"; a leading
// "~" is the home directory, a relative path starts at the current directory.
std::string ExpandDirectory(std::string_view dir);
// BrowseDir with its final "/", the directory the chosen file lies in.
std::string BrowsePath();

// The set name in dir is the open file as the file list saved it (SavedFile): the same
// directory as the data path, and the same name.
bool IsOpenFile(const std::string& dir, const std::string& name);

// false when BrowseDir holds no NAME.DAT; otherwise NAME.INF is read into CurrentFile
// (not its FileName). A description that cannot be read counts as missing.
bool ReadListInfo(const std::string& name);

// The entries of BrowseDir (unsorted): one per vocabulary file, read through CurrentFile,
// then one per subdirectory ("[..]" except at the root; hidden ones are left out). cut: the
// directory holds more vocabulary files than the list takes.
struct TListing {
    std::vector<TListEntry> entries;
    bool cut = false;
};
TListing ScanBrowseDir();

}  // namespace store
