// What the program writes to the terminal while it waits on its desktop (the clock ticking),
// through a pty, beside a curses program that shows a clock and nothing else, in turns.
// Prints bytes per second (medians) and the ratio.
// Usage: idle_clock_bench [lexomat binary] [clock anchor] [turns] [seconds]
//        (default, or empty: the build's own; 3 turns of 5 s)
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/pty_program.h"
#include "bench/support/turns.h"
#include "bench/support/vocabulary.h"

namespace {

double BytesPerSecond(const bench::TPtyProgram& program, int seconds) {
    return static_cast<double>(program.Collect(seconds * 1000).size()) / seconds;
}

double Lexomat(const std::string& lexomat, const std::string& dir, int seconds) {
    bench::TPtyProgram program({lexomat, "BENCH"}, dir);
    bench::PastStartUpWindows(program);
    program.Collect(1500);
    return BytesPerSecond(program, seconds);
}

double Anchor(const std::string& anchor, const std::string& dir, int seconds) {
    bench::TPtyProgram program({anchor}, dir);
    program.Collect(1500);
    return BytesPerSecond(program, seconds);
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const std::string lexomat = fs::absolute(argc > 1 && *argv[1] ? argv[1] : LEXOMAT_PATH);
    const std::string anchor = fs::absolute(argc > 2 && *argv[2] ? argv[2] : CLOCK_ANCHOR_PATH);
    const int turns = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    const int seconds = argc > 4 ? std::max(1, std::atoi(argv[4])) : 5;
    for (const std::string& program : {lexomat, anchor}) {
        if (access(program.c_str(), X_OK) != 0) {
            std::fprintf(stderr, "no program to measure: %s\n", program.c_str());
            return 2;
        }
    }
    bench::TBenchDir dir("clock");
    bench::WriteVocabSet(dir.Path(), "BENCH", bench::RealLookingRecords(100, 40), 40);
    std::vector<double> own, anchored;
    for (int turn = 0; turn < turns; ++turn) {
        own.push_back(Lexomat(lexomat, dir.Path(), seconds));
        anchored.push_back(Anchor(anchor, dir.Path(), seconds));
    }
    std::printf("idle on the desktop, bytes written per second, medians of %d turns of %d s\n", turns, seconds);
    std::printf("  lexomat              %8.1f\n", bench::Median(own));
    std::printf("  curses clock anchor  %8.1f\n", bench::Median(anchored));
    std::printf("  ratio                %8.2f\n", bench::Median(own) / std::max(bench::Median(anchored), 0.1));
    return 0;
}
