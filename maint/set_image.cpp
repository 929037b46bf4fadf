#include "maint/set_image.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "platform/file.h"
#include "store/file_set.h"

namespace maint {

namespace {

using platform::TFile;

// The first bytes of a file, at least atLeast and at most atMost of them: what lies beyond
// its format's room is not read, however large the file.
std::string ReadBounded(const std::string& path, uint64_t atLeast, uint64_t atMost) {
    TFile file(path, TFile::TMode::Read);
    const uint64_t size = file.Size();
    if (size < atLeast) {
        throw store::TDamagedFile(path);
    }
    std::string bytes(std::min(size, atMost), '\0');
    file.ReadAt(0, bytes.data(), bytes.size());
    file.Close();
    return bytes;
}

}  // namespace

TWorkFile::~TWorkFile() {
    std::error_code ignored;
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
            // An index entry names at most line 65535.
            image.lines = ReadBounded(store::VocabPath(".KON"), 0, uint64_t{UINT16_MAX} * store::kContextLineSize);
            image.lines.resize(image.LineCount() * store::kContextLineSize);
        }
    }
    return image;
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
    TFile file(path, TFile::TMode::Create);
    file.WriteAt(0, bytes.data(), bytes.size());
    file.Close();
}

std::string EncodeIndex(const std::vector<uint16_t>& index) {
    std::string bytes(index.size() * 2, '\0');
    for (size_t k = 0; k < index.size(); ++k) {
        bytes[2 * k] = static_cast<char>(index[k] & 0xFF);
        bytes[2 * k + 1] = static_cast<char>(index[k] >> 8);
    }
    return bytes;
}

}  // namespace maint
