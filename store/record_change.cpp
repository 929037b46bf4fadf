#include "store/record_change.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/file.h"
#include "platform/paths.h"
#include "platform/run_error.h"
#include "store/records.h"
#include "store/set_replacement.h"
#include "store/vocab_files.h"

namespace store {

namespace {

using platform::TFile;

constexpr std::string_view kSignature = "LEXOMAT ALT 1\r\n";
constexpr std::array<std::string_view, 3> kMemberExts = {".DAT", ".IDX", ".KON"};
// No member of a set is larger than its record limit allows; a larger figure is damage.
constexpr uint64_t kMaxMemberSize = uint64_t{kMaxRecords} * 2 * kMaxTermLength + kContextLineSize;

// A description is three short lines; one far larger is no description to keep.
constexpr uint64_t kMaxInfoSize = 64 * 1024;

TRecordChange* running = nullptr;

std::string MemberOf(const std::string& stem, std::string_view ext) {
    return platform::FilePath(std::string(platform::DirectoryOf(stem)),
                              std::string(platform::NameOf(stem)) + std::string(ext));
}

std::string JournalPath(const std::string& stem) { return stem + std::string(kChangeJournalExt); }

void PutNumber(std::string& out, uint64_t value, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i, value >>= 8) out += static_cast<char>(value & 0xFF);
}

std::string WholeFile(const std::string& path) {
    TFile file(path, TFile::TMode::Read);
    std::string bytes(file.Size(), '\0');
    file.ReadAt(0, bytes.data(), bytes.size());
    return bytes;
}

// What NAME.ALT says: the old description, the members' old sizes (none: the member did
// not exist) and the saved bytes, in the order they were kept.
struct TJournal {
    std::string info;
    std::array<std::optional<uint64_t>, 3> sizes;
    struct TSaved {
        size_t member;
        uint64_t offset;
        std::string bytes;
    };
    std::vector<TSaved> saved;
};

class TReader {
public:
    explicit TReader(std::string_view text) : text_(text) {}
    bool AtEnd() const { return text_.empty(); }
    std::optional<uint64_t> Number(size_t bytes) {
        if (text_.size() < bytes) return std::nullopt;
        uint64_t value = 0;
        for (size_t i = bytes; i-- > 0;) value = value << 8 | static_cast<uint8_t>(text_[i]);
        text_.remove_prefix(bytes);
        return value;
    }
    std::optional<std::string> Bytes(uint64_t count) {
        if (text_.size() < count) return std::nullopt;
        std::string bytes(text_.substr(0, count));
        text_.remove_prefix(count);
        return bytes;
    }

private:
    std::string_view text_;
};

// nullopt for anything but a journal this program wrote: a saved region of a member that
// did not exist, or beyond its old size, is damage, not something to write back.
std::optional<TJournal> DecodeJournal(std::string_view text) {
    if (!text.starts_with(kSignature)) return std::nullopt;
    TReader in(text.substr(kSignature.size()));
    TJournal journal;
    const auto infoSize = in.Number(4);
    if (!infoSize || *infoSize > kMaxInfoSize) return std::nullopt;
    auto info = in.Bytes(*infoSize);
    if (!info) return std::nullopt;
    journal.info = std::move(*info);
    for (auto& size : journal.sizes) {
        const auto existed = in.Number(1);
        const auto bytes = in.Number(8);
        if (!existed || *existed > 1 || !bytes || *bytes > kMaxMemberSize) return std::nullopt;
        if (*existed == 1) size = *bytes;
    }
    while (!in.AtEnd()) {
        const auto member = in.Number(1);
        const auto offset = in.Number(8);
        const auto length = in.Number(4);
        if (!member || *member >= kMemberExts.size() || !offset || !length) return std::nullopt;
        const auto& size = journal.sizes[*member];
        if (!size || *offset > *size || *length > *size - *offset) return std::nullopt;
        auto bytes = in.Bytes(*length);
        if (!bytes) return std::nullopt;
        journal.saved.push_back({*member, *offset, std::move(*bytes)});
    }
    return journal;
}

// Puts the set stem back as the journal describes it and erases the journal.
void RollBack(const std::string& stem, const TJournal& journal) {
    for (size_t m = 0; m < kMemberExts.size(); ++m) {
        const std::string path = MemberOf(stem, kMemberExts[m]);
        if (!journal.sizes[m]) {
            platform::EraseIfThere(path);
            continue;
        }
        TFile file(path, TFile::TMode::Update);
        // Later saves may hold bytes an earlier write of the change had already altered;
        // the first save of a place holds the old ones, so it is written last.
        for (auto it = journal.saved.rbegin(); it != journal.saved.rend(); ++it) {
            if (it->member == m) file.WriteAt(it->offset, it->bytes.data(), it->bytes.size());
        }
        file.Truncate(*journal.sizes[m]);
        file.Sync();
        file.Close();
    }
    const std::string info = MemberOf(stem, kInf);
    if (!FileExists(info) || WholeFile(info) != journal.info) platform::ReplaceFile(info, journal.info);
    const std::string dir(platform::DirectoryOf(stem));
    platform::SyncDirectory(dir);
    platform::EraseIfThere(JournalPath(stem));
    platform::SyncDirectory(dir);
}

std::optional<uint64_t> SizeIfThere(const std::string& path) {
    if (!FileExists(path)) return std::nullopt;
    return TFile(path, TFile::TMode::Read).Size();
}

void SyncIfOpen(TFile& file) {
    if (file.IsOpen()) file.Sync();
}

}  // namespace

TRecordChange::TRecordChange()
    : stem_(SetStem(State.DataPath, State.CurrentFile.FileName)),
      before_(State.CurrentFile),
      hadContext_(State.HasContext),
      contextOpen_(State.IdxFile.IsOpen()) {
    if (running != nullptr) throw std::logic_error("one change of the records at a time");
    const std::string infoPath = MemberOf(stem_, kInf);
    const std::string info = WholeFile(infoPath);
    if (info.size() > kMaxInfoSize) throw TDamagedFile(infoPath);
    image_ = kSignature;
    PutNumber(image_, info.size(), 4);
    image_ += info;
    for (size_t m = 0; m < kMemberExts.size(); ++m) {
        sizes_[m] = SizeIfThere(MemberOf(stem_, kMemberExts[m]));
        PutNumber(image_, sizes_[m] ? 1 : 0, 1);
        PutNumber(image_, sizes_[m].value_or(0), 8);
    }
    running = this;
}

TRecordChange::~TRecordChange() {
    running = nullptr;
    if (!committed_) Rollback();
}

TRecordChange* TRecordChange::Running() { return running; }

void TRecordChange::Keep(std::initializer_list<TRegion> regions) {
    std::string image = image_;
    std::array<TFile, kMemberExts.size()> members;  // each opened once, for all its regions
    for (const TRegion& region : regions) {
        const auto m = static_cast<size_t>(region.member);
        const auto& size = sizes_[m];
        if (!size || region.offset >= *size) continue;
        const uint64_t length = std::min(region.length, *size - region.offset);
        std::string bytes(length, '\0');
        if (!members[m].IsOpen()) members[m].Open(MemberOf(stem_, kMemberExts[m]), TFile::TMode::Read);
        members[m].ReadAt(region.offset, bytes.data(), length);
        PutNumber(image, m, 1);
        PutNumber(image, region.offset, 8);
        PutNumber(image, length, 4);
        image += bytes;
    }
    // From here a failure is rolled back: the journal may be on disk even when its save
    // failed at the end (its directory sync).
    image_ = std::move(image);
    written_ = true;
    platform::ReplaceFile(JournalPath(stem_), image_);
}

void TRecordChange::Commit() {
    if (written_) {
        SyncIfOpen(State.DatFile);
        SyncIfOpen(State.IdxFile);
        SyncIfOpen(State.KonFile);
        // Context files created or erased are names of the directory.
        if (ContextFilesCameOrWent()) platform::SyncDirectory(std::string(platform::DirectoryOf(stem_)));
        const TFileContext& file = State.CurrentFile;
        if (file.RecordCount != before_.RecordCount) {
            WriteVocabInfo(file.FileName, file.RecordCount, file.LanguageName, file.TermLength);
        }
        platform::EraseFile(JournalPath(stem_));
        platform::SyncDirectory(std::string(platform::DirectoryOf(stem_)));
    }
    committed_ = true;
}

bool TRecordChange::ContextFilesCameOrWent() const {
    for (size_t m = 1; m < kMemberExts.size(); ++m) {
        if (FileExists(MemberOf(stem_, kMemberExts[m])) != sizes_[m].has_value()) return true;
    }
    return false;
}

void TRecordChange::Rollback() noexcept {
    if (written_) {
        try {
            RollBack(stem_, *DecodeJournal(image_));
        } catch (const std::exception&) {
            // NAME.ALT stays where it was written: the next open rolls back.
        }
    }
    State.CurrentFile = before_;
    State.HasContext = hadContext_;
    if (!contextOpen_) {
        State.IdxFile = TFile();
        State.KonFile = TFile();
    } else if (!State.IdxFile.IsOpen()) {
        try {
            OpenContextFiles();
        } catch (const std::exception&) {}
    }
}

void RecoverRecordChange(const std::string& dir, const std::string& name) {
    const std::string stem = SetStem(dir, name);
    if (running != nullptr && running->Stem() == stem) return;
    const std::string journal = JournalPath(stem);
    if (!FileExists(journal)) return;
    try {
        const std::optional<TJournal> decoded = DecodeJournal(WholeFile(journal));
        if (!decoded) throw TDamagedFile(journal);
        RollBack(stem, *decoded);
    } catch (const platform::TRunError&) {
        throw TDamagedFile(journal);
    }
}

}  // namespace store
