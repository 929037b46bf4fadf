#pragma once

#include <memory>

#include "tv/backend.h"

namespace tv {

// The back end for a real terminal (ncursesw): reads the keyboard and mouse bytes itself,
// shows the 80 x 25 screen centred in the terminal, writing only the cells that changed.
// Construction takes over the terminal; destruction gives it back as it was (also at exit,
// on Ctrl-Z and, as far as a signal handler can, on a crash).
class TTerminalBackend final : public TBackend {
public:
    // Throws std::runtime_error (a German message) when the terminal cannot be used.
    TTerminalBackend();
    ~TTerminalBackend() override;

    bool WaitInput(TEvent& event, int timeoutMs) override;
    void Flush(const TScreenBuffer& screen) override;
    uint64_t NowMs() override;
    std::tm LocalTime() override;
    void Sleep(int ms) override;
    void Bell() override;
    bool KeyWaiting() override;
    bool MouseButtonDown() override;
    TVideoKind VideoKind() override;
    bool HasRgbColours() override;
    void SetRgbColours(const uint8_t (&rgb)[16][3]) override;
    void ResetRgbColours() override;

    class TImpl;

private:
    std::unique_ptr<TImpl> impl_;
};

}  // namespace tv
