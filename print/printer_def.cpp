/*
 * Keeps the one PrinterDef in memory and converts it between that object, the fixed 224-byte
 * settings record and raw control bytes. A single compile-time field table drives both encoding
 * and decoding, so the two directions cannot drift apart. Control codes stay hexadecimal text in
 * the object and in the record; HexToCodes turns one field into bytes when asked.
 */
#include "print/printer_def.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/record_fields.h"
#include "platform/settings_dir.h"
#include "platform/strings.h"

namespace print {

TPrinterDef PrinterDef;

namespace {

using platform::MemberOf;
using platform::TextField;

// Each code takes one byte more than its capacity: code 0 starts at 52, code 1 at 65 and code 12
// at 208, and 208 + 13 = 221 is where LinesPerPage begins.
constexpr size_t kCodesOffset = 52;
constexpr size_t kCodeCapacity = 12;

// Gives each element of PrinterCodes an accessor function of its own, since a member pointer
// cannot name a single array element.
template <size_t I>
std::string& PrinterCode(TPrinterDef& definition) {
    return definition.PrinterCodes[I];
}

template <size_t... I>
constexpr std::array<platform::TRecordField<TPrinterDef>, kPrinterCodeCount> CodeFields(std::index_sequence<I...>) {
    return {TextField<TPrinterDef>(kCodesOffset + I * (kCodeCapacity + 1), kCodeCapacity, PrinterCode<I>)...};
}

constexpr auto kCodeFields = CodeFields(std::make_index_sequence<kPrinterCodeCount>());

// DRUCKER.LXM: the one description of the record; the control codes lie one behind the
// other from byte 52 on.
constexpr auto kPrinterDefFields = [] {
    std::array<platform::TRecordField<TPrinterDef>, kPrinterCodeCount + 3> fields{};
    fields[0] = TextField<TPrinterDef>(0, 30, MemberOf<&TPrinterDef::PrinterName>);
    fields[1] = TextField<TPrinterDef>(31, 20, MemberOf<&TPrinterDef::InitCode>);
    std::copy(kCodeFields.begin(), kCodeFields.end(), fields.begin() + 2);
    fields.back() = TextField<TPrinterDef>(221, 2, MemberOf<&TPrinterDef::LinesPerPage>);
    return fields;
}();
static_assert(platform::FieldsFit(kPrinterDefFields, kPrinterDefSize));

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

}  // namespace

std::string EncodePrinterDef(const TPrinterDef& definition) {
    return platform::EncodeRecord(kPrinterDefFields, kPrinterDefSize, definition);
}

TPrinterDef DecodePrinterDef(std::string_view record) { return platform::DecodeRecord(kPrinterDefFields, record); }

void LoadPrinterDef() {
    const auto record =
        platform::LoadSettingsFile(kPrinterDefFileName, kPrinterDefSize, platform::TUnreadable::Missing);
    PrinterDef = record ? DecodePrinterDef(*record) : TPrinterDef();
}

void WritePrinterDef() { platform::SaveSettingsFile(kPrinterDefFileName, EncodePrinterDef(PrinterDef)); }

std::string HexToCodes(std::string_view field) {
    std::string digits(field);
    // An empty field gets one blank pair, which is trimmed away to no bytes at the end.
    if (digits.size() < 2) {
        digits += "  ";
    }
    const size_t pairs = digits.size() / 2;
    // Starting from blanks lets a pair that is not hexadecimal keep its place: "1BXX45" gives the
    // bytes 1B 20 45.
    std::string codes(pairs > 20 ? pairs : 20, ' ');
    for (size_t i = 0; i < pairs; ++i) {
        const int high = HexDigit(digits[2 * i]);
        const int low = HexDigit(digits[2 * i + 1]);
        if (high >= 0 && low >= 0) {
            codes[i] = static_cast<char>(high * 16 + low);
        }
    }
    return platform::TrimRight(codes);
}

}  // namespace print
