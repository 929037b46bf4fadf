#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file.h"

namespace platform {

// Reads a file through a window of window bytes: reads that lie near each other cost one
// system call per window instead of one each. The file must not change meanwhile.
class TBlockReader {
public:
    TBlockReader(TFile& file, size_t window) : file_(file), window_(window) {}

    // The count bytes at offset, valid until the next call; nothing when the file ends
    // before them.
    std::optional<std::string_view> Read(uint64_t offset, size_t count);
    const std::string& Path() const { return file_.Path(); }

private:
    TFile& file_;
    size_t window_;
    std::string bytes_;
    uint64_t start_ = 0;
};

}  // namespace platform
