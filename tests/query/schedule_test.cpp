#include "query/schedule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using store::TReview;
using store::TStamp;

// 10:00 on day 0 (2027-01-05) plus days.
TStamp DayAt(int days, int hour = 10) {
    const int32_t day = store::LearningDay({2027, 1, 5, 10, 0}) + days;
    const std::string date = store::FormatDay(day);
    return *store::ParseStamp(date + "T" + (hour < 10 ? "0" : "") + std::to_string(hour) + ":00");
}

std::vector<TReview> Reviews(const std::vector<std::pair<int, uint8_t>>& dayAndGrade) {
    std::vector<TReview> reviews;
    for (auto [day, grade] : dayAndGrade) reviews.push_back({DayAt(day), grade});
    return reviews;
}

// The values below were worked out by hand (a pocket calculator) from the formulas, with
// w = (0.212, 1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001, 1.8722, 0.1666, 0.796,
// 1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542):
//   decay = -w20 = -0.1542, factor = 0.9^(1/decay) - 1 = 0.980346
//   R(t, S) = (1 + factor t / S)^decay
//   D0(G) = w4 - e^(w5 (G - 1)) + 1; D0(4) = 1.000000 (clamped for a first easy: 1)
//   first review: S = w[G-1], D = clamp(D0(G), 1, 10)
//   D' = D - w6 (G - 3)(10 - D)/9, D'' = clamp(w7 D0(4) + (1 - w7) D', 1, 10)
//   recall: S' = S (1 + e^w8 (11 - D) S^-w9 (e^(w10 (1 - R)) - 1) (w15 if hard) (w16 if easy))
//   lapse:  S' = min(S, w11 D^-w12 ((S + 1)^w13 - 1) e^(w14 (1 - R)))
//   interval(S', r) = round(S'/factor (r^(1/decay) - 1)), clamped to 1..36500; at r = 0.90
//   it is round(S'). The four grades' intervals are then ordered: again <= hard,
//   hard >= again + 1, good >= hard + 1, easy >= good + 1.
//
// 4 on day 0: S = 8.2956, D = clamp(-0.0227, 1, 10) = 1; intervals of (0.212, 1.2931,
//   2.3065, 8.2956): 0.90 -> (0,1,2,8) -> (1,2,3,8): 8; 0.80 (factor term 3.3160) ->
//   (1,4,8,28): 28; 0.95 (0.4025) -> (0,1,1,3) -> (1,2,3,4): 4.
// 3,3,3 on days 0, 3, 14: D0(3) = 2.118104, S = 2.3065, due 3.
//   day 3: R(3, 2.3065) = 0.880948; S' = 13.826904, D = 2.111214; intervals
//   (0.637, 9.235, 13.827, 23.883) -> (1, 9, 14, 24): due 17.
//   day 14: R(11, 13.8269) = 0.914931; S' = 49.974486, D = 2.104331; 0.90: 50 (due 64),
//   0.80: 49.9745 x 3.3160 = 165.71 -> 166, 0.95: x 0.4025 = 20.12 -> 20.
// 1,3 on days 0, 1: S = 0.212, D = D0(1) = 6.4133, interval 1 (again <= hard: 1).
//   day 1: R(1, 0.212) = 0.766196; S' = 1.886788, D = 6.402115; (0.101, 1.219, 1.887,
//   3.349) -> (1, 2, 3, 4): 3, due 4.
// 3,1,3,3 on days 0, 3, 4, 6: day 3 lapse: R = 0.880948, S' = min(2.3065, 0.636851),
//   D = 7.394503, interval 1 (at 0.80: 2.112 -> 2); day 4: R(1, 0.636851) = 0.866146,
//   S' = 2.446611, D = 7.382337, interval 3; day 6: R(2, 2.446611) = 0.913241,
//   S' = 5.991937, D = 7.370183, intervals (0.582, 4.579, 5.992, 9.087) -> (1, 5, 6, 9): 6,
//   at 0.80: 19.87 -> 20, at 0.95: 2.41 -> 2, ordered after hard 1.84 -> 2: 3.
// 2,2,4 on days 0, 1, 3: S = 1.2931, D = D0(2) = 5.112171, interval 2 (hard >= again + 1);
//   day 1: R(1, 1.2931) = 0.916670, S' = 3.249412, D = 6.740460, interval 3;
//   day 3: R(2, 3.249412) = 0.929785, S' = 11.211687, D = 5.636501, intervals (0.686,
//   5.806, 7.501, 11.212) -> (1, 6, 8, 11): 11, due 14; 0.80: 37; 0.95: (0,2,3,5): 5.
TEST(Scheduler, GradeSequencesGiveTheStabilityDifficultyAndIntervalWorkedOutByHand) {
    struct TCase {
        std::vector<std::pair<int, uint8_t>> answers;  // learning day, grade
        double stability, difficulty;
        int interval90, interval80, interval95;
        int due90;
        uint16_t lapses;
    };
    const TCase cases[] = {
        {{{0, 4}}, 8.2956, 1.0, 8, 28, 4, 8, 0},
        {{{0, 3}}, 2.3065, 2.118104, 3, 8, 3, 3, 0},
        {{{0, 3}, {3, 3}}, 13.826904, 2.111214, 14, 46, 6, 17, 0},
        {{{0, 3}, {3, 3}, {14, 3}}, 49.974486, 2.104331, 50, 166, 20, 64, 0},
        {{{0, 1}}, 0.212, 6.4133, 1, 1, 1, 1, 0},
        {{{0, 1}, {1, 3}}, 1.886788, 6.402115, 3, 6, 3, 4, 0},
        {{{0, 3}, {3, 1}}, 0.636851, 7.394503, 1, 2, 1, 4, 1},
        {{{0, 3}, {3, 1}, {4, 3}}, 2.446611, 7.382337, 3, 8, 3, 7, 1},
        {{{0, 3}, {3, 1}, {4, 3}, {6, 3}}, 5.991937, 7.370183, 6, 20, 3, 12, 1},
        {{{0, 2}}, 1.2931, 5.112171, 2, 4, 2, 2, 0},
        {{{0, 2}, {1, 2}}, 3.249412, 6.740460, 3, 11, 2, 4, 0},
        {{{0, 2}, {1, 2}, {3, 4}}, 11.211687, 5.636501, 11, 37, 5, 14, 0},
    };
    const int32_t day0 = store::LearningDay(DayAt(0));
    for (const TCase& c : cases) {
        const query::TCardState card = query::ReplayCard(Reviews(c.answers));
        const std::string label = "after " + std::to_string(c.answers.size()) + " answers, last grade " +
                                  std::to_string(c.answers.back().second);
        EXPECT_NEAR(card.Stability, c.stability, 5e-6) << label;
        EXPECT_NEAR(card.Difficulty, c.difficulty, 5e-6) << label;
        EXPECT_EQ(query::IntervalOf(card, 0.90), c.interval90) << label;
        EXPECT_EQ(query::IntervalOf(card, 0.80), c.interval80) << label;
        EXPECT_EQ(query::IntervalOf(card, 0.95), c.interval95) << label;
        EXPECT_EQ(query::DueDay(card, 0.90) - day0, c.due90) << label;
        EXPECT_EQ(card.Reviews, c.answers.size()) << label;
        EXPECT_EQ(card.Lapses, c.lapses) << label;
    }
}

TEST(Scheduler, OnlyTheFirstAnswerOfALearningDayCounts) {
    // Good at 10:00, then again at 23:00 and at 03:59 of the next date: the same learning
    // day, so only the good counts. 04:00 starts the next one.
    std::vector<TReview> reviews = {{DayAt(0), 3}, {DayAt(0, 23), 1}, {DayAt(1, 3), 1}};
    reviews.back().Time.Minute = 59;
    const query::TCardState sameDay = query::ReplayCard(reviews);
    EXPECT_EQ(sameDay.Reviews, 1);
    EXPECT_EQ(sameDay.Lapses, 0);
    EXPECT_NEAR(sameDay.Stability, 2.3065, 1e-9);

    reviews.push_back({DayAt(1, 4), 1});
    const query::TCardState nextDay = query::ReplayCard(reviews);
    EXPECT_EQ(nextDay.Reviews, 2);
    EXPECT_EQ(nextDay.Lapses, 1);
    EXPECT_EQ(nextDay.LastDay, store::LearningDay(DayAt(1)));
}

TEST(Scheduler, LongIntervalsStopAtAHundredYears) {
    EXPECT_EQ(query::fsrs::RawInterval(1e9, 0.70), query::fsrs::kMaxInterval);
    EXPECT_EQ(query::fsrs::RawInterval(0.001, 0.97), 1);
}

// A set of four pairs with a known history, seen on 2027-01-10 (day 5).
class ScheduleOfASet : public ::testing::Test {
protected:
    static store::TScheduleLog Log() {
        std::string text = std::string(store::kScheduleSignature) + "\n";
        // Haus: good on day 0 -> due day 3, R on day 5 = R(5, 2.3065).
        text += store::ReviewLine(DayAt(0), 1, 3, "Haus", "house");
        // Baum: good on day 0, good on day 3 -> due day 17 (not due).
        text += store::ReviewLine(DayAt(0), 1, 3, "Baum", "tree");
        text += store::ReviewLine(DayAt(3), 1, 3, "Baum", "tree");
        // Hund: again on day 4 -> due day 5, R(1, 0.212) lower than Haus's.
        text += store::ReviewLine(DayAt(4), 1, 1, "Hund", "dog");
        // Katze in the other direction: good on day 4 -> due day 7.
        text += store::ReviewLine(DayAt(4), 2, 3, "Katze", "cat");
        return store::ReplaySchedule(text);
    }
    static query::THalves Halves() {
        return {{"Haus", "house"}, {"Baum", "tree"},  {"Hund", "dog"},
                {"Katze", "cat"},  {"Maus", "mouse"}, {"Haus  ", "house"}};
    }
    const int32_t today = store::LearningDay(DayAt(5));
    query::TSchedule schedule{Log(), Halves()};
};

TEST_F(ScheduleOfASet, PicksTheDueCardsMostOverdueFirstThenTheNewOnes) {
    using query::TCard;
    auto picked = query::PickCards(schedule, query::kAskFirstHalf, today);
    // Hund (R 0.77) before Haus (R 0.87); then the new ones of direction 1 in record order.
    // The sixth record is Haus again: one card with the first record.
    std::vector<std::pair<uint32_t, uint8_t>> got;
    for (const TCard& c : picked) got.emplace_back(c.Record, c.Direction);
    EXPECT_EQ(got, (std::vector<std::pair<uint32_t, uint8_t>>{{3, 1}, {1, 1}, {4, 1}, {5, 1}}));

    got.clear();
    for (const TCard& c : query::PickCards(schedule, query::kAskMixed, today)) got.emplace_back(c.Record, c.Direction);
    EXPECT_EQ(got, (std::vector<std::pair<uint32_t, uint8_t>>{
                       {3, 1}, {1, 1}, {4, 1}, {5, 1}, {1, 2}, {2, 2}, {3, 2}, {5, 2}}));

    // Two new cards a day, one of them already started today: one more.
    schedule.SetOptions(0.90, 2);
    schedule.AddReview(4, 1, {DayAt(5), 3});
    got.clear();
    for (const TCard& c : query::PickCards(schedule, query::kAskFirstHalf, today))
        got.emplace_back(c.Record, c.Direction);
    EXPECT_EQ(got, (std::vector<std::pair<uint32_t, uint8_t>>{{3, 1}, {1, 1}, {5, 1}}));
}

TEST_F(ScheduleOfASet, CountsForecastAndComingCards) {
    const query::TDeckCounts first = query::CountCards(schedule, 1, today);
    EXPECT_EQ(first.Due, 2u);
    EXPECT_EQ(first.Learned, 3u);
    EXPECT_EQ(first.New, 2u);
    EXPECT_EQ(first.NewToday, 2u);
    const query::TDeckCounts second = query::CountCards(schedule, 2, today);
    EXPECT_EQ(second.Due, 0u);
    EXPECT_EQ(second.Learned, 1u);
    EXPECT_EQ(second.New, 4u);

    const std::array<uint32_t, 14> forecast = query::Forecast(schedule, query::kAskMixed, today);
    std::array<uint32_t, 14> expected{};
    expected[0] = 2;   // Haus overdue since day 3, Hund due today
    expected[2] = 1;   // Katze, day 7
    expected[12] = 1;  // Baum, day 17
    EXPECT_EQ(forecast, expected);

    const query::TComing coming = query::ComingCards(schedule, query::kAskMixed, today);
    EXPECT_EQ(coming.Tomorrow, 2u);     // what is left today is due tomorrow as well
    EXPECT_EQ(coming.InSevenDays, 3u);  // and Katze on day 7

    // A lower retention moves every due date: at 0.80 Haus is due on day 8, Hund on day 5.
    schedule.SetOptions(0.80, 20);
    EXPECT_EQ(query::CountCards(schedule, 1, today).Due, 1u);
}

TEST_F(ScheduleOfASet, ProgressCountsTheCountedReviewsOfEachDayAndTheStreak) {
    schedule.AddReview(2, 1, {DayAt(5), 1});
    schedule.AddReview(2, 1, {DayAt(5, 11), 3});  // the same day: logged, not counted
    const query::TProgress progress = query::ProgressOf(schedule, 1, today);
    EXPECT_EQ(progress.New, 2u);
    EXPECT_EQ(progress.Learning, 3u);
    EXPECT_EQ(progress.Known, 0u);
    std::array<uint32_t, 30> reviews{}, right{};
    reviews[24] = 2, right[24] = 2;  // day 0: Haus, Baum
    reviews[27] = 1, right[27] = 1;  // day 3: Baum
    reviews[28] = 1, right[28] = 0;  // day 4: Hund (again)
    reviews[29] = 1, right[29] = 0;  // day 5: Baum again
    EXPECT_EQ(progress.Reviews, reviews);
    EXPECT_EQ(progress.Right, right);
    // Days 3, 4, 5 in a row (Katze's day 4 counts in the other direction).
    EXPECT_EQ(query::DayStreak(schedule, today), 3u);
    // Without an answer today yet the streak ends yesterday; a day missed ends it.
    EXPECT_EQ(query::DayStreak(schedule, today + 1), 3u);
    EXPECT_EQ(query::DayStreak(schedule, today + 2), 0u);
}

TEST_F(ScheduleOfASet, TheListingNamesTheReviewedCardsByDueDate) {
    EXPECT_EQ(query::ScheduleListing(schedule),
              "1\tHaus\thouse\t2027-01-08\t2.3065\t2.1181\t1\t0\n"
              "1\tHund\tdog\t2027-01-10\t0.2120\t6.4133\t1\t0\n"
              "2\tKatze\tcat\t2027-01-12\t2.3065\t2.1181\t1\t0\n"
              "1\tBaum\ttree\t2027-01-22\t13.8269\t2.1112\t2\t0\n");
}

}  // namespace
