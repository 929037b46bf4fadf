#pragma once

#include <cstdint>
#include <ctime>
#include <memory>

#include "tv/event.h"
#include "tv/screen.h"

namespace tv {

// Thrown out of the back end when the program must end in a controlled way: a signal,
// a closed terminal, or the end of a headless test. Caught by the program's entry.
struct TShutdown {
    int exitCode = 0;
};

// What the terminal can show, from which the start-up palette is chosen.
enum class TVideoKind { Colour, Monochrome, BlackWhite };

// The services a back end gives the framework. Input events are raw: key downs, mouse
// presses, releases, moves and wheel turns; double clicks and auto-repeat are the layer's.
class TBackend {
public:
    virtual ~TBackend() = default;

    // Presents the screen buffer and waits for the next input event, at most timeoutMs
    // milliseconds (negative: no limit). Returns false when the time ran out. An event that
    // is already waiting is returned without presenting: the keys of a burst are all handled
    // before the screen is written, once.
    virtual bool WaitInput(TEvent& event, int timeoutMs) = 0;
    // Presents the screen buffer now (long operations call this to show their progress).
    virtual void Flush(const TScreenBuffer& screen) = 0;
    // Monotonic milliseconds.
    virtual uint64_t NowMs() = 0;
    virtual std::tm LocalTime() = 0;
    // A real delay (virtual in tests); the screen is presented first.
    virtual void Sleep(int ms) = 0;
    virtual void Bell() = 0;
    // A key is waiting, without consuming it.
    virtual bool KeyWaiting() = 0;
    virtual bool MouseButtonDown() = 0;
    virtual TVideoKind VideoKind() = 0;
    // The terminal can show chosen RGB colours.
    virtual bool HasRgbColours() = 0;
    // Shows the 16 DOS colours as these RGB values (0..63 per channel, as a VGA DAC).
    virtual void SetRgbColours(const uint8_t (&rgb)[16][3]) = 0;
    // Gives the terminal its own colours back.
    virtual void ResetRgbColours() = 0;
};

// The back end and the screen buffer the running program uses.
TBackend& Backend();  // throws std::logic_error when none is installed
bool HasBackend();
void SetBackend(std::unique_ptr<TBackend> backend);
std::unique_ptr<TBackend> ReleaseBackend();
TScreenBuffer& Screen();

}  // namespace tv
