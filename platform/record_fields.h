#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Fields of the fixed-size records in the program's files: little-endian words and
// counted strings (string[n]: a length byte, then n bytes, of which the first length count).
namespace platform {

inline uint16_t GetWord(std::string_view record, size_t offset) {
    return static_cast<uint16_t>(static_cast<uint8_t>(record[offset]) |
                                 static_cast<uint8_t>(record[offset + 1]) << 8);
}

inline void PutWord(std::string& record, size_t offset, uint16_t value) {
    record[offset] = static_cast<char>(value & 0xFF);
    record[offset + 1] = static_cast<char>(value >> 8);
}

// A length byte above capacity (a damaged file) is read as capacity.
inline std::string GetCountedString(std::string_view record, size_t offset, size_t capacity) {
    const size_t length = static_cast<uint8_t>(record[offset]);
    return std::string(record.substr(offset + 1, length < capacity ? length : capacity));
}

// Stores at most capacity characters; the bytes behind the text are zero.
inline void PutCountedString(std::string& record, size_t offset, size_t capacity, std::string_view text) {
    const size_t length = text.size() < capacity ? text.size() : capacity;
    record[offset] = static_cast<char>(length);
    const auto field = record.begin() + static_cast<std::ptrdiff_t>(offset + 1);
    std::fill_n(field, capacity, '\0');
    std::copy_n(text.begin(), length, field);
}

}  // namespace platform
