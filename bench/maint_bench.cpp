// Sorting and duplicate removal of a file of term length 99 with a context line on every
// record, at 1k, 8k, 16k and 32760 records, each beside `LC_ALL=C sort` (`sort -u`) of the same
// keys (lines) timed in the same run. The files lie in $LEXOMAT_BENCH_DIR, else in the
// temporary directory: on a disk the set replacement's forcing of the new files to disk
// (which `sort` does not do) is part of the figures, on /dev/shm it costs nothing.
// From 16k to 32760 records the whole commands grow faster than the records while their
// steps in memory do not: above some 13 MB the allocator gives the set's memory back to
// the kernel after each run and the next run faults it in anew (GLIBC_TUNABLES with
// glibc.malloc.trim_threshold=1073741824:glibc.malloc.mmap_threshold=33554432 makes
// duplicate removal grow linearly again); a single command pays that once whatever the size.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "maint/duplicates.h"
#include "maint/set_image.h"
#include "maint/sort_keys.h"
#include "maint/sort_records.h"
#include "store/file_set.h"
#include "store/records.h"
#include "tv/cp437.h"

extern char** environ;

namespace {

using tv::operator""_cp;

constexpr uint8_t kTermLength = 99;

class TBenchDir {
public:
    TBenchDir() {
        const char* base = std::getenv("LEXOMAT_BENCH_DIR");
        std::string pattern = ((base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
                               "lexomat-maint-bench-XXXXXX")
                                  .string();
        path_ = std::string(::mkdtemp(pattern.data())) + "/";
    }
    ~TBenchDir() { std::filesystem::remove_all(path_); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// A term of 20..99 random letters, some accented, filled with blanks to the term length.
std::string RandomHalf(std::mt19937& random) {
    static const std::string letters("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ äöüé"_cp);
    const size_t length = 20 + random() % 80;
    std::string half;
    for (size_t i = 0; i < length; ++i) half += letters[random() % letters.size()];
    half.resize(kTermLength, ' ');
    return half;
}

// The records of a set of count records; with duplicates, records 2i - 1 and 2i are equal.
std::vector<std::string> RandomRecords(int count, bool duplicates) {
    std::mt19937 random(static_cast<unsigned>(count));
    std::vector<std::string> records;
    for (int k = 0; k < count; ++k) {
        records.push_back(duplicates && k % 2 == 1 ? records.back() : RandomHalf(random) + RandomHalf(random));
    }
    return records;
}

// Writes the set BENCH of the records with one context line each and makes it the open file.
void WriteSet(const std::string& dir, const std::vector<std::string>& records) {
    std::string dat;
    std::string idx;
    std::string kon;
    for (size_t k = 0; k < records.size(); ++k) {
        dat += records[k];
        idx += static_cast<char>((k + 1) & 0xFF);
        idx += static_cast<char>((k + 1) >> 8);
        std::string line(181, 'k');
        line[0] = static_cast<char>(180);
        kon += line;
    }
    std::ofstream(dir + "BENCH.DAT", std::ios::binary) << dat;
    std::ofstream(dir + "BENCH.IDX", std::ios::binary) << idx;
    std::ofstream(dir + "BENCH.KON", std::ios::binary) << kon;
    store::State = store::TStoreState();
    store::State.DataPath = dir;
    store::State.CurrentFile = {static_cast<uint16_t>(records.size()), "Englisch", kTermLength, "BENCH"};
    store::State.HasContext = true;
    store::WriteVocabInfo("BENCH", store::State.CurrentFile.RecordCount, "Englisch", kTermLength);
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines) out << line << '\n';
}

// Runs `LC_ALL=C sort [-u] -o out in` and waits for it.
void RunSortCommand(const std::string& in, const std::string& out, bool unique) {
    std::vector<std::string> args = {"sort"};
    if (unique) args.push_back("-u");
    args.insert(args.end(), {"-o", out, in});
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"LC_ALL=C"};
    for (char** e = environ; *e; ++e) {
        if (std::string_view(*e).starts_with("LC_ALL=")) continue;
        env.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "sort", nullptr, nullptr, argv.data(), envp.data()) != 0) std::abort();
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
}

// The sort command's work on the files: read the set, sort by the first half with
// articles removed, write it back.
void BM_SortFile(benchmark::State& state) {
    const TBenchDir dir;
    const std::vector<std::string> records = RandomRecords(static_cast<int>(state.range(0)), false);
    maint::SortRules = {true, 1};
    for (auto _ : state) {
        state.PauseTiming();
        WriteSet(dir.Path(), records);
        state.ResumeTiming();
        const maint::TSetImage image = maint::ReadSetImage(false);
        std::vector<uint16_t> order;
        if (maint::SortOrder(image, 1, order) != 0) state.SkipWithError("sort failed");
        maint::WriteSortedSet(image, order);
    }
}
BENCHMARK(BM_SortFile)->Arg(1000)->Arg(8000)->Arg(16000)->Arg(32760)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchor: `LC_ALL=C sort` of the same keys (first half's key, then the second's).
void BM_SortCommand(benchmark::State& state) {
    const TBenchDir dir;
    maint::SortRules = {true, 1};
    std::vector<std::string> keys;
    for (const std::string& record : RandomRecords(static_cast<int>(state.range(0)), false)) {
        keys.push_back(maint::SortKey(std::string_view(record).substr(0, kTermLength)) +
                       maint::SortKey(std::string_view(record).substr(kTermLength)));
    }
    WriteLines(dir.Path() + "keys.txt", keys);
    for (auto _ : state) {
        RunSortCommand(dir.Path() + "keys.txt", dir.Path() + "sorted.txt", false);
    }
}
BENCHMARK(BM_SortCommand)->Arg(1000)->Arg(8000)->Arg(16000)->Arg(32760)->Unit(benchmark::kMillisecond)->UseRealTime();

// Duplicate removal on a set whose records come in equal pairs.
template <uint16_t (*Remove)(const std::function<void(uint32_t)>&)>
void RemoveDuplicatePairs(benchmark::State& state) {
    const TBenchDir dir;
    const std::vector<std::string> records = RandomRecords(static_cast<int>(state.range(0)), true);
    for (auto _ : state) {
        state.PauseTiming();
        WriteSet(dir.Path(), records);
        state.ResumeTiming();
        if (Remove({}) != records.size() / 2) state.SkipWithError("wrong count");
    }
}

// In memory ...
void BM_RemoveDuplicates(benchmark::State& state) { RemoveDuplicatePairs<maint::RemoveDuplicateRecords>(state); }
BENCHMARK(BM_RemoveDuplicates)
    ->Arg(1000)
    ->Arg(8000)
    ->Arg(16000)
    ->Arg(32760)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The removal's steps on the arrays alone, without reading and writing the files: linear
// in the records where the whole command is not (the rest is the kernel's and the memory's).
void BM_DropDuplicatesInMemory(benchmark::State& state) {
    const TBenchDir dir;
    WriteSet(dir.Path(), RandomRecords(static_cast<int>(state.range(0)), true));
    const maint::TSetImage image = maint::ReadSetImage();
    for (auto _ : state) {
        state.PauseTiming();
        maint::TSetImage copy = image;
        state.ResumeTiming();
        if (maint::DropAdjacentDuplicates(copy) != image.Count() / 2) state.SkipWithError("wrong count");
    }
}
BENCHMARK(BM_DropDuplicatesInMemory)
    ->Arg(1000)
    ->Arg(8000)
    ->Arg(16000)
    ->Arg(32760)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// ... and step by step on the files, as the store does it.
void BM_RemoveDuplicatesStepByStep(benchmark::State& state) {
    RemoveDuplicatePairs<store::RemoveAdjacentDuplicates>(state);
}
BENCHMARK(BM_RemoveDuplicatesStepByStep)
    ->Arg(1000)
    ->Arg(8000)
    ->Arg(16000)
    ->Arg(32760)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The anchor: `LC_ALL=C sort -u` of the same records as lines.
void BM_SortUniqueCommand(benchmark::State& state) {
    const TBenchDir dir;
    WriteLines(dir.Path() + "records.txt", RandomRecords(static_cast<int>(state.range(0)), true));
    for (auto _ : state) {
        RunSortCommand(dir.Path() + "records.txt", dir.Path() + "unique.txt", true);
    }
}
BENCHMARK(BM_SortUniqueCommand)
    ->Arg(1000)
    ->Arg(8000)
    ->Arg(16000)
    ->Arg(32760)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
