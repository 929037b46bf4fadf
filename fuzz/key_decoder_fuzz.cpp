// The key decoder fed the input's bytes in pieces, with pauses between them. Property:
// once the Esc delay has passed after the last byte, nothing is left pending.
#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "tv/terminal/decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFuzzInput input(data, size);
    tv::TByteDecoder decoder(25, (input.Byte() & 1) != 0);
    uint64_t now = 0;
    tv::TEvent event;
    while (!input.Empty()) {
        const uint8_t piece = input.Byte();
        now += piece & 0x3F;  // a pause of 0..63 ms, sometimes longer than the Esc delay
        // A pause past the Esc delay with nothing waiting: the held bytes are decided, as
        // the terminal back end decides them.
        if (decoder.PendingTimeoutMs(now) == 0) decoder.Resolve();
        while (decoder.Next(event)) {}
        std::string bytes;
        for (int i = 0; i < (piece >> 6) * 8 + 1 && !input.Empty(); ++i) bytes += static_cast<char>(input.Byte());
        decoder.Feed(bytes, now);
        while (decoder.Next(event)) {}
    }
    now += 1000;
    decoder.Resolve();
    while (decoder.Next(event)) {}
    if (decoder.PendingTimeoutMs(now) != -1) std::abort();
    return 0;
}
