#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The printer definition: the printer's control codes as hexadecimal digit pairs, its name
// and the lines per page. Kept in DRUCKER.LXM in the settings directory.
namespace print {

inline constexpr size_t kPrinterCodeCount = 13;

struct TPrinterDef {
    std::string PrinterName = "24-Nadeldrucker";  // at most 30 characters
    std::string InitCode = "1C40";                // at most 20 characters
    // 10, 12, 17, 20 CPI; 6, 8 LPI; form feed; italics, underlining, bold on and off
    // (at most 12 characters each).
    std::array<std::string, kPrinterCodeCount> PrinterCodes = {
        "121B50", "121B4D", "1B501B0F", "1B4D1B0F", "1B32", "1B30", "0C",
        "1B34",   "1B35",   "1B2D01",   "1B2D00",   "1B45", "1B46",
    };
    std::string LinesPerPage = "66";  // at most 2 characters

    bool operator==(const TPrinterDef&) const = default;
};

inline constexpr size_t kPrinterDefSize = 224;
inline constexpr std::string_view kPrinterDefFileName = "DRUCKER.LXM";

extern TPrinterDef PrinterDef;

std::string EncodePrinterDef(const TPrinterDef& definition);
TPrinterDef DecodePrinterDef(std::string_view record);

// Reads DRUCKER.LXM; a missing file, or one of another size (left as it is), gives the
// defaults.
void LoadPrinterDef();
// Writes the definition as DRUCKER.LXM (replacing the old file whole).
void WritePrinterDef();

// The bytes a code field stands for: each pair of hexadecimal digits is one byte (a pair
// that is no hexadecimal number gives a blank), an odd last digit is ignored, and blanks
// at the end are dropped.
std::string HexToCodes(std::string_view field);

}  // namespace print
