// The key decoder on input no terminal sends: an escape sequence that never ends, as one
// mebibyte of "Esc [ 1 1 1 ..." arriving in reads of 4 KiB within the Esc delay. Beside it the
// anchor: the same number of bytes of ordinary typing.
#include <benchmark/benchmark.h>

#include <string>

#include "tv/terminal/decoder.h"

namespace {

void Decode(benchmark::State& state, const std::string& start, char filler) {
    const std::string chunk(4096, filler);
    const auto total = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        tv::TByteDecoder decoder(25);
        decoder.Feed(start, 0);
        for (size_t fed = 0; fed < total; fed += chunk.size()) {
            decoder.Feed(chunk, 0);
        }
        decoder.Resolve();  // the Esc delay passed with nothing more
        decoder.Feed("a", 100);
        tv::TEvent event;
        while (decoder.Next(event)) {
            benchmark::DoNotOptimize(event);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_DecoderEndlessSequence(benchmark::State& state) { Decode(state, "\x1B[", '1'); }
void BM_DecoderTyping(benchmark::State& state) { Decode(state, "", 'x'); }

BENCHMARK(BM_DecoderEndlessSequence)->Arg(512 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecoderTyping)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
