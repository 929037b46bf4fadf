#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "store/file_set.h"

// Whole vocabulary file sets: creating, checking, renaming, erasing and copying them.
// Directories end in "/".
namespace store {

// The members of a set.
inline constexpr std::string_view kInf = ".INF", kDat = ".DAT", kIdx = ".IDX", kKon = ".KON";

// DataPath + NAME.INF with no records, the language and the term length, and an empty
// NAME.DAT; no context files.
void CreateVocabFile(const std::string& name, const std::string& language, uint8_t termLength);

// dir + name + ext, whatever the case of the name on disk; nullopt when it does not exist.
std::optional<std::string> FindMember(const std::string& dir, const std::string& name, std::string_view ext);

// NAME.DAT exists in dir and holds exactly the records the description promises.
bool DataMatchesDescription(const std::string& dir, const std::string& name, const TFileContext& description);

// Whether the set in dir has context lines: NAME.IDX and NAME.KON are both there and can be
// read (true) or neither is there (false). nullopt for a damaged set: one of the two alone,
// or one that cannot be read.
std::optional<bool> ContextFilesOf(const std::string& dir, const std::string& name);

// The set has no context files, or NAME.IDX gives each record of the description an entry
// that names a line NAME.KON holds (0: none); false for a damaged set (ContextFilesOf).
bool ContextMatchesDescription(const std::string& dir, const std::string& name, const TFileContext& description);

// Whether the set opens as its description says: a term length within the limits, NAME.DAT
// of the described size, and the context files both missing or both there and matching.
bool SetMatchesDescription(const std::string& dir, const std::string& name, const TFileContext& description);

// The description dir + name + ".INF" (FileName set to name); TDamagedFile when it is not one.
TFileContext ReadDescription(const std::string& dir, const std::string& name);

// Some member of the set exists in dir.
bool SetNameTaken(const std::string& dir, const std::string& name);

// Renames the existing members .DAT, .INF, .IDX, .KON to the new name in the same directory,
// and the set's schedule NAME.LRN with them.
void RenameSet(const std::string& dir, const std::string& from, const std::string& to);
// Erases the existing members .INF, .DAT, .IDX, .KON, and the set's schedule NAME.LRN.
void EraseSet(const std::string& dir, const std::string& name);
// What a failed write of a new set (a set replacement where the name was free) left: a
// replacement that failed after its commit point is completed where that works, then every
// member is erased, the description first, so that no set remains. Work files a completion
// could not put in place wait for the next replacement under that name, which completes
// them before it writes its own.
void DiscardNewSet(const std::string& dir, const std::string& name);

// Erases what a run of the program that was ended on the spot left in dir: the work files
// of linking, the record-length change and sorting ($$$.DAT, $$$.IDX, $$$.KON, DATA.$$$,
// INDEX.$$$, SORT_IDX.$$$, SOWRK.$$$), position lists (NAME.$$$) and the temporary files of
// a replace-by-rename that was cut short (NAME.INF.XXXXXX, NAME.NEW.XXXXXX,
// NAME.ALT.XXXXXX). Work files of a set another running program has, or the maintenance work
// files while another one works on them, are left alone (set_lock.h). Called at start-up for
// the data path.
void RemoveWorkFiles(const std::string& dir);

// The file a failure is reported for: a work file of a set (NAME.DAT.NEW, the marker
// NAME.NEW, NAME.ALT) is named as the member the user knows; any other path as it is.
std::string ShownFilePath(const std::string& path);

// Creates or overwrites to with the bytes of from.
void CopyBytes(const std::string& from, const std::string& to);

// Why a copy failed: the member and the operating system's error number.
struct TCopyFailure {
    std::string path;
    int error = 0;
};
// Copies the set byte for byte: .INF, .DAT, then .KON and .IDX where they exist, and after
// them its schedule NAME.LRN (CopySchedule). The target
// is written as one set replacement, so an interruption leaves no target set or the whole
// copy (after the next open of the target). A copy that fails leaves no member of a new
// target set behind and names the member and the operating system's error.
std::optional<TCopyFailure> CopySet(const std::string& fromDir, const std::string& name, const std::string& toDir,
                                    const std::string& newName);

// The directory can take new files (a probe file is created and erased again); else the
// operating system's error number.
std::optional<int> ProbeWritable(const std::string& dir);

// dir names an existing directory (empty: the current one).
bool DirectoryExists(const std::string& dir);

// The file system holding dir has room for bytes more, beside a reserve of 1025 bytes.
bool RoomFor(const std::string& dir, uint64_t bytes);

// What a set replacement (set_replacement.h) writes beside a set: its new members of these
// sizes, each taking whole blocks of the disk, a new description and the marker.
uint64_t ReplacementBytes(std::initializer_list<uint64_t> memberSizes);
// What a change in place of one record of the open file (record_change.h) writes beside
// its set: the old bytes (at most the whole index, two records and two context lines), the
// new description, and a record and a context line more.
uint64_t RecordChangeBytes();

// Sets DataPath for the time of a call that works in another directory.
class TDataPathScope {
public:
    explicit TDataPathScope(const std::string& dir);
    ~TDataPathScope();
    TDataPathScope(const TDataPathScope&) = delete;
    TDataPathScope& operator=(const TDataPathScope&) = delete;

private:
    std::string saved_;
};

}  // namespace store
