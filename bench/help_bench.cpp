// The help viewer on a crafted help file: one topic of 65,535 characters that holds 65,535
// cross references (one per word and blank), opened in the help window and scrolled a line
// per Down key. The anchor is the same window on an ordinary topic.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "tv/headless/driver.h"
#include "tv/help/helpformat.h"
#include "tv/help/helpwindow.h"
#include "tv/keys.h"
#include "tv/program.h"

namespace {

void PutWord(std::string& out, uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8 & 0xFF);
}

// A help file with one wrapped paragraph of words "ab" between blanks, under context 1;
// refs references of one character each, or none.
std::string HelpFile(size_t length, size_t refs) {
    std::string text;
    while (text.size() < length) text += text.size() % 3 == 2 ? ' ' : 'a';
    std::string file(tv::helpformat::kSignature);
    PutWord(file, 1);
    PutWord(file, 1);
    const uint32_t offset = tv::helpformat::kHeaderSize + tv::helpformat::kIndexEntrySize;
    PutWord(file, offset & 0xFFFF);
    PutWord(file, offset >> 16);
    PutWord(file, 1);
    file += static_cast<char>(tv::helpformat::kParagraphWrapped);
    PutWord(file, static_cast<uint32_t>(text.size()));
    file += text;
    PutWord(file, static_cast<uint32_t>(refs));
    for (size_t i = 0; i < refs; ++i) {
        PutWord(file, 0);
        PutWord(file, static_cast<uint32_t>(i));
        PutWord(file, 1);
        PutWord(file, 1);
    }
    return file;
}

std::unique_ptr<tv::THelpFile> Open(const std::string& bytes) {
    return std::make_unique<tv::THelpFile>(std::make_unique<std::istringstream>(bytes));
}

// Opening: reading the topic and laying it out for the window.
void BM_HelpOpenTopic(benchmark::State& state) {
    const std::string bytes = HelpFile(65535, static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        tv::THelpWindow window(Open(bytes), 1);
        benchmark::DoNotOptimize(window.viewer);
    }
}
BENCHMARK(BM_HelpOpenTopic)->Arg(0)->Arg(65535)->Unit(benchmark::kMillisecond);

// One Down key in the open help window, drawn.
void BM_HelpDownKey(benchmark::State& state) {
    const std::string bytes = HelpFile(65535, static_cast<size_t>(state.range(0)));
    std::unique_ptr<tv::THelpWindow> window;
    tv::TTestDriver d{[] {
        tv::TApplication app;
        app.Run();
    }};
    d.Call([&] {
        window = std::make_unique<tv::THelpWindow>(Open(bytes), 1);
        tv::TProgram::deskTop->Insert(std::move(window));
    });
    for (auto _ : state) d.Press(tv::kbDown);
    d.Press(tv::kbEsc);
    d.Alt('x');
}
BENCHMARK(BM_HelpDownKey)->Arg(0)->Arg(65535)->Unit(benchmark::kMicrosecond);

}  // namespace
