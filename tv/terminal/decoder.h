#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tv/event.h"

namespace tv {

// Turns the bytes a terminal sends into the framework's raw input events: key downs with
// the framework's key codes, mouse presses, releases, moves and wheel turns (in terminal
// cells, 0-based). Knows nothing of curses. Bytes that may begin a longer sequence (a lone
// Esc, a part of a key sequence) are held until more bytes decide them, or until the caller
// resolves them: once the Esc delay has passed and nothing more is waiting to be read.
class TByteDecoder {
public:
    static constexpr int kDefaultEscDelayMs = 25;

    // utf8: the terminal sends UTF-8; otherwise every byte above 7Fh is a Latin-1 character.
    explicit TByteDecoder(int escDelayMs = kDefaultEscDelayMs, bool utf8 = true);

    // Teaches the decoder a key sequence (as the terminal description names it); a later
    // sequence replaces an earlier one with the same bytes. Only sequences that start with
    // Esc are taken, so plain bytes keep their meaning.
    void AddSequence(std::string_view bytes, uint16_t keyCode);

    void Feed(std::string_view bytes, uint64_t nowMs);
    // The next decoded event; false when none is ready yet.
    bool Next(TEvent& event);
    // A decoded key is waiting (it stays queued).
    bool KeyWaiting() const;
    // Milliseconds until held bytes may be resolved (0: now); -1 when nothing is held.
    int PendingTimeoutMs(uint64_t nowMs) const;
    // Nothing more came: a lone Esc is the Esc key, Esc and a letter is Alt and the letter,
    // a sequence cut short is dropped, and a dropped sequence's remaining bytes end.
    void Resolve();
    // The mouse buttons held according to the reports decoded so far.
    uint8_t Buttons() const { return buttons_; }

private:
    enum class TStep { Done, NeedMore };

    void Decode(bool force);
    TStep DecodeOne(bool force);
    TStep DecodeEscape(bool force);
    TStep DecodeUtf8Char();
    TStep DecodeSgrMouse();
    TStep DecodeX10Mouse();
    TStep DecodeSequence();
    void MouseReport(unsigned code, int x, int y, bool release);
    void PushKey(uint16_t keyCode);
    void SkipUnknownSequence();
    // The bytes not decoded yet.
    std::string_view Pending() const { return std::string_view(buffer_).substr(head_); }
    void Consume(size_t count) { head_ += count; }

    int escDelayMs_;
    bool utf8_;
    std::map<std::string, uint16_t, std::less<>> sequences_;
    size_t longestSequence_ = 0;
    // Undecoded bytes from head_ on; the decoded front is cut once per decoding run, so
    // that a long paste costs no more than its length.
    std::string buffer_;
    size_t head_ = 0;
    // A control sequence ran past the longest one a terminal sends: its remaining parameter
    // bytes and its final byte are dropped as they come.
    bool skipping_ = false;
    uint64_t lastByteMs_ = 0;
    std::deque<TEvent> ready_;
    uint8_t buttons_ = 0;
};

// The terminal description's names of the keys the framework knows, with their key codes
// (function keys, cursor keys, Shift-Tab, the Ctrl and Alt variants).
const std::vector<std::pair<const char*, uint16_t>>& TerminfoKeyNames();

}  // namespace tv
