#include "tv/terminal/input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tv/backend.h"
#include "tv/keys.h"

namespace tv {
namespace {

// The terminal as a pipe, the wake-up pipe, and a clock the test moves: "busy" is time that
// passes while the program does not read.
class TerminalInput : public ::testing::Test {
protected:
    ~TerminalInput() override {
        for (int fd : {terminal_[0], terminal_[1], wake_[0], wake_[1]})
            if (fd >= 0) close(fd);
    }

    void Send(const std::string& bytes) {
        ASSERT_EQ(write(terminal_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    void CloseTerminal() {
        close(terminal_[1]);
        terminal_[1] = -1;
    }
    // The events ready now, the program busy for busyMs after each.
    std::vector<TEvent> Events(int busyMs = 0) {
        std::vector<TEvent> events;
        for (TEvent e; input_.Next(e); now_ += static_cast<uint64_t>(busyMs)) events.push_back(e);
        return events;
    }
    std::vector<uint16_t> Keys(int busyMs = 0) {
        std::vector<uint16_t> keys;
        for (const TEvent& e : Events(busyMs)) keys.push_back(e.what == evKeyDown ? e.keyDown.keyCode : 0);
        return keys;
    }

    static int* Pipe(int (&fds)[2], int flags) {
        if (pipe2(fds, O_CLOEXEC | flags) != 0) fds[0] = fds[1] = -1;
        return fds;
    }

    int terminal_[2];
    int wake_[2];
    uint64_t now_ = 1000;
    TTerminalInput input_{Pipe(terminal_, 0)[0], Pipe(wake_, O_NONBLOCK)[0], TByteDecoder(25), [this] { return now_; }};
};

using KeyList = std::vector<uint16_t>;

// A sequence split at every point, read up to the split, then the program busy long past the
// Esc delay while the rest (and a key after it) waits unread: the sequence is one key.
TEST_F(TerminalInput, ASequenceSplitAnywhereStaysOneKeyWhileTheRestWaits) {
    struct TCase {
        std::string bytes;
        uint16_t key;
    };
    const TCase cases[] = {
        {"\x1BOB", kbDown}, {"\x1B[B", kbDown}, {"\x1B[6;5~", kbCtrlPgDn}, {"\x1Bx", kbAltX}, {"ä", 0x0084},
    };
    for (const TCase& c : cases) {
        for (size_t split = 1; split < c.bytes.size(); ++split) {
            SCOPED_TRACE(c.bytes.substr(1) + " split after " + std::to_string(split));
            Send(c.bytes.substr(0, split));
            input_.Wait(0);
            EXPECT_TRUE(Events().empty());
            now_ += 100;
            Send(c.bytes.substr(split) + "z");
            EXPECT_EQ(Keys(), (KeyList{c.key, CharKeyCode('z')}));
        }
    }
}

TEST_F(TerminalInput, ASplitMouseReportStaysOneReport) {
    const std::string report = "\x1B[<0;11;6M";
    for (size_t split = 1; split < report.size(); ++split) {
        SCOPED_TRACE(split);
        Send(report.substr(0, split));
        input_.Wait(0);
        now_ += 100;
        Send(report.substr(split));
        auto events = Events();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].what, evMouseDown);
        EXPECT_EQ(events[0].mouse.where, (TPoint{10, 5}));
        Send("\x1B[<0;11;6m");
        EXPECT_EQ(Events().size(), 1u) << "the release";
    }
}

// 2000 Down keys in one write, read 4 KiB at a time (which ends reads inside sequences),
// the program busy with every key: each is a Down, and nothing else comes of them.
TEST_F(TerminalInput, ABurstReadInPiecesByABusyProgramKeepsEveryKey) {
    std::string burst;
    for (int i = 0; i < 2000; ++i) burst += i % 2 ? "\x1BOB" : "\x1B[B";
    Send(burst);
    const KeyList keys = Keys(30);
    EXPECT_EQ(keys, KeyList(2000, kbDown));
}

TEST_F(TerminalInput, ALoneEscIsEscOnceTheDelayPassedWithNothingWaiting) {
    Send("\x1B");
    input_.Wait(0);
    EXPECT_TRUE(Events().empty());
    now_ += 24;
    EXPECT_TRUE(Events().empty());
    now_ += 1;
    EXPECT_EQ(Keys(), KeyList{kbEsc});
    Send("x");
    EXPECT_EQ(Keys(), KeyList{CharKeyCode('x')}) << "a key after the resolved Esc is a key of its own";
}

TEST_F(TerminalInput, KeyWaitingLeavesTheKeyQueued) {
    EXPECT_FALSE(input_.KeyWaiting());
    Send("q");
    EXPECT_TRUE(input_.KeyWaiting());
    EXPECT_TRUE(input_.KeyWaiting());
    EXPECT_EQ(Keys(), KeyList{CharKeyCode('q')});
    Send("\x1B[<0;1;1M");
    EXPECT_TRUE(input_.MouseButtonDown());
    EXPECT_FALSE(input_.KeyWaiting());
}

TEST_F(TerminalInput, TheWakeUpPipeEndsAWaitAndIsEmptied) {
    ASSERT_EQ(write(wake_[1], "x", 1), 1);
    input_.Wait(-1);  // returns at once
    char c = 0;
    EXPECT_EQ(read(wake_[0], &c, 1), -1) << "emptied";
    EXPECT_TRUE(Events().empty());
}

TEST_F(TerminalInput, AClosedTerminalEndsTheProgramAsAHangUp) {
    CloseTerminal();
    try {
        input_.Wait(-1);
        FAIL() << "no shutdown";
    } catch (const TShutdown& shutdown) {
        EXPECT_EQ(shutdown.exitCode, 128 + SIGHUP);
    }
}

}  // namespace
}  // namespace tv
