#include "store/set_replacement.h"

#include <unistd.h>
#include <cerrno>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "platform/file.h"
#include "platform/paths.h"
#include "platform/run_error.h"
#include "store/set_lock.h"

namespace store {

namespace {

using TChange = TSetReplacement::TChange;

constexpr std::array<std::string_view, 4> kMembers = {".INF", ".DAT", ".IDX", ".KON"};
// A set is its NAME.INF: it can be replaced, never dropped.
constexpr size_t kInfo = 0;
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

// dir + the set's name spelled as its NAME.INF is on disk (in upper case when it has none),
// so that the work names of a set found whatever its case are found again.
std::string SetStem(const std::string& dir, const std::string& name) {
    const std::string info = platform::FilePath(dir, name + ".INF");
    return info.substr(0, info.size() - kMembers[kInfo].size());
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

void EraseIfThere(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        platform::RaiseRunError(platform::TFileOp::Erase, path, errno);
    }
}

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

std::array<TChange, 4> DecodeChanges(std::string_view text) {
    std::array<TChange, 4> changes{};
    for (size_t i = 0; i < kMembers.size(); ++i) {
        const std::string ext(kMembers[i].substr(1));
        if (i != kInfo && text.find("-" + ext + "\r\n") != std::string_view::npos) {
            changes[i] = TChange::Drop;
        } else if (text.find(ext + "\r\n") != std::string_view::npos) {
            changes[i] = TChange::Replace;
        }
    }
    return changes;
}

std::string ReadMarker(const std::string& path) {
    platform::TFile marker(path, platform::TFile::TMode::Read);
    std::string text(std::min<uint64_t>(marker.Size(), 64), '\0');
    marker.ReadAt(0, text.data(), text.size());
    return text;
}

void EraseNewMembers(const std::string& stem) {
    for (size_t i = 0; i < kMembers.size(); ++i) {
        ::unlink(NewMemberPath(stem, i).c_str());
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
            EraseIfThere(MemberPath(stem, i));
        }
    }
    EraseNewMembers(stem);
    platform::SyncDirectory(dir);
    // The marker must be gone for good before a later replacement writes new files, or a
    // power loss could bring it back to commit those.
    platform::EraseFile(MarkerPath(stem));
    platform::SyncDirectory(dir);
}

bool AnyWorkFile(const std::string& stem) {
    if (Exists(MarkerPath(stem))) return true;
    for (size_t i = 0; i < kMembers.size(); ++i)
        if (Exists(NewMemberPath(stem, i))) return true;
    return false;
}

void Recover(const std::string& stem) {
    if (RunningReplacements().contains(MarkerPath(stem)) || !AnyWorkFile(stem)) {
        return;
    }
    // Another Lexomat that has the set may be writing its new files right now.
    const TSetLock lock{std::string(platform::DirectoryOf(stem)), std::string(platform::NameOf(stem))};
    if (!lock.Held()) {
        return;
    }
    if (Exists(MarkerPath(stem))) {
        CompleteReplacement(stem, DecodeChanges(ReadMarker(MarkerPath(stem))));
    } else {
        EraseNewMembers(stem);
    }
}

}  // namespace

TSetReplacement::TSetReplacement(const std::string& name, const std::string& dir)
    : dir_(dir), stem_(SetStem(dir, name)) {
    Recover(stem_);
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
    if (member == kInfo) {
        throw std::invalid_argument("a set keeps its description");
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
    platform::ReplaceFile(MarkerPath(stem_), EncodeChanges(changes_));
    CompleteReplacement(stem_, changes_);
}

void RecoverSetReplacement(const std::string& dir, const std::string& name) {
    const std::string stem = SetStem(dir, name);
    try {
        Recover(stem);
    } catch (const platform::TRunError&) {
        throw TDamagedFile(MarkerPath(stem));
    }
}

}  // namespace store
