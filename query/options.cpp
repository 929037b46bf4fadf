#include "query/options.h"

#include "platform/record_fields.h"
#include "platform/settings_dir.h"

namespace query {

TQueryOptions Options;

std::string EncodeQueryOptions(const TQueryOptions& options) {
    std::string record(kQueryOptionsSize, '\0');
    platform::PutWord(record, 0, options.MatchFlags);
    platform::PutWord(record, 2, options.AttemptChoice);
    platform::PutWord(record, 4, options.ShowFlags);
    platform::PutWord(record, 6, options.SaveChoice);
    return record;
}

TQueryOptions DecodeQueryOptions(std::string_view record) {
    return {platform::GetWord(record, 0), platform::GetWord(record, 2), platform::GetWord(record, 4),
            platform::GetWord(record, 6)};
}

void LoadQueryOptions() {
    const auto record =
        platform::LoadSettingsFile(kQueryOptionsFileName, kQueryOptionsSize, platform::TUnreadable::Missing);
    Options = record ? DecodeQueryOptions(*record) : TQueryOptions();
}

void WriteQueryOptions() { platform::SaveSettingsFile(kQueryOptionsFileName, EncodeQueryOptions(Options)); }

}  // namespace query
