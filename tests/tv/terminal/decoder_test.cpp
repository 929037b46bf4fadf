/*
 * Feeds raw terminal bytes to a TByteDecoder at times the tests choose and checks the key and
 * mouse events that come out. The time given decides whether an unfinished sequence still waits
 * for more bytes or is resolved, so times within one test must not run backwards. The helpers
 * build on each other: Settle resolves what is overdue, Drain settles and then empties the event
 * queue, and Keys settles, feeds and drains. A later call can therefore yield keys from bytes fed
 * earlier.
 */
#include "tv/terminal/decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tv/keys.h"

namespace tv {
namespace {

// What the event loop does when nothing more is waiting: once the Esc delay has passed, the
// held bytes are resolved.
void Settle(TByteDecoder& d, uint64_t now) {
    // Zero means the delay is over, a positive value is the time left, and -1 means nothing is
    // held. With a delay of 25 and an Esc fed at 1000, 1024 gives 1 and nothing is resolved; 1025
    // gives 0.
    if (d.PendingTimeoutMs(now) == 0) d.Resolve();
}

std::vector<TEvent> Drain(TByteDecoder& d, uint64_t now) {
    Settle(d, now);
    std::vector<TEvent> events;
    TEvent e;
    while (d.Next(e)) events.push_back(e);
    return events;
}

// The bytes arrive at now, after a pause in which nothing came.
std::vector<uint16_t> Keys(TByteDecoder& d, std::string_view bytes, uint64_t now = 0) {
    // Overdue bytes must be resolved before the new ones are fed, or an old Esc would join the
    // next key as Alt.
    Settle(d, now);
    d.Feed(bytes, now);
    std::vector<uint16_t> keys;
    for (const TEvent& e : Drain(d, now)) {
        // A mouse event here fails the test but does not stop the loop, so the remaining keys are
        // still collected.
        EXPECT_EQ(e.what, evKeyDown);
        keys.push_back(e.keyDown.keyCode);
    }
    return keys;
}

using KeyList = std::vector<uint16_t>;

TEST(ByteDecoder, LoneEscIsEscOnlyAfterTheDelay) {
    TByteDecoder d(25);
    d.Feed("\x1B", 1000);
    EXPECT_EQ(d.PendingTimeoutMs(1000), 25);
    EXPECT_TRUE(Drain(d, 1024).empty());
    EXPECT_EQ(d.PendingTimeoutMs(1024), 1);
    auto events = Drain(d, 1025);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].keyDown.keyCode, kbEsc);
    EXPECT_EQ(d.PendingTimeoutMs(1025), -1);
}

TEST(ByteDecoder, EscThatWaitedLongIsNotJoinedWithTheNextKey) {
    TByteDecoder d(25);
    d.Feed("\x1B", 0);
    // The Esc has been overdue since 25, so settling at 500 queues kbEsc before x is fed; the
    // result is two keys, not kbAltX.
    EXPECT_EQ(Keys(d, "x", 500), (KeyList{kbEsc, CharKeyCode('x')}));
}

TEST(ByteDecoder, EscDelayOfZeroResolvesAtOnce) {
    TByteDecoder d(0);
    // With no delay, the drain right after the feed already finds the timeout at 0, so the same
    // call returns the key.
    EXPECT_EQ(Keys(d, "\x1B"), KeyList{kbEsc});
}

TEST(ByteDecoder, EscFollowedByCharacterIsAlt) {
    TByteDecoder d;
    // The literal is broken before the 1 because a hex escape takes in every hex digit after it:
    // \x1B1 would be one escape. The last two Escs stay held, so only three keys come out.
    EXPECT_EQ(Keys(d,
                   "\x1Bx\x1BX\x1B"
                   "1\x1B\x1B"),
              (KeyList{kbAltX, kbAltX, kbAlt1}));
    auto escs = Drain(d, 100);  // Esc Esc might have begun a longer key; after the delay, two Escs
    ASSERT_EQ(escs.size(), 2u);
    EXPECT_EQ(escs[0].keyDown.keyCode, kbEsc);
    EXPECT_EQ(escs[1].keyDown.keyCode, kbEsc);
    EXPECT_EQ(Keys(d, "\x1B.a", 200), KeyList{CharKeyCode('a')}) << "Alt + a key without an Alt code is ignored";
}

TEST(ByteDecoder, WhatCouldBeginASequenceIsResolvedAfterTheDelay) {
    struct Case {
        const char* bytes;
        KeyList keys;
    };
    // Each entry is a valid beginning, so nothing may come out at time 0. At 25 the held bytes
    // either become keys or vanish whole: the 1, ; and 5 of a cut sequence must not turn up as
    // typed characters.
    const Case cases[] = {
        {"\x1BO", {kbAltO}},  // Alt-O, though Esc O also begins the keypad's sequences
        {"\x1B[", {}},        // Alt-[ has no Alt code
        {"\x1B[1;5", {}},     // a sequence cut short
        {"\x1B[<0;10", {}},   // a mouse report cut short
        {"\x1B\x1BO", {kbEsc, kbAltO}},
    };
    for (const Case& c : cases) {
        TByteDecoder d(25);
        // The + 1 keeps the raw Esc out of the failure message, where it could disturb the
        // terminal showing it.
        EXPECT_TRUE(Keys(d, c.bytes, 0).empty()) << c.bytes + 1;
        KeyList keys;
        for (const TEvent& e : Drain(d, 25)) keys.push_back(e.keyDown.keyCode);
        EXPECT_EQ(keys, c.keys) << c.bytes + 1;
        EXPECT_EQ(d.PendingTimeoutMs(25), -1);
    }
}

TEST(ByteDecoder, PlainAndControlBytes) {
    TByteDecoder d;
    // Both \r and \n give Enter, and both 0x7F and 0x08 give Backspace. The last two codes keep
    // the control byte as their low byte: 0x01 gives 0x1E01 and 0x1A gives 0x2C1A.
    EXPECT_EQ(Keys(d, "a Z\r\n\x7F\x08\t\x01\x1A"), (KeyList{CharKeyCode('a'), kbSpace, CharKeyCode('Z'), kbEnter,
                                                             kbEnter, kbBack, kbBack, kbTab, 0x1E01, 0x2C1A}));
}

TEST(ByteDecoder, KeySequences) {
    struct Case {
        const char* bytes;
        uint16_t key;
    };
    // Terminals differ in what they send, so one key has several spellings, as F1 does here. The
    // number after the semicolon is the modifier: 3 gives the Alt code and 5 the Ctrl code.
    const Case cases[] = {
        {"\x1BOP", kbF1},       {"\x1B[11~", kbF1},     {"\x1B[[A", kbF1},          {"\x1B[21~", kbF10},
        {"\x1B[15~", kbF5},     {"\x1B[Z", kbShiftTab}, {"\x1B[6;5~", kbCtrlPgDn},  {"\x1B[5;5~", kbCtrlPgUp},
        {"\x1B[A", kbUp},       {"\x1BOD", kbLeft},     {"\x1B[H", kbHome},         {"\x1B[4~", kbEnd},
        {"\x1B[2~", kbIns},     {"\x1B[3~", kbDel},     {"\x1B[5~", kbPgUp},        {"\x1B[6~", kbPgDn},
        {"\x1B[1;3S", kbAltF4}, {"\x1B[1;3P", kbAltF1}, {"\x1B[1;5C", kbCtrlRight},
    };
    for (const Case& c : cases) {
        TByteDecoder d;
        EXPECT_EQ(Keys(d, c.bytes), KeyList{c.key}) << c.bytes + 1;
    }
}

TEST(ByteDecoder, TerminalDescriptionSequencesTakePrecedence) {
    TByteDecoder d;
    d.AddSequence("\x1B[24~", kbF10);
    // Without this call \x1B[21~ means F10, as the table in KeySequences shows; the added meaning
    // has to win.
    d.AddSequence("\x1B[21~", kbF9);
    d.AddSequence("\x7F", kbDel);  // not a sequence: Backspace keeps its meaning
    EXPECT_EQ(Keys(d, "\x1B[24~\x1B[21~\x7F"), (KeyList{kbF10, kbF9, kbBack}));
}

TEST(ByteDecoder, SequenceSplitAcrossReads) {
    TByteDecoder d;
    EXPECT_TRUE(Keys(d, "\x1B", 0).empty());
    EXPECT_TRUE(Keys(d, "[6;", 5).empty());
    // The delay counts from the last byte, not from the Esc: at 5 the full 25 ms remain, not 20.
    EXPECT_EQ(d.PendingTimeoutMs(5), 25);
    EXPECT_EQ(Keys(d, "5~a", 10), (KeyList{kbCtrlPgDn, CharKeyCode('a')}));
    EXPECT_TRUE(Keys(d, "\xC3", 20).empty());
    EXPECT_EQ(Keys(d, "\xA4", 21), KeyList{CharKeyCode(0x84)});
}

TEST(ByteDecoder, UnknownSequencesAreDropped) {
    TByteDecoder d;
    // Each unknown sequence is consumed up to and including its final byte (I, ~ and x), so only
    // the b is left as a key.
    EXPECT_EQ(Keys(d,
                   "\x1B[I\x1B[200~\x1BOx"
                   "b"),
              KeyList{CharKeyCode('b')});
}

TEST(ByteDecoder, Utf8BecomesCodePage437) {
    TByteDecoder d;
    EXPECT_EQ(Keys(d, "\xC3\xA4\xC3\x9F\xE2\x96\x91"),
              (KeyList{CharKeyCode(0x84), CharKeyCode(0xE1), CharKeyCode(0xB0)}));
    EXPECT_EQ(Keys(d,
                   "x\xE2\x82\xAC"
                   "y\xF0\x9F\x98\x80"),
              (KeyList{CharKeyCode('x'), CharKeyCode('y')}))
        << "characters code page 437 lacks (euro sign, emoji) are dropped";
    // A continuation byte without a lead byte is dropped, and so is a lead byte followed by
    // something else; the z that interrupts it still counts.
    EXPECT_EQ(Keys(d, "\xA4\xC3z"), KeyList{CharKeyCode('z')}) << "broken sequences are dropped";
}

TEST(ByteDecoder, UnfinishedUtf8IsDroppedAfterTheDelay) {
    TByteDecoder d;
    // These are the first two bytes of a three-byte character. They are held at 10 and gone at 30,
    // without an event in either case.
    d.Feed("\xE2\x96", 0);
    EXPECT_TRUE(Drain(d, 10).empty());
    EXPECT_TRUE(Drain(d, 30).empty());
    EXPECT_EQ(d.PendingTimeoutMs(30), -1);
}

TEST(ByteDecoder, Latin1Terminal) {
    // With false, each byte is a Latin-1 character of its own: 0xE4 and 0xDF give the same keys as
    // their two-byte UTF-8 forms above.
    TByteDecoder d(25, false);
    EXPECT_EQ(Keys(d, "\xE4\xDF"), (KeyList{CharKeyCode(0x84), CharKeyCode(0xE1)}));
}

TEST(ByteDecoder, SgrMouseReports) {
    TByteDecoder d;
    // A report holds button, column and row, ending in M for a press and m for a release. Columns
    // and rows count from 1, so 11;6 becomes {10, 5}. Adding 32 to the button marks movement, 16
    // marks Ctrl, and 65 is the wheel turned down.
    d.Feed("\x1B[<0;11;6M\x1B[<32;12;6M\x1B[<0;12;7m\x1B[<2;1;1M\x1B[<2;1;1m\x1B[<65;80;25M\x1B[<16;3;4M", 0);
    auto events = Drain(d, 0);
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events[0].what, evMouseDown);
    EXPECT_EQ(events[0].mouse.where, (TPoint{10, 5}));
    EXPECT_EQ(events[0].mouse.buttons, mbLeftButton);
    EXPECT_EQ(events[1].what, evMouseMove);
    EXPECT_EQ(events[1].mouse.where, (TPoint{11, 5}));
    EXPECT_EQ(events[1].mouse.buttons, mbLeftButton);
    EXPECT_EQ(events[2].what, evMouseUp);
    EXPECT_EQ(events[2].mouse.where, (TPoint{11, 6}));
    EXPECT_EQ(events[2].mouse.buttons, 0);
    EXPECT_EQ(events[3].what, evMouseDown);
    EXPECT_EQ(events[3].mouse.buttons, mbRightButton);
    EXPECT_EQ(events[4].what, evMouseUp);
    EXPECT_EQ(events[5].what, evMouseWheel);
    EXPECT_EQ(events[5].mouse.wheel, mwDown);
    EXPECT_EQ(events[5].mouse.where, (TPoint{79, 24}));
    EXPECT_EQ(events[6].mouse.controlKeyState, kbCtrlShift);
}

TEST(ByteDecoder, MouseButtonStateFollowsTheReports) {
    TByteDecoder d;
    d.Feed("\x1B[<0;5;5M", 0);
    // Feed alone updates the button state, before any event is taken with Next. The queued mouse
    // event does not count as a waiting key.
    EXPECT_EQ(d.Buttons(), mbLeftButton);
    EXPECT_FALSE(d.KeyWaiting());
    d.Feed("\x1B[<0;5;5m", 0);
    EXPECT_EQ(d.Buttons(), 0);
}

TEST(ByteDecoder, SgrMouseReportSplitAcrossReads) {
    TByteDecoder d;
    // The split falls inside the column number: 1 and 0 must join to 10, which gives x = 9.
    d.Feed("\x1B[<0;1", 0);
    EXPECT_TRUE(Drain(d, 5).empty());
    d.Feed("0;3M", 6);
    auto events = Drain(d, 6);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].mouse.where, (TPoint{9, 2}));
}

TEST(ByteDecoder, X10MouseReports) {
    TByteDecoder d;
    // This older form sends three single bytes, each raised by 32, with positions counted from 1:
    // 33 + 4 is x = 4. Button value 3 means a release and does not say which button.
    d.Feed(std::string("\x1B[M") + char(32) + char(33 + 4) + char(33 + 2) + "\x1B[M" + char(32 + 3) + char(33 + 4) +
               char(33 + 2),
           0);
    auto events = Drain(d, 0);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].what, evMouseDown);
    EXPECT_EQ(events[0].mouse.where, (TPoint{4, 2}));
    EXPECT_EQ(events[1].what, evMouseUp);
    EXPECT_EQ(d.Buttons(), 0);
}

TEST(ByteDecoder, KeyWaitingLeavesTheKeyQueued) {
    TByteDecoder d;
    d.Feed("q", 0);
    EXPECT_TRUE(d.KeyWaiting());
    EXPECT_TRUE(d.KeyWaiting());
    EXPECT_EQ(Drain(d, 0).size(), 1u);
    EXPECT_FALSE(d.KeyWaiting());
}

}  // namespace
}  // namespace tv

namespace tv {
namespace {

// A control sequence that never ends is dropped once it is longer than any real one; what
// still comes of it (its parameter bytes and its final byte) goes too, until the Esc delay
// passes without a byte. The keys after it are decoded. The time this takes for a mebibyte
// is measured in bench/decoder_bench.cpp.
TEST(ByteDecoder, AnEndlessSequenceIsDroppedAndTheKeysAfterItCount) {
    struct TCase {
        const char* name;
        std::string start;
        std::string end;   // sent at once after the endless part
        uint64_t pauseMs;  // before the keys
    };
    const TCase cases[] = {
        {"ended by the Esc delay", "\x1B[", "", 25},
        {"ended by its final byte", "\x1B[", "~", 0},
        {"a mouse report that never ends", "\x1B[<", "", 25},
        {"a mouse report ended by its final byte", "\x1B[<0;", "M", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TByteDecoder d(25);
        d.Feed(c.start, 0);
        const std::string digits(4096, '1');
        for (int i = 0; i < 256; ++i) d.Feed(digits, 0);  // 1 MiB within the delay
        // The final byte belongs to the dropped sequence, so it must not come out as a key of its
        // own.
        EXPECT_EQ(Keys(d, c.end), KeyList{});
        EXPECT_EQ(d.PendingTimeoutMs(0), c.pauseMs == 0 ? -1 : 25) << "the loop wakes once the delay ends it";
        // After a pause of 25, Keys first settles and so ends the dropped sequence; otherwise the
        // a would be swallowed as its final byte.
        EXPECT_EQ(Keys(d, "ab\x1B[A", c.pauseMs), (KeyList{CharKeyCode('a'), CharKeyCode('b'), kbUp}));
    }
}

// A paste of many keys in one read is decoded in one pass.
TEST(ByteDecoder, ALongPasteKeepsEveryKey) {
    TByteDecoder d;
    std::string paste;
    for (int i = 0; i < 20000; ++i) paste += i % 2 ? "x" : "\x1B[B";
    const KeyList keys = Keys(d, paste);
    // The count is asserted first because front and back need a non-empty list.
    ASSERT_EQ(keys.size(), 20000u);
    EXPECT_EQ(keys.front(), kbDown);
    EXPECT_EQ(keys.back(), CharKeyCode('x'));
}

}  // namespace
}  // namespace tv
