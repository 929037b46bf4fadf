/*
 * Saves the still unknown terms as a set of their own. The active stack is walked once to copy the
 * records and collect their context line numbers; these then decide whether context files are
 * written. The description follows, and the commit comes last, so an exception on the way leaves
 * the set uncommitted.
 */
#include "query/learning_state.h"

#include <vector>

#include "platform/file.h"
#include "query/run.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "store/records.h"
#include "store/set_replacement.h"
#include "store/vocab_files.h"

namespace query {

namespace {

constexpr int64_t kInfoReserve = 1025;

// The source's context line number of record r; 0 when it has none.
uint16_t ContextLineOf(int32_t r) {
    return store::State.HasContext ? store::ReadIndexEntry(store::State.IdxFile, static_cast<uint32_t>(r)) : 0;
}

void WriteContextFiles(store::TSetReplacement& set, const std::vector<uint16_t>& lines) {
    platform::TFile idx(set.NewPath(store::kIdx), platform::TFile::TMode::Create);
    platform::TFile kon(set.NewPath(store::kKon), platform::TFile::TMode::Create);
    std::string line(store::kContextLineSize, ' ');
    uint16_t count = 0;
    for (uint32_t k = 1; k <= lines.size(); ++k) {
        const uint16_t source = lines[k - 1];
        uint16_t entry = 0;
        if (source != 0) {
            store::State.KonFile.ReadAt(uint64_t{source - 1u} * store::kContextLineSize, line.data(), line.size());
            kon.Write(line.data(), line.size());
            entry = ++count;
        }
        store::WriteIndexEntry(idx, k, entry);
    }
    idx.Close();
    kon.Close();
}

}  // namespace

uint16_t UnknownCount() { return static_cast<uint16_t>(TermCount() - Run.KnownCount); }

bool LearningStateFits() {
    store::RefreshDiskFree();
    // A record is two halves of TermLength bytes: 100 unknown terms of length 40 need 8000 bytes,
    // so 9025 must be free with the reserve.
    const int64_t needed = int64_t{UnknownCount()} * store::State.CurrentFile.TermLength * 2;
    return store::State.DiskFreeBytes - kInfoReserve >= needed;
}

void WriteLearningState(const std::string& name, const std::function<void(uint16_t)>& progress) {
    const store::TFileContext& source = store::State.CurrentFile;
    store::TSetReplacement set(name);
    platform::TFile dat(set.NewPath(store::kDat), platform::TFile::TMode::Create);
    std::vector<uint16_t> lines;
    bool anyContext = false;
    for (uint16_t i = 1; i <= UnknownCount(); ++i) {
        if (progress) progress(i);
        const int32_t r = store::ReadPosition(i);
        store::ReadRecord(r);
        // ReadRecord has just filled RecordBuffer, so the record is copied byte for byte without
        // decoding its terms.
        dat.Write(store::State.RecordBuffer.data(), store::State.RecordBuffer.size());
        lines.push_back(ContextLineOf(r));
        anyContext = anyContext || lines.back() != 0;
    }
    dat.Close();
    if (anyContext) {
        WriteContextFiles(set, lines);
    } else {
        set.Drop(store::kIdx);
        set.Drop(store::kKon);
    }
    set.WriteInfo(UnknownCount(), source.LanguageName, source.TermLength);
    set.Commit();
}

}  // namespace query
