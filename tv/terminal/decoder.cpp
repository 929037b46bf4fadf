/*
 * Splits a terminal's byte stream into key and mouse events with a buffer, a table of key
 * sequences and a queue. Feed appends bytes and decodes as far as they are unambiguous; Next takes
 * events from the queue in order. A step that cannot decide yet consumes nothing and returns
 * NeedMore, which leaves the bytes for the next Feed or for Resolve, which forces a decision. The
 * caller asks PendingTimeoutMs how long to wait before calling Resolve.
 */
#include "tv/terminal/decoder.h"

#include <algorithm>

#include "tv/cp437.h"
#include "tv/keys.h"

namespace tv {

namespace {

constexpr char kEsc = '\x1B';

// Longer than any key sequence or mouse report a terminal sends (an SGR report of a
// 10,000-column terminal has 20 bytes); a sequence that grows past it is no real one.
constexpr size_t kMaxSequenceBytes = 64;

// Besides digits and separators this range takes in the intermediate bytes 20h..2Fh, so a scan
// over it stops at the final byte or at a byte that breaks the sequence.
bool IsParameterByte(uint8_t c) { return c >= 0x20 && c <= 0x3F; }
bool IsFinalByte(uint8_t c) { return c >= 0x40 && c <= 0x7E; }

// What xterm, tmux, screen, rxvt, the Linux console and VT terminals send, for terminals
// whose description lacks a key.
const std::vector<std::pair<std::string_view, uint16_t>>& FallbackSequences() {
    static const std::vector<std::pair<std::string_view, uint16_t>> table = {
        {"\x1B[A", kbUp},          {"\x1BOA", kbUp},           {"\x1B[B", kbDown},        {"\x1BOB", kbDown},
        {"\x1B[C", kbRight},       {"\x1BOC", kbRight},        {"\x1B[D", kbLeft},        {"\x1BOD", kbLeft},
        {"\x1B[H", kbHome},        {"\x1BOH", kbHome},         {"\x1B[1~", kbHome},       {"\x1B[7~", kbHome},
        {"\x1B[F", kbEnd},         {"\x1BOF", kbEnd},          {"\x1B[4~", kbEnd},        {"\x1B[8~", kbEnd},
        {"\x1B[2~", kbIns},        {"\x1B[3~", kbDel},         {"\x1B[5~", kbPgUp},       {"\x1B[6~", kbPgDn},
        {"\x1B[5;5~", kbCtrlPgUp}, {"\x1B[6;5~", kbCtrlPgDn},  {"\x1B[5^", kbCtrlPgUp},   {"\x1B[6^", kbCtrlPgDn},
        {"\x1B[1;5D", kbCtrlLeft}, {"\x1B[1;5C", kbCtrlRight}, {"\x1BOd", kbCtrlLeft},    {"\x1BOc", kbCtrlRight},
        {"\x1B[1;5H", kbCtrlHome}, {"\x1B[1;5F", kbCtrlEnd},   {"\x1B[7^", kbCtrlHome},   {"\x1B[8^", kbCtrlEnd},
        {"\x1BOP", kbF1},          {"\x1BOQ", kbF2},           {"\x1BOR", kbF3},          {"\x1BOS", kbF4},
        {"\x1B[11~", kbF1},        {"\x1B[12~", kbF2},         {"\x1B[13~", kbF3},        {"\x1B[14~", kbF4},
        {"\x1B[[A", kbF1},         {"\x1B[[B", kbF2},          {"\x1B[[C", kbF3},         {"\x1B[[D", kbF4},
        {"\x1B[[E", kbF5},         {"\x1B[15~", kbF5},         {"\x1B[17~", kbF6},        {"\x1B[18~", kbF7},
        {"\x1B[19~", kbF8},        {"\x1B[20~", kbF9},         {"\x1B[21~", kbF10},       {"\x1B[Z", kbShiftTab},
        {"\x1B[1;3P", kbAltF1},    {"\x1B\x1BOP", kbAltF1},    {"\x1B\x1B[11~", kbAltF1}, {"\x1B[1;2P", kbShiftF1},
        {"\x1B[1;3S", kbAltF4},    {"\x1B\x1BOS", kbAltF4},    {"\x1B\x1B[14~", kbAltF4},
    };
    return table;
}

bool IsAsciiAlnum(uint8_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

uint8_t Byte(std::string_view s, size_t i) { return static_cast<uint8_t>(s[i]); }

// The key code of a control character (Ctrl+A .. Ctrl+Z): the letter's scan code and the byte.
uint16_t CtrlLetterCode(uint8_t ch) {
    // The byte counts from 1 for A, so 3 gives 'a' + 3 - 1 = 'c'; the high byte of that letter's
    // Alt code is its scan code, and the low byte becomes 3.
    return static_cast<uint16_t>((AltCode(static_cast<char>('a' + ch - 1)) & 0xFF00) | ch);
}

}  // namespace

const std::vector<std::pair<const char*, uint16_t>>& TerminfoKeyNames() {
    // Shifted function keys are numbered on in groups of 12: kf13 is 12 + 1, Shift-F1, and kf49
    // and kf52 are 48 + 1 and 48 + 4, Alt-F1 and Alt-F4.
    static const std::vector<std::pair<const char*, uint16_t>> names = {
        {"kf1", kbF1},         {"kf2", kbF2},         {"kf3", kbF3},         {"kf4", kbF4},
        {"kf5", kbF5},         {"kf6", kbF6},         {"kf7", kbF7},         {"kf8", kbF8},
        {"kf9", kbF9},         {"kf10", kbF10},       {"kf13", kbShiftF1},   {"kf49", kbAltF1},
        {"kf52", kbAltF4},     {"kcuu1", kbUp},       {"kcud1", kbDown},     {"kcub1", kbLeft},
        {"kcuf1", kbRight},    {"khome", kbHome},     {"kend", kbEnd},       {"kpp", kbPgUp},
        {"knp", kbPgDn},       {"kich1", kbIns},      {"kdch1", kbDel},      {"kcbt", kbShiftTab},
        {"kPRV5", kbCtrlPgUp}, {"kNXT5", kbCtrlPgDn}, {"kLFT5", kbCtrlLeft}, {"kRIT5", kbCtrlRight},
        {"kHOM5", kbCtrlHome}, {"kEND5", kbCtrlEnd},
    };
    return names;
}

TByteDecoder::TByteDecoder(int escDelayMs, bool utf8) : escDelayMs_(std::max(escDelayMs, 0)), utf8_(utf8) {
    // Loaded first, so that a sequence added later from the terminal's description wins over a
    // fallback with the same bytes.
    for (const auto& [bytes, key] : FallbackSequences()) AddSequence(bytes, key);
}

void TByteDecoder::AddSequence(std::string_view bytes, uint16_t keyCode) {
    // A lone Esc is refused too: the lookup in DecodeSequence starts at two bytes, and one Esc is
    // settled by the delay.
    if (bytes.size() < 2 || bytes[0] != kEsc) return;
    sequences_.insert_or_assign(std::string(bytes), keyCode);
    longestSequence_ = std::max(longestSequence_, bytes.size());
}

void TByteDecoder::Feed(std::string_view bytes, uint64_t nowMs) {
    buffer_.append(bytes);
    // Each Feed restarts the Esc delay, so a sequence arriving in slow pieces is given the full
    // delay after its last piece.
    lastByteMs_ = nowMs;
    Decode(false);
}

bool TByteDecoder::Next(TEvent& event) {
    if (ready_.empty()) return false;
    event = ready_.front();
    ready_.pop_front();
    return true;
}

bool TByteDecoder::KeyWaiting() const {
    return std::any_of(ready_.begin(), ready_.end(), [](const TEvent& e) { return e.what == evKeyDown; });
}

int TByteDecoder::PendingTimeoutMs(uint64_t nowMs) const {
    // Skipping counts as held even with an empty buffer, because Resolve has to be called to end
    // it.
    if (Pending().empty() && !skipping_) return -1;
    // With a delay of 25 and the last byte at 1000, the answer is 15 at 1010 and 0 from 1025 on. A
    // time earlier than the last byte counts as no time passed.
    uint64_t elapsed = nowMs > lastByteMs_ ? nowMs - lastByteMs_ : 0;
    return elapsed >= static_cast<uint64_t>(escDelayMs_) ? 0 : escDelayMs_ - static_cast<int>(elapsed);
}

void TByteDecoder::Resolve() {
    // Cleared here because Decode returns at once when the buffer is empty and would leave the
    // flag set, so the next key typed could be swallowed.
    skipping_ = false;
    Decode(true);
}

void TByteDecoder::Decode(bool force) {
    if (Pending().empty()) return;
    // Each Done step has to consume bytes or end the skipping, otherwise this loop would not
    // finish.
    while (!Pending().empty() && DecodeOne(force) == TStep::Done) {}
    // Cut only after the loop: the steps hold views into buffer_, which stay valid while Consume
    // merely moves head_.
    buffer_.erase(0, head_);
    head_ = 0;
}

void TByteDecoder::SkipUnknownSequence() {
    std::string_view pending = Pending();
    size_t i = 0;
    while (i < pending.size() && IsParameterByte(Byte(pending, i))) ++i;
    if (i < pending.size()) {
        skipping_ = false;
        // A final byte belongs to the dropped sequence and goes with it. Another byte, such as an
        // Esc, stays and is decoded as the start of something new.
        if (IsFinalByte(Byte(pending, i))) ++i;
    }
    Consume(i);
}

TByteDecoder::TStep TByteDecoder::DecodeOne(bool force) {
    if (skipping_) {
        SkipUnknownSequence();
        return TStep::Done;
    }
    uint8_t b = Byte(Pending(), 0);
    if (b == 0x1B) return DecodeEscape(force);
    if (b >= 0x80) {
        if (!utf8_) {
            // A Latin-1 byte equals its Unicode code point, so it can be looked up directly; a
            // character without a code page 437 byte is dropped.
            int ch = UnicodeToCp437(b);
            if (ch >= 0) PushKey(CharKeyCode(static_cast<uint8_t>(ch)));
            Consume(1);
            return TStep::Done;
        }
        if (DecodeUtf8Char() == TStep::Done) return TStep::Done;
        if (!force) return TStep::NeedMore;
        Consume(1);  // a character that never completed
        return TStep::Done;
    }
    // Enter, Backspace and Tab lie within 01h..1Ah and must be tested before the Ctrl letters, or
    // Tab would come out as Ctrl+I. Control bytes that match no branch are consumed without an
    // event.
    if (b == '\r' || b == '\n') PushKey(kbEnter);
    else if (b == 0x7F || b == 0x08) PushKey(kbBack);
    else if (b == '\t') PushKey(kbTab);
    else if (b >= 0x01 && b <= 0x1A) PushKey(CtrlLetterCode(b));
    else if (b >= 0x20 && b < 0x7F) PushKey(CharKeyCode(b));
    Consume(1);
    return TStep::Done;
}

TByteDecoder::TStep TByteDecoder::DecodeEscape(bool force) {
    std::string_view pending = Pending();
    TStep step = TStep::NeedMore;
    // Mouse reports are recognised before the key table, since DecodeSequence would drop their
    // start as an unknown control sequence.
    if (pending.starts_with("\x1B[<")) step = DecodeSgrMouse();
    else if (pending.starts_with("\x1B[M")) step = DecodeX10Mouse();
    else if (pending.size() >= 2) step = DecodeSequence();
    if (step == TStep::Done) return step;
    // Tested before force, so that an endless sequence cannot grow the buffer while bytes keep
    // coming.
    if (pending.size() >= kMaxSequenceBytes) {  // dropped, with what still comes of it
        skipping_ = true;
        Consume(pending.size());
        return TStep::Done;
    }
    if (!force) return step;
    // Nothing more came in time.
    if (pending.size() == 1 || Byte(pending, 1) == 0x1B) {  // the Esc key itself
        PushKey(kbEsc);
        Consume(1);
    } else if (pending.size() == 2) {  // Alt + a key that can also begin a sequence (Alt-O)
        uint8_t c = Byte(pending, 1);
        if (IsAsciiAlnum(c)) PushKey(AltCode(static_cast<char>(c)));
        Consume(2);
    } else {  // a sequence cut short
        Consume(pending.size());
    }
    return TStep::Done;
}

// A key sequence from the table, an unknown control sequence (dropped), or Esc + a character
// (Alt + that key).
TByteDecoder::TStep TByteDecoder::DecodeSequence() {
    std::string_view pending = Pending();
    auto it = sequences_.lower_bound(pending);
    // If pending is not itself in the table, a longer entry beginning with it sorts right at the
    // lower bound, so one look is enough. Esc [ 1 lands on Esc [ 1 1 ~ and waits; an exact match
    // does not wait for a longer one.
    if (it != sequences_.end() && it->first.size() > pending.size() && it->first.starts_with(pending))
        return TStep::NeedMore;
    // Tried from the longest down, so a short entry cannot cut off a longer one, and bytes after
    // the match stay for the next step.
    for (size_t length = std::min(pending.size(), longestSequence_); length >= 2; --length) {
        auto match = sequences_.find(pending.substr(0, length));
        if (match != sequences_.end()) {
            PushKey(match->second);
            Consume(length);
            return TStep::Done;
        }
    }
    uint8_t c = Byte(pending, 1);
    if (c == '[') {
        size_t i = 2;
        while (i < pending.size() && IsParameterByte(Byte(pending, i))) ++i;
        if (i == pending.size()) return TStep::NeedMore;
        bool complete = IsFinalByte(Byte(pending, i));
        // Esc [ 1 ; 9 A, if not in the table, stops at i = 5 and loses all 6 bytes. A byte that
        // breaks the sequence is left to be decoded by itself.
        Consume(complete ? i + 1 : i);
        return TStep::Done;
    }
    if (c == 'O') {
        if (pending.size() < 3) return TStep::NeedMore;
        Consume(3);
        return TStep::Done;
    }
    // Esc Esc [ A, when the table lacks it, thus gives Esc and then Up.
    if (c == 0x1B) {  // Esc Esc: the first is the Esc key
        PushKey(kbEsc);
        Consume(1);
        return TStep::Done;
    }
    if (IsAsciiAlnum(c)) {
        PushKey(AltCode(static_cast<char>(c)));
        Consume(2);
        return TStep::Done;
    }
    // Alt + a key the framework has no Alt code for: ignored, with the whole character.
    size_t length = utf8_ ? std::max<size_t>(Utf8Length(c), 1) : 1;
    // Waits for the whole character, so that its later bytes are not decoded as input of their
    // own: Alt+ä in UTF-8 is Esc and two bytes, 3 in all.
    if (pending.size() < 1 + length) return TStep::NeedMore;
    Consume(1 + length);
    return TStep::Done;
}

TByteDecoder::TStep TByteDecoder::DecodeUtf8Char() {
    std::string_view pending = Pending();
    size_t length = Utf8Length(Byte(pending, 0));
    // A byte that cannot begin a character is dropped alone, so decoding picks up again at the
    // next one.
    if (length == 0) {
        Consume(1);
        return TStep::Done;
    }
    for (size_t i = 1; i < length && i < pending.size(); ++i) {
        // The breaking byte is not consumed: C3h 41h loses C3h and still types 'A'. Checking
        // before the length test finds the break without waiting for the full length.
        if ((Byte(pending, i) & 0xC0) != 0x80) {  // broken sequence: drop what came of it
            Consume(i);
            return TStep::Done;
        }
    }
    if (pending.size() < length) return TStep::NeedMore;
    int ch = UnicodeToCp437(DecodeUtf8(pending.substr(0, length)));
    if (ch >= 0) PushKey(CharKeyCode(static_cast<uint8_t>(ch)));
    Consume(length);
    return TStep::Done;
}

// Esc [ < code ; x ; y M (press, move, wheel) or m (release); x and y count from 1.
TByteDecoder::TStep TByteDecoder::DecodeSgrMouse() {
    std::string_view pending = Pending();
    unsigned values[3] = {0, 0, 0};
    size_t count = 0;
    for (size_t i = 3; i < pending.size(); ++i) {
        uint8_t c = Byte(pending, i);
        if (c >= '0' && c <= '9') {
            // The cap keeps a long run of digits from overflowing. Fields past the third are not
            // stored, and their count makes the report invalid below.
            if (count < 3) values[count] = std::min(values[count] * 10 + (c - '0'), 100000u);
        } else if (c == ';') {
            ++count;
        } else {
            // Esc [ < 0 ; 10 ; 5 M is a left press at x = 9, y = 4. An invalid report is consumed
            // without an event.
            bool valid = (c == 'M' || c == 'm') && count == 2 && values[1] > 0 && values[2] > 0;
            if (valid)
                MouseReport(values[0], static_cast<int>(values[1]) - 1, static_cast<int>(values[2]) - 1, c == 'm');
            Consume(c >= 0x40 && c <= 0x7E ? i + 1 : i);
            return TStep::Done;
        }
    }
    return TStep::NeedMore;
}

// Esc [ M followed by code, x and y, each as one byte offset by 32 (x and y count from 1).
TByteDecoder::TStep TByteDecoder::DecodeX10Mouse() {
    std::string_view pending = Pending();
    if (pending.size() < 6) return TStep::NeedMore;
    unsigned code = Byte(pending, 3) - 32u;
    // 33 is the offset of 32 plus 1 for counting from 1, so byte 21h is column 0.
    int x = Byte(pending, 4) - 33;
    int y = Byte(pending, 5) - 33;
    // The mask keeps the wheel bit 64, the move bit 32 and the button bits. Code 35, a move with
    // no button, therefore is not taken for a release.
    bool release = (code & 0x63) == 3;  // this report does not say which button was let go
    MouseReport(code, x, y, release);
    Consume(6);
    return TStep::Done;
}

void TByteDecoder::MouseReport(unsigned code, int x, int y, bool release) {
    TEvent e;
    e.mouse.where = {x, y};
    e.mouse.controlKeyState = static_cast<uint8_t>(((code & 4) ? kbShift : 0) | ((code & 8) ? kbAltShift : 0) |
                                                   ((code & 16) ? kbCtrlShift : 0));
    static constexpr uint8_t kButtonBits[4] = {mbLeftButton, mbMiddleButton, mbRightButton, 0};
    static constexpr int8_t kWheelDirections[4] = {mwUp, mwDown, mwLeft, mwRight};
    uint8_t bit = kButtonBits[code & 3];
    // Tested first because wheel codes reuse the low two bits as a direction: 65 is wheel down,
    // not the middle button.
    if (code & 64) {
        if (release) return;
        e.what = evMouseWheel;
        e.mouse.wheel = kWheelDirections[code & 3];
        e.mouse.buttons = buttons_;
    } else if (code & 32) {
        // A drag also marks its button as held, in case the press was not seen; a move without a
        // button adds 0.
        buttons_ |= bit;
        e.what = evMouseMove;
        e.mouse.buttons = buttons_;
    } else if (release) {
        // A release that names no button clears them all, since it cannot be told which are still
        // down.
        buttons_ = bit ? static_cast<uint8_t>(buttons_ & ~bit) : 0;
        e.what = evMouseUp;
        e.mouse.buttons = buttons_;
    } else {
        if (bit == 0) return;
        buttons_ |= bit;
        e.what = evMouseDown;
        // A press carries just the new button, unlike the other events, which carry the held set:
        // middle pressed while left is down reports middle, and Buttons() gives both.
        e.mouse.buttons = bit;
    }
    ready_.push_back(e);
}

void TByteDecoder::PushKey(uint16_t keyCode) {
    if (keyCode != kbNoKey) ready_.push_back(TEvent::Key(keyCode));
}

}  // namespace tv
