/*
 * Keeps one stretch of the file in bytes_, beginning at start_, and answers reads from it until
 * one falls outside.
 */
#include "platform/block_reader.h"

#include <algorithm>

namespace platform {

std::optional<std::string_view> TBlockReader::Read(uint64_t offset, size_t count) {
    const bool held = offset >= start_ && offset + count <= start_ + bytes_.size();
    if (!held) {
        bytes_.resize(std::max(window_, count));
        // Near the end fewer bytes come back, so the buffer shrinks to them.
        bytes_.resize(file_.ReadUpTo(offset, bytes_.data(), bytes_.size()));
        start_ = offset;
        if (bytes_.size() < count) {
            return std::nullopt;
        }
    }
    return std::string_view(bytes_).substr(static_cast<size_t>(offset - start_), count);
}

}  // namespace platform
