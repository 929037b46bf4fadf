#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Word lists are scanned eight bytes at a time: most of their bytes are plain ASCII. A
// scan marks the bytes of a word it stops at by their high bit (the first byte of the text
// is the lowest); the lowest mark is exact, those above it need not be. The export reads
// the fields of a set sixteen bytes at a time instead, with one exact bit for each byte.
namespace maint {

inline constexpr uint64_t kByteOnes = 0x0101010101010101u;
inline constexpr uint64_t kByteHighs = 0x8080808080808080u;

// The eight bytes of text at at (at + 8 <= text.size()).
inline uint64_t WordAt(std::string_view text, size_t at) {
    uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof word);
    return word;
}

// The bytes below n (at most 128).
constexpr uint64_t BytesBelow(uint64_t word, uint8_t n) { return (word - kByteOnes * n) & ~word & kByteHighs; }
// The bytes equal to c.
constexpr uint64_t BytesEqual(uint64_t word, char c) {
    return BytesBelow(word ^ (kByteOnes * static_cast<uint8_t>(c)), 1);
}
// The bytes beyond ASCII.
constexpr uint64_t BytesHigh(uint64_t word) { return word & kByteHighs; }
// The bytes that are not printable ASCII (controls, DEL and beyond).
constexpr uint64_t BytesNotPrintable(uint64_t word) {
    return BytesHigh(word) | BytesBelow(word, 0x20) | BytesEqual(word, 0x7F);
}

// How many bytes come before the first mark: 8 when there is none.
constexpr size_t BeforeFirstMark(uint64_t marks) { return static_cast<size_t>(std::countr_zero(marks)) / 8; }

// Where the first byte that marks finds lies at or behind from, text.size() for none.
template <class TMarks>
size_t FindMarked(std::string_view text, size_t from, TMarks marks) {
    for (; from + sizeof(uint64_t) <= text.size(); from += sizeof(uint64_t)) {
        if (const uint64_t found = marks(WordAt(text, from)); found != 0) return from + BeforeFirstMark(found);
    }
    if (from >= text.size()) return text.size();
    // The last bytes in a word filled up with zeros: a mark at or beyond the text's end
    // (a zero is below any n) is none.
    const size_t left = text.size() - from;
    uint64_t word = 0;
    std::memcpy(&word, text.data() + from, left);
    return from + std::min(BeforeFirstMark(marks(word)), left);
}

// Sixteen bytes of text, compared all at once.
using TByteVector = uint8_t __attribute__((vector_size(16)));
inline constexpr size_t kVectorBytes = sizeof(TByteVector);
// How many bytes behind a text scanned by vectors must be there to be read (their values
// do not count): a vector may start at any byte of the text or just behind it.
inline constexpr size_t kVectorSlack = kVectorBytes;

inline TByteVector LoadVector(const char* at) {
    TByteVector bytes;
    std::memcpy(&bytes, at, sizeof bytes);
    return bytes;
}

inline void StoreVector(char* at, TByteVector bytes) { std::memcpy(at, &bytes, sizeof bytes); }

// A bit for each byte a comparison of vectors holds for, the first byte lowest, without the
// processor's instruction for it: the high bit of each byte gathered by a multiplication.
template <class TCompared>
uint32_t GatheredBits(TCompared holds) {
    uint64_t halves[2];
    std::memcpy(halves, &holds, sizeof halves);
    const auto gather = [](uint64_t marks) {
        return static_cast<uint32_t>((((marks & kByteHighs) >> 7) * 0x0102040810204080u) >> 56);
    };
    return gather(halves[0]) | gather(halves[1]) << 8;
}

// The same bits, by the processor's instruction where it has one.
template <class TCompared>
uint32_t VectorBits(TCompared holds) {
#if defined(__SSE2__)
    return static_cast<uint32_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(holds)));
#else
    return GatheredBits(holds);
#endif
}

// The bits of the first count bytes of a vector (count at most 16).
constexpr uint32_t FirstBits(size_t count) { return (uint32_t{1} << count) - 1; }

}  // namespace maint
