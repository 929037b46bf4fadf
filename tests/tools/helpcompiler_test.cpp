/*
 * Tests the help compiler from source text to file bytes. The parsing tests feed small literal
 * sources to ParseHelpSource and check the topics, paragraphs and cross references it returns; one
 * test passes such a result on to WriteHelpFile and compares the output byte for byte. The fault
 * tests go through ErrorsOf, which turns a thrown CompileError into its list of messages, so that
 * file name, line and wording can be checked.
 */
#include "tools/helpc/helpcompiler.h"
#include "tv/cp437.h"

#include <gtest/gtest.h>

using tv::operator""_cp;

namespace {

using helpc::CompileError;
using helpc::ParseHelpSource;
using helpc::WriteHelpFile;

// An empty list means that the source compiled, so callers assert the size before they index into
// the result.
std::vector<std::string> ErrorsOf(std::string_view source) {
    try {
        ParseHelpSource(source, "t.txt");
    } catch (const CompileError& e) {
        return e.Messages();
    }
    return {};
}

TEST(HelpCompiler, JoinsLinesIntoWrappedParagraphsAndKeepsIndentedLinesFixed) {
    auto source = ParseHelpSource(
        "# comment\n"
        ".topic hcA=7\n"
        "Erste Zeile\n"
        "und die zweite.   \n"
        "\n"
        "  fest  eingerückt\n"
        "..Punkt am Anfang\n"
        "\n\n",
        "t.txt");
    ASSERT_EQ(source.topics.size(), 1u);
    const auto& p = source.topics[0].paragraphs;
    ASSERT_EQ(p.size(), 4u);  // trailing blank lines dropped
    EXPECT_EQ(p[0].text, "Erste Zeile und die zweite.");
    EXPECT_TRUE(p[0].wrapped);
    EXPECT_EQ(p[1].text, "");
    EXPECT_FALSE(p[1].wrapped);
    // Parsed text is in CP437, so a literal with an umlaut needs _cp to match; plain ASCII
    // literals are the same bytes either way.
    EXPECT_EQ(p[2].text, "  fest  eingerückt"_cp);
    EXPECT_FALSE(p[2].wrapped);
    EXPECT_EQ(p[3].text, ".Punkt am Anfang");
    EXPECT_TRUE(p[3].wrapped);
}

TEST(HelpCompiler, ResolvesCrossReferencesByNameAndNumberAlsoForward) {
    auto source = ParseHelpSource(
        ".topic hcA=1, hcAlias=2\n"
        "Siehe {Öffnen:hcB} oder {{Klammer} {B:3}.\n"
        ".topic hcB=3\n"
        "Zurück zu {A:hcAlias}.\n",
        "t.txt");
    ASSERT_EQ(source.topics.size(), 2u);
    EXPECT_EQ(source.topics[0].contexts, (std::vector<uint16_t>{1, 2}));
    const auto& text = source.topics[0].paragraphs[0].text;
    EXPECT_EQ(text, "Siehe Öffnen oder {Klammer} B."_cp);
    const auto& refs = source.topics[0].crossRefs;
    ASSERT_EQ(refs.size(), 2u);
    // Offsets count bytes of the converted text with the markup gone: "Öffnen" is at 6 with length
    // 6, one byte per letter, and "B" is at 28.
    EXPECT_EQ(text.substr(refs[0].offset, refs[0].length), "Öffnen"_cp);
    EXPECT_EQ(refs[0].target, 3);
    EXPECT_EQ(text.substr(refs[1].offset, refs[1].length), "B");
    EXPECT_EQ(refs[1].target, 3);
    // A reference keeps the number of the name it was written with: hcAlias gives 2, not the
    // topic's first context 1.
    EXPECT_EQ(source.topics[1].crossRefs.at(0).target, 2);
}

TEST(HelpCompiler, WritesSignatureSortedIndexAndTopics) {
    std::string bytes = WriteHelpFile(ParseHelpSource(".topic hcB=5, hcA=2\nHi {x:hcA}\n", "t.txt"));
    // The explicit length is needed because the bytes contain NULs. Offset 22 is 8 bytes of
    // signature, 2 of entry count and two index entries of 6 bytes each, sorted by context
    // although the source names 5 first.
    const std::string expected(
        "LXMHLP\x1A\x01"
        "\x02\x00"  // signature, two index entries
        "\x02\x00"
        "\x16\x00\x00\x00"
        "\x05\x00"
        "\x16\x00\x00\x00"  // both contexts -> offset 22
        "\x01\x00"
        "\x01"
        "\x04\x00"
        "Hi x"  // one wrapped paragraph
        "\x01\x00"
        "\x00\x00"
        "\x03\x00"
        "\x01\x00"
        "\x02\x00",  // one reference to context 2
        41);
    EXPECT_EQ(bytes, expected);
}

TEST(HelpCompiler, ReportsEveryFaultWithItsLine) {
    struct Case {
        const char* source;
        const char* expected;  // "file:line: " and a part of the message
    };
    // Each source has a single fault, since the loop expects exactly one message. 70000 fails
    // because contexts are 16-bit numbers.
    const Case cases[] = {
        {"Text\n.topic hcA=1\n", "t.txt:1: Text vor"},
        {".topic hcA=1\nPreis 5 €\n", "t.txt:2: Zeichen U+20AC"},
        {".topic hcA=1\n\n{Ziel:hcNirgends}\n", "t.txt:3: Querverweis auf unbekanntes Thema \"hcNirgends\""},
        {".topic hcA=1\nsiehe {9:9}\n", "t.txt:2: Querverweis auf unbekanntes Thema \"9\""},
        {".topic hcA=1\nsiehe {offen\n", "t.txt:2: Querverweis ohne"},
        {".topic hcA=1\nsiehe {ohne Ziel}\n", "t.txt:2: Querverweis \"{ohne Ziel}\""},
        {".topic hcA=1\n.topic hcB=1\n", "t.txt:2: Kontext 1 hat schon"},
        {".topic hcA=1\n.topic hcA=2\n", "t.txt:2: Name hcA"},
        {".topic hcA=70000\n", "t.txt:1: Kontext \"hcA=70000\""},
        {".topic 1001\n", "t.txt:1: Kontext \"1001\""},
        {".topic\n", "t.txt:1: .topic braucht"},
        {".topic hcA=1\n.titel X\n", "t.txt:2: unbekannte Anweisung"},
    };
    for (const auto& c : cases) {
        auto errors = ErrorsOf(c.source);
        ASSERT_EQ(errors.size(), 1u) << c.source;
        EXPECT_TRUE(errors[0].starts_with(c.expected)) << errors[0];
    }
}

TEST(HelpCompiler, CollectsAllFaultsOfOneSource) {
    auto errors = ErrorsOf(".topic hcA=1\n{a:hcX}\n\n{b:hcY}\n");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_TRUE(errors[0].starts_with("t.txt:2:"));
    EXPECT_TRUE(errors[1].starts_with("t.txt:4:"));
}

}  // namespace
