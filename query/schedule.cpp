/*
 * Computes when cards are due and which to ask, from the logged reviews of a vocabulary set.
 * Loading reads the records and the log, merges records with equal halves into one pair, and
 * replays the reviews of each direction into a card state. Due days are derived from that state
 * and the wanted retention and kept beside it, so new reviews and changed options must refresh
 * them. The picking, counting, progress and listing functions only read the finished schedule.
 */
#include "query/schedule.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <tuple>
#include <unordered_map>

#include "platform/file.h"
#include "store/file_set.h"
#include "store/vocab_files.h"

namespace query {

namespace fsrs {

namespace {

const double& W(int i) { return kWeights[static_cast<size_t>(i)]; }

// The constants the formulas share, computed once.
struct TConstants {
    // The order of these members matters, as factor is computed from decay. It is chosen so that
    // (1 + factor)^decay is 0.9, which makes stability the number of days after which
    // retrievability has fallen to 0.9.
    double decay = -W(20);
    double factor = std::pow(0.9, 1.0 / decay) - 1.0;
    double easyDifficulty = W(4) - std::exp(W(5) * 3) + 1.0;  // D0(4)
    double recallScale = std::exp(W(8));
};

const TConstants& Constants() {
    static const TConstants constants;
    return constants;
}

// The part of the recall stability all three recall grades share:
// e^w8 (11 - D) S^-w9 (e^(w10 (1 - R)) - 1).
double RecallGrowth(double difficulty, double stability, double r) {
    // At r = 1 the last factor is 0, so a review without any forgetting leaves stability
    // unchanged. Difficulty is at most 10, which keeps 11 - D at 1 or more.
    return Constants().recallScale * (11.0 - difficulty) * std::pow(stability, -W(9)) *
           (std::exp(W(10) * (1.0 - r)) - 1.0);
}

double LapseStability(double difficulty, double stability, double r) {
    const double lapse =
        W(11) * std::pow(difficulty, -W(12)) * (std::pow(stability + 1.0, W(13)) - 1.0) * std::exp(W(14) * (1.0 - r));
    // The cap ensures that a forgotten card does not come out more stable than it was before.
    return std::min(stability, lapse);
}

double GradeFactor(uint8_t grade) {
    // Good takes the plain factor 1. Again does not come through here, since both callers send it
    // to LapseStability.
    return grade == store::kGradeHard ? W(15) : grade == store::kGradeEasy ? W(16) : 1.0;
}

}  // namespace

double Decay() { return Constants().decay; }

double Factor() { return Constants().factor; }

// Zero days give 1, and days equal to stability give 0.9. Stability must not be 0, as it is the
// divisor.
double Retrievability(double days, double stability) { return std::pow(1.0 + Factor() * days / stability, Decay()); }

// For grade 1 the exponential is 1, so the result is W(4) itself. The value is not limited here;
// ReplayCard clamps it to 1 to 10 before storing it.
double InitialDifficulty(uint8_t grade) { return W(4) - std::exp(W(5) * (grade - 1)) + 1.0; }

double NextDifficulty(double difficulty, uint8_t grade) {
    // Good leaves the difficulty as it is at this step. Again at difficulty 4 changes it by W(6) *
    // 2 * 6 / 9, and the same grade at 10 changes nothing, because the distance to 10 scales the
    // step.
    const double damped = difficulty - W(6) * (grade - 3) * (10.0 - difficulty) / 9.0;
    // The damped value is blended with the initial difficulty of an easy card in the proportion
    // W(7), then held within the range that the stability formulas expect.
    return std::clamp(W(7) * Constants().easyDifficulty + (1.0 - W(7)) * damped, 1.0, 10.0);
}

double NextStability(double difficulty, double stability, double r, uint8_t grade) {
    if (grade == store::kGradeAgain) return LapseStability(difficulty, stability, r);
    return stability * (1.0 + RecallGrowth(difficulty, stability, r) * GradeFactor(grade));
}

// Gives what NextStability would return for the four grades, stored at grade - 1, but computes the
// shared growth once. A change to one of the two functions has to be made in the other as well.
std::array<double, 4> NextStabilities(double difficulty, double stability, double r) {
    const double growth = RecallGrowth(difficulty, stability, r);
    std::array<double, 4> next{};
    next[0] = LapseStability(difficulty, stability, r);
    for (uint8_t g = store::kGradeHard; g <= store::kGradeEasy; ++g)
        next[g - 1] = stability * (1.0 + growth * GradeFactor(g));
    return next;
}

namespace {

int32_t IntervalAt(double stability, double retentionTerm) {
    // Solves Retrievability for the days at which it equals the wanted retention. At a retention
    // of 0.9 the term equals Factor(), so the interval is the rounded stability: 12.4 gives 12
    // days, while 0.3 rounds to 0 and is raised to 1.
    const double days = std::round(stability / Factor() * retentionTerm);
    return static_cast<int32_t>(std::clamp(days, 1.0, static_cast<double>(kMaxInterval)));
}

}  // namespace

// Depends on the retention alone, so callers that handle many cards compute this power once and
// pass it on.
double RetentionTerm(double retention) { return std::pow(retention, 1.0 / Decay()) - 1.0; }

int32_t RawInterval(double stability, double retention) { return IntervalAt(stability, RetentionTerm(retention)); }

std::array<int32_t, 4> OrderedIntervals(const std::array<double, 4>& stabilities, double retentionTerm) {
    std::array<int32_t, 4> i{};
    for (size_t g = 0; g < 4; ++g) i[g] = IntervalAt(stabilities[g], retentionTerm);
    // The lowest grade is pulled down first, then the others are pushed up to differ by at least a
    // day. Raw intervals 5, 5, 5, 6 become 5, 6, 7, 8, and a pair 9, 4 at the front becomes 4, 5.
    i[0] = std::min(i[0], i[1]);
    i[1] = std::max(i[1], i[0] + 1);
    i[2] = std::max(i[2], i[1] + 1);
    i[3] = std::max(i[3], i[2] + 1);
    return i;
}

}  // namespace fsrs

// Rebuilds a card from nothing but its reviews, which must be in ascending time order. Without
// reviews the result is a new card. Grades must lie between 1 and 4, since they index the weights.
TCardState ReplayCard(const std::vector<store::TReview>& reviews) {
    TCardState card;
    // The state before the last counted review (not the first) and its retrievability: all
    // four grades' stabilities are needed for that review only.
    double stabilityBefore = 0, difficultyBefore = 0, r = 0;
    for (const store::TReview& review : reviews) {
        const int32_t day = store::LearningDay(review.Time);
        // Only the first graded answer of a learning day counts.
        if (card.Reviews > 0 && day <= card.LastDay) continue;
        const uint8_t grade = review.Grade;
        if (card.Reviews == 0) {
            card.FirstDay = day;
            card.Stability = fsrs::kWeights[grade - 1];
            card.Difficulty = std::clamp(fsrs::InitialDifficulty(grade), 1.0, 10.0);
        } else {
            stabilityBefore = card.Stability;
            difficultyBefore = card.Difficulty;
            r = fsrs::Retrievability(day - card.LastDay, card.Stability);
            // Stability comes before difficulty because its formula needs the difficulty from
            // before this review.
            card.Stability = fsrs::NextStability(card.Difficulty, card.Stability, r, grade);
            card.Difficulty = fsrs::NextDifficulty(card.Difficulty, grade);
            if (grade == store::kGradeAgain) ++card.Lapses;
        }
        card.LastDay = day;
        card.LastGrade = grade;
        ++card.Reviews;
    }
    // A single review has no earlier state to start from, so the four alternatives are the initial
    // stabilities, the same weights the first review chose from.
    if (card.Reviews == 1) {
        for (uint8_t g = 1; g <= 4; ++g) card.GradeStabilities[g - 1] = fsrs::kWeights[g - 1];
    } else if (card.Reviews > 1) {
        card.GradeStabilities = fsrs::NextStabilities(difficultyBefore, stabilityBefore, r);
    }
    return card;
}

namespace {

// The interval of a reviewed card for the retention's term (fsrs::RetentionTerm).
int32_t IntervalAt(const TCardState& card, double retentionTerm) {
    // The interval is taken after ordering, so it can be longer than the last grade's stability
    // alone would give. LastGrade must be at least 1, which rules out new cards.
    return fsrs::OrderedIntervals(card.GradeStabilities, retentionTerm)[card.LastGrade - 1];
}

}  // namespace

int32_t IntervalOf(const TCardState& card, double retention) {
    return IntervalAt(card, fsrs::RetentionTerm(retention));
}

int32_t DueDay(const TCardState& card, double retention) { return card.LastDay + IntervalOf(card, retention); }

// Records with the same two halves share one pair and thus one learning history. If records 1 and
// 3 are equal, pairOfRecord_ becomes 0, 1, 0 and the pair keeps record 1 as the one to ask.
TSchedule::TSchedule(store::TScheduleLog log, const THalves& halves)
    : retention_(log.Retention),
      newPerDay_(log.NewPerDay),
      foreignLines_(log.ForeignLines),
      firstForeignLine_(log.FirstForeignLine) {
    const double term = fsrs::RetentionTerm(retention_);
    store::TPairIndex index;
    index.Reserve(halves.size());
    pairs_.reserve(halves.size());
    pairOfRecord_.reserve(halves.size());
    for (size_t i = 0; i < halves.size(); ++i) {
        std::string first = store::ScheduleHalf(halves[i].first);
        std::string second = store::ScheduleHalf(halves[i].second);
        const uint64_t hash = store::TPairIndex::HashOf(first, second);
        // The hash only narrows the search; comparing the texts keeps two different pairs with the
        // same hash apart.
        int32_t p = index.Find(hash, [&](int32_t k) {
            const TPair& pair = pairs_[static_cast<size_t>(k)];
            return pair.Term == first && pair.Counterpart == second;
        });
        if (p < 0) {
            p = static_cast<int32_t>(pairs_.size());
            index.Add(hash, static_cast<uint32_t>(p));
            TPair& pair = pairs_.emplace_back();
            pair.Record = static_cast<uint32_t>(i + 1);
            if (const int32_t h = log.IndexOf(first, second, hash); h >= 0) {
                store::TPairHistory& history = log.Pairs[static_cast<size_t>(h)];
                for (uint8_t d = 1; d <= 2; ++d) {
                    // The history can be moved out because this branch runs once for a given pair
                    // of texts; later duplicates find the existing pair.
                    pair.Reviews[d - 1] = std::move(history.Reviews[d - 1]);
                    pair.Card[d - 1] = ReplayCard(pair.Reviews[d - 1]);
                    RefreshDue(pair, d, term);
                }
            }
            // The strings are moved only now, as the lookup in the log above still needs them.
            pair.Term = std::move(first);
            pair.Counterpart = std::move(second);
        }
        pairOfRecord_.push_back(p);
    }
}

void TSchedule::RefreshDue(TPair& pair, uint8_t direction, double retentionTerm) {
    const TCardState& card = pair.Card[direction - 1];
    // The 0 of a new card is a placeholder and not a day, so readers of Due have to check IsNew
    // first, as ForEachReviewed does.
    pair.Due[direction - 1] = card.IsNew() ? 0 : card.LastDay + IntervalAt(card, retentionTerm);
}

int32_t TSchedule::PairOfRecord(uint32_t record) const {
    // Records count from 1; 0 and numbers past the end give -1, which makes AddReview do nothing.
    return record >= 1 && record <= pairOfRecord_.size() ? pairOfRecord_[record - 1] : -1;
}

void TSchedule::AddReview(uint32_t record, uint8_t direction, const store::TReview& review) {
    const int32_t p = PairOfRecord(record);
    if (p < 0) return;
    TPair& pair = pairs_[static_cast<size_t>(p)];
    auto& reviews = pair.Reviews[direction - 1];
    const auto place =
        std::upper_bound(reviews.begin(), reviews.end(), review,
                         [](const store::TReview& a, const store::TReview& b) { return a.Time < b.Time; });
    // Inserting behind reviews of the same or an earlier time keeps the order ReplayCard relies
    // on. The card is replayed in full, because a review placed before others changes the states
    // that follow it.
    reviews.insert(place, review);
    pair.Card[direction - 1] = ReplayCard(reviews);
    RefreshDue(pair, direction, fsrs::RetentionTerm(retention_));
}

void TSchedule::SetOptions(double retention, uint16_t newPerDay) {
    retention_ = retention;
    newPerDay_ = newPerDay;
    const double term = fsrs::RetentionTerm(retention);
    // Retention affects only the due days; the stabilities come from the reviews and need no
    // replay.
    for (TPair& pair : pairs_)
        for (uint8_t d = 1; d <= 2; ++d) RefreshDue(pair, d, term);
}

uint32_t TSchedule::NewCardsStartedOn(int32_t day, uint8_t direction) const {
    uint32_t started = 0;
    for (const TPair& pair : pairs_) {
        const TCardState& card = pair.Card[direction - 1];
        if (!card.IsNew() && card.FirstDay == day) ++started;
    }
    return started;
}

namespace {

// The set's records: NAME.DAT read in one piece. A NAME.DAT of another size than its
// description promises raises TDamagedFile.
std::string RecordBytes(const std::string& dir, const store::TFileContext& description) {
    const auto path = store::FindMember(dir, description.FileName, store::kDat);
    if (!path) throw store::TDamagedFile(dir + description.FileName + std::string(store::kDat));
    platform::TFile dat(*path, platform::TFile::TMode::Read);
    // Widening the count first makes the whole product 64-bit.
    const uint64_t expected = uint64_t{description.RecordCount} * description.TermLength * 2;
    if (dat.Size() != expected) throw store::TDamagedFile(*path);
    std::string bytes(expected, '\0');
    dat.ReadAt(0, bytes.data(), bytes.size());
    return bytes;
}

// The halves of the records in bytes, each termLength wide.
THalves HalvesOf(std::string_view bytes, size_t termLength) {
    THalves halves;
    halves.reserve(bytes.size() / (2 * termLength));
    // RecordBytes has checked the size, so the bytes divide evenly into records. With a term
    // length of 40 the second record starts at offset 80 and its second half at 120.
    for (size_t offset = 0; offset < bytes.size(); offset += 2 * termLength)
        halves.emplace_back(bytes.substr(offset, termLength), bytes.substr(offset + termLength, termLength));
    return halves;
}

TSchedule ScheduleOf(const std::string& dir, const store::TFileContext& description) {
    const std::string bytes = RecordBytes(dir, description);
    return TSchedule(store::ReadSchedule(dir, description.FileName), HalvesOf(bytes, description.TermLength));
}

// The directions 1 and 2 a choice covers.
std::span<const uint8_t> DirectionsOf(uint8_t directions) {
    // A single direction is cut out of this array by its number, so directions must be 1 to 3. The
    // array is static because the returned span refers to it after the call.
    static constexpr uint8_t kBoth[] = {store::kFirstHalfAsked, store::kSecondHalfAsked};
    return directions == kAskMixed ? std::span<const uint8_t>(kBoth)
                                   : std::span<const uint8_t>(kBoth).subspan(directions - 1u, 1);
}

// Calls visit(pair, direction, state) for each reviewed card of the directions.
template <class Visit>
void ForEachReviewed(const TSchedule& schedule, uint8_t directions, Visit visit) {
    for (size_t p = 0; p < schedule.PairCount(); ++p)
        for (uint8_t d : DirectionsOf(directions))
            if (!schedule.State(p, d).IsNew()) visit(p, d, schedule.State(p, d));
}

uint32_t NewBudget(const TSchedule& schedule, uint8_t direction, int32_t today) {
    const uint32_t started = schedule.NewCardsStartedOn(today, direction);
    // More cards may have been started today than a newly lowered limit allows; the comparison
    // then gives 0 where the unsigned subtraction would wrap around.
    return schedule.NewPerDay() > started ? schedule.NewPerDay() - started : 0;
}

}  // namespace

TSchedule LoadSchedule(const std::string& dir, const std::string& name) {
    return ScheduleOf(dir, store::ReadDescription(dir, name));
}

TSchedule LoadOpenSchedule() { return ScheduleOf(store::State.DataPath, store::State.CurrentFile); }

void AppendOptions(TSchedule& schedule, double retention, uint16_t newPerDay) {
    // The log is written before the schedule changes, so an exception from writing leaves the old
    // options in force.
    store::AppendSchedule(store::State.DataPath, store::State.CurrentFile.FileName,
                          store::RetentionLine(retention) + store::NewPerDayLine(newPerDay), true);
    schedule.SetOptions(retention, newPerDay);
}

int32_t Today() { return store::LearningDay(store::NowStamp()); }

// Puts the due cards first and the new ones behind them. New cards follow the order of the pairs,
// with a separate budget for each direction: at 10 a day, a mixed choice can add up to 20, those
// asking the first half leading.
std::vector<TCard> PickCards(const TSchedule& schedule, uint8_t directions, int32_t today) {
    struct TDue {
        double r;
        uint8_t direction;
        uint32_t record;
    };
    std::vector<TDue> due;
    ForEachReviewed(schedule, directions, [&](size_t p, uint8_t d, const TCardState& card) {
        if (schedule.Due(p, d) <= today)
            due.push_back({fsrs::Retrievability(today - card.LastDay, card.Stability), d, schedule.RecordOfPair(p)});
    });
    std::sort(due.begin(), due.end(), [](const TDue& a, const TDue& b) {
        // The lowest retrievability comes first, so the cards closest to being forgotten are asked
        // soonest. Direction and record settle ties, which makes the order repeatable.
        return std::tie(a.r, a.direction, a.record) < std::tie(b.r, b.direction, b.record);
    });
    std::vector<TCard> cards;
    cards.reserve(due.size());
    for (const TDue& d : due) cards.push_back({d.record, d.direction});
    for (uint8_t d : DirectionsOf(directions)) {
        uint32_t budget = NewBudget(schedule, d, today);
        for (size_t p = 0; p < schedule.PairCount() && budget > 0; ++p) {
            if (!schedule.State(p, d).IsNew()) continue;
            cards.push_back({schedule.RecordOfPair(p), d});
            --budget;
        }
    }
    return cards;
}

TDeckCounts CountCards(const TSchedule& schedule, uint8_t directions, int32_t today) {
    TDeckCounts counts;
    ForEachReviewed(schedule, directions, [&](size_t p, uint8_t d, const TCardState&) {
        ++counts.Learned;
        if (schedule.Due(p, d) <= today) ++counts.Due;
    });
    // Pairs and directions together give the number of cards: 100 pairs in both directions with 30
    // cards reviewed leave 170 new.
    counts.New = static_cast<uint32_t>(schedule.PairCount() * DirectionsOf(directions).size()) - counts.Learned;
    uint32_t budget = 0;
    for (uint8_t d : DirectionsOf(directions)) budget += NewBudget(schedule, d, today);
    counts.NewToday = std::min(counts.New, budget);
    return counts;
}

std::array<uint32_t, 14> Forecast(const TSchedule& schedule, uint8_t directions, int32_t today) {
    std::array<uint32_t, 14> days{};
    ForEachReviewed(schedule, directions, [&](size_t p, uint8_t d, const TCardState&) {
        // Overdue cards count as due today, at index 0. Cards due 14 or more days ahead fall
        // outside the array and are left out.
        const int32_t offset = std::max(0, schedule.Due(p, d) - today);
        if (offset < static_cast<int32_t>(days.size())) ++days[static_cast<size_t>(offset)];
    });
    return days;
}

TComing ComingCards(const TSchedule& schedule, uint8_t directions, int32_t today) {
    TComing coming;
    ForEachReviewed(schedule, directions, [&](size_t p, uint8_t d, const TCardState&) {
        const int32_t due = schedule.Due(p, d);
        // Both counts are cumulative: cards already due are in them, and those for tomorrow are
        // also part of the seven days.
        if (due <= today + 1) ++coming.Tomorrow;
        if (due <= today + 7) ++coming.InSevenDays;
    });
    return coming;
}

namespace {

// Calls visit(day, grade) for each counted review (the first of its learning day) of the
// reviewed cards of the directions.
template <class Visit>
void ForEachCountedReview(const TSchedule& schedule, uint8_t directions, Visit visit) {
    for (size_t p = 0; p < schedule.PairCount(); ++p) {
        for (uint8_t d : DirectionsOf(directions)) {
            // The smallest value lets the first review through whatever its day. The test below
            // has to skip the same reviews as ReplayCard, or the statistics would differ from the
            // card states.
            int32_t last = std::numeric_limits<int32_t>::min();
            for (const store::TReview& review : schedule.Reviews(p, d)) {
                const int32_t day = store::LearningDay(review.Time);
                if (day <= last) continue;
                last = day;
                visit(day, review.Grade);
            }
        }
    }
}

}  // namespace

TProgress ProgressOf(const TSchedule& schedule, uint8_t direction, int32_t today) {
    TProgress progress;
    const auto days = static_cast<int32_t>(progress.Reviews.size());
    uint32_t reviewed = 0;
    ForEachReviewed(schedule, direction, [&](size_t p, uint8_t d, const TCardState& card) {
        ++reviewed;
        // The due day minus the last day is the card's current interval; from kKnownInterval days
        // on the card counts as known.
        ++(schedule.Due(p, d) - card.LastDay < kKnownInterval ? progress.Learning : progress.Known);
    });
    progress.New = static_cast<uint32_t>(schedule.PairCount() * DirectionsOf(direction).size()) - reviewed;
    ForEachCountedReview(schedule, direction, [&](int32_t day, uint8_t grade) {
        // The last entry stands for today and index 0 for the day days - 1 earlier. Older reviews,
        // and those dated after today, are skipped.
        const int32_t index = day - (today - days + 1);
        if (index < 0 || index >= days) return;
        ++progress.Reviews[static_cast<size_t>(index)];
        // A forgotten card adds to the reviews of the day but not to the right ones.
        if (grade >= store::kGradeHard) ++progress.Right[static_cast<size_t>(index)];
    });
    return progress;
}

uint32_t DayStreak(const TSchedule& schedule, int32_t today) {
    std::vector<int32_t> days;
    ForEachCountedReview(schedule, kAskMixed, [&](int32_t day, uint8_t) { days.push_back(day); });
    // Days arrive card by card and therefore unordered; both unique and the binary search depend
    // on the sorting.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    const auto learned = [&](int32_t day) { return std::binary_search(days.begin(), days.end(), day); };
    // A day still without a review does not break the streak. With today 100 and reviews on 95,
    // 97, 98 and 99, counting starts at 99 and stops at the gap on 96, giving 3.
    int32_t day = learned(today) ? today : today - 1;
    uint32_t streak = 0;
    for (; learned(day); --day) ++streak;
    return streak;
}

std::string ScheduleListing(const TSchedule& schedule) {
    struct TLine {
        int32_t due;
        uint8_t direction;
        size_t pair;
    };
    std::vector<TLine> lines;
    ForEachReviewed(schedule, kAskMixed, [&](size_t p, uint8_t d, const TCardState&) {
        lines.push_back({schedule.Due(p, d), d, p});
    });
    std::sort(lines.begin(), lines.end(), [&](const TLine& a, const TLine& b) {
        // Texts break the ties rather than record numbers, so the listing does not depend on the
        // order of the records in the set.
        return std::tie(a.due, a.direction, schedule.Term(a.pair), schedule.Counterpart(a.pair)) <
               std::tie(b.due, b.direction, schedule.Term(b.pair), schedule.Counterpart(b.pair));
    });
    std::string text;
    for (const TLine& line : lines) {
        const TCardState& card = schedule.State(line.pair, line.direction);
        text += std::to_string(line.direction) + '\t' + schedule.Term(line.pair) + '\t' +
                schedule.Counterpart(line.pair) + '\t' + store::FormatDay(line.due) + '\t' +
                store::FixedPoint(card.Stability, 4) + '\t' + store::FixedPoint(card.Difficulty, 4) + '\t' +
                std::to_string(card.Reviews) + '\t' + std::to_string(card.Lapses) + '\n';
    }
    return text;
}

}  // namespace query
