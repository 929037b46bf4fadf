// Sorting and duplicate removal as the user gets them: the commands "Vokabeln sortieren" and
// "Doppelte Vokabeln löschen" (with the sort it offers) run on the headless screen over a
// file of 32760 records (term length 40, a context line on every fourth, now and then a
// record typed in twice), timed from the last answer to the window that ends the command
// (the final notices excluded). The anchors are `LC_ALL=C sort` and `LC_ALL=C sort -u` of
// the same records, one a line; the two sides take turns.
//
//   build/bench/maint/maint_bench [-n TURNS]
//
// The files lie in $LEXOMAT_BENCH_DIR, else on /dev/shm (a RAM disk).
#include <string>
#include <vector>

#include "bench/support/headless_program.h"
#include "bench/support/turns.h"
#include "bench/support/vocabulary.h"
#include "maint/ui/maintenance.h"
#include "store/file_set.h"
#include "tv/keys.h"

namespace {

constexpr uint32_t kRecords = 32760;
constexpr uint8_t kTermLength = 40;

// The two commands, as the user answers their questions.
class TProgramOnScreen : bench::THeadlessProgram {
public:
    // "Vokabeln sortieren" by the first half, articles removed; the done notice is closed
    // untimed.
    bench::TTimes Sort() {
        driver.Call([] { maint::SortFile(true); });
        driver.Press(tv::CharKeyCode('1'));
        const bench::TTimes times = bench::TimeHere([&] { driver.Press(tv::CharKeyCode('j')); });
        driver.Press(tv::kbEsc);
        return times;
    }

    // "Doppelte Vokabeln löschen" with the sort it offers (by the first half, articles
    // removed); the report is closed untimed.
    bench::TTimes RemoveDuplicates() {
        driver.Call([] { maint::RemoveDuplicates(); });
        driver.Press(tv::CharKeyCode('j'));
        driver.Press(tv::CharKeyCode('1'));
        const bench::TTimes times = bench::TimeHere([&] { driver.Press(tv::CharKeyCode('j')); });
        driver.Press(tv::kbEnter);
        return times;
    }
};

}  // namespace

int main(int argc, char** argv) {
    const int turns = bench::Turns(argc, argv, 11);
    const bench::TBenchDir dir("maint-bench");
    const std::vector<bench::TVocabRecord> records = bench::RealLookingRecords(kRecords, kTermLength);
    const std::string lines = dir.Path() + "records.txt";
    const std::string sorted = dir.Path() + "sorted.txt";
    bench::WriteRecordLines(lines, records, kTermLength);
    const auto freshSet = [&] { bench::WriteVocabSet(dir.Path(), "BENCH", records, kTermLength); };
    TProgramOnScreen program;
    const std::string what = std::to_string(kRecords) + " records, term length 40, every fourth with a context line";
    bench::Compare({"Sorting by the first half, " + what, "lexomat: Vokabeln sortieren", "LC_ALL=C sort", freshSet,
                    [&] { return program.Sort(); },
                    [&] {
                        return bench::RunProgram({"sort", "-o", sorted, lines});
                    }},
                   turns);
    bench::Compare({"Duplicate removal with its sort, " + what, "lexomat: Doppelte Vokabeln", "LC_ALL=C sort -u",
                    freshSet, [&] { return program.RemoveDuplicates(); },
                    [&] {
                        return bench::RunProgram({"sort", "-u", "-o", sorted, lines});
                    }},
                   turns);
    return 0;
}
