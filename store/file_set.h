#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/file.h"
#include "store/set_lock.h"

// A vocabulary file set NAME.INF, NAME.DAT and, when it has context lines, NAME.IDX and
// NAME.KON, all in the data path; the description of the open one.
namespace store {

struct TFileContext {
    uint16_t RecordCount = 0;
    std::string LanguageName;  // at most 20 characters
    uint8_t TermLength = 0;    // width of one record half
    std::string FileName;      // base name; empty = no file open
};

// The store's shared state: the open file and the file handles its operations use.
struct TStoreState {
    TFileContext CurrentFile;
    // The open file while the file list reads other descriptions through CurrentFile.
    TFileContext SavedFile;
    // The open file has NAME.IDX and NAME.KON.
    bool HasContext = false;
    // Directory of the vocabulary files, ending in "/".
    std::string DataPath;
    // Free bytes where the vocabulary files live.
    int64_t DiskFreeBytes = 0;
    // Directory shown by the file selection, without final "/".
    std::string BrowseDir;
    // Raw bytes of the record last read or written (2 x TermLength).
    std::string RecordBuffer;
    // Trimmed halves of the record last read.
    std::string FirstTerm;
    std::string SecondTerm;
    platform::TFile DatFile, IdxFile, KonFile;
    // A second set for the other file of a link, a record-length change or a copy.
    platform::TFile DatFile2, IdxFile2, KonFile2;
    // NAME.$$$: record numbers, one 4-byte entry per position (query stack, hit list).
    platform::TFile PositionList;
    // The open file's lock, held for as long as it is the open file.
    TSetLock OpenFileLock;
};

extern TStoreState State;

// A vocabulary file whose contents contradict themselves: a description that is not a
// number where one belongs, a record or context line that is not in its file. The caller
// tells the user that the file is damaged.
class TDamagedFile : public std::runtime_error {
public:
    explicit TDamagedFile(const std::string& path);
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The limits of the format: records a file may hold, and the width of one record half.
inline constexpr uint32_t kMaxRecords = 32760;
inline constexpr uint8_t kMinTermLength = 5;
inline constexpr uint8_t kMaxTermLength = 99;

inline constexpr uint32_t kContextLineSize = 181;
inline constexpr uint32_t kMaxContextLength = 180;

void RestoreFileContext();
// No file is open any more: its description is emptied and its lock let go.
void DropOpenFile();

// DiskFreeBytes := the free space of the data path's file system.
void RefreshDiskFree();
// The vocabulary files live in path (the profile's, on start-up or when the user changes it).
void UseDataPath(const std::string& path);

// DataPath + FileName + ext of the open file, as it is spelled on disk, or in upper case
// when it does not exist yet.
std::string VocabPath(const std::string& ext);

// The file can be opened for reading.
bool FileExists(const std::string& path);

// The text of NAME.INF: the count, the language and the term length, each line ended by CR LF.
std::string VocabInfoText(uint16_t count, const std::string& language, uint8_t termLength);
// Replaces DataPath + name + ".INF" by VocabInfoText (platform::ReplaceFile: an interruption
// leaves the old or the new description).
void WriteVocabInfo(const std::string& name, uint16_t count, const std::string& language, uint8_t termLength);
// Reads DataPath + name + ".INF" into CurrentFile (not its FileName), after completing or
// undoing an interrupted replacement of the set (set_replacement.h). Only the first bytes
// a description can fill are read. A count or term length that is not a number raises
// TDamagedFile and leaves CurrentFile as it was.
void ReadVocabInfo(const std::string& name);

}  // namespace store
