#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "tv/event.h"
#include "tv/terminal/decoder.h"

namespace tv {

// The keyboard and mouse of the terminal: what it sends on inFd, read without waiting longer
// than asked, and decoded. Bytes the decoder holds (a lone Esc, a part of a key sequence) are
// resolved only once the Esc delay has passed and nothing more is waiting to be read, so a
// burst read in pieces, or read late by a busy program, keeps every key.
class TTerminalInput {
public:
    // wakeFd (non-blocking; the signal handlers write to it) ends a wait early, and is emptied.
    TTerminalInput(int inFd, int wakeFd, TByteDecoder decoder, std::function<uint64_t()> clock)
        : inFd_(inFd), wakeFd_(wakeFd), decoder_(std::move(decoder)), clock_(std::move(clock)) {}

    // The next event, from what was read or is waiting unread; false when there is none now.
    bool Next(TEvent& event);
    // Waits until the terminal sends something, wakeFd is written or waitMs milliseconds
    // have passed (negative: no limit), at most until held bytes are due, and reads what came.
    // Throws TShutdown (as a hang-up) when the terminal is gone.
    void Wait(int waitMs);
    // A key is waiting; it stays queued.
    bool KeyWaiting();
    bool MouseButtonDown();

private:
    // Reads what is waiting, or else resolves the held bytes once they are due.
    void Settle();
    // Reads what the terminal sent, waiting at most waitMs; true when bytes came.
    bool Read(int waitMs);

    int inFd_;
    int wakeFd_;
    TByteDecoder decoder_;
    std::function<uint64_t()> clock_;
};

// The decoder for the running terminal: the locale's encoding (UTF-8 or Latin-1), the
// user's Esc delay (ESCDELAY), the key sequences its description names. Curses must be
// running.
TByteDecoder DecoderForTerminal();

}  // namespace tv
