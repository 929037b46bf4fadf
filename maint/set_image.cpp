/*
 * Moves a vocabulary set between its files and memory, either whole as a TSetImage or block by
 * block through TSetReader, and writes new files at once or through a buffer. Both ways of reading
 * take sizes from store::State and use BoundedSize, which rejects a file that is too short and
 * ignores surplus bytes. With TSetReader, NextRecords must come before LineOf, which looks into
 * the index block loaded along with the records.
 */
#include "maint/set_image.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "platform/file.h"
#include "platform/record_fields.h"
#include "store/file_set.h"

namespace maint {

namespace {

using platform::TFile;

// How many of a file's first bytes are read: at least atLeast and at most atMost of them;
// what lies beyond its format's room is not read, however large the file.
size_t BoundedSize(const TFile& file, uint64_t atLeast, uint64_t atMost) {
    // For 10 records of 40 bytes, a file of 450 bytes yields 400 and one of 399 raises
    // TDamagedFile.
    const uint64_t size = file.Size();
    if (size < atLeast) {
        throw store::TDamagedFile(file.Path());
    }
    return static_cast<size_t>(std::min(size, atMost));
}

std::string ReadBounded(const std::string& path, uint64_t atLeast, uint64_t atMost) {
    TFile file(path, TFile::TMode::Read);
    std::string bytes(BoundedSize(file, atLeast, atMost), '\0');
    file.ReadAt(0, bytes.data(), bytes.size());
    file.Close();
    return bytes;
}

// A buffer of size bytes and the slack behind it, which holds zeros.
std::unique_ptr<char[]> Block(size_t size) {
    // Only the slack is cleared; the first size bytes stay uninitialised until a read fills them.
    auto block = std::make_unique_for_overwrite<char[]>(size + kVectorSlack);
    std::fill_n(block.get() + size, kVectorSlack, '\0');
    return block;
}

// An index entry names at most line 65535.
constexpr uint64_t kMostLineBytes = uint64_t{UINT16_MAX} * store::kContextLineSize;

}  // namespace

TWorkFile::~TWorkFile() {
    std::error_code ignored;
    // The error code keeps the destructor from throwing. After a successful rename nothing is left
    // at this path, and the call does nothing.
    std::filesystem::remove(path_, ignored);
}

uint32_t TSetImage::LineCount() const { return static_cast<uint32_t>(lines.size() / store::kContextLineSize); }

TSetImage ReadSetImage(bool withLines) {
    const store::TFileContext& file = store::State.CurrentFile;
    TSetImage image;
    image.termLength = file.TermLength;
    const uint64_t datSize = uint64_t{file.RecordCount} * image.RecordSize();
    image.records = ReadBounded(store::VocabPath(".DAT"), datSize, datSize);
    image.records.resize(datSize);
    image.hasContext = store::State.HasContext;
    if (image.hasContext) {
        const uint64_t idxSize = uint64_t{file.RecordCount} * 2;
        const std::string idx = ReadBounded(store::VocabPath(".IDX"), idxSize, idxSize);
        image.index.resize(file.RecordCount);
        for (uint32_t k = 0; k < file.RecordCount; ++k) {
            image.index[k] =
                static_cast<uint16_t>(static_cast<uint8_t>(idx[2 * k]) | static_cast<uint8_t>(idx[2 * k + 1]) << 8);
        }
        if (withLines) {
            image.lines = ReadBounded(store::VocabPath(".KON"), 0, kMostLineBytes);
            // Drops an incomplete last line, so 400 bytes become two lines of 181.
            image.lines.resize(image.LineCount() * store::kContextLineSize);
        }
    }
    return image;
}

TSetReader::TSetReader() {
    const store::TFileContext& file = store::State.CurrentFile;
    termLength_ = file.TermLength;
    count_ = file.RecordCount;
    const uint64_t datSize = uint64_t{count_} * 2 * termLength_;
    records_.Open(store::VocabPath(".DAT"), TFile::TMode::Read);
    BoundedSize(records_, datSize, datSize);
    recordBlock_ = Block(kBlock);
    // index_ stays closed without context lines, and the other methods test just that.
    if (!store::State.HasContext) return;
    index_.Open(store::VocabPath(".IDX"), TFile::TMode::Read);
    BoundedSize(index_, uint64_t{count_} * 2, uint64_t{count_} * 2);
    lines_.Open(store::VocabPath(".KON"), TFile::TMode::Read);
    lineCount_ = static_cast<uint32_t>(BoundedSize(lines_, 0, kMostLineBytes) / store::kContextLineSize);
    indexBlock_ = Block(2 * (kBlock / (2 * termLength_)));
    lineWindow_ = Block(size_t{kWindowLines} * store::kContextLineSize);
}

std::string_view TSetReader::NextRecords() {
    const size_t recordSize = 2u * termLength_;
    // With 4000 records of 40 bytes the blocks hold 1638, 1638 and 724 records, then none. Each
    // call overwrites the block behind the view given before.
    const uint32_t count = std::min<uint32_t>(count_ - read_, static_cast<uint32_t>(kBlock / recordSize));
    records_.ReadAt(uint64_t{read_} * recordSize, recordBlock_.get(), count * recordSize);
    if (index_.IsOpen()) index_.ReadAt(uint64_t{read_} * 2, indexBlock_.get(), size_t{count} * 2);
    read_ += count;
    return {recordBlock_.get(), count * recordSize};
}

// i must lie within the last block. The view holds only until a later call loads another window.
std::string_view TSetReader::LineOf(size_t i) {
    if (!index_.IsOpen()) return {};
    const uint32_t line = platform::GetWord(std::string_view(indexBlock_.get(), 2 * i + 2), 2 * i);
    if (line == 0) return {};
    if (line > lineCount_) throw store::TDamagedFile(lines_.Path());
    if (line < firstLine_ || line >= firstLine_ + windowLines_) {
        if (windowLines_ == 0 || line == firstLine_ + windowLines_) {
            // Lines named in order (as a typed-in set names them) are read a window at a time.
            firstLine_ = line;
            windowLines_ = std::min(kWindowLines, lineCount_ - line + 1);
        } else {
            // Lines out of order (a sorted set) are read all at once, the window made the file.
            firstLine_ = 1;
            windowLines_ = lineCount_;
            lineWindow_ = Block(size_t{lineCount_} * store::kContextLineSize);
        }
        lines_.ReadAt(uint64_t{firstLine_ - 1} * store::kContextLineSize, lineWindow_.get(),
                      size_t{windowLines_} * store::kContextLineSize);
    }
    return {lineWindow_.get() + size_t{line - firstLine_} * store::kContextLineSize, store::kContextLineSize};
}

TFileWriter::TFileWriter(const std::string& path)
    : file_(path, TFile::TMode::Create), buffer_(std::make_unique_for_overwrite<char[]>(kSize)) {}

void TFileWriter::Flush() {
    file_.Write(buffer_.get(), used_);
    used_ = 0;
}

// Close must be called at the end: the destructor does not write the bytes still in the buffer.
void TFileWriter::Close() {
    Flush();
    file_.Close();
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
    TFile file(path, TFile::TMode::Create);
    file.WriteAt(0, bytes.data(), bytes.size());
    file.Close();
}

// The reverse of the decoding in ReadSetImage, low byte first.
std::string EncodeIndex(const std::vector<uint16_t>& index) {
    std::string bytes(index.size() * 2, '\0');
    for (size_t k = 0; k < index.size(); ++k) {
        bytes[2 * k] = static_cast<char>(index[k] & 0xFF);
        bytes[2 * k + 1] = static_cast<char>(index[k] >> 8);
    }
    return bytes;
}

}  // namespace maint
