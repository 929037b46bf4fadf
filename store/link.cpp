/*
 * Joins two vocabulary sets into a new one by way of a TSetReplacement. Both sources are opened
 * and their indexes checked and renumbered before the replacement is set up, so a damaged index
 * stops the link before any new file is written. Records, context lines and index entries are all
 * written first file first, which keeps the three files in step. The sources are closed before the
 * commit, and the schedules are joined last.
 */
#include "store/link.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/file.h"
#include "platform/strings.h"
#include "store/open_set.h"
#include "store/schedule_file.h"
#include "store/set_replacement.h"
#include "store/vocab_files.h"

namespace store {

namespace {

using platform::TFile;

// The source's set, opened for reading into the handles of slot.
std::optional<TOpenSet>& OpenSource(std::optional<TOpenSet>& set, const TLinkSource& source, TSetSlot slot) {
    // TOpenSet builds its paths from State.DataPath, so that must be the source's directory while
    // the set is opened.
    TDataPathScope scope(source.dir);
    set.emplace(source.info.FileName, slot, TFile::TMode::Read);
    return set;
}

uint32_t ContextLines(const TOpenSet& set) {
    // The division drops an incomplete last line: 400 bytes count as 2 lines of 181.
    return set.HasContext() ? static_cast<uint32_t>(set.Kon().Size() / kContextLineSize) : 0;
}

void CopyRecords(TFile& from, const TFileContext& info, uint8_t newLength, TFile& to, uint32_t& done,
                 const std::function<void(uint32_t)>& progress) {
    const size_t length = info.TermLength;
    std::string record(2 * length, ' ');
    for (uint32_t i = 0; i < info.RecordCount; ++i) {
        from.ReadAt(uint64_t{i} * record.size(), record.data(), record.size());
        // Each half is padded on its own so that the second term starts at newLength. From length
        // 5 to 8, a record grows from 10 to 16 bytes.
        const std::string widened = platform::PadStr(std::string_view(record).substr(0, length), newLength, false) +
                                    platform::PadStr(std::string_view(record).substr(length), newLength, false);
        to.Write(widened.data(), widened.size());
        progress(++done);
    }
}

// count index entries of the set (zeros without context files), each non-zero one moved by
// shift. An index that does not give every record an entry, or names a line NAME.KON does
// not hold, is damaged: carried over, it would point at the other file's lines.
std::vector<uint8_t> IndexEntries(const TOpenSet& set, uint16_t count, uint32_t shift) {
    std::vector<uint8_t> entries(size_t{count} * 2, 0);
    // The zeros are still needed: every record has two bytes in the joined index, even when only
    // the other file has context lines.
    if (!set.HasContext()) return entries;
    if (set.Idx().Size() != entries.size()) throw TDamagedFile(set.Idx().Path());
    set.Idx().ReadAt(0, entries.data(), entries.size());
    const uint32_t lines = ContextLines(set);
    for (size_t i = 0; i < entries.size(); i += 2) {
        uint32_t entry = entries[i] | uint32_t{entries[i + 1]} << 8;
        // Zero means no context line and must stay zero; shifted, it would name the last line of
        // the first file.
        if (entry == 0) continue;
        if (entry > lines) throw TDamagedFile(set.Idx().Path());
        // Entries count lines from 1, low byte first. With 300 lines in the first file, entry 5 of
        // the second becomes 305, stored as 0x31 0x01.
        entry += shift;
        entries[i] = static_cast<uint8_t>(entry & 0xFF);
        entries[i + 1] = static_cast<uint8_t>(entry >> 8);
    }
    return entries;
}

// Copies whole lines only; a leftover piece from the first file would push the second file's lines
// away from the positions their shifted entries name.
void AppendContextLines(const TOpenSet& set, uint32_t lines, TFile& to) {
    std::vector<char> bytes(size_t{lines} * kContextLineSize);
    if (!bytes.empty()) set.Kon().ReadAt(0, bytes.data(), bytes.size());
    to.Write(bytes.data(), bytes.size());
}

}  // namespace

TLinkResult WriteLink(const TLinkSource& first, const TLinkSource& second, const std::string& newName,
                      const std::function<void(uint32_t done)>& progress,
                      const std::function<bool(uint64_t bytes)>& contextFits) {
    // The greater length ensures that padding only widens a term and never cuts one.
    const uint8_t newLength = std::max(first.info.TermLength, second.info.TermLength);
    std::optional<TOpenSet> set1, set2;
    OpenSource(set1, first, TSetSlot::First);
    OpenSource(set2, second, TSetSlot::Second);
    const uint32_t k1 = ContextLines(*set1);
    const uint32_t k2 = ContextLines(*set2);
    const std::vector<uint8_t> entries1 = IndexEntries(*set1, first.info.RecordCount, 0);
    const std::vector<uint8_t> entries2 = IndexEntries(*set2, second.info.RecordCount, k1);
    TSetReplacement replacement(newName, second.dir);

    uint32_t done = 0;
    {
        TFile dat(replacement.NewPath(kDat), TFile::TMode::Create);
        CopyRecords(set1->Dat(), first.info, newLength, dat, done, progress);
        CopyRecords(set2->Dat(), second.info, newLength, dat, done, progress);
        dat.Close();
    }
    TLinkResult result;
    // Two files of kMaxRecords give 65520 records, which still fits 16 bits.
    result.written = static_cast<uint16_t>(done);

    const bool anyContext = set1->HasContext() || set2->HasContext();
    // contextFits is asked only if a source has context. 100 records and 10 lines need 200 + 1810
    // = 2010 bytes.
    result.context = anyContext && contextFits(uint64_t{done} * 2 + uint64_t{k1 + k2} * kContextLineSize);
    if (result.context) {
        TFile kon(replacement.NewPath(kKon), TFile::TMode::Create);
        AppendContextLines(*set1, k1, kon);
        AppendContextLines(*set2, k2, kon);
        kon.Close();
        TFile idx(replacement.NewPath(kIdx), TFile::TMode::Create);
        idx.Write(entries1.data(), entries1.size());
        idx.Write(entries2.data(), entries2.size());
        idx.Close();
    } else {
        // Also reached when contextFits declines; the records are then linked without their
        // context lines.
        replacement.Drop(kIdx);
        replacement.Drop(kKon);
    }
    replacement.WriteInfo(result.written, first.info.LanguageName, newLength);
    // newName may be one of the sources, so their handles are closed before Commit replaces files.
    set1->Close();
    set2->Close();
    replacement.Commit();
    LinkSchedules(first.dir, first.info.FileName, second.dir, second.info.FileName, newName);
    return result;
}

}  // namespace store
