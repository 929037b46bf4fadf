#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Fields of the fixed-size records in the program's files: little-endian words and
// counted strings (string[n]: a length byte, then n bytes, of which the first length count).
namespace platform {

inline uint16_t GetWord(std::string_view record, size_t offset) {
    return static_cast<uint16_t>(static_cast<uint8_t>(record[offset]) | static_cast<uint8_t>(record[offset + 1]) << 8);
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

namespace platform {

// One field of a fixed-size record: where it lies, how much it holds and which member of
// R it is. A record's fields are described once, in a table, and that table both encodes
// and decodes the record (EncodeRecord, DecodeRecord).
template <typename R>
struct TRecordField {
    using TWordAccess = uint16_t& (*)(R&);
    using TTextAccess = std::string& (*)(R&);

    size_t offset;
    size_t capacity;  // string[capacity]: the length byte and capacity characters; 0 for a word
    TWordAccess word = nullptr;
    TTextAccess text = nullptr;

    constexpr bool IsText() const { return capacity > 0; }
    constexpr size_t End() const { return offset + (IsText() ? capacity + 1 : 2); }
};

// The member named by a member pointer, as a field's access: MemberOf<&TProfile::PaletteNo>.
template <auto Member>
constexpr auto& MemberOf(auto& record) {
    return record.*Member;
}

template <typename R>
constexpr TRecordField<R> WordField(size_t offset, typename TRecordField<R>::TWordAccess access) {
    return {offset, 0, access, nullptr};
}

// A counted string of at least one character.
template <typename R>
constexpr TRecordField<R> TextField(size_t offset, size_t capacity, typename TRecordField<R>::TTextAccess access) {
    return {offset, capacity, nullptr, access};
}

// The fields lie in ascending order inside a record of size bytes without overlapping: a
// table that fails this does not compile (static_assert at the table).
template <typename R, size_t N>
constexpr bool FieldsFit(const std::array<TRecordField<R>, N>& fields, size_t size) {
    size_t end = 0;
    for (const auto& field : fields) {
        if (field.offset < end || field.End() > size) {
            return false;
        }
        end = field.End();
    }
    return true;
}

// The bytes of the record; the bytes no field covers are zero.
template <typename R, size_t N>
std::string EncodeRecord(const std::array<TRecordField<R>, N>& fields, size_t size, R record) {
    std::string bytes(size, '\0');
    for (const auto& field : fields) {
        if (field.IsText()) {
            PutCountedString(bytes, field.offset, field.capacity, field.text(record));
        } else {
            PutWord(bytes, field.offset, field.word(record));
        }
    }
    return bytes;
}

// The record of bytes (at least as long as the record); members the table does not
// describe keep their defaults.
template <typename R, size_t N>
R DecodeRecord(const std::array<TRecordField<R>, N>& fields, std::string_view bytes) {
    R record;
    for (const auto& field : fields) {
        if (field.IsText()) {
            field.text(record) = GetCountedString(bytes, field.offset, field.capacity);
        } else {
            field.word(record) = GetWord(bytes, field.offset);
        }
    }
    return record;
}

}  // namespace platform
