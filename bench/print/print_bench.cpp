// Printing as the user gets it: "Vokabelliste drucken" with the context lines, run on the
// headless screen over a file of 32760 records (term length 40, a context line on every
// fourth) to a file destination, timed from the answer to "Bitte machen Sie Ihren Drucker
// bereit." to the end of the printout. The anchor is `cp` of the same printout; the two
// sides take turns.
//
//   build/bench/print/print_bench [-n TURNS]
//
// The files lie in $LEXOMAT_BENCH_DIR, else on /dev/shm (a RAM disk).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/headless_program.h"
#include "bench/support/turns.h"
#include "bench/support/vocabulary.h"
#include "print/list_print.h"
#include "print/ui/print_menu.h"
#include "settings/profile.h"
#include "tv/keys.h"

namespace {

constexpr uint32_t kRecords = 32760;
constexpr uint8_t kTermLength = 40;

// The print menu with the context lines, to port LPT1.
class TProgramOnScreen : bench::THeadlessProgram {
public:
    TProgramOnScreen() {
        settings::State.Profile.MotherTongue = "Deutsch";
        settings::State.Profile.PrinterPort = 0;
        print::PrintOptions = print::TPrintOptions();
        print::PrintOptions.PrintContext = 1;
    }

    bench::TTimes Print() {
        driver.Call([] { print::PrintFileList(); });
        driver.Press(tv::kbEnter);
        return bench::TimeHere([&] { driver.Press(tv::kbEnter); });
    }
};

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const int turns = bench::Turns(argc, argv, 11);
    const bench::TBenchDir dir("print-bench");
    bench::WriteVocabSet(dir.Path(), "BENCH", bench::RealLookingRecords(kRecords, kTermLength), kTermLength);
    const std::string printout = dir.Path() + "LPT1.PRN";
    const std::string first = dir.Path() + "first.prn";
    const std::string copy = dir.Path() + "copy.prn";
    ::setenv("LEXOMAT_LPT1", printout.c_str(), 1);
    TProgramOnScreen program;
    program.Print();
    fs::rename(printout, first);
    std::printf("printout: %ju bytes\n", static_cast<uintmax_t>(fs::file_size(first)));
    const auto fresh = [&] {
        fs::remove(printout);
        fs::remove(copy);
    };
    bench::Compare({"Printing " + std::to_string(kRecords) +
                        " records side by side with their context lines (term length 40, every fourth) to a file",
                    "lexomat: Vokabelliste drucken", "cp of the printout", fresh,
                    [&] {
                        const bench::TTimes times = program.Print();
                        if (fs::file_size(printout) != fs::file_size(first)) {
                            std::fprintf(stderr, "the printout changed between runs\n");
                            std::exit(1);
                        }
                        return times;
                    },
                    [&] {
                        return bench::RunProgram({"cp", first, copy});
                    }},
                   turns);
    return 0;
}
