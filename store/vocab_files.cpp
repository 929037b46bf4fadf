/*
 * Handles a vocabulary set as a group of files with one base name: description (kInf), data (kDat)
 * and an optional pair of index (kIdx) and context file (kKon). Sets are created, checked,
 * renamed, copied and erased here, the last three together with their schedule. The checks compare
 * file sizes with the description, while CopySet writes through a TSetReplacement and commits at
 * the end. Some functions work on State.DataPath and State.CurrentFile; TDataPathScope and
 * ReadDescription change these for a while and put them back.
 */
#include "store/vocab_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <vector>

#include "platform/file.h"
#include "platform/paths.h"
#include "platform/run_error.h"
#include "platform/strings.h"
#include "store/record_change.h"
#include "store/schedule_file.h"
#include "store/set_lock.h"
#include "store/set_replacement.h"

namespace store {

namespace {

constexpr std::array<std::string_view, 4> kRenameOrder = {kDat, kInf, kIdx, kKon};
// The description goes first, so an erase that is cut short leaves members without a description,
// not a description whose data is gone.
constexpr std::array<std::string_view, 4> kEraseOrder = {kInf, kDat, kIdx, kKon};
constexpr std::array<std::string_view, 4> kCopyOrder = {kInf, kDat, kKon, kIdx};
constexpr size_t kCopyBlock = 64 * 1024;
constexpr std::string_view kProbeName = "4111.$EE";

std::string Member(const std::string& name, std::string_view ext) { return name + std::string(ext); }

}  // namespace

void CopyBytes(const std::string& from, const std::string& to) {
    platform::TFile source(from, platform::TFile::TMode::Read);
    platform::TFile target(to, platform::TFile::TMode::Create);
    std::vector<char> block(kCopyBlock);
    // The size is taken once, and the loop copies exactly that much: 150000 bytes go as 65536,
    // 65536 and 18928. An empty source still creates an empty target.
    uint64_t left = source.Size();
    while (left > 0) {
        const size_t count = left < block.size() ? static_cast<size_t>(left) : block.size();
        source.Read(block.data(), count);
        target.Write(block.data(), count);
        left -= count;
    }
    target.Close();
    source.Close();
}

void CreateVocabFile(const std::string& name, const std::string& language, uint8_t termLength) {
    // What a killed replacement of this name left could otherwise be completed over the new set.
    DiscardStrayReplacement(State.DataPath, name);
    WriteVocabInfo(name, 0, language, termLength);
    // An empty data file is what DataMatchesDescription expects for zero records.
    platform::TFile dat(platform::FilePath(State.DataPath, Member(name, kDat)), platform::TFile::TMode::Create);
    dat.Close();
}

std::optional<std::string> FindMember(const std::string& dir, const std::string& name, std::string_view ext) {
    return platform::FindFile(dir, Member(name, ext));
}

bool DataMatchesDescription(const std::string& dir, const std::string& name, const TFileContext& description) {
    const auto dat = FindMember(dir, name, kDat);
    if (!dat || !platform::CanOpenForReading(*dat)) return false;
    // A record is two terms of TermLength bytes each: 100 records of length 30 need exactly 6000
    // bytes. Widening the first factor keeps the product from overflowing.
    const uint64_t expected = uint64_t{description.RecordCount} * description.TermLength * 2;
    return platform::TFile(*dat, platform::TFile::TMode::Read).Size() == expected;
}

// Three answers: false when neither file exists, true when both exist and can be read, and no
// value when one is alone or cannot be read.
std::optional<bool> ContextFilesOf(const std::string& dir, const std::string& name) {
    const auto idx = FindMember(dir, name, kIdx);
    const auto kon = FindMember(dir, name, kKon);
    if (!idx && !kon) return false;
    if (!idx || !kon || !platform::CanOpenForReading(*idx) || !platform::CanOpenForReading(*kon)) return std::nullopt;
    return true;
}

bool ContextMatchesDescription(const std::string& dir, const std::string& name, const TFileContext& description) {
    const std::optional<bool> context = ContextFilesOf(dir, name);
    if (!context) return false;
    // Context is optional, so a set without it matches.
    if (!*context) return true;
    platform::TFile index(*FindMember(dir, name, kIdx), platform::TFile::TMode::Read);
    // The division drops an incomplete last line, so an index entry cannot count on it.
    const uint64_t lines =
        platform::TFile(*FindMember(dir, name, kKon), platform::TFile::TMode::Read).Size() / kContextLineSize;
    std::vector<uint8_t> entries(size_t{description.RecordCount} * 2);
    // Two bytes per record are required; testing this first keeps the read below within the file.
    if (index.Size() != entries.size()) return false;
    index.ReadAt(0, entries.data(), entries.size());
    for (size_t i = 0; i < entries.size(); i += 2) {
        // Entries are stored low byte first: 0x2C, 0x01 is 300, which needs at least 300 lines. An
        // entry may equal the line count, and 0 passes even with no lines.
        if ((entries[i] | uint32_t{entries[i + 1]} << 8) > lines) return false;
    }
    return true;
}

bool SetMatchesDescription(const std::string& dir, const std::string& name, const TFileContext& description) {
    // The length is tested first because a TermLength of 0 would let any record count match an
    // empty data file.
    return description.TermLength >= kMinTermLength && description.TermLength <= kMaxTermLength &&
           DataMatchesDescription(dir, name, description) && ContextMatchesDescription(dir, name, description);
}

TFileContext ReadDescription(const std::string& dir, const std::string& name) {
    // ReadVocabInfo reports through State.CurrentFile, so the open file's description is set aside
    // and put back on success and on every exception alike.
    const TFileContext open = State.CurrentFile;
    TFileContext read;
    try {
        // The scope ends with the try block, so the data path is back before the handler or the
        // lines after it run.
        TDataPathScope scope(dir);
        ReadVocabInfo(name);
        read = State.CurrentFile;
    } catch (...) {
        State.CurrentFile = open;
        throw;
    }
    State.CurrentFile = open;
    read.FileName = name;
    return read;
}

// One member is enough to make a name taken, even when the set is incomplete.
bool SetNameTaken(const std::string& dir, const std::string& name) {
    for (std::string_view ext : kEraseOrder)
        if (FindMember(dir, name, ext)) return true;
    return false;
}

// Members that do not exist are skipped. dir is joined to the file names as it is, so it has to
// end in a separator or be empty. Whether the new name is free is not tested here.
void RenameSet(const std::string& dir, const std::string& from, const std::string& to) {
    // The set under its new name is the renamed one: what a killed replacement of that name
    // left would otherwise be completed over it.
    DiscardStrayReplacement(dir, to);
    for (std::string_view ext : kRenameOrder)
        if (const auto member = FindMember(dir, from, ext)) platform::RenameFile(*member, dir + Member(to, ext));
    RenameSchedule(dir, from, to);
}

void EraseSet(const std::string& dir, const std::string& name) {
    for (std::string_view ext : kEraseOrder)
        if (const auto member = FindMember(dir, name, ext)) platform::EraseFile(*member);
    EraseSchedule(dir, name);
}

namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) { return platform::UpStr(a) == platform::UpStr(b); }

// "NAME.$$$", or "$$$.DAT" and the other members of the work set "$$$".
bool IsWorkFileName(std::string_view file) {
    const size_t dot = file.find('.');
    // Exactly one dot with something before it: "A.B.$$$" and a bare ".$$$" are not work files.
    if (dot == std::string_view::npos || dot == 0 || file.find('.', dot + 1) != std::string_view::npos) return false;
    const std::string_view base = file.substr(0, dot);
    const std::string_view ext = file.substr(dot);
    return ext == ".$$$" || (base == "$$$" && (EqualIgnoringCase(ext, kDat) || EqualIgnoringCase(ext, kIdx) ||
                                               EqualIgnoringCase(ext, kKon)));
}

// What platform::ReplaceFile writes beside a description, a marker or a NAME.ALT.
bool IsReplacementTemporary(std::string_view file) {
    const std::optional<std::string_view> name = platform::ReplacedNameOf(file);
    // The extension takes four characters with its dot, so a shorter name, or one of just four,
    // has no base.
    if (!name || name->size() <= 4) return false;
    const std::string_view ext = name->substr(name->size() - 4);
    return EqualIgnoringCase(ext, kInf) || EqualIgnoringCase(ext, ".NEW") || EqualIgnoringCase(ext, ".ALT");
}

// The lock a work file falls under: the maintenance work files' of the directory, or that
// of the set whose position list or temporary file it is.
TSetLock OwnerLock(const std::string& dir, std::string_view file) {
    // The part before the first dot decides, in upper case: "sort_idx.$$$" falls under the
    // directory's work lock, "abc.$$$" under the lock of the set ABC.
    const std::string base = platform::UpStr(file.substr(0, file.find('.')));
    for (std::string_view work : {"$$$", "DATA", "INDEX", "SORT_IDX", "SOWRK"})
        if (base == work) return LockWorkFiles(dir);
    return TSetLock(dir, base);
}

// Erases the regular file unless another running program holds the lock it falls under.
void EraseUnlessLocked(const std::string& dir, const std::string& file) {
    struct stat info {};
    // lstat does not follow links, so a symbolic link is left alone, as is a directory.
    if (::lstat((dir + file).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    // Held until the function returns, so that no other program can start using the file while it
    // is being erased.
    const TSetLock lock = OwnerLock(dir, file);
    if (!lock.Held()) return;
    try {
        platform::EraseIfThere(dir + file);
    } catch (const platform::TRunError&) {
        // Left for the next start.
    }
}

}  // namespace

void RemoveWorkFiles(const std::string& dir) {
    for (const std::string& file : platform::DirectoryEntries(dir)) {
        if (IsWorkFileName(file) || IsReplacementTemporary(file)) {
            EraseUnlessLocked(dir, file);
        } else if (file.ends_with(".LCK")) {
            // A killed program's lock file: no one holds it, so taking the lock and letting it
            // go erases it; one that another program holds stays.
            OwnerLock(dir, file);
        }
    }
}

std::string ShownFilePath(const std::string& path) {
    constexpr std::string_view kWorkSuffix = ".NEW";
    // Tested before the loop below: "ABC.DAT.NEW" has to become "ABC.DAT", while "ABC.NEW" is a
    // marker and becomes the description's name. Other paths come back unchanged.
    if (path.ends_with(kWorkSuffix)) {
        const std::string member = path.substr(0, path.size() - kWorkSuffix.size());
        for (std::string_view ext : kCopyOrder)
            if (member.ends_with(ext)) return member;
    }
    // The marker of a replacement and the old bytes of a change belong to the description.
    for (std::string_view ext : {kWorkSuffix, kChangeJournalExt})
        if (path.ends_with(ext)) return path.substr(0, path.size() - ext.size()) + std::string(kInf);
    return path;
}

// Cleans up after a failed copy without reporting failures of its own, as the caller already has
// one to report. The replacement is settled first, so that nothing of it remains to be completed
// once the members are erased.
void DiscardNewSet(const std::string& dir, const std::string& name) {
    try {
        RecoverSetReplacement(dir, name);
    } catch (const TDamagedFile&) {}
    for (std::string_view ext : kEraseOrder)
        if (const auto member = FindMember(dir, name, ext)) {
            // Caught for each member, so that one which cannot be erased does not keep the others.
            try {
                platform::EraseIfThere(*member);
            } catch (const platform::TRunError&) {}
        }
}

std::optional<TCopyFailure> CopySet(const std::string& fromDir, const std::string& name, const std::string& toDir,
                                    const std::string& newName) {
    // Description and data are required, index and context are not. A missing one is reported
    // before the target is touched.
    for (std::string_view ext : {kInf, kDat})
        if (!FindMember(fromDir, name, ext)) return TCopyFailure{fromDir + Member(name, ext), ENOENT};
    // Asked before the replacement starts writing, because its files could make the name look
    // taken. On failure only a target that did not exist before is discarded; an existing set is
    // not erased.
    const bool targetIsNew = !SetNameTaken(toDir, newName);
    try {
        TSetReplacement target(newName, toDir);
        for (std::string_view ext : kCopyOrder) {
            if (const auto source = FindMember(fromDir, name, ext)) {
                CopyBytes(*source, target.NewPath(ext));
            } else {
                // Without this, a set copied over one with context would keep the old index or
                // context file.
                target.Drop(ext);
            }
        }
        target.Commit();
        CopySchedule(fromDir, name, toDir, newName);
    } catch (const platform::TRunError& failure) {
        if (targetIsNew) DiscardNewSet(toDir, newName);
        // The path is turned into the member's own name, so the user does not see the name of a
        // temporary file.
        return TCopyFailure{ShownFilePath(failure.Path()), failure.Error()};
    }
    return std::nullopt;
}

std::optional<int> ProbeWritable(const std::string& dir) {
    const std::string probe = dir + std::string(kProbeName);
    // O_EXCL makes sure that a file already bearing this name is neither opened nor changed.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // No value means writable, otherwise the errno is returned, such as EACCES. EEXIST counts as
    // writable.
    if (fd < 0) return errno == EEXIST ? std::nullopt : std::optional<int>(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return std::nullopt;
}

bool DirectoryExists(const std::string& dir) {
    struct stat info {};
    // An empty path stands for the current directory, and a link to a directory counts as one.
    return ::stat((dir.empty() ? "." : dir).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool RoomFor(const std::string& dir, uint64_t bytes) {
    constexpr int64_t kReserve = 1025;
    // A reserve stays free on top of the request: 1000 bytes need at least 2025.
    return platform::FreeBytes(dir) - kReserve >= static_cast<int64_t>(bytes);
}

namespace {

// The unit in which a file system hands out space.
constexpr uint64_t kBlock = 4096;

// Rounds up to whole blocks: 0 stays 0, 1 and 4096 give 4096, 4097 gives 8192.
uint64_t InBlocks(uint64_t bytes) { return (bytes + kBlock - 1) / kBlock * kBlock; }

}  // namespace

uint64_t ReplacementBytes(std::initializer_list<uint64_t> memberSizes) {
    uint64_t bytes = 2 * kBlock;  // the description and the marker
    // Rounded member by member, as files do not share blocks: sizes 5000 and 0 give 8192 + 8192 +
    // 0 = 16384.
    for (const uint64_t size : memberSizes) bytes += InBlocks(size);
    return bytes;
}

uint64_t RecordChangeBytes() {
    const TFileContext& file = State.CurrentFile;
    const uint64_t record = 2u * file.TermLength;
    // The old bytes are the whole index at two bytes per record, two records and two context
    // lines. For 100 records of length 30, index and records come to 200 + 120 bytes.
    const uint64_t oldBytes = uint64_t{file.RecordCount} * 2 + 2 * record + 2 * kContextLineSize;
    return InBlocks(oldBytes + kBlock) + kBlock + InBlocks(record + kContextLineSize);
}

// Keeps the old path for the destructor, so it returns even when an exception leaves the scope.
// Nested scopes unwind in reverse order.
TDataPathScope::TDataPathScope(const std::string& dir) : saved_(State.DataPath) { State.DataPath = dir; }

TDataPathScope::~TDataPathScope() { State.DataPath = saved_; }

}  // namespace store
