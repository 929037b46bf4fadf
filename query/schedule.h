#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "query/run.h"
#include "store/schedule_file.h"

// The learning schedule of a vocabulary file: FSRS-6 with its published default parameters,
// days counted as whole learning days, no steps in minutes and no fuzz. A card is a pair of
// the set in one direction; its state is replayed from its graded answers, of which only the
// first of each learning day counts.
namespace query {

// The memory model: forgetting curve, first state, and the updates after a review.
namespace fsrs {

inline constexpr std::array<double, 21> kWeights = {0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194,
                                                    0.001,  1.8722, 0.1666, 0.796,  1.4835, 0.0614, 0.2629,
                                                    1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
inline constexpr int32_t kMaxInterval = 36500;

// decay = -w20; factor = 0.9^(1/decay) - 1, so that R(S, S) = 0.9.
double Decay();
double Factor();
// R = (1 + factor * t / S)^decay after t days.
double Retrievability(double days, double stability);
// D0(G) = w4 - e^(w5 (G - 1)) + 1, not clamped.
double InitialDifficulty(uint8_t grade);
// The difficulty after a review graded grade.
double NextDifficulty(double difficulty, uint8_t grade);
// The stability after a review graded grade at retrievability r: recall for 2..4, lapse for 1.
double NextStability(double difficulty, double stability, double r, uint8_t grade);
// NextStability for each grade (index grade - 1).
std::array<double, 4> NextStabilities(double difficulty, double stability, double r);
// The interval for stability at the desired retention, clamped to 1..36500, not yet ordered.
int32_t RawInterval(double stability, double retention);
// The desired retention's part of every interval, r^(1/decay) - 1, worked out once.
double RetentionTerm(double retention);
// The four grades' intervals (index grade - 1) for their stabilities, kept in order:
// again <= hard, hard >= again + 1, good >= hard + 1, easy >= good + 1.
std::array<int32_t, 4> OrderedIntervals(const std::array<double, 4>& stabilities, double retentionTerm);

}  // namespace fsrs

// A card's state after its counted reviews.
struct TCardState {
    // Counted reviews (at most one a learning day) and those graded again after the first.
    uint16_t Reviews = 0;
    uint16_t Lapses = 0;
    // The learning days of the first and the last counted review, and the last one's grade.
    int32_t FirstDay = 0;
    int32_t LastDay = 0;
    uint8_t LastGrade = 0;
    double Stability = 0;
    double Difficulty = 0;
    // The stabilities each grade would have given at the last counted review; the due date
    // takes the ordered intervals of all four, at the retention in force now.
    std::array<double, 4> GradeStabilities{};

    bool IsNew() const { return Reviews == 0; }
};

// Replays graded answers (in time order) into a card's state.
TCardState ReplayCard(const std::vector<store::TReview>& reviews);
// Days from the last counted review to the due date, at the desired retention.
int32_t IntervalOf(const TCardState& card, double retention);
int32_t DueDay(const TCardState& card, double retention);

// A card of the set is a TCard (query/run.h): its first record and direction.

// The two halves of each record of a set, as the program holds them (code page 437).
using THalves = std::vector<std::pair<std::string_view, std::string_view>>;

// The schedule of a set: its pairs (each once, in record order) in both directions, with
// their states replayed from NAME.LRN and the options in force.
class TSchedule {
public:
    // halves: the set's records, record 1 first.
    TSchedule(store::TScheduleLog log, const THalves& halves);

    double Retention() const { return retention_; }
    uint16_t NewPerDay() const { return newPerDay_; }
    // Lines the file held that are none of its forms (to report once), and the first one.
    uint32_t ForeignLines() const { return foreignLines_; }
    uint32_t FirstForeignLine() const { return firstForeignLine_; }

    // The distinct pairs (index = pair number) and their first records.
    size_t PairCount() const { return pairs_.size(); }
    uint32_t RecordOfPair(size_t pair) const { return pairs_[pair].Record; }
    const std::string& Term(size_t pair) const { return pairs_[pair].Term; }  // UTF-8
    const std::string& Counterpart(size_t pair) const { return pairs_[pair].Counterpart; }
    const TCardState& State(size_t pair, uint8_t direction) const { return pairs_[pair].Card[direction - 1]; }
    // The due day of a reviewed card at the retention in force (DueDay).
    int32_t Due(size_t pair, uint8_t direction) const { return pairs_[pair].Due[direction - 1]; }
    // The graded answers of a card, in time order.
    const std::vector<store::TReview>& Reviews(size_t pair, uint8_t direction) const {
        return pairs_[pair].Reviews[direction - 1];
    }
    // The pair number of a record, or -1 for a record number the set does not hold.
    int32_t PairOfRecord(uint32_t record) const;

    // A graded answer of a record: the card's state moves on as the replay of its R event
    // (appended by the caller, store::ReviewLine) would move it.
    void AddReview(uint32_t record, uint8_t direction, const store::TReview& review);
    void SetOptions(double retention, uint16_t newPerDay);

    // The new cards of a direction first reviewed on day.
    uint32_t NewCardsStartedOn(int32_t day, uint8_t direction) const;

private:
    struct TPair {
        uint32_t Record = 0;
        std::string Term, Counterpart;
        std::vector<store::TReview> Reviews[2];
        TCardState Card[2];
        int32_t Due[2] = {0, 0};
    };
    void RefreshDue(TPair& pair, uint8_t direction, double retentionTerm);

    double retention_;
    uint16_t newPerDay_;
    uint32_t foreignLines_, firstForeignLine_;
    std::vector<TPair> pairs_;
    std::vector<int32_t> pairOfRecord_;  // index record - 1
};

// The schedule of the set name in dir: its records and its NAME.LRN.
TSchedule LoadSchedule(const std::string& dir, const std::string& name);
// The open file's schedule (store::State).
TSchedule LoadOpenSchedule();

// The options appended as O lines to the open file's NAME.LRN and in force at once.
void AppendOptions(TSchedule& schedule, double retention, uint16_t newPerDay);

// Today's learning day (LEXOMAT_NOW or the clock).
int32_t Today();

// Today's run in the directions asked (kAskFirstHalf, kAskSecondHalf or kAskMixed for both): the due cards, lowest retrievability first (then
// direction, then record), then the new cards in record order, up to new-per-day a
// direction less those started today.
std::vector<TCard> PickCards(const TSchedule& schedule, uint8_t directions, int32_t today);

struct TDeckCounts {
    uint32_t Due = 0;       // reviewed cards due today or earlier
    uint32_t New = 0;       // cards never reviewed
    uint32_t NewToday = 0;  // the new cards a run today takes
    uint32_t Learned = 0;   // cards reviewed at least once
};
TDeckCounts CountCards(const TSchedule& schedule, uint8_t directions, int32_t today);  // directions as PickCards

// Cards due on today + i (i = 0..13; day 0 takes the overdue ones too).
std::array<uint32_t, 14> Forecast(const TSchedule& schedule, uint8_t directions, int32_t today);  // as PickCards

// "Morgen fällig: N, in 7 Tagen: M": due tomorrow, and due in the days 1..7 from today.
struct TComing {
    uint32_t Tomorrow = 0;
    uint32_t InSevenDays = 0;
};
TComing ComingCards(const TSchedule& schedule, uint8_t directions, int32_t today);  // directions as PickCards

struct TProgress {
    uint32_t New = 0;
    uint32_t Learning = 0;  // interval < 21 days
    uint32_t Known = 0;     // interval >= 21 days
    // The last 30 learning days, index 29 = today: counted reviews, and those graded 2..4.
    std::array<uint32_t, 30> Reviews{};
    std::array<uint32_t, 30> Right{};
};
inline constexpr int32_t kKnownInterval = 21;
TProgress ProgressOf(const TSchedule& schedule, uint8_t direction, int32_t today);
// Learning days in a row with a counted review, ending today (or yesterday when today has
// none yet), over both directions.
uint32_t DayStreak(const TSchedule& schedule, int32_t today);

// The reviewed cards as lines for lexomat --schedule: DIR, TERM, COUNTERPART, due date,
// stability and difficulty with 4 decimals, reviews, lapses, tab-separated, UTF-8, sorted by
// due date, then direction, then term.
std::string ScheduleListing(const TSchedule& schedule);

}  // namespace query
