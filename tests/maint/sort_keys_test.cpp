#include "maint/sort_keys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "maint/set_image.h"
#include "maint/sort_engine.h"
#include "maint/sort_records.h"
#include "platform/strings.h"
#include "store/file_set.h"
#include "tests/platform/scratch_dir.h"
#include "tv/cp437.h"

namespace maint {
namespace {

using tv::operator""_cp;

std::string Half(std::string_view term, size_t width = 12) { return platform::PadStr(term, width, false); }

class SortKeyTest : public ::testing::Test {
protected:
    void SetUp() override { SortRules = {}; }
    void TearDown() override { SortRules = {}; }

    void Strip(uint8_t language) { SortRules = {true, language}; }
};

TEST_F(SortKeyTest, AccentsAndCaseFoldToOneCapital) {
    for (const std::string_view term : {"Äpfel"_cp, "apfel"_cp, "Apfel"_cp, "àpfél"_cp}) {
        EXPECT_EQ(SortKey(Half(term)), Half("APFEL")) << term;
    }
    // The table's 31 pairs, the 26th source being byte ED.
    EXPECT_EQ(FoldAccents(SortAccentTable.from), SortAccentTable.to);
    EXPECT_EQ(SortAccentTable.from[25], '\xED');
    // Letters outside the table are only upper-cased, or kept.
    EXPECT_EQ(SortKey("Straße æ ÿ"_cp), "STRAßE Æ ÿ"_cp);
}

struct TArticleCase {
    uint8_t language;
    std::string_view term;
    std::string_view key;
};

TEST_F(SortKeyTest, LeadingArticlesGoOnlyWhenFollowedByAWord) {
    const std::vector<TArticleCase> cases =
        {
            {1, "der Hund", "HUND"},     {1, "DER DIE X", "X"},  // each article in table order, one after the other
            {1, "DIE DER X", "DER X"},                           // "DER " was tried before "DIE " went
            {1, "einem Kind", "KIND"},   {1, "der", "DER"},      // an article with only blanks after it stays
            {1, "derart", "DERART"},     {3, "l'amour", "AMOUR"},
            {3, "l' amour", "L' AMOUR"},  // a blank after the apostrophe keeps the article
            {3, "la maison", "MAISON"},  {2, "the house", "HOUSE"},
            {2, "to go", "GO"},          {6, "o livro", "LIVRO"},
            {4, "gli amici", "AMICI"},   {5, "los años"_cp, "ANOS"},
        };
    for (const TArticleCase& c : cases) {
        Strip(c.language);
        EXPECT_EQ(platform::TrimRight(SortKey(Half(c.term))), c.key) << c.term;
    }
    SortRules.StripArticles = false;
    EXPECT_EQ(platform::TrimRight(SortKey(Half("der Hund"))), "DER HUND");
}

TEST_F(SortKeyTest, KeysAreCutToOneHundredCharacters) {
    EXPECT_EQ(SortKey(std::string(150, 'a')), std::string(100, 'A'));
}

TEST_F(SortKeyTest, OnlyTheFiveForeignLanguagesHaveArticleRows) {
    EXPECT_EQ(ArticleRowFor("Englisch"), 2);
    EXPECT_EQ(ArticleRowFor("französisch  "_cp), 3);
    EXPECT_EQ(ArticleRowFor("ITALIENISCH"), 4);
    EXPECT_EQ(ArticleRowFor("Spanisch"), 5);
    EXPECT_EQ(ArticleRowFor("Portugiesisch"), 6);
    EXPECT_EQ(ArticleRowFor("Latein"), 0);
    EXPECT_EQ(ArticleRowFor(" Englisch"), 0);
}

// The first halves of a file of term length 12 in the order of a sort by the first half.
std::vector<std::string> SortedFirstHalves(const std::vector<std::string_view>& terms) {
    TSetImage image;
    image.termLength = 12;
    for (const std::string_view term : terms) {
        image.records += Half(term) + Half("x");
    }
    std::vector<uint16_t> order;
    EXPECT_EQ(SortOrder(image, 1, order), 0);
    std::vector<std::string> sorted;
    for (const uint16_t k : order) {
        sorted.push_back(platform::TrimRight(image.Half(k, 1)));
    }
    return sorted;
}

TEST_F(SortKeyTest, SortOrderOfTerms) {
    Strip(1);
    EXPECT_EQ(SortedFirstHalves({"Igel", "der Hund", "Dach", "Haus"}),
              (std::vector<std::string>{"Dach", "Haus", "der Hund", "Igel"}));
    SortRules.StripArticles = false;
    EXPECT_EQ(SortedFirstHalves({"Igel", "der Hund", "Dach", "Haus"}),
              (std::vector<std::string>{"Dach", "der Hund", "Haus", "Igel"}));
    // "ß" is byte E1, above every letter; a blank comes before digits, digits before letters.
    EXPECT_EQ(SortedFirstHalves({"Straße"_cp, "Strazze", "Strasse"}),
              (std::vector<std::string>{"Strasse", "Strazze", std::string("Straße"_cp)}));
    EXPECT_EQ(SortedFirstHalves({"Hunde", "Hund2", "Hund", "Hundz"}),
              (std::vector<std::string>{"Hund", "Hund2", "Hunde", "Hundz"}));
}

TEST_F(SortKeyTest, TheOtherHalfOrdersEqualKeys) {
    TSetImage image;
    image.termLength = 6;
    image.records =
        Half("Apfel", 6) + Half("b", 6) + Half("Äpfel"_cp, 6) + Half("a", 6) + Half("apfel", 6) + Half("c", 6);
    std::vector<uint16_t> order;
    ASSERT_EQ(SortOrder(image, 1, order), 0);
    EXPECT_EQ(order, (std::vector<uint16_t>{2, 1, 3}));
    ASSERT_EQ(SortOrder(image, 0, order), 0);
    EXPECT_EQ(order, (std::vector<uint16_t>{2, 1, 3}));
}

TEST_F(SortKeyTest, InMemoryOrThroughPagesRecordsWithEqualKeysComeOutInTheEnginesOrder) {
    // Keys that fold to the same few, so the quicksort decides among many equal ones.
    const std::vector<std::string_view> firsts = {"Äpfel"_cp, "apfel", "der Hund", "Hund",
                                                  "DER HUND", "Igel",  "Ägel"_cp};
    TSetImage image;
    image.termLength = 8;
    for (uint32_t k = 0; k < 600; ++k) {
        image.records += Half(firsts[k * 5 % firsts.size()], 8) + Half(k % 3 == 0 ? "x" : "X", 8);
    }
    Strip(1);
    std::vector<uint16_t> inMemory;
    ASSERT_EQ(SortOrder(image, 1, inMemory), 0);
    const TScratchDir dir;
    store::State.DataPath = dir.Path();
    SortSettings.MemoryBudget = 20000;  // three slots of 27 items: the pages spill to the work file
    std::vector<uint16_t> throughPages;
    const int code = SortOrder(image, 1, throughPages);
    SortSettings = {};
    store::State = {};
    ASSERT_EQ(code, 0);
    EXPECT_EQ(inMemory, throughPages);
    EXPECT_FALSE(std::filesystem::exists(dir / kSortWorkFile));
}

}  // namespace
}  // namespace maint
