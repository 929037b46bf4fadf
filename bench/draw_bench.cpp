// Drawing the whole screen: the desktop with three overlapping windows (their shadows fall
// on each other) and a dialog in front, redrawn from the program down. The anchor is the
// bare desktop.
#include <benchmark/benchmark.h>

#include <memory>

#include "tv/cp437.h"
#include "tv/dialog.h"
#include "tv/program.h"

namespace {

using tv::operator""_cp;

void DrawDesktop(benchmark::State& state) {
    tv::TApplication app;
    for (auto _ : state) app.DrawView();
}
BENCHMARK(DrawDesktop);

void DrawOverlappingWindows(benchmark::State& state) {
    tv::TApplication app;
    for (int i = 0; i < 3; ++i)
        tv::TProgram::deskTop->Insert(std::make_unique<tv::TWindow>(
            tv::TRect(5 + 8 * i, 2 + 3 * i, 45 + 8 * i, 14 + 3 * i), "Fenster"_cp, static_cast<int16_t>(i + 1)));
    tv::TProgram::deskTop->Insert(std::make_unique<tv::TDialog>(tv::TRect(20, 4, 60, 18), "Dialog"_cp));
    for (auto _ : state) app.DrawView();
}
BENCHMARK(DrawOverlappingWindows);

}  // namespace
