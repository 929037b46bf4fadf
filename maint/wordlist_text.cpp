#include "maint/wordlist_text.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "maint/byte_scan.h"
#include "maint/wordlist.h"
#include "platform/strings.h"
#include "tv/cp437.h"

namespace maint {

namespace {

constexpr std::string_view kUtf8Mark = "\uFEFF";  // in UTF-8
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

size_t LineAt(std::string_view text, size_t pos) {
    return static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<ptrdiff_t>(pos), '\n')) + 1;
}

// The text converted by iconv from the encoding; refused at the line (counted in what was
// converted) where a byte sequence is none of the encoding.
std::string Converted(std::string_view bytes, const char* from, const std::string& refusal) {
    const iconv_t converter = ::iconv_open("UTF-8", from);
    if (converter == reinterpret_cast<iconv_t>(-1)) throw TWordListError(refusal);
    std::string out(bytes.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    size_t done = 0;
    bool failed = false;
    while (inLeft > 0) {
        char* to = out.data() + done;
        size_t outLeft = out.size() - done;
        const size_t result = ::iconv(converter, &in, &inLeft, &to, &outLeft);
        done = out.size() - outLeft;
        if (result != static_cast<size_t>(-1)) break;
        if (errno != E2BIG) {
            failed = true;
            break;
        }
        out.resize(out.size() * 2);
    }
    ::iconv_close(converter);
    out.resize(done);
    if (failed) throw TWordListError(LineAt(out, out.size()), refusal);
    return out;
}

// The length of the UTF-8 sequence at text[i] in the strict form (the shortest, no
// surrogates, at most U+10FFFF), 0 when it is none.
size_t SequenceAt(std::string_view text, size_t i) {
    auto byte = [&](size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u; };
    auto trail = [&](size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) { return byte(k) >= lo && byte(k) <= hi; };
    const unsigned b0 = byte(0);
    if (b0 < 0x80) return 1;
    if (b0 >= 0xC2 && b0 <= 0xDF) return trail(1) ? 2 : 0;
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        const unsigned lo = b0 == 0xE0 ? 0xA0 : 0x80, hi = b0 == 0xED ? 0x9F : 0xBF;
        return trail(1, lo, hi) && trail(2) ? 3 : 0;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        const unsigned lo = b0 == 0xF0 ? 0x90 : 0x80, hi = b0 == 0xF4 ? 0x8F : 0xBF;
        return trail(1, lo, hi) && trail(2) && trail(3) ? 4 : 0;
    }
    return 0;
}

void CheckUtf8(std::string_view text) {
    for (size_t i = 0; (i = FindMarked(text, i, BytesHigh)) < text.size();) {
        const size_t length = SequenceAt(text, i);
        if (length == 0)
            throw TWordListError(LineAt(text, i), "Der Text ist kein UTF-8 (Text aus Windows: --encoding cp1252).");
        i += length;
    }
}

std::string Utf8Of(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | cp >> 18);
        out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// A letter and a combining accent that code page 437 holds as one character.
struct TComposition {
    char32_t base, mark, composed;
};

constexpr char32_t kGrave = 0x300, kAcute = 0x301, kCircumflex = 0x302, kTilde = 0x303, kDiaeresis = 0x308,
                   kRing = 0x30A, kCedilla = 0x327;

constexpr std::array kCompositions = {
    TComposition{'a', kGrave, U'à'},      TComposition{'e', kGrave, U'è'},      TComposition{'i', kGrave, U'ì'},
    TComposition{'o', kGrave, U'ò'},      TComposition{'u', kGrave, U'ù'},      TComposition{'a', kAcute, U'á'},
    TComposition{'e', kAcute, U'é'},      TComposition{'i', kAcute, U'í'},      TComposition{'o', kAcute, U'ó'},
    TComposition{'u', kAcute, U'ú'},      TComposition{'E', kAcute, U'É'},      TComposition{'a', kCircumflex, U'â'},
    TComposition{'e', kCircumflex, U'ê'}, TComposition{'i', kCircumflex, U'î'}, TComposition{'o', kCircumflex, U'ô'},
    TComposition{'u', kCircumflex, U'û'}, TComposition{'n', kTilde, U'ñ'},      TComposition{'N', kTilde, U'Ñ'},
    TComposition{'a', kDiaeresis, U'ä'},  TComposition{'e', kDiaeresis, U'ë'},  TComposition{'i', kDiaeresis, U'ï'},
    TComposition{'o', kDiaeresis, U'ö'},  TComposition{'u', kDiaeresis, U'ü'},  TComposition{'y', kDiaeresis, U'ÿ'},
    TComposition{'A', kDiaeresis, U'Ä'},  TComposition{'O', kDiaeresis, U'Ö'},  TComposition{'U', kDiaeresis, U'Ü'},
    TComposition{'a', kRing, U'å'},       TComposition{'A', kRing, U'Å'},       TComposition{'c', kCedilla, U'ç'},
    TComposition{'C', kCedilla, U'Ç'},
};

// The plain form of a typographic character code page 437 lacks, or nothing.
std::string_view PlainForm(char32_t cp) {
    switch (cp) {
        case U'„':
        case U'“':
        case U'”': return "\"";
        case U'‚':
        case U'‘':
        case U'’': return "'";
        case U'–':
        case U'—': return "-";
        case U'…': return "...";
        default: return {};
    }
}

// The code point at utf8[i] (valid UTF-8), and i moved behind it.
char32_t NextCodePoint(std::string_view utf8, size_t& i) {
    const size_t length = std::max<size_t>(SequenceAt(utf8, i), 1);
    const char32_t cp = tv::DecodeUtf8(utf8.substr(i, length));
    i += length;
    return cp;
}

// The code page 437 byte of the Latin-1 letter at utf8[i] (valid UTF-8), -1 for another
// character or one code page 437 lacks.
int Latin1Cp437(std::string_view utf8, size_t i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if ((lead != 0xC2 && lead != 0xC3) || i + 1 >= utf8.size()) return -1;
    return tv::kLatin1Cp437[0x80u | size_t{lead & 1u} << 6 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu)];
}

// The character a letter and the combining accent after it make, or the letter alone.
char32_t Composed(char32_t base, std::string_view utf8, size_t& i) {
    // The accents of the table are U+0300..U+033F, which UTF-8 writes as CCh and one byte.
    size_t next = i;
    if (next >= utf8.size() || static_cast<unsigned char>(utf8[next]) != 0xCC) return base;
    const char32_t mark = NextCodePoint(utf8, next);
    auto it = std::find_if(kCompositions.begin(), kCompositions.end(),
                           [&](const TComposition& c) { return c.base == base && c.mark == mark; });
    if (it == kCompositions.end()) return base;
    i = next;
    return it->composed;
}

// The character an entity stands for (its name between & and ;), nullopt for an unknown one.
std::optional<char32_t> EntityValue(std::string_view name) {
    if (name == "nbsp") return U' ';
    if (name == "amp") return U'&';
    if (name == "lt") return U'<';
    if (name == "gt") return U'>';
    if (name == "quot") return U'"';
    if (name == "apos") return U'\'';
    if (name.size() < 2 || name[0] != '#') return std::nullopt;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty() || digits.size() > 7) return std::nullopt;
    char32_t value = 0;
    for (char c : digits) {
        const int digit = c >= '0' && c <= '9'          ? c - '0'
                          : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                        : -1;
        if (digit < 0) return std::nullopt;
        value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
    }
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
    return value;
}

// Whether the tag (its text between < and >) breaks a line: br and div, opening or closing.
bool BreaksLine(std::string_view tag) {
    std::string name;
    for (char c : tag.substr(tag.starts_with('/') ? 1 : 0)) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) break;
        name += static_cast<char>(c | 0x20);
    }
    return name == "br" || name == "div";
}

}  // namespace

std::string ShownCharacters(std::string_view utf8) {
    if (utf8.size() == 1 && static_cast<unsigned char>(utf8[0]) < 0x20) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        const auto c = static_cast<unsigned char>(utf8[0]);
        return std::string("U+00") + kHex[c >> 4] + kHex[c & 15];
    }
    return "»" + std::string(utf8) + "«";
}

std::optional<TEncoding> EncodingNamed(std::string_view name) {
    const std::string upper = platform::UpStr(name);
    if (upper == "UTF-8" || upper == "UTF8") return TEncoding::Utf8;
    if (upper == "CP1252" || upper == "WINDOWS-1252") return TEncoding::Cp1252;
    return std::nullopt;
}

std::string_view Utf8Text(std::string_view bytes, TEncoding encoding, std::string& converted) {
    std::string_view text = bytes;
    if (bytes.starts_with(kUtf16LeMark) || bytes.starts_with(kUtf16BeMark)) {
        const char* from = bytes.starts_with(kUtf16LeMark) ? "UTF-16LE" : "UTF-16BE";
        converted = Converted(bytes.substr(2), from, "Der Text ist kein gültiges UTF-16.");
        text = converted;
    } else if (bytes.starts_with(kUtf8Mark)) {
        text.remove_prefix(kUtf8Mark.size());
    } else if (encoding == TEncoding::Cp1252) {
        converted = Converted(bytes, "WINDOWS-1252", "Der Text ist kein Windows-1252.");
        text = converted;
    }
    CheckUtf8(text);
    return text;
}

std::string HtmlAsText(std::string_view html) {
    std::string text;
    for (size_t i = 0; i < html.size(); ++i) {
        const char c = html[i];
        if (c == '<') {
            const size_t end = html.find('>', i);
            if (end == std::string_view::npos) {
                text += html.substr(i);
                break;
            }
            if (BreaksLine(html.substr(i + 1, end - i - 1)) && !text.empty() && !text.ends_with(' ')) text += ' ';
            i = end;
        } else if (c == '&') {
            const size_t end = html.find(';', i);
            const auto value =
                end == std::string_view::npos ? std::nullopt : EntityValue(html.substr(i + 1, end - i - 1));
            if (!value) {
                text += c;
                continue;
            }
            text += Utf8Of(*value);
            i = end;
        } else {
            text += c;
        }
    }
    return text;
}

void AppendCp437(std::string& out, std::string_view utf8, size_t line) {
    const size_t start = out.size();
    out.resize(start + kCp437Room(utf8.size()));
    try {
        out.resize(static_cast<size_t>(PutCp437(out.data() + start, utf8, line) - out.data()));
    } catch (const TWordListError&) {
        out.resize(start);
        throw;
    }
}

char* PutCp437(char* to, std::string_view utf8, size_t line) {
    // Plain ASCII is the same in both and is copied eight bytes at a time, kept up to the
    // first byte that is not.
    bool behindPlain = false;
    for (size_t i = 0; i < utf8.size();) {
        const size_t left = utf8.size() - i;
        uint64_t word = 0;
        if (left >= sizeof word) {
            word = WordAt(utf8, i);
        } else {
            std::memcpy(&word, utf8.data() + i, left);
        }
        std::memcpy(to, &word, sizeof word);
        const size_t plain = std::min(BeforeFirstMark(BytesNotPrintable(word)), left);
        to += plain;
        i += plain;
        behindPlain = behindPlain || plain > 0;
        if (plain == sizeof word) continue;
        if (i == utf8.size()) break;
        // A letter followed by a combining accent (CCh and a byte) is no plain letter.
        if (behindPlain && utf8[i] == '\xCC') {
            --to;
            --i;
        }
        behindPlain = false;
        // Most letters beyond ASCII are Latin-1 (C2h or C3h and a byte), never the base of a
        // combining accent: looked up at once.
        if (const int latin1 = Latin1Cp437(utf8, i); latin1 >= 0) {
            *to++ = static_cast<char>(latin1);
            i += 2;
            continue;
        }
        const char32_t cp = Composed(NextCodePoint(utf8, i), utf8, i);
        const int byte = tv::UnicodeToCp437(cp);
        if (byte >= 0) {
            *to++ = static_cast<char>(byte);
            continue;
        }
        const std::string_view plainForm = PlainForm(cp);
        if (plainForm.empty()) {
            throw TWordListError(line,
                                 "Das Zeichen " + ShownCharacters(Utf8Of(cp)) + " gibt es in Code Page 437 nicht.");
        }
        to = std::copy(plainForm.begin(), plainForm.end(), to);
    }
    return to;
}

}  // namespace maint
