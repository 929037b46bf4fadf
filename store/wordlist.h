#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

// Vocabulary file sets as word lists in UTF-8 text, for spreadsheets and other flash-card
// programs: one record a line, term, counterpart and context line in columns.
namespace store {

// A refused export or import; what() is one German line in UTF-8 for standard error.
class TWordListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A set name as the user typed it (UTF-8): up to 8 ASCII letters, digits, - and _. Given
// back upper-cased; anything else is refused with the name rule and the name as typed.
std::string CheckedSetName(std::string_view typed);

// The set name of the data path as tab-separated text with the header lines the common
// flash-card programs read (#separator:tab, #html:false, #columns: with the two language
// names and "Kontext"). Fields with tabs, quotes or line breaks, and a first field that
// starts with "#", are quoted (RFC 4180).
// Runs read on the set name of the data path, refused with TWordListError when the set is
// not there or when read finds it damaged (TDamagedFile): what every command that reads a
// set says.
void ReadSetOrRefuse(const std::string& name, const std::function<void()>& read);

std::string ExportWordList(const std::string& name, std::string_view motherTongue);

struct TImportChoices {
    // The set's language (UTF-8); empty: the second name of a #columns: line.
    std::string Language;
    // The term length 5..99; 0: the longest term decides (at least 5).
    int TermLength = 0;
};

// Creates the set name (upper-cased) in the data path from a word list: separated by tabs,
// semicolons or commas (a #separator: line says which, else the first line), a byte-order
// mark skipped, lines starting with "#" and blank lines skipped, two or three columns,
// fields quoted as in RFC 4180. languages are the names a set may have (code page 437).
// Everything is checked before the first file is written; a refusal leaves no file behind.
// The files are those that typing the pairs in would give. Returns the number of records.
uint16_t ImportWordList(std::string_view text, const std::string& name, const TImportChoices& choices,
                        std::span<const std::string_view> languages);

}  // namespace store
