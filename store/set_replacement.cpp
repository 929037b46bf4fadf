#include "store/set_replacement.h"

#include <unistd.h>
#include <cerrno>

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>

#include "platform/file.h"
#include "platform/paths.h"
#include "platform/run_error.h"
#include "store/record_change.h"
#include "store/set_lock.h"

namespace store {

namespace {

using TChange = TSetReplacement::TChange;

constexpr std::array<std::string_view, 4> kMembers = {".INF", ".DAT", ".IDX", ".KON"};
// A set is its NAME.INF: it can be replaced, never dropped.
constexpr size_t kInfo = 0;
// ... and it keeps its records' file.
constexpr size_t kData = 1;
constexpr std::string_view kNewSuffix = ".NEW";
constexpr std::string_view kMarkerExt = ".NEW";

// The markers of the replacements this process is running: an open of the same set on the
// way (a description read while the new files are written) must not take their new files
// for leftovers.
std::set<std::string>& RunningReplacements() {
    static std::set<std::string> running;
    return running;
}

size_t MemberIndex(std::string_view ext) {
    for (size_t i = 0; i < kMembers.size(); ++i) {
        if (kMembers[i] == ext) {
            return i;
        }
    }
    throw std::invalid_argument("no member of a vocabulary set: " + std::string(ext));
}

std::string NewMemberPath(const std::string& stem, size_t member) {
    return stem + std::string(kMembers[member]) + std::string(kNewSuffix);
}

std::string MarkerPath(const std::string& stem) { return stem + std::string(kMarkerExt); }

// The member as it is spelled on disk, or in upper case when it does not exist.
std::string MemberPath(const std::string& stem, size_t member) {
    return platform::FilePath(std::string(platform::DirectoryOf(stem)),
                              std::string(platform::NameOf(stem)) + std::string(kMembers[member]));
}

bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// The marker: one line per changed member, "DAT" for one replaced, "-IDX" for one dropped.
std::string EncodeChanges(const std::array<TChange, 4>& changes) {
    std::string text;
    for (size_t i = 0; i < kMembers.size(); ++i) {
        if (changes[i] != TChange::Keep) {
            text += (changes[i] == TChange::Drop ? "-" : "") + std::string(kMembers[i].substr(1)) + "\r\n";
        }
    }
    return text;
}

// nullopt for a marker this program did not write: a line that is not a member, a member
// named twice, or a change that would leave no set (its NAME.INF or NAME.DAT erased).
std::optional<std::array<TChange, 4>> DecodeChanges(std::string_view text) {
    std::array<TChange, 4> changes{};
    if (text.empty()) return std::nullopt;
    while (!text.empty()) {
        const size_t end = text.find("\r\n");
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 2);
        const bool drop = line.starts_with('-');
        if (drop) line.remove_prefix(1);
        size_t member = kMembers.size();
        for (size_t i = 0; i < kMembers.size(); ++i)
            if (kMembers[i].substr(1) == line) member = i;
        if (member == kMembers.size() || changes[member] != TChange::Keep) return std::nullopt;
        if (drop && (member == kInfo || member == kData)) return std::nullopt;
        changes[member] = drop ? TChange::Drop : TChange::Replace;
    }
    return changes;
}

// The marker's changes; TDamagedFile for one that is not a marker of this program.
std::array<TChange, 4> ReadMarker(const std::string& path) {
    constexpr uint64_t kLongestMarker = 64;
    platform::TFile marker(path, platform::TFile::TMode::Read);
    const uint64_t size = marker.Size();
    std::string text(std::min(size, kLongestMarker), '\0');
    marker.ReadAt(0, text.data(), text.size());
    const auto changes = size <= kLongestMarker ? DecodeChanges(text) : std::nullopt;
    if (!changes) throw TDamagedFile(path);
    return *changes;
}

void EraseNewMembers(const std::string& stem) {
    // Best effort: a new file left behind is erased by the next replacement or recovery.
    for (size_t i = 0; i < kMembers.size(); ++i) {
        try {
            platform::EraseIfThere(NewMemberPath(stem, i));
        } catch (const platform::TRunError&) {}
    }
}

// Everything after the commit point. Each step can be repeated: a new member already
// renamed has no new file any more, a dropped member already erased is not there. A new
// file the marker does not name is no part of the change.
void CompleteReplacement(const std::string& stem, const std::array<TChange, 4>& changes) {
    const std::string dir(platform::DirectoryOf(stem));
    for (size_t i = 0; i < kMembers.size(); ++i) {
        if (changes[i] == TChange::Replace && Exists(NewMemberPath(stem, i))) {
            platform::RenameFile(NewMemberPath(stem, i), MemberPath(stem, i));
        } else if (changes[i] == TChange::Drop) {
            platform::EraseIfThere(MemberPath(stem, i));
        }
    }
    EraseNewMembers(stem);
    platform::SyncDirectory(dir);
    // The marker must be gone for good before a later replacement writes new files, or a
    // power loss could bring it back to commit those.
    platform::EraseIfThere(MarkerPath(stem));
    platform::SyncDirectory(dir);
}

bool AnyWorkFile(const std::string& stem) {
    if (Exists(MarkerPath(stem))) return true;
    for (size_t i = 0; i < kMembers.size(); ++i)
        if (Exists(NewMemberPath(stem, i))) return true;
    return false;
}

void Recover(const std::string& stem) {
    if (RunningReplacements().contains(MarkerPath(stem))) {
        return;
    }
    if (Exists(MarkerPath(stem))) {
        CompleteReplacement(stem, ReadMarker(MarkerPath(stem)));
    } else {
        EraseNewMembers(stem);
    }
}

// A replacement's marker and new files, erased without being put in place, and the old
// bytes of a change in place, which belong to a set no longer there.
void Discard(const std::string& stem) {
    EraseNewMembers(stem);
    const bool marker = platform::EraseIfThere(MarkerPath(stem));
    if (platform::EraseIfThere(stem + std::string(kChangeJournalExt)) || marker) {
        platform::SyncDirectory(std::string(platform::DirectoryOf(stem)));
    }
}

// The set a work file of a replacement or a change in place belongs to: NAME for NAME.NEW,
// NAME.DAT.NEW (and the other members) and NAME.ALT.
std::optional<std::string> WorkFileSet(std::string_view file) {
    for (std::string_view suffix : {kNewSuffix, kChangeJournalExt}) {
        if (file.size() <= suffix.size() || !file.ends_with(suffix)) continue;
        std::string_view base = file.substr(0, file.size() - suffix.size());
        if (suffix == kNewSuffix) {
            for (std::string_view member : kMembers)
                if (base.size() > member.size() && base.ends_with(member)) base.remove_suffix(member.size());
        }
        return std::string(base);
    }
    return std::nullopt;
}

}  // namespace

TSetReplacement::TSetReplacement(const std::string& name, const std::string& dir)
    : dir_(dir), stem_(SetStem(dir, name)) {
    // A new set starts clean: what a killed replacement of that name left is no part of it.
    if (platform::FindFile(dir, name + ".INF")) {
        RecoverSetReplacement(dir, name);
    } else {
        Discard(stem_);
    }
    RunningReplacements().insert(MarkerPath(stem_));
}

TSetReplacement::~TSetReplacement() {
    RunningReplacements().erase(MarkerPath(stem_));
    // Whether the commit point was passed is what the disk says: a failure just after the
    // marker's rename (its directory sync) leaves a committed set for the next open.
    if (!Exists(MarkerPath(stem_))) {
        EraseNewMembers(stem_);
    }
}

std::string TSetReplacement::NewPath(std::string_view ext) {
    const size_t member = MemberIndex(ext);
    changes_[member] = TChange::Replace;
    return NewMemberPath(stem_, member);
}

void TSetReplacement::WriteInfo(uint16_t count, const std::string& language, uint8_t termLength) {
    const std::string text = VocabInfoText(count, language, termLength);
    platform::TFile info(NewPath(".INF"), platform::TFile::TMode::Create);
    info.Write(text.data(), text.size());
    info.Close();
}

void TSetReplacement::Drop(std::string_view ext) {
    const size_t member = MemberIndex(ext);
    if (member == kInfo || member == kData) {
        throw std::invalid_argument("a set keeps its description and its records");
    }
    changes_[member] = TChange::Drop;
}

void TSetReplacement::Commit() {
    for (size_t i = 0; i < kMembers.size(); ++i) {
        if (changes_[i] == TChange::Replace) {
            platform::TFile member(NewMemberPath(stem_, i), platform::TFile::TMode::Read);
            member.Sync();
            member.Close();
        }
    }
    platform::SyncDirectory(dir_);
    try {
        platform::ReplaceFile(MarkerPath(stem_), EncodeChanges(changes_));
    } catch (const platform::TRunError&) {
        // A marker in place is the commit point, however its save ended.
        if (!Exists(MarkerPath(stem_))) throw;
    }
    // Past the commit point the old set is gone: a step that fails is tried once more (each
    // can be repeated) before the command fails and the next open completes the set.
    try {
        CompleteReplacement(stem_, changes_);
    } catch (const platform::TRunError&) {
        CompleteReplacement(stem_, changes_);
    }
}

std::string SetStem(const std::string& dir, const std::string& name) {
    const std::string info = platform::FilePath(dir, name + ".INF");
    return info.substr(0, info.size() - kMembers[kInfo].size());
}

void RecoverSetReplacement(const std::string& dir, const std::string& name) {
    const std::string stem = SetStem(dir, name);
    if (!AnyWorkFile(stem) && !Exists(stem + std::string(kChangeJournalExt))) return;
    // Another Lexomat that has the set may be in the middle of a change: its work files are
    // its own.
    const TSetLock lock(dir, name);
    if (!lock.Held()) return;
    try {
        Recover(stem);
    } catch (const platform::TRunError&) {
        throw TDamagedFile(MarkerPath(stem));
    }
    RecoverRecordChange(dir, name);
}

void DiscardStrayReplacement(const std::string& dir, const std::string& name) { Discard(SetStem(dir, name)); }

void RecoverInterruptedSets(const std::string& dir) {
    std::set<std::string> sets;
    for (const std::string& file : platform::DirectoryEntries(dir))
        if (auto set = WorkFileSet(file)) sets.insert(std::move(*set));
    for (const std::string& name : sets) {
        try {
            RecoverSetReplacement(dir, name);
        } catch (const TDamagedFile&) {
            // Left as it is: opening the set reports it as damaged.
        } catch (const platform::TRunError&) {}
    }
}

}  // namespace store
