// The learning schedule of a large set after a year of heavy use: 32760 records and a
// NAME.LRN of 200,000 events. Opening it replays the whole file (target 100 ms), picking
// the day's cards ranks the due ones (target 10 ms); reading the file's bytes is the anchor.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#include "platform/file.h"
#include "platform/strings.h"
#include "query/schedule.h"
#include "store/file_set.h"
#include "store/schedule_file.h"

namespace {

constexpr int kRecords = 32760;
constexpr int kEvents = 200000;
constexpr int kDays = 365;
constexpr uint8_t kTermLength = 30;

std::string Half(const char* stem, int k) { return platform::PadStr(stem + std::to_string(k), kTermLength, false); }

// The set BENCH and its schedule in a directory of its own, written once.
class TYearOfLearning {
public:
    TYearOfLearning() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lexomat-bench-XXXXXX").string();
        dir_ = std::string(::mkdtemp(pattern.data())) + "/";
        std::string dat;
        for (int k = 1; k <= kRecords; ++k) dat += Half("Wort", k) + Half("word", k);
        std::ofstream(dir_ + "BENCH.DAT", std::ios::binary) << dat;
        std::ofstream(dir_ + "BENCH.INF", std::ios::binary) << kRecords << "\r\nEnglisch\r\n"
                                                            << int{kTermLength} << "\r\n";
        // Some 550 answers a day, a fifth of them wrong; the first day sets the options.
        std::mt19937 random(4711);
        std::string text =
            std::string(store::kScheduleSignature) + "\n" + store::RetentionLine(0.9) + store::NewPerDayLine(50);
        const int32_t start = store::LearningDay({2026, 1, 5, 10, 0});
        for (int i = 0; i < kEvents - 2; ++i) {
            const int32_t day = start + static_cast<int32_t>(int64_t{i} * kDays / kEvents);
            const std::string date = store::FormatDay(day);
            const store::TStamp time =
                *store::ParseStamp(date + "T1" + std::to_string(i % 10) + ":" + std::to_string(10 + i % 50));
            const int k = static_cast<int>(random() % kRecords) + 1;
            const uint8_t grade = random() % 5 == 0 ? 1 : static_cast<uint8_t>(2 + random() % 3);
            text += store::ReviewLine(time, static_cast<uint8_t>(1 + random() % 2), grade, Half("Wort", k),
                                      Half("word", k));
        }
        std::ofstream(dir_ + "BENCH.LRN", std::ios::binary) << text;
        today_ = start + kDays;
    }
    ~TYearOfLearning() { std::filesystem::remove_all(dir_); }
    const std::string& Dir() const { return dir_; }
    int32_t Today() const { return today_; }

private:
    std::string dir_;
    int32_t today_ = 0;
};

const TYearOfLearning& Year() {
    static const TYearOfLearning year;
    return year;
}

// The anchor: the bytes of NAME.LRN into memory.
void BM_ReadScheduleFileBytes(benchmark::State& state) {
    const std::string path = Year().Dir() + "BENCH.LRN";
    for (auto _ : state) {
        platform::TFile file(path, platform::TFile::TMode::Read);
        std::string text(file.Size(), '\0');
        file.ReadAt(0, text.data(), text.size());
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_ReadScheduleFileBytes)->Unit(benchmark::kMillisecond);

// Opening: NAME.DAT and NAME.LRN read, every event replayed, every card's state computed.
void BM_LoadScheduleOfAYear(benchmark::State& state) {
    for (auto _ : state) {
        std::optional<query::TSchedule> schedule = query::LoadSchedule(Year().Dir(), "BENCH");
        benchmark::DoNotOptimize(schedule->PairCount());
        // Closing the schedule is not part of opening it.
        state.PauseTiming();
        schedule.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadScheduleOfAYear)->Unit(benchmark::kMillisecond);

// The day's cards in both directions: every due card ranked by retrievability, the new ones
// behind them.
void BM_PickTheDaysCards(benchmark::State& state) {
    const query::TSchedule schedule = query::LoadSchedule(Year().Dir(), "BENCH");
    size_t picked = 0;
    for (auto _ : state) {
        picked = query::PickCards(schedule, query::kAskMixed, Year().Today()).size();
        benchmark::DoNotOptimize(picked);
    }
    state.counters["cards"] = static_cast<double>(picked);
}
BENCHMARK(BM_PickTheDaysCards)->Unit(benchmark::kMillisecond);

}  // namespace
