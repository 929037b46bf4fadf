/*
 * Turns a vocabulary file set into tab-separated UTF-8 text, and such text back into a new set. An
 * import parses the text into rows with their line numbers, converts them to code page 437 pairs,
 * settles the term length from these and only then creates files. An export builds the whole text
 * in memory from the records. Both work through the global State and put the caller's open file
 * back at the end. Refusals are thrown as TWordListError, with the line number where a row is to
 * blame.
 */
#include "store/wordlist.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "platform/paths.h"
#include "platform/strings.h"
#include "store/file_set.h"
#include "store/open_set.h"
#include "store/records.h"
#include "store/vocab_files.h"
#include "tv/cp437.h"

namespace store {

namespace {

constexpr std::string_view kByteOrderMark = "\uFEFF";  // in UTF-8
constexpr std::string_view kSeparatorHeader = "#separator:";
constexpr std::string_view kColumnsHeader = "#columns:";
constexpr size_t kMaxNameLength = 8;

[[noreturn]] void Refuse(const std::string& message) { throw TWordListError(message); }

[[noreturn]] void Refuse(size_t line, const std::string& message) {
    Refuse("Zeile " + std::to_string(line) + ": " + message);
}

// The open file's description, given back when the word list is done with the store.
class TKeepOpenFile {
public:
    TKeepOpenFile() : file_(State.CurrentFile), hasContext_(State.HasContext) {}
    // Runs on a thrown refusal too, so a failed import or export gives the caller's file back like
    // a finished one.
    ~TKeepOpenFile() {
        State.CurrentFile = file_;
        State.HasContext = hasContext_;
    }
    TKeepOpenFile(const TKeepOpenFile&) = delete;
    TKeepOpenFile& operator=(const TKeepOpenFile&) = delete;

private:
    TFileContext file_;
    bool hasContext_;
};

// "»house«", or the code of a control character, for a message.
std::string Shown(std::string_view utf8) {
    // A raw control byte would disturb the one-line message; byte 1Bh comes out as U+001B.
    if (utf8.size() == 1 && static_cast<unsigned char>(utf8[0]) < 0x20) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        const auto c = static_cast<unsigned char>(utf8[0]);
        return std::string("U+00") + kHex[c >> 4] + kHex[c & 15];
    }
    return "»" + std::string(utf8) + "«";
}

// The length of the UTF-8 sequence at text[i], 0 when it is none.
size_t SequenceAt(std::string_view text, size_t i) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    // The high bits of the first byte give the length: C3h masked with E0h is C0h, so two bytes. A
    // continuation byte such as A4h fits no pattern and gives 0.
    const size_t length = b0 < 0x80             ? 1
                          : (b0 & 0xE0) == 0xC0 ? 2
                          : (b0 & 0xF0) == 0xE0 ? 3
                          : (b0 & 0xF8) == 0xF0 ? 4
                                                : 0;
    // Tested before the loop, so that text[i + k] stays in range when the text ends inside a
    // sequence.
    if (length == 0 || i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    return length;
}

// Writes one byte for each UTF-8 sequence, so the size of the result is the number of characters.
// The length limits in Pairs and TermLengthFor rely on that.
std::string ToCp437(std::string_view utf8, size_t line) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const size_t length = SequenceAt(utf8, i);
        if (length == 0) Refuse(line, "Der Text ist kein UTF-8.");
        const std::string_view sequence = utf8.substr(i, length);
        const int byte = tv::UnicodeToCp437(tv::DecodeUtf8(sequence));
        if (byte < 0) Refuse(line, "Das Zeichen " + Shown(sequence) + " gibt es in Code Page 437 nicht.");
        out += static_cast<char>(byte);
        i += length;
    }
    return out;
}

std::string Trimmed(std::string_view s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

// A line of tabs alone counts as blank, so it is skipped before it could settle the separator.
bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

// The separator a header names: its word or the character itself.
std::optional<char> NamedSeparator(std::string_view value) {
    const std::string word = platform::UpStr(Trimmed(value));
    if (word == "TAB" || value == "\t") return '\t';
    if (word == "SEMICOLON" || word == ";") return ';';
    if (word == "COMMA" || word == ",") return ',';
    if (word == "PIPE" || word == "|") return '|';
    return std::nullopt;
}

// Tab, else semicolon, else comma: the first of them that the line holds outside quotes.
char GuessSeparator(std::string_view line) {
    bool quoted = false, semicolon = false, comma = false;
    for (char c : line) {
        // A doubled quote flips twice and changes nothing. In "a;b",c the semicolon is passed over
        // and the comma wins.
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\t') return '\t';
        semicolon = semicolon || c == ';';
        comma = comma || c == ',';
    }
    // A line with none of the three gives the semicolon too; it then reads as one field, which
    // ParseWordList refuses.
    return semicolon || !comma ? ';' : ',';
}

// line is where the record starts; with line breaks in a quoted field it ends further down.
struct TRow {
    size_t line;
    std::vector<std::string> fields;
};

struct TWordList {
    std::vector<TRow> rows;
    std::vector<std::string> columns;  // of a #columns: line
};

// One record from pos, which moves behind its line end; line counts the line breaks, also
// those inside quoted fields.
class TRecordReader {
public:
    // pos and line are the caller's own variables and move on as the record is read; start_ keeps
    // the first line for the messages.
    TRecordReader(std::string_view text, size_t& pos, size_t& line, char separator)
        : text_(text), pos_(pos), line_(line), separator_(separator), start_(line) {}

    std::vector<std::string> Read() {
        std::vector<std::string> fields;
        while (true) {
            fields.push_back(Field());
            // A separator promises another field, even at the line end: a;b; gives three fields,
            // the last one empty.
            if (Peek() == separator_) {
                ++pos_;
                continue;
            }
            if (Peek() == '\r') ++pos_;
            if (Peek() == '\n') {
                ++pos_;
                ++line_;
            }
            return fields;
        }
    }

private:
    // Goes through unsigned char so that a byte FFh is 255 and not the -1 that marks the end.
    int Peek() const { return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : -1; }
    bool AtFieldEnd() const { return Peek() == separator_ || Peek() == '\n' || Peek() == -1; }

    std::string Field() {
        // Looks past blanks for an opening quote without moving pos_. If none follows, the blanks
        // stay in the field and ParseWordList trims them.
        size_t blanks = pos_;
        while (blanks < text_.size() && text_[blanks] == ' ' && separator_ != ' ') ++blanks;
        if (blanks < text_.size() && text_[blanks] == '"') {
            pos_ = blanks + 1;
            return Quoted();
        }
        std::string field;
        while (!AtFieldEnd()) field += text_[pos_++];
        if (!field.empty() && field.back() == '\r') field.pop_back();
        return field;
    }

    std::string Quoted() {
        std::string field;
        while (true) {
            // An unclosed quote runs to the end of the text, so the message names the line where
            // the record began.
            if (Peek() == -1) Refuse(start_, "Ein Anführungszeichen wird nicht geschlossen.");
            const char c = text_[pos_++];
            if (c == '"') {
                // The first quote is already consumed: a second one right behind it stands for one
                // quote in the text, anything else closes the field. "a ""b"" c" reads as a "b" c.
                if (Peek() != '"') break;
                ++pos_;
            } else if (c == '\n') {
                // The break stays in the field but must be counted, or later messages would name
                // lines too low.
                ++line_;
            }
            field += c;
        }
        while (Peek() == ' ' || Peek() == '\r') ++pos_;
        if (!AtFieldEnd()) Refuse(start_, "Hinter einem Feld in Anführungszeichen muss ein Trennzeichen stehen.");
        return field;
    }

    std::string_view text_;
    size_t& pos_;
    size_t& line_;
    char separator_;
    size_t start_;
};

std::vector<std::string> SplitHeader(std::string_view value, char separator) {
    std::vector<std::string> names;
    size_t start = 0;
    for (size_t end; (end = value.find(separator, start)) != std::string_view::npos; start = end + 1)
        names.push_back(Trimmed(value.substr(start, end - start)));
    names.push_back(Trimmed(value.substr(start)));
    return names;
}

// A #separator: line fills separator and a #columns: line uses it, so it has to come first to
// matter there. Other lines starting with # have no effect.
void ReadHeader(std::string_view header, size_t line, std::optional<char>& separator, TWordList& list) {
    if (!header.empty() && header.back() == '\r') header.remove_suffix(1);
    if (header.starts_with(kSeparatorHeader)) {
        separator = NamedSeparator(header.substr(kSeparatorHeader.size()));
        if (!separator)
            Refuse(line, "Das Trennzeichen " + Shown(header.substr(kSeparatorHeader.size())) + " ist unbekannt.");
    } else if (header.starts_with(kColumnsHeader)) {
        const std::string_view value = header.substr(kColumnsHeader.size());
        // The guess serves this line alone and is not stored; the first data row still chooses its
        // own separator.
        list.columns = SplitHeader(value, separator.value_or(GuessSeparator(value)));
    }
}

TWordList ParseWordList(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    TWordList list;
    std::optional<char> separator;
    size_t pos = 0, line = 1;
    while (pos < text.size()) {
        // find gives npos on a last line without a break; min turns that into the end of the text.
        const size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view physical = text.substr(pos, end - pos);
        if (IsBlank(physical) || physical.front() == '#') {
            // After the first row a line starting with # is a plain comment and can't change the
            // separator or the columns.
            if (!physical.empty() && physical.front() == '#' && list.rows.empty())
                ReadHeader(physical, line, separator, list);
            pos = end + 1;
            ++line;
            continue;
        }
        // Settled once, by the first data line unless a header named it; later rows are split the
        // same way.
        if (!separator) separator = GuessSeparator(physical);
        const size_t first = line;
        std::vector<std::string> fields = TRecordReader(text, pos, line, *separator).Read();
        for (std::string& field : fields) field = Trimmed(field);
        while (fields.size() > 2 && fields.back().empty()) fields.pop_back();
        // Drops a row like ;; that IsBlank lets through. Empty fields behind the second are
        // already gone, so Haus;house;; counts as two columns.
        if (std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return f.empty(); })) continue;
        if (fields.size() < 2 || fields.size() > 3) Refuse(first, "Erwartet werden zwei oder drei Spalten.");
        list.rows.push_back({first, std::move(fields)});
    }
    return list;
}

// The known language the name stands for (letter case aside), in its own spelling.
std::string KnownLanguage(const std::string& utf8, std::span<const std::string_view> languages) {
    // The known names are in code page 437, so the UTF-8 name is converted before comparing. The
    // result is in code page 437 too.
    const std::string wanted = platform::UpStr(tv::Utf8ToCp437(Trimmed(utf8)));
    for (std::string_view known : languages)
        if (platform::UpStr(known) == wanted && !wanted.empty()) return std::string(known);
    std::string names;
    for (std::string_view known : languages) names += (names.empty() ? "" : ", ") + tv::Cp437ToUtf8(known);
    Refuse("Die Sprache »" + utf8 + "« gibt es nicht; bekannt sind: " + names + ".");
}

struct TPair {
    size_t line;
    std::string first, second, context;
};

std::vector<TPair> Pairs(const TWordList& list) {
    // Rows count from 0, so rows[kMaxRecords] is the first one too many. The cast to uint16_t in
    // ImportWordList relies on this limit.
    if (list.rows.size() > kMaxRecords)
        Refuse(list.rows[kMaxRecords].line, "Mehr als 32760 Vokabeln passen nicht in eine Vokabeldatei.");
    std::vector<TPair> pairs;
    for (const TRow& row : list.rows) {
        TPair pair{row.line, ToCp437(row.fields[0], row.line), ToCp437(row.fields[1], row.line),
                   row.fields.size() == 3 ? ToCp437(row.fields[2], row.line) : std::string()};
        if (pair.context.size() > kMaxContextLength) Refuse(row.line, "Die Kontextzeile ist länger als 180 Zeichen.");
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

// The chosen term length, or the longest term's (at least 5); every term must fit the
// chosen length, or at most 99.
uint8_t TermLengthFor(const std::vector<TPair>& pairs, int chosen) {
    if (chosen != 0 && (chosen < kMinTermLength || chosen > kMaxTermLength))
        Refuse("Die Länge muss zwischen 5 und 99 liegen.");
    const size_t limit = chosen != 0 ? static_cast<size_t>(chosen) : kMaxTermLength;
    // Starting at the minimum keeps short lists at 5: Haus and house give 5, Straße and street
    // give 6.
    size_t longest = kMinTermLength;
    for (const TPair& pair : pairs)
        for (const std::string* term : {&pair.first, &pair.second}) {
            if (term->size() > limit)
                Refuse(pair.line, "Der Begriff »" + tv::Cp437ToUtf8(*term) + "« ist länger als " +
                                      std::to_string(limit) + " Zeichen.");
            longest = std::max(longest, term->size());
        }
    // A chosen length is kept even when the terms are shorter. Both values are at most
    // kMaxTermLength, so the cast loses nothing.
    return static_cast<uint8_t>(chosen != 0 ? limit : longest);
}

// Writes the set as the entry of the pairs one after the other would; a failure leaves
// none of its files behind.
void WriteSet(const std::string& name, const std::string& language, uint8_t termLength,
              const std::vector<TPair>& pairs) {
    // Declared outside the try block, so that State still describes the new set while the handler
    // erases it.
    const TKeepOpenFile keep;
    // Has to come before the set is opened: TOpenSet and StoreRecord are not given the name and
    // depend on State.
    State.CurrentFile = {0, language, termLength, name};
    State.HasContext = false;
    try {
        CreateVocabFile(name, language, termLength);
        TOpenSet set;
        for (const TPair& pair : pairs) {
            ++State.CurrentFile.RecordCount;
            StoreRecord(pair.first, pair.second, pair.context, 0);
        }
        // The data is closed before the description gets the final count in place of the 0 that
        // CreateVocabFile wrote.
        set.Close();
        WriteVocabInfo(name, State.CurrentFile.RecordCount, language, termLength);
    } catch (...) {
        // The TOpenSet object is already destroyed when the handler runs, so the erasing comes
        // after its end.
        EraseSet(State.DataPath, name);
        throw;
    }
}

// A field as the flash-card programs read it back.
std::string Field(const std::string& cp437, bool first) {
    std::string utf8 = tv::Cp437ToUtf8(cp437);
    // ParseWordList would skip a row starting with # as a comment; quoted, the line starts with a
    // quote instead.
    const bool quote = utf8.find_first_of("\t\"\r\n") != std::string::npos || (first && utf8.starts_with('#'));
    if (!quote) return utf8;
    std::string quoted = "\"";
    for (char c : utf8) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

}  // namespace

std::string CheckedSetName(std::string_view typed) {
    // Plain ASCII ranges make the bytes of an umlaut fail whatever the locale. Dots and slashes
    // fail too, so a name can't bring an extension or a directory into the path.
    const bool valid =
        !typed.empty() && typed.size() <= kMaxNameLength && std::all_of(typed.begin(), typed.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        });
    if (!valid)
        Refuse("Der Name »" + std::string(typed) +
               "« taugt nicht als Vokabeldatei: bis zu 8 Buchstaben, Ziffern, - und _.");
    std::string name(typed);
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name;
}

void ReadSetOrRefuse(const std::string& name, const std::function<void()>& read) {
    // Asked first, so that a missing set isn't reported as damaged. Exceptions other than
    // TDamagedFile pass through unchanged.
    if (!FindMember(State.DataPath, name, kInf)) Refuse("Die Vokabeldatei " + name + " gibt es nicht.");
    try {
        read();
    } catch (const TDamagedFile&) {
        Refuse("Die Vokabeldatei " + name + " ist beschädigt.");
    }
}

std::string ExportWordList(const std::string& name, std::string_view motherTongue) {
    const std::string setName = CheckedSetName(name);
    const TKeepOpenFile keep;
    // Handed out only after the set is read and closed, so a set found damaged halfway yields no
    // partial text.
    std::string text;
    ReadSetOrRefuse(setName, [&] {
        State.CurrentFile = ReadDescription(State.DataPath, setName);
        State.HasContext = FindMember(State.DataPath, setName, kIdx) && FindMember(State.DataPath, setName, kKon);
        // A record is the first term padded to t bytes, then the second: with length 5, Haus and a
        // blank fill bytes 0 to 4 and house starts at byte 5.
        const size_t t = State.CurrentFile.TermLength;
        // The separator line comes first because ReadHeader splits the column names by it. The
        // second name is the set's language, which ImportWordList falls back on when none is
        // chosen.
        text = "#separator:tab\n#html:false\n#columns:" + tv::Cp437ToUtf8(platform::TrimRight(motherTongue)) + "\t" +
               tv::Cp437ToUtf8(State.CurrentFile.LanguageName) + "\tKontext\n";
        TOpenSet set(platform::TFile::TMode::Read);
        for (int32_t r = 1; r <= State.CurrentFile.RecordCount; ++r) {
            ReadRecord(r);
            const std::string_view record = State.RecordBuffer;
            text += Field(platform::TrimRight(record.substr(0, t)), true) + "\t" +
                    Field(platform::TrimRight(record.substr(t)), false) + "\t" + Field(ReadContextLine(r), false) +
                    "\n";
        }
        set.Close();
    });
    return text;
}

uint16_t ImportWordList(std::string_view text, const std::string& name, const TImportChoices& choices,
                        std::span<const std::string_view> languages) {
    const std::string setName = CheckedSetName(name);
    std::error_code error;
    if (!std::filesystem::is_directory(State.DataPath, error))
        Refuse("Den Datenpfad " + State.DataPath + " gibt es nicht.");
    // The erasing in WriteSet depends on this check: as the name was free, it removes nothing but
    // the import's own files.
    if (SetNameTaken(State.DataPath, setName)) Refuse("Die Vokabeldatei " + setName + " gibt es schon.");
    const TWordList list = ParseWordList(text);
    std::string language = choices.Language;
    // A language chosen by the caller goes before the one the list names.
    if (language.empty() && list.columns.size() >= 2) language = list.columns[1];
    if (language.empty()) Refuse("Die Sprache der Liste fehlt: bitte mit --language angeben.");
    language = KnownLanguage(language, languages);
    const std::vector<TPair> pairs = Pairs(list);
    const uint8_t termLength = TermLengthFor(pairs, choices.TermLength);
    WriteSet(setName, language, termLength, pairs);
    return static_cast<uint16_t>(pairs.size());
}

}  // namespace store
