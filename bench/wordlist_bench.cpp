// The export's own work without the program's start: a set of 32760 real-looking records
// (term length 40, a context line on every fourth) made into its word list, written
// nowhere, beside reading the set's four files through one buffer used again, as `cat`
// does. bench/wordlists.sh runs the whole commands against their anchors.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "bench/support/vocabulary.h"
#include "maint/wordlist.h"
#include "store/file_set.h"

namespace {

constexpr uint32_t kRecords = 32760;
constexpr uint8_t kTermLength = 40;

class TExportSet {
public:
    TExportSet() : dir_("wordlist-bench") {
        bench::WriteVocabSet(dir_.Path(), "BENCH", bench::RealLookingRecords(kRecords, kTermLength), kTermLength);
        store::State.CurrentFile = store::TFileContext();
        store::State.HasContext = false;
    }
    const std::string& Path() const { return dir_.Path(); }

private:
    bench::TBenchDir dir_;
};

const TExportSet& ExportSet() {
    static const TExportSet set;
    return set;
}

void BM_ReadSetFilesAnchor(benchmark::State& state) {
    const std::string& dir = ExportSet().Path();
    const auto buffer = std::make_unique<char[]>(131072);
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const char* ext : {".INF", ".DAT", ".IDX", ".KON"}) {
            const int fd = ::open((dir + "BENCH" + ext).c_str(), O_RDONLY | O_CLOEXEC);
            for (ssize_t got; (got = ::read(fd, buffer.get(), 131072)) > 0;) bytes += static_cast<size_t>(got);
            ::close(fd);
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ReadSetFilesAnchor)->Unit(benchmark::kMillisecond);

void BM_ExportWordList(benchmark::State& state) {
    store::State.DataPath = ExportSet().Path();
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        maint::ExportWordList("BENCH", "Deutsch", [&](std::string_view piece) { bytes += piece.size(); });
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ExportWordList)->Unit(benchmark::kMillisecond);

}  // namespace
