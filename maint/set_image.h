#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file.h"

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

// The open file's set mapped read only, for a command that only reads it (the export): the
// same files and checks as ReadSetImage, without a copy of the bytes.
class TMappedSet {
public:
    TMappedSet();

    uint8_t TermLength() const { return termLength_; }
    uint32_t Count() const { return count_; }
    // Half 1 or 2 of record k (1-based), with the blanks that fill it.
    std::string_view Half(uint32_t k, int half) const {
        return records_.Bytes().substr((k - 1) * 2u * termLength_ + (half == 1 ? 0 : termLength_), termLength_);
    }
    // The context line of record k, 0 for none.
    uint16_t LineOf(uint32_t k) const;
    // Line n (1-based) of NAME.KON, its 181 bytes.
    std::string_view Line(uint16_t n) const;

private:
    uint8_t termLength_ = 0;
    uint32_t count_ = 0;
    platform::TMappedBytes records_, index_, lines_;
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
