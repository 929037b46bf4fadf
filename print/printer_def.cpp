#include "print/printer_def.h"

#include "platform/record_fields.h"
#include "platform/settings_dir.h"
#include "platform/strings.h"

namespace print {

TPrinterDef PrinterDef;

namespace {

constexpr size_t kNameOffset = 0;
constexpr size_t kNameCapacity = 30;
constexpr size_t kInitOffset = 31;
constexpr size_t kInitCapacity = 20;
constexpr size_t kCodesOffset = 52;
constexpr size_t kCodeCapacity = 12;
constexpr size_t kLinesOffset = 221;
constexpr size_t kLinesCapacity = 2;

constexpr size_t CodeOffset(size_t i) { return kCodesOffset + i * (kCodeCapacity + 1); }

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
    std::string record(kPrinterDefSize, '\0');
    platform::PutCountedString(record, kNameOffset, kNameCapacity, definition.PrinterName);
    platform::PutCountedString(record, kInitOffset, kInitCapacity, definition.InitCode);
    for (size_t i = 0; i < kPrinterCodeCount; ++i) {
        platform::PutCountedString(record, CodeOffset(i), kCodeCapacity, definition.PrinterCodes[i]);
    }
    platform::PutCountedString(record, kLinesOffset, kLinesCapacity, definition.LinesPerPage);
    return record;
}

TPrinterDef DecodePrinterDef(std::string_view record) {
    TPrinterDef definition;
    definition.PrinterName = platform::GetCountedString(record, kNameOffset, kNameCapacity);
    definition.InitCode = platform::GetCountedString(record, kInitOffset, kInitCapacity);
    for (size_t i = 0; i < kPrinterCodeCount; ++i) {
        definition.PrinterCodes[i] = platform::GetCountedString(record, CodeOffset(i), kCodeCapacity);
    }
    definition.LinesPerPage = platform::GetCountedString(record, kLinesOffset, kLinesCapacity);
    return definition;
}

void LoadPrinterDef() {
    const auto record =
        platform::LoadSettingsFile(kPrinterDefFileName, kPrinterDefSize, platform::TUnreadable::Missing);
    PrinterDef = record ? DecodePrinterDef(*record) : TPrinterDef();
}

void WritePrinterDef() { platform::SaveSettingsFile(kPrinterDefFileName, EncodePrinterDef(PrinterDef)); }

std::string HexToCodes(std::string_view field) {
    std::string digits(field);
    if (digits.size() < 2) {
        digits += "  ";
    }
    const size_t pairs = digits.size() / 2;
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
