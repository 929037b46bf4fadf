/*
 * Keeps the query options in memory and converts them to and from a fixed eight-byte record.
 * Encoding and decoding share one field table, so both directions agree on the offsets. Loading
 * replaces the global Options, and writing saves what it then holds.
 */
#include "query/options.h"

#include <algorithm>
#include <array>

#include "platform/record_fields.h"
#include "platform/settings_dir.h"

namespace query {

TQueryOptions Options;

namespace {

using platform::MemberOf;
using platform::WordField;

// ABFRAGEN.LXM: the one description of the record.
constexpr std::array kQueryOptionsFields = {
    WordField<TQueryOptions>(0, MemberOf<&TQueryOptions::MatchFlags>),
    WordField<TQueryOptions>(2, MemberOf<&TQueryOptions::AttemptChoice>),
    WordField<TQueryOptions>(4, MemberOf<&TQueryOptions::ShowFlags>),
    WordField<TQueryOptions>(6, MemberOf<&TQueryOptions::SaveChoice>),
};
// Four words at offsets 0, 2, 4 and 6 fill the eight bytes exactly; a further field needs a larger
// record size.
static_assert(platform::FieldsFit(kQueryOptionsFields, kQueryOptionsSize));

}  // namespace

std::string EncodeQueryOptions(const TQueryOptions& options) {
    return platform::EncodeRecord(kQueryOptionsFields, kQueryOptionsSize, options);
}

// Values come back as stored; the limit on AttemptChoice is applied by LoadQueryOptions alone.
TQueryOptions DecodeQueryOptions(std::string_view record) {
    return platform::DecodeRecord(kQueryOptionsFields, record);
}

void LoadQueryOptions() {
    const auto record =
        platform::LoadSettingsFile(kQueryOptionsFileName, kQueryOptionsSize, platform::TUnreadable::Missing);
    Options = record ? DecodeQueryOptions(*record) : TQueryOptions();
    // A file edited by hand may hold more attempts than the dialog offers: the nearest choice.
    Options.AttemptChoice = std::min(Options.AttemptChoice, kMaxAttemptChoice);
}

void WriteQueryOptions() { platform::SaveSettingsFile(kQueryOptionsFileName, EncodeQueryOptions(Options)); }

}  // namespace query
