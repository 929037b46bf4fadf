// A schedule file NAME.LRN made of the input's bytes, replayed and scheduled for a set made
// of its own pairs, on a day the input names. Properties: the R events written for the
// replayed histories replay to the same histories; the counts of each direction add up.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "query/schedule.h"
#include "store/schedule_file.h"
#include "tv/cp437.h"

namespace {

bool SameHistories(const store::TScheduleLog& a, const store::TScheduleLog& b) {
    size_t known = 0;
    for (const store::TPairHistory& pair : a.Pairs) {
        if (pair.Reviews[0].empty() && pair.Reviews[1].empty()) continue;
        ++known;
        const store::TPairHistory* other = b.Find(pair.Term, pair.Counterpart);
        if (other == nullptr) return false;
        for (int d = 0; d < 2; ++d) {
            const auto& x = pair.Reviews[d];
            const auto& y = other->Reviews[d];
            if (x.size() != y.size()) return false;
            for (size_t i = 0; i < x.size(); ++i)
                if (x[i].Time != y[i].Time || x[i].Grade != y[i].Grade) return false;
        }
    }
    return known == b.Pairs.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFuzzInput input(data, size);
    const int32_t today = store::LearningDay({2027, 1, 5, 10, 0}) + input.Word() - 0x8000;
    const std::string text = input.Rest();
    const store::TScheduleLog log = store::ReplaySchedule(text);

    const store::TScheduleLog again =
        store::ReplaySchedule(std::string(store::kScheduleSignature) + "\n" + store::ReviewLinesOf(log));
    if (!SameHistories(log, again) || again.ForeignLines != 0) std::abort();

    // The set: the pairs the file names (those code page 437 can show), and one more.
    std::vector<std::string> texts;
    for (const store::TPairHistory& pair : log.Pairs) {
        texts.push_back(tv::Utf8ToCp437(pair.Term));
        texts.push_back(tv::Utf8ToCp437(pair.Counterpart));
    }
    query::THalves halves;
    for (size_t i = 0; i < texts.size(); i += 2) halves.emplace_back(texts[i], texts[i + 1]);
    halves.emplace_back("neu", "new");
    query::TSchedule schedule(log, halves);
    for (uint8_t direction = 1; direction <= 2; ++direction) {
        const query::TDeckCounts counts = query::CountCards(schedule, direction, today);
        if (counts.New + counts.Learned != schedule.PairCount() || counts.Due > counts.Learned) std::abort();
        const query::TProgress progress = query::ProgressOf(schedule, direction, today);
        if (progress.New + progress.Learning + progress.Known != schedule.PairCount()) std::abort();
        query::Forecast(schedule, direction, today);
    }
    if (query::PickCards(schedule, query::kAskMixed, today).size() > 2 * schedule.PairCount()) std::abort();
    query::ComingCards(schedule, query::kAskMixed, today);
    query::DayStreak(schedule, today);
    query::ScheduleListing(schedule);
    return 0;
}
