#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "maint/wordlist_text.h"

// Vocabulary file sets as word lists in UTF-8 text, for spreadsheets and other flash-card
// programs: one record a line, term, counterpart and context line in columns.
namespace maint {

// A refused export or import; what() is one German line in UTF-8 for standard error.
class TWordListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // The message for a line of the word list: "Zeile 3: ...".
    TWordListError(size_t line, const std::string& message);
};

// A set name as the user typed it (UTF-8): up to 8 ASCII letters, digits, - and _. Given
// back upper-cased; anything else is refused with the name rule and the name as typed.
std::string CheckedSetName(std::string_view typed);

// Runs read on the set name of the data path, refused with TWordListError when the set is
// not there or when read finds it damaged (TDamagedFile): what every command that reads a
// set says.
void ReadSetOrRefuse(const std::string& name, const std::function<void()>& read);

// The set name of the data path as tab-separated text with the header lines the common
// flash-card programs read (#separator:tab, #html:false, #columns: with the two language
// names and "Kontext"). The set is checked as opening checks it and read in one go. Fields
// that would read back otherwise (tabs, quotes, a leading or trailing blank, a first field
// that starts with "#", a record whose halves are both empty) are quoted (RFC 4180), so
// that an import with the same term length gives the same files.
std::string ExportWordList(const std::string& name, std::string_view motherTongue);
// The same text handed to sink in pieces of about 256 KiB as it is made, once the set has
// been read and checked (a refusal comes before the first piece).
using TWordListSink = std::function<void(std::string_view piece)>;
void ExportWordList(const std::string& name, std::string_view motherTongue, const TWordListSink& sink);

// Whether the first row of a word list names its columns.
enum class THeaderRow {
    Detect,  // when its first two fields are two language names (the mother tongue among them)
    Skip,
    Keep,
};

struct TImportChoices {
    // The set's language (UTF-8); empty: the second name of a #columns: line or of the
    // header row.
    std::string Language;
    // The term length 5..99; 0: the longest term decides (at least 5).
    int TermLength = 0;
    TEncoding Encoding = TEncoding::Utf8;
    THeaderRow HeaderRow = THeaderRow::Detect;
    // The mother tongue (code page 437), a name a header row may hold.
    std::string MotherTongue = "Deutsch";
};

struct TImportResult {
    uint16_t Records = 0;
    // The line of a header row that was recognised and skipped, 0 for none.
    size_t HeaderLine = 0;
};

// Creates the set name (checked with CheckedSetName) in the data path from a word list:
// separated by tabs, semicolons or commas (a #separator: line says which, else the first
// line), lines starting with "#" and blank lines skipped, two or three columns, fields
// quoted as in RFC 4180 (a quoted field keeps its blanks). The header lines of flash-card
// exports are honoured: #html:true, and the #guid, #notetype, #deck and #tags columns,
// which are dropped. languages are the names a set may have (code page 437). Everything
// is checked before the first file is written, and the set is put in place through the
// set replacement: a refusal or an interruption leaves none of it behind. The files are
// those that typing the pairs in would give.
TImportResult ImportWordList(std::string_view bytes, const std::string& name, const TImportChoices& choices,
                             std::span<const std::string_view> languages);

}  // namespace maint
