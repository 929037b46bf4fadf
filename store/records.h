#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/file.h"

// Record access on the open vocabulary file set (store::State): records by direct access,
// context lines through NAME.IDX and NAME.KON, the position list NAME.$$$. A record, entry
// or line that is not in its file raises TDamagedFile (file_set.h).
namespace store {

// Opens NAME.DAT, and NAME.IDX and NAME.KON, of the open file for reading and writing.
void OpenDatFile();
void OpenContextFiles();
void CloseDatFile();
// Closes NAME.IDX, then NAME.KON.
void CloseContextFiles();

// One NAME.KON record: the length byte and the text (at most 180 characters), filled with blanks.
std::string ContextRecord(std::string_view text);
// The same line written at out (kContextLineSize bytes), for a writer that makes many.
void PutContextRecord(char* out, std::string_view text);

// Reads record recNo (1-based) of DatFile into RecordBuffer, FirstTerm and SecondTerm.
void ReadRecord(int32_t recNo);
// The context line of record recNo without trailing blanks; empty without context files.
std::string ReadContextLine(int32_t recNo);
// The text of a line of NAME.KON (its kContextLineSize bytes): the characters its length
// byte counts, without trailing blanks.
std::string ContextLineText(std::string_view line);

// Writes record recNo (0 = the new last record; the caller has already counted it in
// RecordCount) and its context line. A non-empty context line creates the context files
// when the set has none; the text "°∙·" clears an existing line; an empty one keeps it.
void StoreRecord(const std::string& first, const std::string& second, const std::string& context, int32_t recNo);

// Deletes record position, or with hitListCount (the entries in use of the position list,
// the editor's hit list) the record at that place of the list: the last record takes its
// place, the context files stay compact (and go when their last line goes), RecordCount
// and *hitListCount drop by one, and the list keeps naming existing records.
void DeleteRecord(int32_t position, uint16_t* hitListCount = nullptr);

// StoreRecord and DeleteRecord as a command does them: one change in place of the open set
// with its description (record_change.h), so that a failure or an interruption leaves the
// set as before or with the change. StoreRecordCommitted counts an appended record (recNo
// 0) itself. A failure raises the run-time error (or TDamagedFile) with the set, the open
// file's description, its handles and the hit list as before.
void StoreRecordCommitted(const std::string& first, const std::string& second, const std::string& context,
                          int32_t recNo);
void DeleteRecordCommitted(int32_t position, uint16_t* hitListCount = nullptr);

// Deletes every record equal to the record before it (all raw bytes compared), scanning
// from the end; opens and closes the files itself. progress(step) is called for each step
// while more than 50 records are left. Returns the number of records deleted.
uint16_t RemoveAdjacentDuplicates(const std::function<void(uint32_t step)>& progress = {});

// Entry k (1-based) of a file of 16-bit words such as NAME.IDX.
uint16_t ReadIndexEntry(platform::TFile& file, uint32_t k);
void WriteIndexEntry(platform::TFile& file, uint32_t k, uint16_t value);

// The position list NAME.$$$ of the open file: created empty, entries 1-based.
void CreatePositionList();
uint32_t PositionCount();
int32_t ReadPosition(uint32_t i);
void WritePosition(uint32_t i, int32_t recNo);
// Closes the position list and erases it.
void DropPositionList();

}  // namespace store
