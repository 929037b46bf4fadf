/*
 * Builds the entries of the file selection from a directory on disk. A scan gathers the
 * description files, keeps one per shown name, reads each through State.CurrentFile, formats that
 * as the entry's text and then adds the subdirectories. It therefore overwrites CurrentFile, so an
 * open file has to be kept in SavedFile meanwhile, which is also what IsOpenFile compares with.
 * Names stay UTF-8 for disk access and become code page 437 for display.
 */
#include "store/file_list.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/paths.h"
#include "platform/strings.h"
#include "store/set_replacement.h"
#include "store/vocab_files.h"
#include "tv/cp437.h"

namespace store {

namespace {

constexpr size_t kNameWidth = 8;
constexpr char kDriveMarkSortChar = static_cast<char>(200);

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// "name.inf" in any case: the base name before the first ".", its ASCII letters in upper
// case (other bytes are part of a UTF-8 name and stay); empty when the file is no
// description or its name cannot be a vocabulary file's.
std::string DescriptionName(std::string_view fileName) {
    // The size test comes first because size() - 4 would wrap around for a shorter name and make
    // substr throw.
    if (fileName.size() < 4 || platform::UpStr(fileName.substr(fileName.size() - 4)) != kInf) return {};
    const std::string name = platform::AsciiUpStr(fileName.substr(0, fileName.find('.')));
    // The width is measured on the shown form, so an umlaut counts once although it takes two
    // bytes in UTF-8.
    return ShownName(name).size() <= kNameWidth ? name : std::string();
}

bool ListedDirectory(std::string_view name, bool root) {
    // ".." has to be decided before the rule for hidden names, which would drop it.
    if (name == "..") return !root;
    return !name.empty() && name.front() != '.';
}

// Puts entries starting "[-" behind directories with ASCII names: in "[-C-]" the second byte
// counts as 200, in "[ABC]" it is 65.
std::string SortKey(std::string_view entry) {
    std::string key(entry);
    if (key.size() >= 2 && key[0] == '[' && key[1] == '-') key[1] = kDriveMarkSortChar;
    return key;
}

}  // namespace

std::string ShownName(std::string_view name) { return tv::Utf8ToCp437(name, '?'); }

std::string ShownSetName(std::string_view name) { return platform::UpStr(ShownName(name)); }

std::string TypedPath(std::string_view line, const std::string& path) {
    // The shown form can lose characters to "?", so an unchanged line must yield the original path
    // instead of being converted back.
    return line == ShownName(path) ? path : tv::Cp437ToUtf8(line);
}

std::string FileEntryText(const TFileContext& file) {
    return platform::PadStr(ShownSetName(file.FileName), kNameWidth, false) + "   " +
           platform::PadStr(std::to_string(file.RecordCount), 6, true) + "   " +
           platform::PadStr(file.LanguageName, 20, false) + " " +
           platform::PadStr(std::to_string(file.TermLength), 2, true);
}

std::string DirectoryEntryText(std::string_view name) { return "[" + std::string(name) + "]"; }

bool IsDirectoryEntry(std::string_view entry) { return !entry.empty() && entry.front() == '['; }

int CompareEntries(std::string_view a, std::string_view b) {
    const int order = SortKey(a).compare(SortKey(b));
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

std::string ExpandDirectory(std::string_view dir) {
    std::string text(dir);
    if (!text.empty() && text.front() == '~') {
        const char* home = std::getenv("HOME");
        text = std::string(home != nullptr ? home : "") + text.substr(1);
    }
    // An empty path counts as relative and would otherwise become the current directory instead of
    // the root.
    std::filesystem::path path = text.empty() ? std::filesystem::path("/") : std::filesystem::path(text);
    if (path.is_relative()) path = std::filesystem::path(platform::CurrentDirectory()) / path;
    std::string full = path.lexically_normal().string();
    while (!full.empty() && full.back() == '/') full.pop_back();
    // The root comes out empty, the form BrowseDir uses; with HOME=/home/u, "~/x/../voc/" becomes
    // "/home/u/voc".
    return full;
}

std::string BrowsePath() { return State.BrowseDir + "/"; }

bool IsOpenFile(const std::string& dir, const std::string& name) {
    return !State.SavedFile.FileName.empty() && name == State.SavedFile.FileName &&
           ExpandDirectory(dir) == ExpandDirectory(State.DataPath);
}

bool ReadListInfo(const std::string& name) {
    const std::string dir = BrowsePath();
    const auto inf = FindMember(dir, name, kInf);
    // Testing readability here makes an unreadable description a plain false; CurrentFile changes
    // only after ReadDescription has succeeded.
    if (!FindMember(dir, name, kDat) || !inf || !platform::CanOpenForReading(*inf)) return false;
    try {
        const TFileContext description = ReadDescription(dir, name);
        State.CurrentFile.RecordCount = description.RecordCount;
        State.CurrentFile.LanguageName = description.LanguageName;
        State.CurrentFile.TermLength = description.TermLength;
    } catch (const TDamagedFile&) {
        return false;
    }
    return true;
}

TListing ScanBrowseDir() {
    const std::string dir = BrowsePath();
    // The list shows the sets as every command will find them.
    RecoverInterruptedSets(dir);
    const std::vector<std::string> names = platform::DirectoryEntries(dir);
    // The sets by the name the list shows first, which orders their entries; names that
    // differ only in case make one entry.
    std::map<std::string, std::string> sets;
    for (const std::string& fileName : names) {
        const std::string name = DescriptionName(fileName);
        if (!name.empty() && IsRegularFile(dir + fileName))
            sets.emplace(platform::PadStr(ShownSetName(name), kNameWidth, false), name);
    }
    TListing listing;
    size_t listed = 0;
    for (const auto& [shown, name] : sets) {
        // Set here because ReadListInfo leaves FileName alone and FileEntryText prints it.
        State.CurrentFile.FileName = name;
        if (!ReadListInfo(name)) continue;
        // Tested after a successful read, so unreadable sets use up no place and exactly
        // kMaxListSets readable ones do not count as cut.
        if (listed == kMaxListSets) {
            listing.cut = true;
            break;
        }
        listing.entries.push_back({FileEntryText(State.CurrentFile), name});
        ++listed;
    }
    const bool root = State.BrowseDir.empty();
    for (const std::string& name : names)
        if (ListedDirectory(name, root) && DirectoryExists(dir + name))
            listing.entries.push_back({DirectoryEntryText(ShownName(name)), name});
    return listing;
}

}  // namespace store
