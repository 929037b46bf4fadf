/*
 * Drives the duplicate removal through its dialogs and checks the report, the records and the
 * files left behind. RemoveWith starts the command and answers the sort offer, which leaves the
 * report open for the test to read; CloseReport then presses Enter and expects the command to have
 * ended. Tests that cancel on the way press their own keys instead. Removal compares neighbouring
 * records, so the file order, or a sort before it, decides what is found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maint/ui/maintenance.h"
#include "screen_fixture.h"
#include "tv/keys.h"

namespace maint {
namespace {

using TRecords = std::vector<TMaintScreenTest::TRecord>;

class DuplicatesTest : public TMaintScreenTest {
protected:
    const std::string kNoneFound = "Es konnten keine doppelten";
    const std::string kNotSorted = "Die Vokabeln sind deshalb nicht mehr sortiert.";
    const std::string kSortAgain = "Starten Sie den Sortiervorgang ggf. erneut.";

    // Runs the command; sort answers the sort offer ('j' also chooses the first half and
    // keeps the articles, 'n' sorts nothing).
    void RemoveWith(char sort) {
        Run([] { RemoveDuplicates(); });
        EXPECT_TRUE(ScreenHas("Das Löschen doppelter Vokabeln ist nur sinnvoll, wenn")) << d->Dump();
        EXPECT_TRUE(ScreenHas("Sortierung durchgeführt werden?"));
        d->Press(tv::CharKeyCode(sort));
        // These keys fit a language whose first half has an article question, such as the
        // fixture's default Englisch. Without that question the last 'n' would go to the next
        // thing on screen.
        if (sort == 'j') {
            d->Press(tv::CharKeyCode('1'));
            d->Press(tv::CharKeyCode('n'));
        }
    }
    void CloseReport() {
        d->Press(tv::kbEnter);
        EXPECT_TRUE(ended) << d->Dump();
    }
};

TEST_F(DuplicatesTest, OneDuplicateIsReportedInTheSingular) {
    NewFile(5, {{"A", "a", ""}, {"A", "a", ""}, {"B", "b", ""}});
    RemoveWith('n');
    // 56 x 10 at desktop column 12, row 3.
    EXPECT_TRUE(ScreenHas("Es wurde eine doppelte Vokabel gelöscht.")) << d->Dump();
    EXPECT_TRUE(ScreenHas(kNotSorted));
    EXPECT_TRUE(ScreenHas(kSortAgain));
    CloseReport();
    EXPECT_EQ(Records(), (TRecords{{"A", "a", ""}, {"B", "b", ""}}));
    EXPECT_EQ(ReadBytes(dir / "TEST.INF"), "2\r\nEnglisch\r\n5\r\n");
    EXPECT_EQ(store::State.CurrentFile.RecordCount, 2);
}

TEST_F(DuplicatesTest, ARunOfThreeLosesTwo) {
    // Sorted, the records are A A A C: one A stays and two go. The report calls the file no longer
    // sorted even though the sort ran just before.
    NewFile(5, {{"C", "c", ""}, {"A", "a", ""}, {"A", "a", ""}, {"A", "a", ""}});
    RemoveWith('j');
    EXPECT_TRUE(ScreenHas("Es wurden 2 doppelte Vokabeln gelöscht.")) << d->Dump();
    EXPECT_TRUE(ScreenHas(kNotSorted));
    CloseReport();
    EXPECT_EQ(Records(), (TRecords{{"A", "a", ""}, {"C", "c", ""}}));
    EXPECT_EQ(ReadBytes(dir / "TEST.INF"), "2\r\nEnglisch\r\n5\r\n");
}

TEST_F(DuplicatesTest, WithoutDuplicatesTheWarningSoundsAndNothingChanges) {
    settings::State.SoundOn = true;
    struct TCase {
        const char* what;
        TRecords records;
        char sort;
    };
    // The two A of A B A are not neighbours and 'n' leaves them apart, so none is found. Haus and
    // haus differ in case and stay two words even after the sort.
    const std::vector<TCase> cases = {
        {"A B A unsorted", {{"A", "a", ""}, {"B", "b", ""}, {"A", "a", ""}}, 'n'},
        {"case counts, also after a sort", {{"Haus", "house", ""}, {"Igel", "x", ""}, {"haus", "house", ""}}, 'j'},
        {"a single record", {{"A", "a", ""}}, 'n'},
    };
    for (const TCase& c : cases) {
        NewFile(5, c.records);
        const std::string inf = ReadBytes(dir / "TEST.INF");
        RemoveWith(c.sort);
        EXPECT_TRUE(ScreenHas(kNoneFound)) << c.what << "\n" << d->Dump();
        // One bell per round, not a running total over the cases.
        EXPECT_EQ(d->Bells(), 1) << c.what;
        CloseReport();
        EXPECT_EQ(store::State.CurrentFile.RecordCount, c.records.size()) << c.what;
        EXPECT_EQ(ReadBytes(dir / "TEST.INF"), inf) << c.what;
    }
}

TEST_F(DuplicatesTest, TheLaterCopysContextLineGoesWithIt) {
    // The halves alone make a duplicate, so the second A goes although its context differs. It
    // held the file's one context line, and the index and context files go with it.
    NewFile(5, {{"A", "a", ""}, {"A", "a", "nur hier"}, {"B", "b", ""}});
    RemoveWith('n');
    CloseReport();
    EXPECT_EQ(Records(), (TRecords{{"A", "a", ""}, {"B", "b", ""}}));
    EXPECT_FALSE(store::State.HasContext);
    EXPECT_FALSE(Exists(dir / "TEST.IDX"));
    EXPECT_FALSE(Exists(dir / "TEST.KON"));
}

TEST_F(DuplicatesTest, CancelStopsBeforeAnything) {
    NewFile(5, {{"A", "a", ""}, {"A", "a", ""}});
    Run([] { RemoveDuplicates(); });
    d->Press(tv::kbEsc);
    EXPECT_TRUE(ended);
    EXPECT_EQ(store::State.CurrentFile.RecordCount, 2);
    EXPECT_EQ(ReadBytes(dir / "TEST.DAT"), "A    a    A    a    ");
}

TEST_F(DuplicatesTest, ACancelledSortStillRemoves) {
    NewFile(5, {{"A", "a", ""}, {"A", "a", ""}});
    Run([] { RemoveDuplicates(); });
    d->Press(tv::CharKeyCode('j'));
    // Esc drops the sort but not the removal, which finds the two copies already side by side.
    d->Press(tv::kbEsc);  // the half chooser
    EXPECT_TRUE(ScreenHas("Es wurde eine doppelte Vokabel gelöscht.")) << d->Dump();
    CloseReport();
}

}  // namespace
}  // namespace maint
