/*
 * Reads the terminal without blocking longer than asked and feeds the decoder, from which events
 * and key and button states are answered. Wait sleeps until input, a wake-up or the end of the Esc
 * delay; the other calls go through Settle, which polls without waiting. A lost terminal ends in a
 * TShutdown exception.
 */
#include "tv/terminal/input.h"

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tv/backend.h"
#include "tv/terminal/signals.h"
#include "tv/terminal/terminfo.h"

namespace tv {

namespace {

int EscDelayFromEnvironment() {
    const char* value = std::getenv("ESCDELAY");
    if (value == nullptr || *value == '\0') return TByteDecoder::kDefaultEscDelayMs;
    char* end = nullptr;
    long ms = std::strtol(value, &end, 10);
    // Trailing text, a negative number or more than 10000 falls back to the default; 0 is accepted
    // and means no delay.
    if (*end != '\0' || ms < 0 || ms > 10000) return TByteDecoder::kDefaultEscDelayMs;
    return static_cast<int>(ms);
}

}  // namespace

bool TTerminalInput::Next(TEvent& event) {
    if (decoder_.Next(event)) return true;
    Settle();
    return decoder_.Next(event);
}

void TTerminalInput::Wait(int waitMs) {
    const int heldMs = decoder_.PendingTimeoutMs(clock_());
    // Held bytes shorten the wait, also an endless one (negative), so a lone Esc is not stuck
    // until the next key.
    if (heldMs >= 0 && (waitMs < 0 || heldMs < waitMs)) waitMs = heldMs;
    Read(waitMs);
}

bool TTerminalInput::KeyWaiting() {
    Settle();
    return decoder_.KeyWaiting();
}

bool TTerminalInput::MouseButtonDown() {
    Settle();
    return (decoder_.Buttons() & mbLeftButton) != 0;
}

void TTerminalInput::Settle() {
    // Reading comes before resolving, or the rest of a sequence already waiting to be read would
    // be split from its Esc.
    if (Read(0)) return;  // the bytes that came decide what the held ones are
    if (decoder_.PendingTimeoutMs(clock_()) == 0) decoder_.Resolve();
}

bool TTerminalInput::Read(int waitMs) {
    pollfd fds[2] = {{inFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    int ready = poll(fds, 2, waitMs);
    if (ready < 0) {
        if (errno == EINTR) return false;
        throw TShutdown{128 + SIGHUP};
    }
    // Emptied so that the next poll does not return at once for the same wake-up.
    if (fds[1].revents & POLLIN) EmptyWakeFd(wakeFd_);
    // Any flag leads on to the read, a hang-up included, so that a lost terminal is noticed there.
    if (fds[0].revents == 0) return false;
    char bytes[4096];
    ssize_t n = read(inFd_, bytes, sizeof bytes);
    if (n > 0) {
        decoder_.Feed(std::string_view(bytes, static_cast<size_t>(n)), clock_());
        return true;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return false;
    throw TShutdown{128 + SIGHUP};  // the terminal is gone
}

TByteDecoder DecoderForTerminal() {
    TByteDecoder decoder(EscDelayFromEnvironment(), std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0);
    for (const auto& [name, key] : TerminfoKeyNames()) {
        std::string bytes = Capability(name);
        // Replaces a fallback with the same bytes; a key the description lacks keeps its
        // fallbacks.
        if (!bytes.empty()) decoder.AddSequence(bytes, key);
    }
    return decoder;
}

}  // namespace tv
