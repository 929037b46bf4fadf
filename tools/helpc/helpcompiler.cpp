/*
 * Compiles help source into the bytes of a help file in two stages. The parser goes through the
 * text line by line, building topics of paragraphs already converted to code page 437 and setting
 * cross references aside until all names are known. Faults are collected rather than thrown at
 * once, so a single run reports them together. The writer then serialises the topics and puts a
 * sorted index of contexts and file offsets before them.
 */
#include "tools/helpc/helpcompiler.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>

#include "tv/cp437.h"
#include "tv/help/helpformat.h"

namespace helpc {

namespace {

constexpr std::string_view topicDirective = ".topic";

std::string JoinLines(const std::vector<std::string>& messages) {
    std::string all;
    for (const auto& m : messages) all += m + "\n";
    return all;
}

bool IsBlank(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

std::string_view TrimRight(std::string_view s) {
    // Dropping '\r' as well lets sources with CRLF line ends parse the same way.
    size_t end = s.find_last_not_of(" \r");
    return end == std::string_view::npos ? std::string_view{} : s.substr(0, end + 1);
}

std::string_view Trim(std::string_view s) {
    size_t begin = s.find_first_not_of(' ');
    return begin == std::string_view::npos ? std::string_view{} : TrimRight(s.substr(begin));
}

// A name never starts with a digit, so a numeric reference target cannot be mistaken for one.
bool IsName(std::string_view s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

std::optional<uint16_t> ParseContext(std::string_view s) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole string must be the number and fit 16 bits: "12x" fails on end, "70000" on the
    // range, and an empty string on ec.
    if (ec != std::errc{} || end != s.data() + s.size() || value > 0xFFFF) return std::nullopt;
    return static_cast<uint16_t>(value);
}

// A cross reference as written, before its target is known.
struct PendingRef {
    // Positions instead of pointers, because the topic and reference vectors still grow while
    // parsing and may move their elements.
    size_t topic;
    size_t ref;
    std::string target;
    int line;
};

class Parser {
public:
    explicit Parser(std::string_view fileName) : fileName_(fileName) {}

    // References are resolved after the last line because they may point forward to later topics.
    // The result is moved out, so a parser serves for one source.
    HelpSource Parse(std::string_view text) {
        int lineNo = 0;
        while (!text.empty()) {
            size_t eol = text.find('\n');
            std::string_view line = TrimRight(text.substr(0, eol));
            text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
            line_ = ++lineNo;
            ParseLine(line);
        }
        EndTopic();
        ResolveRefs();
        if (!errors_.empty()) throw CompileError(errors_);
        return std::move(source_);
    }

private:
    void Error(const std::string& message) { ErrorAt(line_, message); }
    void ErrorAt(int line, const std::string& message) {
        errors_.push_back(std::string(fileName_) + ":" + std::to_string(line) + ": " + message);
    }

    void ParseLine(std::string_view line) {
        if (line.starts_with('#')) return;
        if (line.starts_with(topicDirective) &&
            (line.size() == topicDirective.size() || line[topicDirective.size()] == ' ')) {
            EndTopic();
            BeginTopic(line.substr(topicDirective.size()));
            return;
        }
        // A doubled dot stands for a literal one: "..topic" becomes the text ".topic". This comes
        // after the directive test, so the shortened line is not read as a directive.
        if (line.starts_with("..")) {
            line.remove_prefix(1);
        } else if (line.starts_with('.')) {
            Error("unbekannte Anweisung \"" + std::string(line) + "\"");
            return;
        }
        if (!inTopic_) {
            if (!IsBlank(line)) Error("Text vor der ersten .topic-Zeile");
            return;
        }
        TextLine(line);
    }

    // ".topic name=number, name=number ..."
    void BeginTopic(std::string_view header) {
        inTopic_ = true;
        openWrapped_ = false;
        Topic topic;
        // The items below are views into this copy, which must outlive the loop.
        std::string list(header);
        std::replace(list.begin(), list.end(), ',', ' ');
        std::string_view rest = list;
        while (!(rest = Trim(rest)).empty()) {
            size_t end = rest.find(' ');
            std::string_view item = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
            AddContext(topic, item);
        }
        if (Trim(header).empty()) Error(".topic braucht mindestens einen Eintrag Name=Nummer");
        // The topic is added even if its entries were faulty, so that the text after it has a
        // place to go and can be checked too.
        source_.topics.push_back(std::move(topic));
    }

    void AddContext(Topic& topic, std::string_view item) {
        size_t eq = item.find('=');
        std::string_view name = item.substr(0, eq);
        std::optional<uint16_t> number;
        if (eq != std::string_view::npos) number = ParseContext(item.substr(eq + 1));
        if (!IsName(name) || !number) {
            Error("Kontext \"" + std::string(item) + "\" ist nicht Name=Nummer (0..65535)");
            return;
        }
        if (source_.names.contains(std::string(name))) {
            Error("Name " + std::string(name) + " ist schon vergeben");
            return;
        }
        // The map is keyed by name, so finding a number already in use means searching its values.
        // Names and numbers are both unique across the whole source.
        if (std::any_of(source_.names.begin(), source_.names.end(),
                        [&](const auto& entry) { return entry.second == *number; })) {
            Error("Kontext " + std::to_string(*number) + " hat schon ein Thema");
            return;
        }
        source_.names.emplace(name, *number);
        topic.contexts.push_back(*number);
    }

    void EndTopic() {
        if (!inTopic_) return;
        auto& paragraphs = source_.topics.back().paragraphs;
        // Trailing blank lines only separate this topic from the next, so they are dropped; those
        // between paragraphs stay.
        while (!paragraphs.empty() && !paragraphs.back().wrapped && paragraphs.back().text.empty())
            paragraphs.pop_back();
        inTopic_ = false;
    }

    // Blank line: an empty fixed line; indented line: a fixed line; otherwise the line
    // joins the wrapped paragraph before it.
    void TextLine(std::string_view line) {
        Topic& topic = source_.topics.back();
        if (IsBlank(line)) {
            openWrapped_ = false;
            // Blank lines at the start of a topic are left out.
            if (!topic.paragraphs.empty()) topic.paragraphs.push_back({});
            return;
        }
        bool fixed = line.starts_with(' ');
        if (fixed || !openWrapped_) {
            // A fixed line keeps its indentation, since the whole line is appended. For wrapped
            // text, the source lines "ab" and "cd" become the one paragraph "ab cd".
            topic.paragraphs.push_back({"", !fixed});
        } else {
            topic.paragraphs.back().text += ' ';
        }
        openWrapped_ = !fixed;
        AppendText(topic, line);
    }

    // Converts one source line onto the end of the topic's last paragraph, taking out
    // the cross references "{text:target}" ("{{" is a literal brace).
    void AppendText(Topic& topic, std::string_view line) {
        std::string& out = topic.paragraphs.back().text;
        size_t i = 0;
        while (i < line.size()) {
            if (line[i] == '{' && i + 1 < line.size() && line[i + 1] == '{') {
                out += '{';
                i += 2;
            } else if (line[i] == '{') {
                size_t close = line.find('}', i);
                if (close == std::string_view::npos) {
                    Error("Querverweis ohne schließende Klammer");
                    return;
                }
                AddRef(topic, line.substr(i + 1, close - i - 1));
                i = close + 1;
            } else {
                size_t length = Utf8Length(static_cast<unsigned char>(line[i]));
                AppendChar(out, line.substr(i, length));
                i += length;
            }
        }
        // Lengths and offsets are stored in 16 bits. AddRef may already have cut an offset short
        // by now, but the error recorded here keeps Parse from returning it.
        if (out.size() > std::numeric_limits<uint16_t>::max()) Error("Absatz zu lang");
    }

    void AddRef(Topic& topic, std::string_view body) {
        // The last colon separates the target, so the text may contain colons: "{Um 12:30:zeit}"
        // shows "Um 12:30" and points to "zeit".
        size_t colon = body.rfind(':');
        std::string_view text = colon == std::string_view::npos ? std::string_view{} : body.substr(0, colon);
        std::string_view target = colon == std::string_view::npos ? std::string_view{} : Trim(body.substr(colon + 1));
        if (text.empty() || target.empty()) {
            Error("Querverweis \"{" + std::string(body) + "}\" ist nicht {Text:Ziel}");
            return;
        }
        std::string& out = topic.paragraphs.back().text;
        CrossRef ref;
        ref.paragraph = static_cast<uint16_t>(topic.paragraphs.size() - 1);
        // Offset and length count converted bytes, not UTF-8 ones: "Größe" takes 7 bytes in the
        // source but gives a length of 5.
        ref.offset = static_cast<uint16_t>(out.size());
        for (size_t i = 0; i < text.size();) {
            size_t length = Utf8Length(static_cast<unsigned char>(text[i]));
            AppendChar(out, text.substr(i, length));
            i += length;
        }
        ref.length = static_cast<uint16_t>(out.size() - ref.offset);
        topic.crossRefs.push_back(ref);
        // The line number is kept because line_ will stand at the end of the source when the
        // target is looked up.
        pending_.push_back({source_.topics.size() - 1, topic.crossRefs.size() - 1, std::string(target), line_});
    }

    // Sequence length from the lead byte, e.g. 0xC3 gives 2 and 0xE2 gives 3. If the text ends too
    // early, the callers' substr stops at its end.
    static size_t Utf8Length(unsigned char lead) { return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

    void AppendChar(std::string& out, std::string_view utf8) {
        char32_t cp = tv::DecodeUtf8(utf8);
        int byte = tv::UnicodeToCp437(cp);
        // A negative result means the code page lacks the character. It is reported, e.g. "€" as
        // U+20AC, and left out, and the line goes on.
        if (byte < 0) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
            Error("Zeichen " + std::string(code) + " gibt es in Codepage 437 nicht");
            return;
        }
        out += static_cast<char>(byte);
    }

    // Looks the target up as a name first, then as a number, which counts only if some topic has
    // claimed it. These errors follow those of the parse, so the list as a whole need not be in
    // line order.
    void ResolveRefs() {
        for (const auto& p : pending_) {
            std::optional<uint16_t> context;
            if (auto it = source_.names.find(p.target); it != source_.names.end()) {
                context = it->second;
            } else if (auto number = ParseContext(p.target);
                       number && std::any_of(source_.names.begin(), source_.names.end(),
                                             [&](const auto& e) { return e.second == *number; })) {
                context = number;
            }
            if (!context) {
                ErrorAt(p.line, "Querverweis auf unbekanntes Thema \"" + p.target + "\"");
                continue;
            }
            source_.topics[p.topic].crossRefs[p.ref].target = *context;
        }
    }

    std::string_view fileName_;
    HelpSource source_;
    std::vector<PendingRef> pending_;
    std::vector<std::string> errors_;
    int line_ = 0;
    bool inTopic_ = false;
    bool openWrapped_ = false;
};

// Low byte first, whatever the host's byte order: 0x1234 is written as 34 12.
void PutWord(std::string& out, uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void PutLong(std::string& out, uint32_t value) {
    PutWord(out, static_cast<uint16_t>(value & 0xFFFF));
    PutWord(out, static_cast<uint16_t>(value >> 16));
}

// Writes the paragraph count, then a flag byte, length and text for each paragraph, then the
// reference count and four words per reference. One paragraph "Hi" without references takes 2 + 1
// + 2 + 2 + 2 = 9 bytes.
std::string TopicBytes(const Topic& topic) {
    std::string out;
    PutWord(out, static_cast<uint16_t>(topic.paragraphs.size()));
    for (const auto& p : topic.paragraphs) {
        out += static_cast<char>(p.wrapped ? tv::helpformat::kParagraphWrapped : 0);
        PutWord(out, static_cast<uint16_t>(p.text.size()));
        out += p.text;
    }
    PutWord(out, static_cast<uint16_t>(topic.crossRefs.size()));
    for (const auto& r : topic.crossRefs) {
        PutWord(out, r.paragraph);
        PutWord(out, r.offset);
        PutWord(out, r.length);
        PutWord(out, r.target);
    }
    return out;
}

}  // namespace

CompileError::CompileError(std::vector<std::string> messages)
    : std::runtime_error(JoinLines(messages)), messages_(std::move(messages)) {}

HelpSource ParseHelpSource(std::string_view utf8, std::string_view fileName) { return Parser(fileName).Parse(utf8); }

// Offsets count from the start of the file. They hold only while kHeaderSize equals the signature
// plus the count word, and kIndexEntrySize the six bytes written per entry.
std::string WriteHelpFile(const HelpSource& source) {
    std::vector<std::pair<uint16_t, size_t>> index;  // context, topic number
    for (size_t t = 0; t < source.topics.size(); ++t)
        for (uint16_t context : source.topics[t].contexts) index.emplace_back(context, t);
    // Sorts by context number, as the pairs compare by their first member first. A topic with
    // several contexts gets several entries with the same offset.
    std::sort(index.begin(), index.end());

    std::vector<std::string> topics;
    for (const auto& topic : source.topics) topics.push_back(TopicBytes(topic));
    std::vector<uint32_t> offsets;
    uint32_t offset =
        static_cast<uint32_t>(tv::helpformat::kHeaderSize + tv::helpformat::kIndexEntrySize * index.size());
    for (const auto& bytes : topics) {
        offsets.push_back(offset);
        offset += static_cast<uint32_t>(bytes.size());
    }

    std::string out(tv::helpformat::kSignature);
    PutWord(out, static_cast<uint16_t>(index.size()));
    for (const auto& [context, topic] : index) {
        PutWord(out, context);
        PutLong(out, offsets[topic]);
    }
    for (const auto& bytes : topics) out += bytes;
    return out;
}

}  // namespace helpc
