/*
 * Times duplicate removal and record appending in the store on a scratch set named BENCH. The
 * store works on the global store::State, so OpenEmptySet resets it together with the files before
 * records go in. The duplicate benchmark then fills the set by writing its files directly, while
 * the two append benchmarks go through the store's own calls between OpenDatFile and CloseDatFile.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "store/file_set.h"
#include "store/records.h"

namespace {

constexpr uint16_t kRecords = 32760;
constexpr uint8_t kTermLength = 99;

class TBenchDir {
public:
    // mkdtemp replaces the X's in the pattern's own buffer, so the pattern must be a writable
    // string. The trailing slash lets callers append a bare file name to Path().
    TBenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lexomat-bench-XXXXXX").string();
        path_ = std::string(::mkdtemp(pattern.data())) + "/";
    }
    ~TBenchDir() { std::filesystem::remove_all(path_); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

void OpenEmptySet(const std::string& dir) {
    store::State = store::TStoreState();
    store::State.DataPath = dir;
    store::State.CurrentFile = {0, "Englisch", kTermLength, "BENCH"};
    store::WriteVocabInfo("BENCH", 0, "Englisch", kTermLength);
    // Opening for output without writing truncates the file, so records of an earlier iteration
    // vanish; the index and context files are deleted for the same reason.
    std::ofstream(dir + "BENCH.DAT", std::ios::binary);
    std::filesystem::remove(dir + "BENCH.IDX");
    std::filesystem::remove(dir + "BENCH.KON");
}

// Digits padded with a non-digit letter to exactly kTermLength, so different numbers give
// different terms: Term('a', 12) is "12" and 97 times 'a'.
std::string Term(char letter, int number) {
    std::string term = std::to_string(number);
    return term + std::string(kTermLength - term.size(), letter);
}

// Pairs of equal records, every record with a context line of its own.
void WriteWorstCaseSet(const std::string& dir) {
    OpenEmptySet(dir);
    std::string dat;
    std::string idx;
    std::string kon;
    for (int k = 1; k <= kRecords; ++k) {
        // Records 1 and 2 get pair 1, records 3 and 4 pair 2, up to 16380.
        const int pair = (k + 1) / 2;
        dat += Term('a', pair) + Term('b', pair);
        // The context line number as two bytes, low byte first: 300 becomes 0x2C, 0x01.
        idx += static_cast<char>(k & 0xFF);
        idx += static_cast<char>(k >> 8);
        std::string line(181, ' ');
        // A context record is 181 bytes: a length byte, then 180 characters.
        line[0] = static_cast<char>(180);
        line.replace(1, 180, std::string(180, 'k'));
        kon += line;
    }
    std::ofstream(dir + "BENCH.DAT", std::ios::binary) << dat;
    std::ofstream(dir + "BENCH.IDX", std::ios::binary) << idx;
    std::ofstream(dir + "BENCH.KON", std::ios::binary) << kon;
    store::State.CurrentFile.RecordCount = kRecords;
    store::State.HasContext = true;
}

void BM_RemoveAdjacentDuplicatesWorstCase(benchmark::State& state) {
    const TBenchDir dir;
    for (auto _ : state) {
        // Removal changes the set, so each iteration needs a fresh one, built off the clock.
        state.PauseTiming();
        WriteWorstCaseSet(dir.Path());
        state.ResumeTiming();
        const uint16_t removed = store::RemoveAdjacentDuplicates([](uint32_t step) { benchmark::DoNotOptimize(step); });
        // Each pair loses one record, 16380 of 32760.
        if (removed != kRecords / 2) {
            state.SkipWithError("wrong number of duplicates removed");
        }
    }
}
BENCHMARK(BM_RemoveAdjacentDuplicatesWorstCase)->Unit(benchmark::kMillisecond);

// Appends as the entry dialog does; the argument says whether every record has a context line.
void BM_AppendRecords(benchmark::State& state) {
    const TBenchDir dir;
    const std::string context = state.range(0) != 0 ? std::string(180, 'k') : std::string();
    for (auto _ : state) {
        state.PauseTiming();
        OpenEmptySet(dir.Path());
        store::OpenDatFile();
        state.ResumeTiming();
        for (int k = 1; k <= kRecords; ++k) {
            // StoreRecord is called with the count already raised to include the new record.
            ++store::State.CurrentFile.RecordCount;
            store::StoreRecord(Term('a', k), Term('b', k), context, 0);
        }
        // Closing happens with the timer running, so its cost counts.
        store::CloseDatFile();
        if (store::State.HasContext) {
            store::CloseContextFiles();
        }
    }
}
BENCHMARK(BM_AppendRecords)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One record appended as entry does it: committed with its description and its old bytes
// kept (the argument 1), or only written (0, the anchor). The directory is the system's
// temporary one, so the syncs cost what they cost there.
void BM_EnterOneRecord(benchmark::State& state) {
    const TBenchDir dir;
    OpenEmptySet(dir.Path());
    store::OpenDatFile();
    const bool committed = state.range(0) != 0;
    int k = 0;
    for (auto _ : state) {
        ++k;
        if (committed) {
            store::StoreRecordCommitted(Term('a', k), Term('b', k), "", 0);
        } else {
            ++store::State.CurrentFile.RecordCount;
            store::StoreRecord(Term('a', k), Term('b', k), "", 0);
        }
    }
    store::CloseDatFile();
}
// The set grows with each iteration; a fixed count makes both variants end at 2000 records.
BENCHMARK(BM_EnterOneRecord)->Arg(0)->Arg(1)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
