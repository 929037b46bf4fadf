// The learning history of each card stays with its record when the maintenance commands
// rewrite the file: sorting and duplicate removal leave NAME.LRN as it was (a card is named
// by its halves), a record length that cuts terms moves their histories to the cut pairs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maint/ui/maintenance.h"
#include "query/schedule.h"
#include "screen_fixture.h"
#include "tv/keys.h"

namespace maint {
namespace {

const std::string kSchedule =
    "# Lexomat Lernkartei 1\n"
    "R\t2027-01-01T10:00\t1\t3\tSchmetterling\tbutterfly\n"
    "R\t2027-01-02T10:00\t2\t1\tHaus\thouse\n"
    "R\t2027-01-04T10:00\t1\t4\tHaus\thouse\n"
    "R\t2027-01-03T10:00\t1\t2\tApfel\tapple\n";

class ScheduleHistoryTest : public TMaintScreenTest {
protected:
    const TFixedNow now{"2027-01-06T10:00"};

    // Each record's cards as the replayed schedule sees them: term, direction, reviews.
    std::vector<std::string> Cards() {
        const query::TSchedule schedule = query::LoadOpenSchedule();
        std::vector<std::string> cards;
        for (uint32_t record = 1; record <= store::State.CurrentFile.RecordCount; ++record) {
            const auto pair = static_cast<size_t>(schedule.PairOfRecord(record));
            for (uint8_t direction = 1; direction <= 2; ++direction)
                cards.push_back(schedule.Term(pair) + " " + std::to_string(direction) + ": " +
                                std::to_string(schedule.State(pair, direction).Reviews));
        }
        return cards;
    }
};

TEST_F(ScheduleHistoryTest, SortingAndDuplicateRemovalLeaveTheHistoryWithItsRecords) {
    NewFile(15,
            {{"Schmetterling", "butterfly", ""}, {"Haus", "house", ""}, {"Apfel", "apple", ""}, {"Haus", "house", ""}});
    WriteBytes(dir / "TEST.LRN", kSchedule);
    Run([] { RemoveDuplicates(); });
    d->Press(tv::CharKeyCode('j'));  // sort first, by the first half, articles kept
    d->Press(tv::CharKeyCode('1'));
    d->Press(tv::CharKeyCode('n'));
    d->Press(tv::kbEnter);  // the report
    ASSERT_TRUE(ended) << d->Dump();
    ASSERT_EQ(store::State.CurrentFile.RecordCount, 3);
    EXPECT_EQ(ReadBytes(dir / "TEST.LRN"), kSchedule);
    EXPECT_EQ(Cards(), (std::vector<std::string>{"Apfel 1: 1", "Apfel 2: 0", "Haus 1: 1", "Haus 2: 1",
                                                 "Schmetterling 1: 1", "Schmetterling 2: 0"}));
}

TEST_F(ScheduleHistoryTest, ARecordLengthThatCutsTermsMovesTheirHistories) {
    NewFile(15, {{"Schmetterling", "butterfly", ""}, {"Haus", "house", ""}, {"Apfel", "apple", ""}});
    WriteBytes(dir / "TEST.LRN", kSchedule);
    Run([] { ChangeRecordLength(); });
    d->Type("8");
    d->Press(tv::kbEnter);
    d->Press(tv::CharKeyCode('j'));  // data will be lost: go on
    ASSERT_TRUE(ended) << d->Dump();
    EXPECT_EQ(ReadBytes(dir / "TEST.LRN"),
              kSchedule + "M\t2027-01-06T10:00\tSchmetterling\tbutterfly\tSchmette\tbutterfl\n");
    EXPECT_EQ(Cards(), (std::vector<std::string>{"Schmette 1: 1", "Schmette 2: 0", "Haus 1: 1", "Haus 2: 1",
                                                 "Apfel 1: 1", "Apfel 2: 0"}));
}

}  // namespace
}  // namespace maint
