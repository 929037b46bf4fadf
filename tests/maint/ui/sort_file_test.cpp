/*
 * Drives the sort through its half chooser, article question and done notice, and compares the
 * files afterwards. SortFile(false) ends as soon as the file is sorted, while SortFile(true) goes
 * on to the notice. The question comes for halves that have articles, so the keys a test presses
 * depend on its language: Latein with the second half needs just '2'. Two tests shrink the sort's
 * memory through the shared SortSettings and put it back to 0 afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "maint/sort_engine.h"
#include "maint/ui/maintenance.h"
#include "query/run.h"
#include "screen_fixture.h"
#include "tv/cp437.h"
#include "tv/keys.h"

namespace maint {
namespace {

using TRecords = std::vector<TMaintScreenTest::TRecord>;

class SortFileTest : public TMaintScreenTest {
protected:
    const std::string kQuestion = "Sollen die Artikel beim Sortieren herausgefiltert werden?";

    std::vector<std::string> Firsts() {
        std::vector<std::string> firsts;
        for (const TRecord& r : Records()) firsts.push_back(r.first);
        return firsts;
    }
    std::vector<std::string> Seconds() {
        std::vector<std::string> seconds;
        for (const TRecord& r : Records()) seconds.push_back(r.second);
        return seconds;
    }
    // No work file of the sort is left in the data path.
    void ExpectNoWorkFiles() {
        for (const char* name : {"SORT_IDX.$$$", "DATA.$$$", "INDEX.$$$", "SOWRK.$$$"}) {
            EXPECT_FALSE(Exists(dir / name)) << name;
        }
    }
};

struct TQuestionCase {
    const char* language;
    char half;
    bool asks;
};

TEST_F(SortFileTest, TheArticleQuestionComesWhereTheHalfHasArticles) {
    const std::vector<TQuestionCase> cases = {
        {"Englisch", '1', true}, {"Englisch", '2', true}, {"Französisch", '2', true},
        {"Latein", '1', true},   {"Latein", '2', false},  {"Portugiesisch", '2', true},
    };
    for (const TQuestionCase& c : cases) {
        // The program holds language names in code page 437, so the ö of Französisch has to be
        // converted from this source's UTF-8.
        NewFile(10, {{"b", "y", ""}, {"a", "z", ""}}, tv::Utf8ToCp437(c.language));
        Run([] { SortFile(false); });
        d->Press(tv::CharKeyCode(c.half));
        EXPECT_EQ(ScreenHas(kQuestion), c.asks) << c.language << " " << c.half << "\n" << d->Dump();
        if (c.asks) d->Press(tv::CharKeyCode('n'));
        EXPECT_TRUE(ended) << c.language << " " << c.half;
        // By first half a comes before b; by second half y comes before z, which puts b first.
        const std::vector<std::string> expected =
            c.half == '1' ? std::vector<std::string>{"a", "b"} : std::vector<std::string>{"b", "a"};
        EXPECT_EQ(Firsts(), expected) << c.language << " " << c.half;
    }
}

TEST_F(SortFileTest, TheAnswerDecidesWhereDerHundGoes) {
    struct TAnswer {
        char key;
        std::vector<std::string> order;
    };
    // With 'j' the article is left out and der Hund is compared as Hund, after Haus. With 'n' it
    // is compared under d, after Dach and before Haus, so upper and lower case sort together.
    for (const TAnswer& a :
         {TAnswer{'j', {"Dach", "Haus", "der Hund", "Igel"}}, TAnswer{'n', {"Dach", "der Hund", "Haus", "Igel"}}}) {
        NewFile(12, {{"Igel", "hedgehog", ""}, {"der Hund", "dog", ""}, {"Haus", "house", ""}, {"Dach", "roof", ""}});
        Run([] { SortFile(false); });
        d->Press(tv::CharKeyCode('1'));
        ASSERT_TRUE(ScreenHas(kQuestion)) << d->Dump();
        d->Press(tv::CharKeyCode(a.key));
        EXPECT_TRUE(ended);
        EXPECT_EQ(Firsts(), a.order) << a.key;
    }
}

TEST_F(SortFileTest, CancellingTheChooserOrTheQuestionLeavesTheFile) {
    NewFile(12, {{"b", "1", ""}, {"a", "2", ""}});
    const std::string before = ReadBytes(dir / "TEST.DAT");
    query::Run.PreviousRecord = 2;
    Run([] { SortFile(true); });
    d->Press(tv::kbEsc);
    EXPECT_TRUE(ended);
    EXPECT_EQ(query::Run.PreviousRecord, 0) << "the query's previous record is forgotten even so";
    Run([] { SortFile(true); });
    d->Press(tv::CharKeyCode('1'));
    d->Press(tv::kbEsc);
    EXPECT_TRUE(ended) << d->Dump();
    EXPECT_EQ(ReadBytes(dir / "TEST.DAT"), before);
}

TEST_F(SortFileTest, TheDoneNoticeFollowsAndRecordsKeepTheirContextLines) {
    settings::State.SoundOn = true;
    NewFile(6, {{"c", "3", "drei"}, {"b", "2", ""}, {"a", "1", "eins"}, {"d", "4", "vier"}});
    // d's line is cleared: three blanks that stay attached to it.
    store::OpenDatFile();
    store::OpenContextFiles();
    store::StoreRecord("d", "4", tv::Utf8ToCp437("°∙·"), 4);
    store::CloseDatFile();
    store::CloseContextFiles();
    const std::string kon = ReadBytes(dir / "TEST.KON");
    Run([] { SortFile(true); });
    d->Press(tv::CharKeyCode('1'));
    d->Press(tv::CharKeyCode('n'));
    // 50 x 5 at desktop row 7, centred: the text in screen row 10.
    EXPECT_NE(d->Row(10).find("Das Sortieren ist beendet."), std::string::npos) << d->Dump();
    EXPECT_EQ(d->Bells(), 1);
    EXPECT_FALSE(ended);
    // No key is pressed: the notice goes away when its time is up.
    d->Advance(2600);
    EXPECT_TRUE(ended);
    EXPECT_EQ(Records(), (TRecords{{"a", "1", "eins"}, {"b", "2", ""}, {"c", "3", "drei"}, {"d", "4", ""}}));
    EXPECT_EQ(ReadBytes(dir / "TEST.DAT"), "a     1     b     2     c     3     d     4     ");
    EXPECT_EQ(ReadBytes(dir / "TEST.IDX"), std::string("\2\0\0\0\1\0\3\0", 8));
    EXPECT_EQ(ReadBytes(dir / "TEST.KON"), kon) << "context lines keep their places";
    EXPECT_EQ(ReadBytes(dir / "TEST.INF"), "4\r\nEnglisch\r\n6\r\n");
    ExpectNoWorkFiles();
}

TEST_F(SortFileTest, ASortThroughTheWorkFileGivesTheSameFile) {
    TRecords records;
    // Twelve records share each second half, with different first letters. Records with equal keys
    // must therefore come out in the same order with and without the work file, or the comparison
    // at the end fails.
    for (int i = 0; i < 60; ++i)
        records.push_back({std::string(1, static_cast<char>('a' + (i * 7) % 26)), std::to_string(i % 5), ""});
    NewFile(5, records, "Latein");
    auto sortBySecondHalf = [this] {
        Run([] { SortFile(false); });
        d->Press(tv::CharKeyCode('2'));
        EXPECT_TRUE(ended) << d->Dump();
    };
    sortBySecondHalf();
    const std::string inMemory = ReadBytes(dir / "TEST.DAT");
    NewFile(5, records, "Latein");
    // A budget this small sends the sort through its work file; with 0 the first run stayed in
    // memory.
    SortSettings.MemoryBudget = 2000 + 2 * 203 + 3 * 1024;
    sortBySecondHalf();
    // SortSettings outlives the test, so a small budget left here would also apply to later sorts.
    SortSettings.MemoryBudget = 0;
    EXPECT_EQ(ReadBytes(dir / "TEST.DAT"), inMemory);
    EXPECT_EQ(Seconds().front(), "0");
    ExpectNoWorkFiles();
}

TEST_F(SortFileTest, AnEngineErrorIsReportedAndTheFileStays) {
    NewFile(5, {{"b", "1", ""}, {"a", "2", ""}}, "Latein");
    const std::string before = ReadBytes(dir / "TEST.DAT");
    SortSettings.MemoryBudget = 100;  // not one item per page
    Run([] { SortFile(true); });
    d->Press(tv::CharKeyCode('2'));
    // The sort has already failed during the key press, so the budget can go back before the
    // checks.
    SortSettings.MemoryBudget = 0;
    EXPECT_TRUE(ScreenHas("Es können nur Dateien bis zu einem")) << d->Dump();
    EXPECT_TRUE(ScreenHas("Umfang von 32768 Vokabeln sortiert werden!"));
    d->Press(tv::kbEnter);
    EXPECT_TRUE(ended);
    EXPECT_EQ(ReadBytes(dir / "TEST.DAT"), before);
    ExpectNoWorkFiles();
}

}  // namespace
}  // namespace maint
