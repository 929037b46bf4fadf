#pragma once

#include <string_view>

namespace tv {

// The process's signals while the terminal is the program's. Those that end the program or
// change the terminal only set a flag and wake the event loop through a pipe it polls; a
// crash writes a prepared reset to the terminal, gives the shell its terminal modes back and
// ends the process as the signal's default would. The flags are the process's own, so there
// is one watch at a time.
class TSignalWatch {
public:
    // Throws std::runtime_error (a German message) when the wake-up pipe cannot be made.
    TSignalWatch();
    ~TSignalWatch();
    TSignalWatch(const TSignalWatch&) = delete;
    TSignalWatch& operator=(const TSignalWatch&) = delete;

    // Puts the handlers in place, keeping the ones before for Restore.
    void Install();
    void Restore();

    // Readable once a signal came (non-blocking); EmptyWakeFd empties it again.
    int WakeFd() const { return wakePipe_[0]; }

    // The signal that asks the program to end, 0 while none came.
    int EndingSignal() const;
    // Whether the terminal was resized, Ctrl-Z pressed, or the program continued after a
    // stop since the last call.
    bool TakeResize();
    bool TakeSuspend();
    bool TakeContinue();

    // What a crash writes to the terminal (as much as fits a fixed buffer), and the terminal
    // modes of fd it gives back, taken now.
    static void PrepareCrashReset(std::string_view bytes);
    static void SaveShellModes(int fd);

private:
    int wakePipe_[2] = {-1, -1};
};

// Reads what the wake-up pipe holds, so that it wakes the next wait only after a new signal.
void EmptyWakeFd(int fd);

}  // namespace tv
