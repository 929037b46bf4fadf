#include "store/records.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/paths.h"
#include "platform/strings.h"
#include "store/file_set.h"
#include "store/open_set.h"
#include "store/record_change.h"
#include "tv/cp437.h"

namespace store {

namespace {

using platform::TFile;
using tv::operator""_cp;

// The text with which the record edit dialog asks for a context line to be cleared.
constexpr std::string_view kClearMarker = "°∙·"_cp;

constexpr uint32_t kEntriesPerBlock = 4096;

[[noreturn]] void Damaged(const TFile& file) { throw TDamagedFile(file.Path()); }

uint32_t RecordSize() { return 2u * State.CurrentFile.TermLength; }

uint64_t RecordOffset(uint32_t recNo) { return uint64_t{recNo - 1} * RecordSize(); }

uint32_t CheckedRecordNo(int32_t recNo) {
    if (recNo < 1 || recNo > State.CurrentFile.RecordCount) {
        Damaged(State.DatFile);
    }
    return static_cast<uint32_t>(recNo);
}

void ReadExactly(TFile& file, uint64_t offset, void* data, size_t count) {
    if (!file.TryReadAt(offset, data, count)) {
        Damaged(file);
    }
}

// Little-endian entries of 2 or 4 bytes (NAME.IDX, NAME.$$$).
template <typename T>
T DecodeEntry(const uint8_t* bytes) {
    uint32_t value = 0;
    for (size_t i = sizeof(T); i-- > 0;) {
        value = value << 8 | bytes[i];
    }
    return static_cast<T>(value);
}

template <typename T>
void EncodeEntry(uint8_t* bytes, T value) {
    auto bits = static_cast<uint32_t>(value);
    for (size_t i = 0; i < sizeof(T); ++i, bits >>= 8) {
        bytes[i] = static_cast<uint8_t>(bits & 0xFF);
    }
}

template <typename T>
T ReadEntry(TFile& file, uint32_t k) {
    uint8_t bytes[sizeof(T)];
    if (k < 1) {
        Damaged(file);
    }
    ReadExactly(file, uint64_t{k - 1} * sizeof(T), bytes, sizeof(T));
    return DecodeEntry<T>(bytes);
}

template <typename T>
void WriteEntry(TFile& file, uint32_t k, T value) {
    uint8_t bytes[sizeof(T)];
    if (k < 1) {
        Damaged(file);
    }
    EncodeEntry(bytes, value);
    file.WriteAt(uint64_t{k - 1} * sizeof(T), bytes, sizeof(T));
}

// The first of entries 1..count that holds value, read in large blocks rather than one
// entry at a time.
template <typename T>
std::optional<uint32_t> FindEntry(TFile& file, uint32_t count, T value) {
    std::vector<T> block(kEntriesPerBlock);
    for (uint32_t first = 1; first <= count; first += kEntriesPerBlock) {
        const uint32_t entries = std::min(kEntriesPerBlock, count - first + 1);
        ReadExactly(file, uint64_t{first - 1} * sizeof(T), block.data(), entries * sizeof(T));
        if constexpr (std::endian::native != std::endian::little) {
            for (uint32_t i = 0; i < entries; ++i) {
                block[i] = DecodeEntry<T>(reinterpret_cast<const uint8_t*>(&block[i]));
            }
        }
        const auto end = block.begin() + entries;
        if (const auto found = std::find(block.begin(), end, value); found != end) {
            return first + static_cast<uint32_t>(found - block.begin());
        }
    }
    return std::nullopt;
}

uint32_t ContextLineCount() { return static_cast<uint32_t>(State.KonFile.Size() / kContextLineSize); }

std::string ReadContextRecord(uint32_t n) {
    std::string record(kContextLineSize, ' ');
    if (n < 1) {
        Damaged(State.KonFile);
    }
    ReadExactly(State.KonFile, uint64_t{n - 1} * kContextLineSize, record.data(), record.size());
    return record;
}

void WriteContextRecord(uint32_t n, const std::string& record) {
    State.KonFile.WriteAt(uint64_t{n - 1} * kContextLineSize, record.data(), record.size());
}

// Appends a line to NAME.KON and answers its number.
uint16_t AppendContextRecord(const std::string& record) {
    const uint32_t line = ContextLineCount() + 1;
    WriteContextRecord(line, record);
    return static_cast<uint16_t>(line);
}

void CreateContextFiles() {
    State.IdxFile.Open(VocabPath(".IDX"), TFile::TMode::Create);
    State.KonFile.Open(VocabPath(".KON"), TFile::TMode::Create);
    const std::vector<uint8_t> zeros(size_t{State.CurrentFile.RecordCount} * 2, 0);
    State.IdxFile.WriteAt(0, zeros.data(), zeros.size());
    State.HasContext = true;
}

// What storing a record does to the context files, decided (and the files checked) before
// anything is written.
struct TContextStep {
    enum class TKind { None, Append, Overwrite, EmptyEntry } kind = TKind::None;
    uint16_t line = 0;  // Overwrite: the line of the record
};

// The index holds an entry for every record before target.
void CheckIndexReaches(uint32_t target) {
    if (State.IdxFile.Size() < uint64_t{target - 1} * 2) {
        Damaged(State.IdxFile);
    }
}

TContextStep PlanContextLine(std::string_view trimmed, int32_t recNo, uint32_t target) {
    using TKind = TContextStep::TKind;
    if (trimmed.empty()) {
        if (recNo == 0 && State.HasContext) {
            CheckIndexReaches(target);
            return {TKind::EmptyEntry};
        }
        return {};
    }
    if (!State.HasContext) {
        return {TKind::Append};
    }
    if (recNo == 0) {
        CheckIndexReaches(target);
        return {TKind::Append};
    }
    const uint16_t line = ReadIndexEntry(State.IdxFile, target);
    if (line == 0) {
        return {TKind::Append};
    }
    if (line > ContextLineCount()) {
        Damaged(State.IdxFile);
    }
    return {TKind::Overwrite, line};
}

void StoreContextLine(const TContextStep& step, const std::string& record, std::string_view trimmed, uint32_t target) {
    switch (step.kind) {
        case TContextStep::TKind::None: return;
        case TContextStep::TKind::EmptyEntry: WriteIndexEntry(State.IdxFile, target, 0); return;
        case TContextStep::TKind::Overwrite:
            WriteContextRecord(step.line, trimmed == kClearMarker ? ContextRecord("   ") : record);
            return;
        case TContextStep::TKind::Append:
            if (!State.HasContext) {
                CreateContextFiles();
            }
            WriteIndexEntry(State.IdxFile, target, AppendContextRecord(record));
            return;
    }
}

// NAME.DAT holds the records before target, and target itself unless it is being appended.
void CheckRecordPlace(uint32_t target, bool append) {
    if (State.DatFile.Size() < RecordOffset(target) + (append ? 0 : RecordSize())) {
        Damaged(State.DatFile);
    }
}

// Moves the last context line into the place of a deleted one, keeping NAME.KON compact;
// the file is cut afterwards (CutFiles). The entry of the last line is the first index
// entry naming it: the moved record's own entry when the last line is its line (each
// line has one entry), else found by a scan.
void RemoveContextLine(uint16_t deleted, uint32_t lines, uint32_t movedTo, uint16_t movedLine, uint32_t entries) {
    if (deleted == lines) {
        return;
    }
    WriteContextRecord(deleted, ReadContextRecord(lines));
    const auto owner = movedLine == lines ? std::optional<uint32_t>(movedTo)
                                          : FindEntry<uint16_t>(State.IdxFile, entries, static_cast<uint16_t>(lines));
    if (owner) {
        WriteIndexEntry(State.IdxFile, *owner, deleted);
    }
}

// The hit list stays a list of existing records: the deleted position takes the list's
// last entry (lastEntry), and an entry naming the moved last record now names its new place.
void RepairHitList(int32_t position, int32_t lastEntry, uint32_t deleted, uint32_t last, uint16_t& hitListCount) {
    const auto live = static_cast<uint32_t>(hitListCount - 1);
    WritePosition(static_cast<uint32_t>(position), lastEntry);
    if (deleted == last) {
        return;
    }
    if (const auto entry = FindEntry<int32_t>(State.PositionList, live, static_cast<int32_t>(last))) {
        WritePosition(*entry, static_cast<int32_t>(deleted));
    }
}

// What a change in place (record_change.h) must be able to put back, kept before the
// first write; nothing to do outside one.
void KeepBeforeWriting(std::initializer_list<TRegion> regions) {
    if (TRecordChange* change = TRecordChange::Running()) change->Keep(regions);
}

TRegion RecordRegion(uint32_t recNo) { return {TMember::Dat, RecordOffset(recNo), RecordSize()}; }
TRegion EntryRegion(uint32_t k) { return {TMember::Idx, uint64_t{k - 1} * 2, 2}; }
TRegion LineRegion(uint32_t n) { return {TMember::Kon, uint64_t{n - 1} * kContextLineSize, kContextLineSize}; }

void DropContextFiles() {
    State.HasContext = false;
    const std::string idx = State.IdxFile.Path();
    const std::string kon = State.KonFile.Path();
    CloseContextFiles();
    platform::EraseFile(idx);
    platform::EraseFile(kon);
}

}  // namespace

std::string ContextRecord(std::string_view text) {
    std::string record(kContextLineSize, ' ');
    PutContextRecord(record.data(), text);
    return record;
}

void PutContextRecord(char* out, std::string_view text) {
    const size_t length = std::min<size_t>(text.size(), kMaxContextLength);
    out[0] = static_cast<char>(length);
    std::memcpy(out + 1, text.data(), length);
    std::memset(out + 1 + length, ' ', kContextLineSize - 1 - length);
}

void OpenDatFile() { State.DatFile.Open(VocabPath(".DAT"), TFile::TMode::ReadWrite); }

void OpenContextFiles() {
    State.IdxFile.Open(VocabPath(".IDX"), TFile::TMode::ReadWrite);
    State.KonFile.Open(VocabPath(".KON"), TFile::TMode::ReadWrite);
}

void CloseDatFile() { State.DatFile.Close(); }

void CloseContextFiles() {
    State.IdxFile.Close();
    State.KonFile.Close();
}

uint16_t ReadIndexEntry(TFile& file, uint32_t k) { return ReadEntry<uint16_t>(file, k); }

void WriteIndexEntry(TFile& file, uint32_t k, uint16_t value) { WriteEntry(file, k, value); }

void ReadRecord(int32_t recNo) {
    const uint32_t record = CheckedRecordNo(recNo);
    const uint32_t termLength = State.CurrentFile.TermLength;
    State.RecordBuffer.assign(RecordSize(), ' ');
    ReadExactly(State.DatFile, RecordOffset(record), State.RecordBuffer.data(), State.RecordBuffer.size());
    const std::string_view buffer = State.RecordBuffer;
    State.FirstTerm = platform::TrimLeft(platform::TrimRight(buffer.substr(0, termLength)));
    State.SecondTerm = platform::TrimLeft(platform::TrimRight(buffer.substr(termLength)));
}

std::string ReadContextLine(int32_t recNo) {
    if (!State.HasContext) {
        return {};
    }
    const uint16_t line = ReadIndexEntry(State.IdxFile, CheckedRecordNo(recNo));
    if (line == 0) {
        return {};
    }
    return ContextLineText(ReadContextRecord(line));
}

std::string ContextLineText(std::string_view line) {
    const size_t length = std::min<size_t>(static_cast<uint8_t>(line[0]), kMaxContextLength);
    return platform::TrimRight(line.substr(1, length));
}

void StoreRecord(const std::string& first, const std::string& second, const std::string& context, int32_t recNo) {
    const uint32_t target = CheckedRecordNo(recNo == 0 ? State.CurrentFile.RecordCount : recNo);
    const size_t termLength = State.CurrentFile.TermLength;
    const std::string record = ContextRecord(context);
    const std::string trimmed = platform::TrimRight(std::string_view(context).substr(0, kMaxContextLength));
    // A damaged set is reported before anything is written, so that it stays as it was.
    CheckRecordPlace(target, recNo == 0);
    const TContextStep step = PlanContextLine(trimmed, recNo, target);
    if (step.kind == TContextStep::TKind::Overwrite) {
        KeepBeforeWriting({RecordRegion(target), EntryRegion(target), LineRegion(step.line)});
    } else {
        KeepBeforeWriting({RecordRegion(target), EntryRegion(target)});
    }

    // A longer term would shift every later record; the input lines never pass one.
    State.RecordBuffer = platform::PadStr(std::string_view(first).substr(0, termLength), termLength, false) +
                         platform::PadStr(std::string_view(second).substr(0, termLength), termLength, false);
    State.DatFile.WriteAt(RecordOffset(target), State.RecordBuffer.data(), State.RecordBuffer.size());
    StoreContextLine(step, record, trimmed, target);
}

// DeleteRecord without cutting the files to their new sizes, so that a run of deletions
// cuts them once (each cut costs the file system far more than a transfer). lines is the
// number of context lines in use; the files beyond it and beyond RecordCount are stale.
static void DeleteRecordUncut(int32_t position, uint32_t& lines, uint16_t* hitListCount) {
    const uint32_t last = State.CurrentFile.RecordCount;
    int32_t recNo = position;
    int32_t lastEntry = 0;
    if (hitListCount) {
        if (position < 1 || position > *hitListCount) {
            Damaged(State.PositionList);
        }
        recNo = ReadPosition(static_cast<uint32_t>(position));
        lastEntry = ReadPosition(*hitListCount);
    }
    const uint32_t deleted = CheckedRecordNo(recNo);

    // Everything is read and checked before the first write, so that a damaged file
    // is reported without having been changed.
    State.RecordBuffer.assign(RecordSize(), ' ');
    ReadExactly(State.DatFile, RecordOffset(last), State.RecordBuffer.data(), State.RecordBuffer.size());
    uint16_t lastLine = 0;
    uint16_t deletedLine = 0;
    if (State.HasContext) {
        lastLine = ReadIndexEntry(State.IdxFile, last);
        deletedLine = ReadIndexEntry(State.IdxFile, deleted);
        if (deletedLine > lines) {
            Damaged(State.IdxFile);
        }
    }
    // The whole index: the entry of the moved line is found on the way, and the last line
    // takes the whole context files with it.
    const TRegion index{TMember::Idx, 0, uint64_t{last} * 2};
    if (deletedLine != 0) {
        KeepBeforeWriting(
            {RecordRegion(deleted), RecordRegion(last), index, LineRegion(deletedLine), LineRegion(lines)});
    } else {
        KeepBeforeWriting({RecordRegion(deleted), RecordRegion(last), index});
    }

    State.DatFile.WriteAt(RecordOffset(deleted), State.RecordBuffer.data(), State.RecordBuffer.size());
    if (State.HasContext) {
        WriteIndexEntry(State.IdxFile, deleted, lastLine);
        if (deletedLine != 0) {
            RemoveContextLine(deletedLine, lines, deleted, lastLine, last);
            --lines;
        }
    }
    if (hitListCount) {
        RepairHitList(position, lastEntry, deleted, last, *hitListCount);
        --*hitListCount;
    }
    State.CurrentFile.RecordCount = static_cast<uint16_t>(last - 1);
    if (State.HasContext && lines == 0) {
        DropContextFiles();
    }
}

// Cuts NAME.DAT, NAME.IDX and NAME.KON to the sizes the deletions left.
static void CutFiles(uint32_t lines) {
    const uint32_t count = State.CurrentFile.RecordCount;
    State.DatFile.Truncate(uint64_t{count} * RecordSize());
    if (State.HasContext) {
        State.IdxFile.Truncate(uint64_t{count} * 2);
        State.KonFile.Truncate(uint64_t{lines} * kContextLineSize);
    }
}

void DeleteRecord(int32_t position, uint16_t* hitListCount) {
    uint32_t lines = State.HasContext ? ContextLineCount() : 0;
    DeleteRecordUncut(position, lines, hitListCount);
    CutFiles(lines);
}

void StoreRecordCommitted(const std::string& first, const std::string& second, const std::string& context,
                          int32_t recNo) {
    TRecordChange change;
    if (recNo == 0) ++State.CurrentFile.RecordCount;
    StoreRecord(first, second, context, recNo);
    change.Commit();
}

void DeleteRecordCommitted(int32_t position, uint16_t* hitListCount) {
    std::vector<int32_t> hits;
    for (uint32_t i = 1; hitListCount && i <= *hitListCount; ++i) hits.push_back(ReadPosition(i));
    try {
        TRecordChange change;
        DeleteRecord(position, hitListCount);
        change.Commit();
    } catch (...) {
        // The set is as before (the change's rollback); so is the list showing it.
        if (hitListCount) {
            *hitListCount = static_cast<uint16_t>(hits.size());
            for (uint32_t i = 1; i <= hits.size(); ++i) WritePosition(i, hits[i - 1]);
        }
        throw;
    }
}

// Deletes the records equal to the one before them, without cutting the files (the caller
// cuts them once); lines counts the context lines in use.
static uint16_t RemoveAdjacentDuplicatesUncut(uint32_t& lines, const std::function<void(uint32_t step)>& progress) {
    const uint32_t size = RecordSize();
    std::string pair(size_t{size} * 2, ' ');
    const std::string_view first(pair.data(), size);
    const std::string_view second(pair.data() + size, size);
    uint16_t removed = 0;
    for (uint32_t k = State.CurrentFile.RecordCount - 1, step = 1; k >= 1; --k, ++step) {
        if (progress && State.CurrentFile.RecordCount > 50) {
            progress(step);
        }
        ReadExactly(State.DatFile, RecordOffset(k), pair.data(), pair.size());
        if (first == second) {
            DeleteRecordUncut(static_cast<int32_t>(k + 1), lines, nullptr);
            ++removed;
        }
    }
    return removed;
}

// Every record is in NAME.DAT and every index entry names a line of NAME.KON that no other
// entry names; a run of deletions checks this first, so that a damaged set is reported
// before the first change.
static void CheckWholeSet(uint32_t lines) {
    const uint32_t count = State.CurrentFile.RecordCount;
    if (State.DatFile.Size() < RecordOffset(count + 1)) {
        Damaged(State.DatFile);
    }
    if (!State.HasContext) {
        return;
    }
    std::string index(size_t{count} * 2, '\0');
    ReadExactly(State.IdxFile, 0, index.data(), index.size());
    std::vector<bool> named(size_t{lines} + 1, false);
    for (uint32_t k = 0; k < count; ++k) {
        const uint16_t line = DecodeEntry<uint16_t>(reinterpret_cast<const uint8_t*>(index.data()) + 2 * k);
        if (line > lines || (line != 0 && named[line])) {
            Damaged(State.IdxFile);
        }
        named[line] = true;
    }
}

uint16_t RemoveAdjacentDuplicates(const std::function<void(uint32_t step)>& progress) {
    if (State.CurrentFile.RecordCount < 2) {
        return 0;
    }
    TOpenSet set;
    uint32_t lines = State.HasContext ? ContextLineCount() : 0;
    CheckWholeSet(lines);
    uint16_t removed = 0;
    try {
        removed = RemoveAdjacentDuplicatesUncut(lines, progress);
    } catch (...) {
        // The files keep matching RecordCount, as after each single deletion.
        CutFiles(lines);
        throw;
    }
    CutFiles(lines);
    set.Close();
    return removed;
}

void CreatePositionList() { State.PositionList.Open(VocabPath(".$$$"), TFile::TMode::Create); }

uint32_t PositionCount() { return static_cast<uint32_t>(State.PositionList.Size() / 4); }

int32_t ReadPosition(uint32_t i) { return ReadEntry<int32_t>(State.PositionList, i); }

void WritePosition(uint32_t i, int32_t recNo) { WriteEntry(State.PositionList, i, recNo); }

void DropPositionList() {
    const std::string path = VocabPath(".$$$");
    State.PositionList.Close();
    // Dropped twice (the window that used it and the end of the program) is dropped once.
    platform::EraseIfThere(path);
}

}  // namespace store
