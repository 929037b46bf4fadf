// A burst of 2000 Down keys, as a key held down on a fast repeat or a paste delivers them,
// through a real terminal (a pty of 80 x 25): the dictionary editor on 32760 real-looking
// records beside `less -S` paging the same records as lines, in turns. Prints for each the
// bytes written to the terminal per key and the time from the burst to the last frame
// (medians), and the ratios.
// Usage: burst_bench [lexomat binary] [turns]   (default, or empty: the build's own; 5 turns)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/pty_program.h"
#include "bench/support/turns.h"
#include "bench/support/vocabulary.h"
#include "tv/cp437.h"

namespace {

using Clock = bench::TPtyProgram::Clock;

constexpr int kKeys = 2000;
constexpr uint32_t kRecords = 32760;
constexpr uint8_t kTermLength = 40;
const std::string kDown = "\x1BOB";  // what the terminal sends for Down (xterm keypad mode)

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct TBurst {
    double bytesPerKey = 0;
    double ms = 0;
    bool whole = true;  // the last frame shows where every key should have led
};

// The burst in one write once the program is idle; quietMs ends the measurement.
TBurst Burst(const bench::TPtyProgram& program, const std::string& down, const std::string& mustShow) {
    std::string burst;
    for (int i = 0; i < kKeys; ++i) burst += down;
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    program.Send(burst);
    const std::string out = program.Drain(300, &last);
    return {static_cast<double>(out.size()) / kKeys, Ms(last - start), out.find(mustShow) != std::string::npos};
}

TBurst Editor(const std::string& lexomat, const std::string& dir) {
    bench::TPtyProgram program({lexomat, "BENCH"}, dir);
    bench::PastStartUpWindows(program);
    program.Send("\x1Bw");  // the dictionary editor, all records
    program.Drain(150);
    program.Send("\r");
    program.Drain(150);
    program.Send("\r");
    if (const std::string shown = program.Drain(500); shown.find("Datens") == std::string::npos) {
        std::fprintf(stderr, "the dictionary editor did not open; the terminal got:\n%s\n", shown.c_str());
        std::exit(1);
    }
    return Burst(program, kDown, "2001");
}

TBurst Less(const std::string& lines, const std::string& dir) {
    bench::TPtyProgram program({"less", "-S", lines}, dir);
    program.Drain(500);
    return Burst(program, "j", "");  // less reads its own key for a line down
}

}  // namespace

int main(int argc, char** argv) {
    const std::string lexomat = std::filesystem::absolute(argc > 1 && *argv[1] ? argv[1] : LEXOMAT_PATH);
    const int turns = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    if (access(lexomat.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "no program to measure: %s\n", lexomat.c_str());
        return 2;
    }
    bench::TBenchDir dir("burst");
    const auto records = bench::RealLookingRecords(kRecords, kTermLength);
    bench::WriteVocabSet(dir.Path(), "BENCH", records, kTermLength);
    std::string text;  // as the editor shows them: both halves side by side
    for (const auto& r : records) text += tv::Cp437ToUtf8(bench::Halves(r, kTermLength)) + "\n";
    const std::string lines = dir.Path() + "lines.txt";
    std::ofstream(lines, std::ios::binary) << text;

    std::vector<double> editorBytes, editorMs, lessBytes, lessMs;
    int broken = 0;
    for (int turn = 0; turn < turns; ++turn) {
        const TBurst editor = Editor(lexomat, dir.Path());
        const TBurst less = Less(lines, dir.Path());
        broken += editor.whole ? 0 : 1;
        editorBytes.push_back(editor.bytesPerKey);
        editorMs.push_back(editor.ms);
        lessBytes.push_back(less.bytesPerKey);
        lessMs.push_back(less.ms);
    }
    std::printf("2000 Down keys in one burst, %u records, medians of %d turns\n", kRecords, turns);
    std::printf("  dictionary editor  %8.1f bytes/key  %8.1f ms\n", bench::Median(editorBytes),
                bench::Median(editorMs));
    std::printf("  less -S (anchor)   %8.1f bytes/key  %8.1f ms\n", bench::Median(lessBytes), bench::Median(lessMs));
    std::printf("  ratio              %8.2f            %8.2f\n", bench::Median(editorBytes) / bench::Median(lessBytes),
                bench::Median(editorMs) / bench::Median(lessMs));
    if (broken > 0) std::printf("  %d of %d bursts lost keys or made an Esc\n", broken, turns);
    return broken > 0 ? 1 : 0;
}
