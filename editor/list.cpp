#include "editor/list.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "editor/editor_state.h"
#include "platform/file.h"
#include "platform/strings.h"
#include "store/file_set.h"
#include "store/records.h"
#include "store/schedule_file.h"
#include "store/set_replacement.h"
#include "store/vocab_files.h"
#include "tv/cp437.h"

namespace editor {

namespace {

using platform::TFile;
using tv::operator""_cp;

std::string Percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, share < 0.01 ? "%.3f" : "%.2f", share);
    return text;
}

void AppendBytes(TFile& file, const std::string& bytes) { file.WriteAt(file.Size(), bytes.data(), bytes.size()); }

void AppendWord(TFile& file, uint16_t value) {
    const char word[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
    file.WriteAt(file.Size(), word, sizeof word);
}

// The description of the file set dir + name; TDamagedFile when its NAME.DAT does not hold
// the records it promises (an empty set may lack it: it is created), or its context files do not give each of them an entry: a
// record appended there would not be the one its description counts.
store::TFileContext CheckedDescription(const std::string& dir, const std::string& name) {
    const store::TFileContext target = store::ReadDescription(dir, name);
    const bool newData = target.RecordCount == 0 && !store::FindMember(dir, name, store::kDat);
    if (!newData && !store::DataMatchesDescription(dir, name, target)) throw store::TDamagedFile(dir + name + ".DAT");
    const std::optional<bool> context = store::ContextFilesOf(dir, name);
    if (!context) throw store::TDamagedFile(dir + name + ".KON");
    if (*context) {
        const std::string idx = *store::FindMember(dir, name, store::kIdx);
        if (TFile(idx, TFile::TMode::Read).Size() != uint64_t{target.RecordCount} * 2) throw store::TDamagedFile(idx);
    }
    return target;
}

}  // namespace

int32_t EntryRecordNo(uint32_t p) { return Editor.HitListActive ? store::ReadPosition(p) : static_cast<int32_t>(p); }

std::string CountText(uint16_t listCount, uint16_t recordCount) {
    std::string text = listCount < 2 ? std::string("1 Datensatz") : std::to_string(listCount);
    if (listCount >= 2) text += " Datensätze"_cp;
    const double share = recordCount == 0 ? 100.0 : static_cast<double>(listCount) / recordCount * 100.0;
    if (share < 100.0) {
        text += "  ·  "_cp;
        text += Percent(share) + "% der Datei";
    }
    return text;
}

TEntry LoadEntry(int32_t recNo) {
    store::ReadRecord(recNo);
    const std::string_view record = store::State.RecordBuffer;
    const size_t length = store::State.CurrentFile.TermLength;
    return {platform::TrimRight(record.substr(0, length)), platform::TrimRight(record.substr(length)),
            store::ReadContextLine(recNo)};
}

uint32_t CurrentPosition() { return static_cast<uint32_t>(Editor.TopIndex + Editor.CursorRow); }

void DeleteListEntry(uint32_t p) {
    store::ReadRecord(EntryRecordNo(p));
    const std::string first = store::State.FirstTerm, second = store::State.SecondTerm;
    if (Editor.HitListActive) {
        uint16_t hits = Editor.ListCount;
        store::DeleteRecordCommitted(static_cast<int32_t>(p), &hits);
        Editor.ListCount = hits;
    } else {
        store::DeleteRecordCommitted(static_cast<int32_t>(p));
        Editor.ListCount = store::State.CurrentFile.RecordCount;
    }
    store::NoteRecordDropped(first, second);
}

namespace {

// The member ext of the target set, to be written as part of the replacement r: the old
// member's bytes (where it exists), opened for appending.
TFile NewMember(store::TSetReplacement& r, const std::optional<std::string>& old, std::string_view ext) {
    const std::string path = r.NewPath(ext);
    if (old) store::CopyBytes(*old, path);
    return TFile(path, old ? TFile::TMode::ReadWrite : TFile::TMode::Create);
}

}  // namespace

void AppendToFile(const TEntry& entry, const std::string& dir, const std::string& name) {
    const store::TFileContext target = CheckedDescription(dir, name);
    const auto idx = store::FindMember(dir, name, store::kIdx);
    const auto kon = store::FindMember(dir, name, store::kKon);
    // The grown members are written beside the set and put in place with its description at
    // once, so that an interruption leaves the target as it was or with the record.
    store::TSetReplacement r(name, dir);
    TFile datFile = NewMember(r, store::FindMember(dir, name, store::kDat), store::kDat);
    const size_t length = target.TermLength;
    AppendBytes(datFile, platform::PadStr(std::string_view(entry.first).substr(0, length), length, false) +
                             platform::PadStr(std::string_view(entry.second).substr(0, length), length, false));
    datFile.Close();
    if (idx || !entry.context.empty()) {
        TFile idxFile = NewMember(r, idx, store::kIdx);
        if (!idx) {
            const std::vector<char> zeros(size_t{target.RecordCount} * 2, 0);
            idxFile.WriteAt(0, zeros.data(), zeros.size());
        }
        uint16_t line = 0;
        if (!entry.context.empty()) {
            TFile konFile = NewMember(r, kon, store::kKon);
            line = static_cast<uint16_t>(konFile.Size() / store::kContextLineSize + 1);
            AppendBytes(konFile, store::ContextRecord(entry.context));
            konFile.Close();
        }
        AppendWord(idxFile, line);
        idxFile.Close();
    }
    r.WriteInfo(static_cast<uint16_t>(target.RecordCount + 1), target.LanguageName, target.TermLength);
    r.Commit();
}

namespace {

// Writes the list's records (and context lines, where any has one) as the new set r.
void WriteListFiles(store::TSetReplacement& r, const std::function<void(uint32_t)>& progress) {
    const store::TFileContext& file = store::State.CurrentFile;
    const uint32_t count = Editor.ListCount;
    const size_t recordSize = 2u * file.TermLength;
    TFile datFile(r.NewPath(store::kDat), TFile::TMode::Create);
    bool anyContext = false;
    for (uint32_t i = 1; i <= count; ++i) {
        const int32_t recNo = EntryRecordNo(i);
        Editor.CurrentRecord = recNo;
        store::ReadRecord(recNo);
        datFile.WriteAt(uint64_t{i - 1} * recordSize, store::State.RecordBuffer.data(), recordSize);
        if (store::State.HasContext && store::ReadIndexEntry(store::State.IdxFile, static_cast<uint32_t>(recNo)) != 0) {
            anyContext = true;
        }
        if (progress) progress(i);
    }
    if (anyContext) {
        TFile idxFile(r.NewPath(store::kIdx), TFile::TMode::Create);
        TFile konFile(r.NewPath(store::kKon), TFile::TMode::Create);
        uint16_t lines = 0;
        std::string line(store::kContextLineSize, ' ');
        for (uint32_t i = 1; i <= count; ++i) {
            const uint16_t n = store::ReadIndexEntry(store::State.IdxFile, static_cast<uint32_t>(EntryRecordNo(i)));
            if (n != 0) {
                if (!store::State.KonFile.TryReadAt(uint64_t{n - 1u} * store::kContextLineSize, line.data(),
                                                    line.size())) {
                    throw store::TDamagedFile(store::State.KonFile.Path());
                }
                konFile.WriteAt(uint64_t{lines} * store::kContextLineSize, line.data(), line.size());
                ++lines;
            }
            AppendWord(idxFile, n != 0 ? lines : 0);
        }
        idxFile.Close();
        konFile.Close();
    } else {
        r.Drop(store::kIdx);
        r.Drop(store::kKon);
    }
    datFile.Close();
    r.WriteInfo(static_cast<uint16_t>(count), file.LanguageName, file.TermLength);
}

}  // namespace

void SaveListAs(const std::string& name, const std::function<void(uint32_t)>& progress) {
    const std::string& dir = store::State.DataPath;
    // The new set is put in place at once, so that an interruption leaves none or all of it.
    try {
        store::TSetReplacement r(name, dir);
        WriteListFiles(r, progress);
        r.Commit();
    } catch (...) {
        // The name was free: what was written of the new set goes again.
        store::DiscardNewSet(dir, name);
        throw;
    }
}

}  // namespace editor
