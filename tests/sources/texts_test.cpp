// Texts are written in UTF-8 and converted with _cp, so they read as the user sees them: no
// string literal of any source folder spells a code-page byte as an escape.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kChecked = {"app",   "tv",     "tools", "platform", "store",
                                           "query", "editor", "maint", "print",    "settings",
                                           "fuzz",  "bench",  "demo",  "tests",    "help"};

// Tests whose subject is bytes: the conversion between the code page and UTF-8, the
// terminal's raw input (UTF-8, Latin-1 and broken sequences), and word lists in the
// encodings other programs write (UTF-16, Windows-1252, broken UTF-8).
const std::set<std::string> kBytesNotTexts = {
    "tests/tv/terminal/cp437_test.cpp",
    "tests/tv/terminal/decoder_test.cpp",
    "tests/maint/wordlist_test.cpp",
};

// The length of the UTF-8 sequence a byte leads, 0 for a byte that leads none.
size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xC2) return 0;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return lead < 0xF5 ? 4 : 0;
}

// Whether bytes spell UTF-8 characters beyond ASCII: a glyph written as its escapes.
bool IsUtf8Text(const std::string& bytes) {
    bool beyondAscii = false;
    for (size_t i = 0; i < bytes.size();) {
        const size_t length = Utf8Length(static_cast<unsigned char>(bytes[i]));
        if (length == 0 || i + length > bytes.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        beyondAscii = beyondAscii || length > 1;
        i += length;
    }
    return beyondAscii;
}

// The bytes of a literal of hex escapes only.
std::string HexBytes(const std::string& literal) {
    std::string bytes;
    for (size_t i = 3; i + 1 < literal.size(); i += 4)
        bytes += static_cast<char>(std::stoi(literal.substr(i, 2), nullptr, 16));
    return bytes;
}

// A string literal with a hex escape of 80h or above, or an octal one of 200 or above,
// among characters: a literal of escapes only is a table of bytes (colours), no text,
// unless its bytes spell UTF-8 characters. Adjacent literals count as one.
bool HasCodePageEscape(const std::string& source) {
    static const std::regex adjacent(R"("[ \t]+")");
    const std::string line = std::regex_replace(source, adjacent, "");
    static const std::regex literal(R"("(?:[^"\\]|\\.)*")");
    static const std::regex escape(R"(\\x[89A-Fa-f][0-9A-Fa-f]|\\[23][0-7][0-7])");
    static const std::regex bytesOnly(R"("(?:\\x[0-9A-Fa-f]{2})*")");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), literal); it != std::sregex_iterator(); ++it) {
        const std::string text = it->str();
        if (!std::regex_search(text, escape)) continue;
        if (!std::regex_match(text, bytesOnly) || IsUtf8Text(HexBytes(text))) return true;
    }
    return false;
}

TEST(Texts, HaveNoCodePageEscapes) {
    const fs::path root = LEXOMAT_SOURCE_DIR;
    std::vector<std::string> files;
    for (const std::string& checked : kChecked) {
        if (fs::is_regular_file(root / checked)) files.push_back(checked);
        if (!fs::is_directory(root / checked)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / checked)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
                files.push_back(fs::relative(entry.path(), root).generic_string());
        }
    }
    std::string found;
    for (const std::string& file : files) {
        if (kBytesNotTexts.count(file)) continue;
        std::ifstream in(root / file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            if (HasCodePageEscape(line)) found += "  " + file + ":" + std::to_string(number) + ": " + line + "\n";
    }
    EXPECT_GT(files.size(), 50u);
    EXPECT_TRUE(found.empty()) << "texts with code-page escapes (write them in UTF-8 with _cp):\n" << found;
}

TEST(Texts, AnEscapeIsFoundOnlyInsideALiteral) {
    EXPECT_TRUE(HasCodePageEscape(R"(Show("Gr\x94\xE1" "e");)"));
    EXPECT_TRUE(HasCodePageEscape(R"(x = "\344";)"));
    EXPECT_TRUE(HasCodePageEscape(R"(Show("\x99" "ffnen");)"));
    EXPECT_FALSE(HasCodePageEscape(R"(Show("Größe"_cp); // was "Gr" escaped)"));
    EXPECT_TRUE(HasCodePageEscape(R"(WriteStr(0, 1, "\xB3 Datei", border);)"));
    EXPECT_FALSE(HasCodePageEscape(R"(constexpr char kPalette[] = "\x06\x07\xF0";)"));
    EXPECT_FALSE(HasCodePageEscape(R"(b.PutChar(0, 0xC9);)"));
    EXPECT_TRUE(HasCodePageEscape(R"(EXPECT_EQ(d.Text(0, 0, 1), "\xE2\x95\x9A");)"));
    EXPECT_FALSE(HasCodePageEscape(R"(Write("\x96\x00\x00\x00");)"));
}

}  // namespace
