#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The query options: how tolerant answer matching is, the attempts per question, what is
// shown after an answer. Kept across starts in ABFRAGEN.LXM in the settings directory.
namespace query {

// Bits of MatchFlags: a set bit makes the feature count in answer matching.
enum : uint16_t {
    qoAccents = 0x01,
    qoCase = 0x02,
    qoBrackets = 0x04,
    qoSpaces = 0x08,
    qoSynonyms = 0x10,
};

// Bits of ShowFlags.
enum : uint16_t {
    qsContextLine = 0x01,
    qsSolution = 0x02,
    qsPermanent = 0x04,
};

// Also the dialog's data record and the file's one record, four little-endian words.
struct TQueryOptions {
    uint16_t MatchFlags = qoAccents | qoCase;
    uint16_t AttemptChoice = 2;  // attempts per question - 1, at most kMaxAttemptChoice
    uint16_t ShowFlags = qsContextLine;
    uint16_t SaveChoice = 0;  // bit 0: save the options when the dialog is confirmed

    bool operator==(const TQueryOptions&) const = default;
};

// "~3~ Versuche", the last of the dialog's choices.
inline constexpr uint16_t kMaxAttemptChoice = 2;
inline constexpr size_t kQueryOptionsSize = 8;
inline constexpr std::string_view kQueryOptionsFileName = "ABFRAGEN.LXM";

extern TQueryOptions Options;

std::string EncodeQueryOptions(const TQueryOptions& options);
TQueryOptions DecodeQueryOptions(std::string_view record);

// Reads ABFRAGEN.LXM; a missing file, or one of another size (left as it is), gives the
// defaults.
void LoadQueryOptions();
// Writes the options as ABFRAGEN.LXM (replacing the old file whole).
void WriteQueryOptions();

}  // namespace query
