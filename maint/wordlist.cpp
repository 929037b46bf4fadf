#include "maint/wordlist.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "maint/byte_scan.h"
#include "maint/set_image.h"
#include "platform/strings.h"
#include "store/file_set.h"
#include "store/records.h"
#include "store/set_replacement.h"
#include "store/vocab_files.h"
#include "tv/cp437.h"

namespace maint {

namespace {

using store::State;

constexpr size_t kMaxNameLength = 8;

// The open file's description, given back when the word list is done with the store.
class TKeepOpenFile {
public:
    TKeepOpenFile() : file_(State.CurrentFile), hasContext_(State.HasContext) {}
    ~TKeepOpenFile() {
        State.CurrentFile = file_;
        State.HasContext = hasContext_;
    }
    TKeepOpenFile(const TKeepOpenFile&) = delete;
    TKeepOpenFile& operator=(const TKeepOpenFile&) = delete;

private:
    store::TFileContext file_;
    bool hasContext_;
};

std::string_view TrimmedView(std::string_view s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string Trimmed(std::string_view s) { return std::string(TrimmedView(s)); }

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

// The separator a header names: its word or the character itself.
std::optional<char> NamedSeparator(std::string_view value) {
    const std::string word = platform::AsciiUpStr(TrimmedView(value));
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
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\t') return '\t';
        semicolon = semicolon || c == ';';
        comma = comma || c == ',';
    }
    return semicolon || !comma ? ';' : ',';
}

// A field's text: a piece of the word list as it stands, or a text of its own where it
// differs (quoted, or with markup removed).
class TField {
public:
    std::string_view Text() const { return owned_ ? std::string_view(own_) : piece_; }
    void SetPiece(std::string_view piece) {
        piece_ = piece;
        owned_ = false;
    }
    // The field's own text, emptied, to be written.
    std::string& Own() {
        own_.clear();
        owned_ = true;
        return own_;
    }
    bool quoted = false;

private:
    std::string_view piece_;
    std::string own_;
    bool owned_ = false;
};

// What the header lines say.
struct TWordList {
    std::vector<std::string> columns;  // of a #columns: line
    bool html = false;
    std::vector<size_t> dropped;  // columns (0-based) of GUIDs, note types, decks and tags, the last first
};

// One record from pos, which moves behind its line end; line counts the lines. The fields
// go into the slots of the last record, whose strings are used again.
class TRecordReader {
public:
    TRecordReader(std::string_view text, size_t& pos, size_t& line, char separator)
        : text_(text), pos_(pos), line_(line), separator_(separator), start_(line) {}

    void Read(std::vector<TField>& fields) {
        size_t count = 0;
        while (true) {
            if (count == fields.size()) fields.emplace_back();
            Field(fields[count++]);
            if (Peek() == separator_) {
                ++pos_;
                continue;
            }
            if (Peek() == '\r') ++pos_;
            if (Peek() == '\n') {
                ++pos_;
                ++line_;
            }
            fields.resize(count);
            return;
        }
    }

private:
    int Peek() const { return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : -1; }
    bool AtFieldEnd() const { return Peek() == separator_ || Peek() == '\n' || Peek() == -1; }

    void Field(TField& field) {
        size_t blanks = pos_;
        while (blanks < text_.size() && text_[blanks] == ' ' && separator_ != ' ') ++blanks;
        field.quoted = blanks < text_.size() && text_[blanks] == '"';
        if (field.quoted) {
            pos_ = blanks + 1;
            Quoted(field.Own());
            return;
        }
        const size_t start = pos_;
        const char separator = separator_;
        pos_ =
            FindMarked(text_, pos_, [separator](uint64_t w) { return BytesEqual(w, separator) | BytesEqual(w, '\n'); });
        std::string_view text = text_.substr(start, pos_ - start);
        if (text.ends_with('\r')) text.remove_suffix(1);
        field.SetPiece(TrimmedView(text));
    }

    // A quoted field keeps what it holds; a vocabulary has no line breaks.
    void Quoted(std::string& field) {
        field.clear();
        while (true) {
            if (Peek() == -1) throw TWordListError(start_, "Ein Anführungszeichen wird nicht geschlossen.");
            const char c = text_[pos_++];
            if (c == '"') {
                if (Peek() != '"') break;
                ++pos_;
            } else if (c == '\n' || c == '\r') {
                if (text_.find('"', pos_) == std::string_view::npos)
                    throw TWordListError(start_, "Ein Anführungszeichen wird nicht geschlossen.");
                throw TWordListError(start_, "Ein Feld in Anführungszeichen geht über das Zeilenende hinaus.");
            }
            field += c;
        }
        while (Peek() == ' ' || Peek() == '\r') ++pos_;
        if (!AtFieldEnd())
            throw TWordListError(start_, "Hinter einem Feld in Anführungszeichen muss ein Trennzeichen stehen.");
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

// A column number of a header (counted from 1), nullopt when it is none.
std::optional<size_t> ColumnNumber(std::string_view value) {
    const std::string digits = Trimmed(value);
    if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const size_t number = std::stoul(digits);
    return number == 0 ? std::nullopt : std::optional<size_t>(number);
}

// Adds a column to those dropped, kept the last first and each once, so that every record
// drops them without sorting them again.
void KeepDropped(std::vector<size_t>& dropped, size_t column) {
    const auto at = std::lower_bound(dropped.begin(), dropped.end(), column, std::greater<>());
    if (at == dropped.end() || *at != column) dropped.insert(at, column);
}

// A "#key:value" line before the first record; keys it does not know are no concern of a
// vocabulary.
void ReadHeader(std::string_view header, size_t line, std::optional<char>& separator, TWordList& list) {
    if (header.ends_with('\r')) header.remove_suffix(1);
    const size_t colon = header.find(':');
    if (colon == std::string_view::npos) return;
    const std::string key = platform::AsciiUpStr(header.substr(1, colon - 1));
    const std::string_view value = header.substr(colon + 1);
    if (key == "SEPARATOR") {
        separator = NamedSeparator(value);
        if (!separator) throw TWordListError(line, "Das Trennzeichen " + ShownCharacters(value) + " ist unbekannt.");
    } else if (key == "COLUMNS") {
        list.columns = SplitHeader(value, separator.value_or(GuessSeparator(value)));
    } else if (key == "HTML") {
        list.html = platform::AsciiUpStr(TrimmedView(value)) == "TRUE";
    } else if (key == "GUID COLUMN" || key == "NOTETYPE COLUMN" || key == "DECK COLUMN" || key == "TAGS COLUMN") {
        if (const auto column = ColumnNumber(value)) KeepDropped(list.dropped, *column - 1);
    }
}

// Drops the columns the headers name as no part of a vocabulary, the last first.
template <class T>
void DropColumns(std::vector<T>& fields, const std::vector<size_t>& dropped) {
    for (size_t column : dropped)
        if (column < fields.size()) fields.erase(fields.begin() + static_cast<ptrdiff_t>(column));
}

// A row of fields as the record it stands for: markup removed, empty columns at the end
// dropped; false for a row of nothing (spreadsheets end with such rows).
bool IsRecord(size_t line, std::vector<TField>& fields, const TWordList& list) {
    DropColumns(fields, list.dropped);
    if (list.html)
        for (TField& field : fields) {
            std::string text = Trimmed(HtmlAsText(field.Text()));
            field.Own() = std::move(text);
        }
    while (fields.size() > 2 && fields.back().Text().empty() && !fields.back().quoted) fields.pop_back();
    if (std::all_of(fields.begin(), fields.end(), [](const TField& f) { return f.Text().empty() && !f.quoted; }))
        return false;
    if (fields.size() < 2 || fields.size() > 3) throw TWordListError(line, "Erwartet werden zwei oder drei Spalten.");
    return true;
}

// Reads the header lines and hands each record to onRecord (its first line and fields) as
// it comes, so that no more than one row of the text is held apart from the text.
// onRecord(const TWordList& list, size_t line, const std::vector<TField>& fields).
template <class TOnRecord>
TWordList ParseWordList(std::string_view text, const TOnRecord& onRecord) {
    TWordList list;
    std::optional<char> separator;
    std::vector<TField> fields;
    bool inRecords = false;
    size_t pos = 0, line = 1;
    while (pos < text.size()) {
        // A line that starts with anything but a blank or "#" holds a record: its end is
        // looked for only for the first, which may have to show the separator.
        const char start = text[pos];
        if (start == ' ' || start == '\t' || start == '\r' || start == '\n' || start == '#' || !separator) {
            const size_t end = std::min(text.find('\n', pos), text.size());
            const std::string_view physical = text.substr(pos, end - pos);
            if (IsBlank(physical) || physical.front() == '#') {
                if (!physical.empty() && physical.front() == '#' && !inRecords)
                    ReadHeader(physical, line, separator, list);
                pos = end + 1;
                ++line;
                continue;
            }
            if (!separator) separator = GuessSeparator(physical);
        }
        const size_t first = line;
        TRecordReader(text, pos, line, *separator).Read(fields);
        if (!IsRecord(first, fields, list)) continue;
        inRecords = true;
        onRecord(list, first, fields);
    }
    DropColumns(list.columns, list.dropped);
    return list;
}

// A language name as it is compared: in the code page (accents composed), upper case; empty
// for a name the code page cannot hold.
std::string NameKey(std::string_view utf8) {
    std::string cp437;
    try {
        AppendCp437(cp437, TrimmedView(utf8), 0);
    } catch (const TWordListError&) {
        return {};
    }
    return platform::UpStr(cp437);
}

// The known language the name stands for (letter case aside), in its own spelling.
std::optional<std::string> KnownLanguage(std::string_view utf8, std::span<const std::string_view> languages) {
    const std::string wanted = NameKey(utf8);
    for (std::string_view known : languages)
        if (!wanted.empty() && platform::UpStr(known) == wanted) return std::string(known);
    return std::nullopt;
}

std::string Language(const std::string& utf8, std::span<const std::string_view> languages) {
    if (auto known = KnownLanguage(utf8, languages)) return *known;
    std::string names;
    for (std::string_view known : languages) names += (names.empty() ? "" : ", ") + tv::Cp437ToUtf8(known);
    throw TWordListError("Die Sprache »" + utf8 + "« gibt es nicht; bekannt sind: " + names + ".");
}

// A first row such as "Deutsch;Englisch": the mother tongue and a language, in either
// order. Gives the language's name.
std::optional<std::string> HeaderRowLanguage(const std::vector<TField>& fields, const TImportChoices& choices,
                                             std::span<const std::string_view> languages) {
    const std::string first = NameKey(fields[0].Text()), second = NameKey(fields[1].Text());
    auto isMotherTongue = [&](const std::string& key) {
        return !key.empty() && (key == platform::UpStr(platform::TrimRight(choices.MotherTongue)) || key == "DEUTSCH");
    };
    auto isLanguage = [&](const TField& field) {
        return KnownLanguage(field.Text(), languages) ||
               (!choices.Language.empty() && NameKey(field.Text()) == NameKey(choices.Language));
    };
    if (isMotherTongue(first) && isLanguage(fields[1])) return std::string(fields[1].Text());
    if (isMotherTongue(second) && isLanguage(fields[0])) return std::string(fields[0].Text());
    return std::nullopt;
}

// The pairs in code page 437, in one block of bytes: an import holds up to 32760 of them.
class TPairs {
public:
    // Room for the pairs of a text of that many bytes (each takes fewer in the code page):
    // memory that is reserved but never touched costs nothing.
    explicit TPairs(size_t textSize)
        : bytes_(std::make_unique_for_overwrite<char[]>(kCp437Room(textSize))), room_(kCp437Room(textSize)) {
        entries_.reserve(store::kMaxRecords);
    }
    void Add(size_t line, const std::vector<TField>& fields) {
        if (entries_.size() == store::kMaxRecords)
            throw TWordListError(line, "Mehr als 32760 Vokabeln passen nicht in eine Vokabeldatei.");
        TEntry entry{static_cast<uint32_t>(line), {}};
        for (size_t k = 0; k < 3; ++k) {
            if (k < fields.size()) {
                const std::string_view text = fields[k].Text();
                MakeRoom(kCp437Room(text.size()));
                size_ = static_cast<size_t>(PutCp437(bytes_.get() + size_, text, line) - bytes_.get());
            }
            entry.ends[k] = static_cast<uint32_t>(size_);
        }
        entries_.push_back(entry);
        if (Context(entries_.size() - 1).size() > store::kMaxContextLength)
            throw TWordListError(line, "Die Kontextzeile ist länger als 180 Zeichen.");
    }
    size_t Count() const { return entries_.size(); }
    size_t Line(size_t k) const { return entries_[k].line; }
    std::string_view First(size_t k) const { return Part(k, 0); }
    std::string_view Second(size_t k) const { return Part(k, 1); }
    std::string_view Context(size_t k) const { return Part(k, 2); }

private:
    // A text of more than 4 GB is no word list.
    struct TEntry {
        uint32_t line;
        std::array<uint32_t, 3> ends;  // of the first term, the second and the context line in bytes_
    };
    std::string_view Part(size_t k, size_t part) const {
        const size_t start = part > 0 ? entries_[k].ends[part - 1] : k > 0 ? entries_[k - 1].ends[2] : 0;
        return std::string_view(bytes_.get() + start, entries_[k].ends[part] - start);
    }
    // A text's size is room for its pairs; the check keeps a slip in that from writing past it.
    void MakeRoom(size_t count) {
        if (size_ + count <= room_) return;
        room_ = std::max(2 * room_, size_ + count);
        auto larger = std::make_unique_for_overwrite<char[]>(room_);
        std::memcpy(larger.get(), bytes_.get(), size_);
        bytes_ = std::move(larger);
    }

    std::unique_ptr<char[]> bytes_;
    size_t size_ = 0, room_;
    std::vector<TEntry> entries_;
};

// The chosen term length, or the longest term's (at least 5); every term must fit the
// chosen length, or at most 99.
uint8_t TermLengthFor(const TPairs& pairs, int chosen) {
    if (chosen != 0 && (chosen < store::kMinTermLength || chosen > store::kMaxTermLength))
        throw TWordListError("Die Länge muss zwischen 5 und 99 liegen.");
    const size_t limit = chosen != 0 ? static_cast<size_t>(chosen) : store::kMaxTermLength;
    size_t longest = store::kMinTermLength;
    for (size_t k = 0; k < pairs.Count(); ++k)
        for (const std::string_view term : {pairs.First(k), pairs.Second(k)}) {
            if (term.size() > limit)
                throw TWordListError(pairs.Line(k), "Der Begriff »" + tv::Cp437ToUtf8(term) + "« ist länger als " +
                                                        std::to_string(limit) + " Zeichen.");
            longest = std::max(longest, term.size());
        }
    return static_cast<uint8_t>(chosen != 0 ? limit : longest);
}

// Puts the new set in place at once, its files as typing the pairs in one after the other
// would write them: an interruption leaves none of it or all of it.
void WriteNewSet(const std::string& name, const std::string& language, const TPairs& pairs, uint8_t termLength) {
    store::TSetReplacement replacement(name);
    TFileWriter records(replacement.NewPath(".DAT"));
    for (size_t k = 0; k < pairs.Count(); ++k)
        for (const std::string_view term : {pairs.First(k), pairs.Second(k)}) {
            char* out = records.Room(termLength);
            std::memcpy(out, term.data(), term.size());
            std::memset(out + term.size(), ' ', termLength - term.size());
            records.Advance(termLength);
        }
    records.Close();
    bool hasContext = false;
    for (size_t k = 0; k < pairs.Count() && !hasContext; ++k) hasContext = !pairs.Context(k).empty();
    if (hasContext) {
        TFileWriter index(replacement.NewPath(".IDX"));
        TFileWriter lines(replacement.NewPath(".KON"));
        uint16_t line = 0;
        for (size_t k = 0; k < pairs.Count(); ++k) {
            const std::string_view context = pairs.Context(k);
            if (!context.empty()) {
                store::PutContextRecord(lines.Room(store::kContextLineSize), context);
                lines.Advance(store::kContextLineSize);
                ++line;
            }
            const uint16_t entry = context.empty() ? 0 : line;
            char* out = index.Room(2);
            out[0] = static_cast<char>(entry & 0xFF);
            out[1] = static_cast<char>(entry >> 8);
            index.Advance(2);
        }
        index.Close();
        lines.Close();
    } else {
        replacement.Drop(".IDX");
        replacement.Drop(".KON");
    }
    replacement.WriteInfo(static_cast<uint16_t>(pairs.Count()), language, termLength);
    replacement.Commit();
}

// The UTF-8 of each byte of the code page as the word list writes it: a control byte as its
// glyph, a quote doubled (as inside a quoted field; a field with a quote is always quoted).
struct TFieldGlyphs {
    std::array<std::array<char, 4>, 256> bytes{};
    std::array<uint8_t, 256> length{};
};

constexpr TFieldGlyphs MakeFieldGlyphs() {
    TFieldGlyphs table;
    for (size_t b = 0; b < table.bytes.size(); ++b) {
        const std::u8string_view glyph = b == '"' ? std::u8string_view(u8"\"\"") : tv::kCp437Glyphs[b];
        for (size_t k = 0; k < glyph.size(); ++k) table.bytes[b][k] = static_cast<char>(glyph[k]);
        table.length[b] = static_cast<uint8_t>(glyph.size());
    }
    return table;
}

constexpr TFieldGlyphs kFieldGlyphs = MakeFieldGlyphs();

// The most bytes a field of that many bytes of the code page takes: three for a byte, and
// its quotes.
constexpr size_t MostFieldBytes(size_t cp437) { return 3 * cp437 + 2; }

// The bytes the word list writes otherwise than they are: all but printable ASCII, and the
// quote.
inline auto NotPlain(TByteVector bytes) { return (bytes - ' ') > ('~' - ' ') || bytes == '"'; }

// A field's bytes as written: where they end, and whether a quote is among them.
struct TWrittenGlyphs {
    char* end;
    bool holdsQuote;
};

// Writes the first length bytes of text at out as the word list shows them: control bytes
// as glyphs, quotes doubled (a field with a quote is always quoted); with kDropBlanks, the
// field ends behind its last byte other than a blank (at out when there is none). Sixteen
// bytes are copied at once; each among them that is not plain is then written over by its
// glyph, and the bytes behind it are copied again behind the glyph. A half is read in the
// same number of steps whatever it holds: only its bytes not plain take a branch each.
// Up to kVectorSlack bytes behind the field are read, and written behind its end.
template <bool kDropBlanks>
TWrittenGlyphs PutGlyphs(char* out, const char* text, size_t length) {
    bool holdsQuote = false;
    size_t added = 0;
    size_t kept = 0;  // up to the last byte other than a blank
    for (size_t at = 0; at < length; at += kVectorBytes) {
        const uint32_t within = FirstBits(std::min(kVectorBytes, length - at));
        const TByteVector bytes = LoadVector(text + at);
        StoreVector(out + at + added, bytes);
        for (uint32_t special = VectorBits(NotPlain(bytes)) & within; special != 0; special &= special - 1) {
            const auto k = static_cast<size_t>(std::countr_zero(special));
            const auto byte = static_cast<uint8_t>(text[at + k]);
            char* const place = out + at + k + added;
            std::memcpy(place, kFieldGlyphs.bytes[byte].data(), 4);
            StoreVector(place + kFieldGlyphs.length[byte], LoadVector(text + at + k + 1));
            added += kFieldGlyphs.length[byte] - 1u;
            holdsQuote = holdsQuote || byte == '"';
        }
        if constexpr (kDropBlanks) {
            // The width of the bits found without a branch for none: that of twice them and
            // one, less one.
            const uint32_t others = ~VectorBits(bytes == ' ') & within;
            const auto width = static_cast<size_t>(std::bit_width(others << 1 | 1u)) - 1;
            kept = std::max(kept, at * (others != 0) + width);
        }
    }
    // The bytes not plain are not blanks: all lie before the end.
    return {out + (kDropBlanks ? kept : length) + added, holdsQuote};
}

// Puts quotes around the field written from start to end; gives its new end.
char* Quoted(char* start, char* end) {
    std::memmove(start + 1, start, static_cast<size_t>(end - start));
    *start = '"';
    end[1] = '"';
    return end + 2;
}

// Writes a context line at out as the flash-card programs, and the import, read it back;
// gives the end. Only quotes and blanks at the ends need quoting, as control bytes are glyphs.
char* PutContextField(char* out, std::string_view cp437) {
    const TWrittenGlyphs written = PutGlyphs<false>(out, cp437.data(), cp437.size());
    const bool quote = written.holdsQuote || cp437.starts_with(' ') || cp437.ends_with(' ');
    return quote ? Quoted(out, written.end) : written.end;
}

// Writes half of a record as a field without the blanks that fill it; gives the end, at
// out for an empty half.
char* PutHalf(char* out, std::string_view half, bool first) {
    const TWrittenGlyphs written = PutGlyphs<true>(out, half.data(), half.size());
    if (written.end == out) return out;
    // A leading "#" would read as a header line.
    const bool quote = written.holdsQuote || half.front() == ' ' || (first && half.front() == '#');
    return quote ? Quoted(out, written.end) : written.end;
}

// The text of a context line as NAME.KON holds it.
std::string_view LineText(std::string_view record) {
    return record.substr(1, std::min<size_t>(static_cast<uint8_t>(record[0]), store::kMaxContextLength));
}

// Writes the line of a record at out; gives its end.
char* PutLine(char* out, std::string_view record, size_t termLength, std::string_view line) {
    char* const lineStart = out;
    out = PutHalf(out, record.substr(0, termLength), true);
    const bool firstEmpty = out == lineStart;
    *out++ = '\t';
    char* const second = out;
    out = PutHalf(out, record.substr(termLength), false);
    // A record of two empty halves is a line of two quoted fields, not a blank line.
    if (firstEmpty && out == second) out = std::copy_n("\"\"\t\"\"", 5, lineStart);
    *out++ = '\t';
    if (!line.empty()) out = PutContextField(out, LineText(line));
    *out++ = '\n';
    return out;
}

// The word list of the set in pieces of about 64 KiB, made in one buffer.
void WriteWordList(TSetReader& set, std::string_view motherTongue, const std::string& language,
                   const TWordListSink& sink) {
    constexpr size_t kPiece = 65536;
    const std::string header =
        "#separator:tab\n#html:false\n#columns:" + tv::Cp437ToUtf8(platform::TrimRight(motherTongue)) + "\t" +
        tv::Cp437ToUtf8(language) + "\tKontext\n";
    // A line takes at most its three fields, two tabs and its end; the bytes are copied
    // sixteen at a time.
    const size_t termLength = set.TermLength();
    const size_t mostLine =
        2 * MostFieldBytes(termLength) + MostFieldBytes(store::kMaxContextLength) + 3 + kVectorSlack;
    const size_t room = std::max(kPiece, header.size()) + mostLine;
    const auto buffer = std::make_unique_for_overwrite<char[]>(room);
    char* const start = buffer.get();
    char* out = std::copy(header.begin(), header.end(), start);
    for (std::string_view records; !(records = set.NextRecords()).empty();) {
        for (size_t i = 0; i * 2 * termLength < records.size(); ++i) {
            out = PutLine(out, records.substr(i * 2 * termLength, 2 * termLength), termLength, set.LineOf(i));
            if (static_cast<size_t>(out - start) >= kPiece) {
                sink(std::string_view(start, static_cast<size_t>(out - start)));
                out = start;
            }
        }
    }
    if (out != start) sink(std::string_view(start, static_cast<size_t>(out - start)));
}

}  // namespace

TWordListError::TWordListError(size_t line, const std::string& message)
    : std::runtime_error("Zeile " + std::to_string(line) + ": " + message) {}

std::string CheckedSetName(std::string_view typed) {
    const bool valid =
        !typed.empty() && typed.size() <= kMaxNameLength && std::all_of(typed.begin(), typed.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        });
    if (!valid)
        throw TWordListError("Der Name »" + std::string(typed) +
                             "« taugt nicht als Vokabeldatei: bis zu 8 Buchstaben, Ziffern, - und _.");
    return platform::UpStr(typed);
}

void ReadSetOrRefuse(const std::string& name, const std::function<void()>& read) {
    if (!store::FindMember(State.DataPath, name, store::kInf))
        throw TWordListError("Die Vokabeldatei " + name + " gibt es nicht.");
    try {
        read();
    } catch (const store::TDamagedFile&) {
        throw TWordListError("Die Vokabeldatei " + name + " ist beschädigt.");
    }
}

void ExportWordList(const std::string& name, std::string_view motherTongue, const TWordListSink& sink) {
    const std::string setName = CheckedSetName(name);
    const TKeepOpenFile keep;
    // A file found damaged half way (changed by another program) ends the list there.
    ReadSetOrRefuse(setName, [&] {
        const store::TFileContext description = store::ReadDescription(State.DataPath, setName);
        if (!store::SetMatchesDescription(State.DataPath, setName, description)) throw store::TDamagedFile(setName);
        State.CurrentFile = description;
        State.HasContext = store::FindMember(State.DataPath, setName, store::kIdx).has_value();
        TSetReader set;
        WriteWordList(set, motherTongue, description.LanguageName, sink);
    });
}

std::string ExportWordList(const std::string& name, std::string_view motherTongue) {
    std::string text;
    ExportWordList(name, motherTongue, [&](std::string_view piece) { text += piece; });
    return text;
}

TImportResult ImportWordList(std::string_view bytes, const std::string& name, const TImportChoices& choices,
                             std::span<const std::string_view> languages) {
    const std::string setName = CheckedSetName(name);
    if (!store::DirectoryExists(State.DataPath))
        throw TWordListError("Den Datenpfad " + State.DataPath + " gibt es nicht.");
    if (store::SetNameTaken(State.DataPath, setName))
        throw TWordListError("Die Vokabeldatei " + setName + " gibt es schon.");
    TImportResult result;
    std::string converted;
    const std::string_view text = Utf8Text(bytes, choices.Encoding, converted);
    if (text.size() > UINT32_MAX) throw TWordListError("Die Wortliste ist größer als 4 GB.");
    TPairs pairs(text.size());
    std::string headerLanguage;
    const TWordList list =
        ParseWordList(text, [&](const TWordList& headers, size_t line, const std::vector<TField>& fields) {
            if (pairs.Count() == 0 && result.HeaderLine == 0 && choices.HeaderRow != THeaderRow::Keep) {
                const auto named = headers.columns.empty() && choices.HeaderRow == THeaderRow::Detect
                                       ? HeaderRowLanguage(fields, choices, languages)
                                       : std::nullopt;
                if (named || choices.HeaderRow == THeaderRow::Skip) {
                    result.HeaderLine = line;
                    headerLanguage = named.value_or("");
                    return;
                }
            }
            pairs.Add(line, fields);
        });
    std::string language = choices.Language;
    if (language.empty() && list.columns.size() >= 2) language = list.columns[1];
    if (language.empty()) language = headerLanguage;
    if (language.empty()) throw TWordListError("Die Sprache der Liste fehlt: bitte mit --language angeben.");
    language = Language(language, languages);
    const uint8_t termLength = TermLengthFor(pairs, choices.TermLength);
    WriteNewSet(setName, language, pairs, termLength);
    result.Records = static_cast<uint16_t>(pairs.Count());
    return result;
}

}  // namespace maint
