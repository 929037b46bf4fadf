/*
 * Checks the exact bytes the writer emits for cursor moves, rendition changes and glyphs. The
 * fixture builds a writer from fixed xterm strings, 80 columns wide and with its remembered state
 * forgotten. Each test then feeds it moves and renditions and compares the output. The writer
 * keeps cursor and rendition between calls, so the expected bytes depend on the calls before.
 */
#include "tv/terminal/sequences.h"

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

// An xterm's sequences.
TTerminalSequences Xterm() {
    return {"\x1B[%i%p1%d;%p2%dH",
            "\b",
            "\x1B(B\x1B[m",
            "\x1B[3%p1%dm",
            "\x1B[4%p1%dm",
            "\x1B[1m",
            "\x1B[7m",
            "\x1B[4m",
            "\x1B(0",
            "\x1B(B"};
}

class SequenceWriter : public ::testing::Test {
protected:
    SequenceWriter() {
        writer.SetWidth(80);
        writer.Forget();
    }
    // Returns only this cell's bytes, while the writer's state carries over to the next call.
    std::string Cell(int row, int col, const TRendition& r, const std::string& glyph) {
        std::string out;
        writer.MoveTo(row, col, out);
        writer.Set(r, out);
        writer.Put(glyph, out);
        return out;
    }
    TSequenceWriter writer{Xterm()};
};

// The clock's last digit, second after second: the step back to it and the digit.
TEST_F(SequenceWriter, AClockTickIsTheDigitAndTheStepBackToIt) {
    const TRendition clock{.fg = 0, .bg = 6};
    // Rows and columns count from 0 but are sent from 1, so (0, 77) becomes "1;78". Nothing is
    // known yet, hence the reset and both colours.
    EXPECT_EQ(Cell(0, 77, clock, "1"), "\x1B[1;78H\x1B(B\x1B[m\x1B[30m\x1B[46m1");
    EXPECT_EQ(Cell(0, 77, clock, "2"), "\b2");
    EXPECT_EQ(Cell(0, 77, clock, "3"), "\b3");
}

TEST_F(SequenceWriter, TheCursorMovesTheShortWay) {
    struct TCase {
        int row, col;
        const char* bytes;
    };
    // Four columns back are four backspaces; five are already addressed, and so is any move
    // forward or to another row.
    const TCase cases[] = {
        {5, 10, ""}, {5, 6, "\b\b\b\b"}, {5, 5, "\x1B[6;6H"}, {6, 10, "\x1B[7;11H"}, {5, 12, "\x1B[6;13H"},
    };
    for (const TCase& c : cases) {
        std::string out;
        writer.Forget(5, 10);
        writer.MoveTo(c.row, c.col, out);
        EXPECT_EQ(out, c.bytes) << c.row << "," << c.col;
        EXPECT_EQ(writer.Row(), c.row);
        EXPECT_EQ(writer.Col(), c.col);
    }
}

// Only what changes is sent; an attribute that goes off takes all with it.
TEST_F(SequenceWriter, RenditionsChangeOnlyWhatDiffers) {
    struct TCase {
        TRendition to;
        const char* bytes;
    };
    // Each case starts from the rendition the one before left, so their order matters. Dropping
    // bold costs a reset, after which both colours must be sent again.
    const TCase cases[] = {
        {{.fg = 1, .bg = 0}, "\x1B(B\x1B[m\x1B[31m\x1B[40m"},
        {{.fg = 2, .bg = 0}, "\x1B[32m"},
        {{.fg = 2, .bg = 0}, ""},
        {{.fg = 2, .bg = 0, .bold = true}, "\x1B[1m"},
        {{.fg = 2, .bg = 0}, "\x1B(B\x1B[m\x1B[32m\x1B[40m"},
        {{.fg = 2, .bg = 0, .line = true}, "\x1B(0"},
        {{.fg = 2, .bg = 4, .reverse = true, .line = true}, "\x1B[7m\x1B[44m"},
        {{.fg = 2, .bg = 4}, "\x1B(B\x1B(B\x1B[m\x1B[32m\x1B[44m"},
    };
    for (const TCase& c : cases) {
        std::string out;
        writer.Set(c.to, out);
        EXPECT_EQ(out, c.bytes);
    }
}

// Past the last column the cursor waits at the margin: the next cell is addressed.
TEST_F(SequenceWriter, AfterTheLastColumnTheCursorIsAddressed) {
    const TRendition plain{.fg = 7, .bg = 0};
    Cell(3, 79, plain, "x");
    // Column 78 would otherwise be one backspace away from 79.
    EXPECT_EQ(Cell(3, 78, plain, "y"), "\x1B[4;79Hy");
}

}  // namespace
}  // namespace tv
