#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The dictionary editor's list: what its entries show, and the record commands' work on
// the files.
namespace editor {

// The record shown at list position p (1-based): entry p of the hit list when it is
// active, else p itself.
int32_t EntryRecordNo(uint32_t p);

// "1 Datensatz" or "n Datensätze", and the list's share of the file when it is a part.
std::string CountText(uint16_t listCount, uint16_t recordCount);

// A record as the record commands work on it: halves and context line without trailing
// blanks (leading blanks stay).
struct TEntry {
    std::string first;
    std::string second;
    std::string context;
};

// Record recNo of the open file (its files are open).
TEntry LoadEntry(int32_t recNo);
// The current entry's record (list position TopIndex + CursorRow).
uint32_t CurrentPosition();

// Deletes the record at list position p: the description first, then the record; the hit
// list and ListCount follow.
void DeleteListEntry(uint32_t p);

// Appends entry to the file set dir + name (its own term length and language; context
// files created when needed) and counts it in its description. A target whose NAME.DAT or
// NAME.IDX does not fit its description raises store::TDamagedFile before anything is written.
// The set is replaced whole: an interruption leaves it as it was or with the record.
void AppendToFile(const TEntry& entry, const std::string& dir, const std::string& name);

// Writes the records of the list, in list order, as the new file set name in the data
// path, with their context lines. progress(i) follows each record written. When the open
// file turns out damaged on the way, nothing of the new set is left.
void SaveListAs(const std::string& name, const std::function<void(uint32_t)>& progress = {});

}  // namespace editor
