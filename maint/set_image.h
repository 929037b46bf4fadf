#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// Creates (or empties) the file and writes bytes to it.
void WriteWholeFile(const std::string& path, std::string_view bytes);

// The bytes of NAME.IDX for the index.
std::string EncodeIndex(const std::vector<uint16_t>& index);

}  // namespace maint
