// The eight-bytes-at-a-time scan of word lists against a scan of one byte at a time: the
// byte looked for at every place of texts of every length up to three words, and marks
// behind it that must not count; the bits of sixteen bytes compared at once.
#include "maint/byte_scan.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct TScanCase {
    const char* name;
    uint64_t (*marks)(uint64_t word);
    std::function<bool(unsigned char)> stops;
    char stopper;  // a byte the scan stops at
};

uint64_t Separator(uint64_t word) { return maint::BytesEqual(word, ';') | maint::BytesEqual(word, '\n'); }

TEST(ByteScanTest, FindsTheFirstMarkedByteAtEveryPlace) {
    const TScanCase cases[] = {
        {"not printable", maint::BytesNotPrintable, [](unsigned char c) { return c < 0x20 || c >= 0x7F; }, '\x7F'},
        {"not printable", maint::BytesNotPrintable, [](unsigned char c) { return c < 0x20 || c >= 0x7F; }, '\x1F'},
        {"beyond ASCII", maint::BytesHigh, [](unsigned char c) { return c >= 0x80; }, '\x80'},
        {"separator", Separator, [](unsigned char c) { return c == ';' || c == '\n'; }, ';'},
    };
    for (const TScanCase& scan : cases) {
        for (size_t length = 0; length <= 24; ++length) {
            // Bytes around the ones looked for ("~" and " " are next to DEL and the controls).
            std::string text(length, '~');
            for (size_t k = 0; k < length; k += 3) text[k] = ' ';
            EXPECT_EQ(maint::FindMarked(text, 0, scan.marks), length) << scan.name << ", none in " << length;
            for (size_t at = 0; at < length; ++at) {
                std::string marked = text;
                marked[at] = scan.stopper;
                // Another behind it, and a byte just below the one looked for after that.
                if (at + 1 < length) marked[at + 1] = scan.stopper;
                if (at + 2 < length) marked[at + 2] = static_cast<char>(scan.stopper - 1);
                for (size_t from = 0; from <= at; from += 5) {
                    size_t expected = from;
                    while (expected < length && !scan.stops(static_cast<unsigned char>(marked[expected]))) ++expected;
                    EXPECT_EQ(maint::FindMarked(marked, from, scan.marks), expected)
                        << scan.name << ", length " << length << ", at " << at << ", from " << from;
                }
            }
        }
    }
}

TEST(ByteScanTest, GivesABitForEachByteOfAVectorThatHoldsOnly) {
    // Every single byte, and patterns that mix them, both by the processor's instruction and
    // by the multiplication that stands in for it elsewhere.
    std::vector<uint32_t> patterns;
    for (uint32_t k = 0; k < 16; ++k) patterns.push_back(1u << k);
    for (uint32_t pattern : {0x0000u, 0xFFFFu, 0xAAAAu, 0x8001u, 0x7FFEu, 0x1234u}) patterns.push_back(pattern);
    for (const uint32_t pattern : patterns) {
        char bytes[maint::kVectorBytes];
        for (size_t k = 0; k < sizeof bytes; ++k) bytes[k] = (pattern >> k & 1) ? ' ' : (k % 2 ? '!' : '\x1F');
        const maint::TByteVector vector = maint::LoadVector(bytes);
        EXPECT_EQ(maint::VectorBits(vector == ' '), pattern) << std::hex << pattern;
        EXPECT_EQ(maint::GatheredBits(vector == ' '), pattern) << std::hex << pattern;
        EXPECT_EQ(maint::VectorBits(vector == ' ') & maint::FirstBits(5), pattern & 0x1Fu) << std::hex << pattern;
    }
}

}  // namespace
