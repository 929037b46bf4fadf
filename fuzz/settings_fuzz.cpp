// The three settings files: a record made of the input's bytes is read, saved through the
// settings directory and read back. Property: what is read back equals what was saved.
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/settings_dir.h"
#include "print/printer_def.h"
#include "query/options.h"
#include "settings/profile.h"

namespace {

// The record of size bytes the input gives (cut or filled with zeros).
std::string Record(TFuzzInput& input, size_t size) {
    std::string record = input.Rest();
    record.resize(size, '\0');
    return record;
}

// Decodes, saves the decoded record, loads the file again and decodes it.
template <typename R>
void RoundTrip(const std::string& record, std::string_view name, size_t size, std::string (*encode)(const R&),
               R (*decode)(std::string_view)) {
    const R saved = decode(record);
    platform::SaveSettingsFile(name, encode(saved));
    const auto loaded = platform::LoadSettingsFile(name, size, platform::TUnreadable::Fatal);
    if (!loaded || !(decode(*loaded) == saved)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("LEXOMAT_HOME", FuzzScratchDir().c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFuzzInput input(data, size);
    switch (input.Byte() % 3) {
        case 0:
            RoundTrip(Record(input, settings::kProfileSize), settings::kProfileFileName, settings::kProfileSize,
                      settings::EncodeProfile, settings::DecodeProfile);
            break;
        case 1:
            RoundTrip(Record(input, query::kQueryOptionsSize), query::kQueryOptionsFileName, query::kQueryOptionsSize,
                      query::EncodeQueryOptions, query::DecodeQueryOptions);
            break;
        default:
            RoundTrip(Record(input, print::kPrinterDefSize), print::kPrinterDefFileName, print::kPrinterDefSize,
                      print::EncodePrinterDef, print::DecodePrinterDef);
            break;
    }
    return 0;
}
