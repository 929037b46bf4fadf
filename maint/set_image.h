#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "maint/byte_scan.h"
#include "platform/file.h"
#include "store/file_set.h"

// The open vocabulary file set held in memory whole, for the maintenance commands that
// rewrite it: read once, changed in arrays, written once.
namespace maint {

struct TSetImage {
    uint8_t termLength = 0;
    // RecordCount records of 2 x termLength bytes.
    std::string records;
    bool hasContext = false;
    // NAME.IDX: the context line of each record, 0 for none.
    std::vector<uint16_t> index;
    // NAME.KON: lines of 181 bytes.
    std::string lines;

    uint32_t RecordSize() const { return 2u * termLength; }
    uint32_t Count() const { return static_cast<uint32_t>(records.size() / RecordSize()); }
    uint32_t LineCount() const;
    // Record k (1-based), its raw bytes.
    std::string_view Record(uint32_t k) const {
        return std::string_view(records).substr((k - 1) * RecordSize(), RecordSize());
    }
    std::string_view Half(uint32_t k, int half) const {
        return Record(k).substr(half == 1 ? 0 : termLength, termLength);
    }
};

// Reads NAME.DAT and, when the open file has context lines, NAME.IDX and (withLines)
// NAME.KON of the open file (store::State). Files shorter than the description says raise
// TDamagedFile.
TSetImage ReadSetImage(bool withLines = true);

// The open file's set read front to back in blocks through buffers used again, for a command
// that only reads it (the export): the same files and checks as ReadSetImage. Fresh pages
// cost more than copying bytes into pages a process has already touched, so no file is held
// whole but NAME.KON where the index names its lines out of order. Behind each view given
// lie kVectorSlack bytes that may be read.
class TSetReader {
public:
    TSetReader();

    uint8_t TermLength() const { return termLength_; }
    // The next block of records, each of 2 x TermLength() bytes; empty behind the last.
    std::string_view NextRecords();
    // The context line of the i-th record (0-based) of the last block, its 181 bytes; empty
    // for none.
    std::string_view LineOf(size_t i);

private:
    static constexpr size_t kBlock = 65536;
    static constexpr uint32_t kWindowLines = kBlock / store::kContextLineSize;

    uint8_t termLength_ = 0;
    uint32_t count_ = 0, read_ = 0;
    platform::TFile records_, index_, lines_;
    uint32_t lineCount_ = 0;
    std::unique_ptr<char[]> recordBlock_, indexBlock_, lineWindow_;
    // The lines in the window: from firstLine_ (1-based), windowLines_ of them.
    uint32_t firstLine_ = 0, windowLines_ = 0;
};

// A work file of a rewrite: erased when the rewrite leaves it behind (it failed half way),
// so only an ended process can leave one (the next rewrite overwrites it).
class TWorkFile {
public:
    explicit TWorkFile(std::string path) : path_(std::move(path)) {}
    ~TWorkFile();
    TWorkFile(const TWorkFile&) = delete;
    TWorkFile& operator=(const TWorkFile&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// A new file written from the front in pieces of 64 KiB through one buffer: a file made
// record by record is neither held whole nor written a record at a time.
class TFileWriter {
public:
    // Creates (or empties) the file.
    explicit TFileWriter(const std::string& path);
    // Room for count bytes (at most 4 KiB) to be written, kept by Advance.
    char* Room(size_t count) {
        if (used_ + count > kSize) Flush();
        return buffer_.get() + used_;
    }
    void Advance(size_t count) { used_ += count; }
    // Writes what is left and closes the file.
    void Close();

private:
    static constexpr size_t kSize = 65536;
    void Flush();

    platform::TFile file_;
    std::unique_ptr<char[]> buffer_;
    size_t used_ = 0;
};

// Creates (or empties) the file and writes bytes to it.
void WriteWholeFile(const std::string& path, std::string_view bytes);

// The bytes of NAME.IDX for the index.
std::string EncodeIndex(const std::vector<uint16_t>& index);

}  // namespace maint
