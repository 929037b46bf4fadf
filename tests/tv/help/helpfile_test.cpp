/*
 * Checks the help file format and the text layout by compiling small sources in memory and reading
 * the bytes back. ParseHelpSource turns text into topics, WriteHelpFile turns those into bytes,
 * and THelpFile reads them through a string stream, so no help file on disk is needed. The damage
 * tests change either the bytes or the parsed topics between these steps and expect a refused file
 * or a topic without references. The HelpTopic tests skip the file and build a THelpTopic
 * directly, to check line breaks and reference positions at given widths.
 */
#include "tv/help/helpfile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tools/helpc/helpcompiler.h"
#include "tv/cp437.h"

namespace {

using tv::THelpFile;
using tv::THelpTopic;
using tv::operator""_cp;

// Covers the forms a source can take: a reference to a name defined further down (hcOpen), one by
// bare number (21), a topic with two contexts (22 and 23) and an empty line between paragraphs.
constexpr const char* fixture =
    ".topic hcIndex=0\n"
    "Inhalt:\n"
    "  {Öffnen:hcOpen}\n"
    "  {Löschen:21}\n"
    ".topic hcOpen=22, hcNoFile=23\n"
    "Öffnet eine Datei. Weiter mit {Datei löschen:hcDelete}.\n"
    "\n"
    "Zurück zum {Inhalt:hcIndex}.\n"
    ".topic hcDelete=21\n"
    "Löscht eine Datei.\n";

std::unique_ptr<THelpFile> OpenBytes(std::string bytes) {
    return std::make_unique<THelpFile>(std::make_unique<std::istringstream>(std::move(bytes)));
}

std::unique_ptr<THelpFile> OpenFixture() {
    return OpenBytes(helpc::WriteHelpFile(helpc::ParseHelpSource(fixture, "fixture.txt")));
}

// Cuts the reference out of the line as laid out, so it checks position and length together. A
// reference broken over two lines yields its first part.
std::string RefText(const THelpTopic& topic, int i) {
    auto place = topic.GetCrossRef(i);
    return std::string(topic.GetLine(place.where.y).substr(place.where.x, place.length));
}

TEST(HelpFile, FindsEveryTopicAndCrossReferenceOfACompiledSource) {
    auto file = OpenFixture();
    ASSERT_TRUE(file->Ok());
    for (uint16_t context : {uint16_t{0}, uint16_t{21}, uint16_t{22}, uint16_t{23}})
        EXPECT_TRUE(file->HasTopic(context)) << context;
    EXPECT_FALSE(file->HasTopic(1));

    auto index = file->GetTopic(0);
    index->SetWidth(70);
    ASSERT_EQ(index->NumLines(), 3);
    // The braces and the target are gone from the text; the label alone remains, behind the two
    // blanks of the source line.
    EXPECT_EQ(index->GetLine(1), "  Öffnen"_cp);
    ASSERT_EQ(index->NumCrossRefs(), 2);
    EXPECT_EQ(RefText(*index, 0), "Öffnen"_cp);
    EXPECT_EQ(index->GetCrossRef(0).target, 22);
    EXPECT_EQ(index->GetCrossRef(1).where, (tv::TPoint{2, 2}));
    EXPECT_EQ(index->GetCrossRef(1).target, 21);

    // Both contexts of a topic lead to it.
    auto open = file->GetTopic(23);
    open->SetWidth(70);
    ASSERT_EQ(open->NumCrossRefs(), 2);
    EXPECT_EQ(RefText(*open, 0), "Datei löschen"_cp);
    EXPECT_EQ(open->GetCrossRef(0).target, 21);
    EXPECT_EQ(open->GetCrossRef(1).where.y, 2);
    EXPECT_EQ(open->GetCrossRef(1).target, 0);
    EXPECT_EQ(file->GetTopic(21)->GetLine(0), "Löscht eine Datei."_cp);
}

TEST(HelpFile, UnknownContextGetsTheNoTopicText) {
    // The file is destroyed at the end of this statement, so the topic has to hold its text
    // itself.
    auto topic = OpenFixture()->GetTopic(999);
    topic->SetWidth(10);  // one fixed line, never wrapped
    ASSERT_EQ(topic->NumLines(), 1);
    EXPECT_EQ(topic->GetLine(0), " Zu diesem Punkt ist keine Hilfe verfügbar."_cp);
    EXPECT_EQ(topic->NumCrossRefs(), 0);
}

TEST(HelpFile, RefusesWhatIsNoHelpFile) {
    EXPECT_FALSE(OpenBytes("")->Ok());
    EXPECT_FALSE(OpenBytes("LXMHLP\x1A\x02\x00\x00")->Ok());  // other version
    std::string bytes = helpc::WriteHelpFile(helpc::ParseHelpSource(fixture, "f"));
    // The entry count is at bytes 8 and 9 and the first entry starts at 10 and takes six bytes, so
    // 14 bytes end in the middle of it.
    EXPECT_FALSE(OpenBytes(bytes.substr(0, 14))->Ok());  // index cut short
    auto missing = std::make_unique<std::ifstream>("/nonexistent/HILFE.LXM", std::ios::binary);
    EXPECT_FALSE(THelpFile(std::move(missing)).Ok());
}

TEST(HelpFile, DamagedTopicShowsTheNoTopicTextInsteadOfGarbage) {
    std::string bytes = helpc::WriteHelpFile(helpc::ParseHelpSource(fixture, "f"));
    auto cut = OpenBytes(bytes.substr(0, bytes.size() - 3));  // last topic truncated
    // Ok() covers the header and the index; a topic's own bytes are checked when GetTopic reads
    // them, so one broken topic does not cost the others.
    ASSERT_TRUE(cut->Ok());
    EXPECT_EQ(cut->GetTopic(21)->GetLine(0), " Zu diesem Punkt ist keine Hilfe verfügbar."_cp);
    EXPECT_EQ(cut->GetTopic(0)->NumCrossRefs(), 2);  // the others still read

    // A reference pointing outside its paragraph.
    auto source = helpc::ParseHelpSource(".topic hcA=0\nab {c:hcA}\n", "f");
    // The paragraph is "ab c" with the reference at offset 3, so a length of 40 runs far past its
    // four characters. The whole topic is dropped, not just the reference.
    source.topics[0].crossRefs[0].length = 40;
    auto bad = OpenBytes(helpc::WriteHelpFile(source));
    EXPECT_EQ(bad->GetTopic(0)->NumCrossRefs(), 0);
}

// Counts the rest of the file cannot hold are refused before anything is made of them, and
// references that run backwards or overlap are no topic either (drawing relies on their order).
TEST(HelpFile, RefusesCountsTheFileCannotHoldAndReferencesOutOfOrder) {
    const std::string good = helpc::WriteHelpFile(helpc::ParseHelpSource(".topic hcA=0\nab {c:hcA} {d:hcA}\n", "f"));
    // Overwrites two bytes, low byte first, in a fresh copy of the good file, so that each check
    // sees a single change.
    auto withWord = [&](size_t at, uint16_t value) {
        std::string bytes = good;
        bytes[at] = static_cast<char>(value & 0xFF);
        bytes[at + 1] = static_cast<char>(value >> 8);
        return bytes;
    };
    EXPECT_FALSE(OpenBytes(withWord(8, 0xFFFF))->Ok());  // index entries
    const size_t topic = 16;                             // behind the one index entry
    const size_t refCount = topic + 2 + 3 + 6;           // behind the one paragraph, "ab c d"
    // Guards the offsets above: the text begins at 16 + 5 = 21 and ends at 27, where the reference
    // count follows. If the format changes, the test stops here and does not patch some other
    // field.
    ASSERT_EQ(good.substr(topic + 5, 6), "ab c d");
    EXPECT_EQ(OpenBytes(withWord(topic, 0xFFFF))->GetTopic(0)->NumCrossRefs(), 0);     // paragraphs
    EXPECT_EQ(OpenBytes(withWord(refCount, 0xFFFF))->GetTopic(0)->NumCrossRefs(), 0);  // references
    // The unpatched bytes give both references, so the zeros above come from the patched counts.
    EXPECT_EQ(OpenBytes(good)->GetTopic(0)->NumCrossRefs(), 2);

    for (const uint16_t secondOffset : {uint16_t{0}, uint16_t{3}}) {  // before the first, and on top of it
        auto source = helpc::ParseHelpSource(".topic hcA=0\nab {c:hcA} {d:hcA}\n", "f");
        source.topics[0].crossRefs[1].offset = secondOffset;
        // In "ab c d" the first reference now covers offsets 3 and 4. A second one at 0 runs
        // backwards, one at 3 overlaps.
        source.topics[0].crossRefs[0].length = 2;
        EXPECT_EQ(OpenBytes(helpc::WriteHelpFile(source))->GetTopic(0)->NumCrossRefs(), 0) << secondOffset;
    }
}

// The references of a line are found from the line, in text order, after every layout.
TEST(HelpTopic, CrossReferencesOnALine) {
    using P = THelpTopic::Paragraph;
    // A reference is given as paragraph, offset, length and target; the flag of a paragraph says
    // whether it may be wrapped. The four references are a, b, d and e, while c has none.
    THelpTopic topic({P{"a b c d", true}, P{"e", false}}, {{0, 0, 1, 1}, {0, 2, 1, 2}, {0, 6, 1, 3}, {1, 0, 1, 4}});
    topic.SetWidth(3);  // "a b", "c d", "e"
    // The pair is a half-open range of reference numbers: 0 and 1 are on this line. A line without
    // references, or past the end, gives an empty range such as (4, 4).
    EXPECT_EQ(topic.CrossRefsOnLine(0), std::make_pair(0, 2));
    EXPECT_EQ(topic.CrossRefsOnLine(1), std::make_pair(2, 3));
    EXPECT_EQ(topic.CrossRefsOnLine(2), std::make_pair(3, 4));
    EXPECT_EQ(topic.CrossRefsOnLine(3), std::make_pair(4, 4));
    EXPECT_EQ(topic.GetCrossRef(2).where, (tv::TPoint{2, 1}));
    topic.SetWidth(80);
    EXPECT_EQ(topic.CrossRefsOnLine(0), std::make_pair(0, 3));
}

TEST(HelpTopic, WrapsAtBlanksKeepsReferencesWholeAndBreaksOverlongWords) {
    using P = THelpTopic::Paragraph;
    // "eins zwei drei vier" with "zwei drei" as a reference.
    THelpTopic topic({P{"eins zwei drei vier", true}, P{"Donaudampfschiff", true}, P{"fest und lang", false}},
                     {{0, 5, 9, 7}});
    struct Case {
        int width;
        std::vector<std::string> lines;
        tv::TPoint ref;
        int longest;
    };
    // At width 12 "eins zwei" would fit, but the reference "zwei drei" is not split while it fits
    // on a line of its own, so it moves down whole. At width 5 its nine characters no longer fit
    // and it breaks at the blank. The last paragraph is fixed and keeps its 13 characters, which
    // is why LongestLine can exceed the width.
    const Case cases[] = {
        {40, {"eins zwei drei vier", "Donaudampfschiff", "fest und lang"}, {5, 0}, 19},
        {12, {"eins", "zwei drei", "vier", "Donaudampfsc", "hiff", "fest und lang"}, {0, 1}, 13},
        {9, {"eins", "zwei drei", "vier", "Donaudamp", "fschiff", "fest und lang"}, {0, 1}, 13},
        {5, {"eins", "zwei", "drei", "vier", "Donau", "dampf", "schif", "f", "fest und lang"}, {0, 1}, 13},
    };
    for (const auto& c : cases) {
        topic.SetWidth(c.width);
        std::vector<std::string> lines;
        for (int i = 0; i < topic.NumLines(); ++i) lines.emplace_back(topic.GetLine(i));
        EXPECT_EQ(lines, c.lines) << "width " << c.width;
        EXPECT_EQ(topic.GetCrossRef(0).where, c.ref) << "width " << c.width;
        EXPECT_EQ(topic.LongestLine(), c.longest);
    }
    topic.SetWidth(5);  // a reference wider than the window is shown where it starts
    // Length counts the part on the first line, "zwei", and not the full nine characters.
    EXPECT_EQ(topic.GetCrossRef(0).length, 4);
}

}  // namespace
