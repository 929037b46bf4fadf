#pragma once

#include <array>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

#include "tv/backend.h"

namespace tv {

// The back end of screen tests: scripted input in, the screen buffer out, virtual time.
// The program runs on its own thread; a test thread (the TTestDriver) feeds it and reads
// the screen only while the program waits for input.
class THeadlessBackend : public TBackend {
public:
    bool WaitInput(TEvent& event, int timeoutMs) override;
    void Flush(const TScreenBuffer&) override;
    uint64_t NowMs() override;
    std::tm LocalTime() override;  // 2026-12-22 10:00:00 plus the virtual time
    void Sleep(int ms) override;   // advances the virtual time at once
    void Bell() override;
    bool KeyWaiting() override;
    bool MouseButtonDown() override;
    TVideoKind VideoKind() override;
    bool HasRgbColours() override;
    void SetRgbColours(const uint8_t (&rgb)[16][3]) override;
    void ResetRgbColours() override;

    // What the test's terminal can show (a colour screen without RGB colours unless set);
    // set before the program asks.
    void SetDisplay(TVideoKind kind, bool rgbColours);
    // The program's colour calls in order: the 16 colours of a SetRgbColours, or reset.
    struct TColourCall {
        bool reset = false;
        std::array<std::array<uint8_t, 3>, 16> rgb{};
    };
    std::vector<TColourCall> ColourCalls();

    // The test thread's side. Each returns once the program waits for input again (or ended).
    void Push(const TEvent& event);
    void Push(const std::vector<TEvent>& events);  // all queued before the program reads one
    void Advance(int ms);
    void Call(std::function<void()> fn);
    void WaitUntilIdle();                   // the program's first wait
    void Finish(std::exception_ptr error);  // the program's thread ends (error: what escaped)
    void Shutdown();                        // makes WaitInput and Sleep throw TShutdown
    int Bells();
    // The times the screen was presented (a frame the terminal would have written).
    int Frames();
    bool Finished();
    // What escaped the program's thread, once.
    std::exception_ptr TakeError();

private:
    // Blocks the test thread until the program waits again after the waits counted so far.
    void AwaitWait(std::unique_lock<std::mutex>& lock, uint64_t waitsBefore);
    void Consumed(const TEvent& event);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<TEvent> queue_;
    std::function<void()> call_;
    uint64_t now_ = 0;
    uint64_t target_ = 0;  // the time Advance lets the program run to
    uint64_t waits_ = 0;
    bool waiting_ = false;
    bool shutdown_ = false;
    bool finished_ = false;
    std::exception_ptr error_;
    uint8_t buttons_ = 0;
    int bells_ = 0;
    int frames_ = 0;
    TVideoKind videoKind_ = TVideoKind::Colour;
    bool rgbColours_ = false;
    std::vector<TColourCall> colourCalls_;
};

}  // namespace tv
