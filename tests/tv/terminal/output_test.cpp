#include "tv/terminal/output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <optional>
#include <string>

#include "tv/cp437.h"

namespace tv {
namespace {

// Curses on a file instead of a terminal (an xterm with 256 colours in a UTF-8 locale): what
// each update writes.
class TerminalOutput : public ::testing::Test {
protected:
    TerminalOutput() {
        locale_ = std::setlocale(LC_CTYPE, nullptr);
        std::setlocale(LC_CTYPE, "C.UTF-8");
        out_ = std::tmpfile();
        in_ = std::fopen("/dev/null", "r");
        screen_ = newterm("xterm-256color", out_, in_);
        start_color();
        abilities_ = {.count = COLORS};
        output_.emplace(fileno(out_), abilities_);
    }
    ~TerminalOutput() override {
        output_.reset();
        endwin();
        delscreen(screen_);
        std::fclose(out_);
        std::fclose(in_);
        std::setlocale(LC_CTYPE, locale_.c_str());
    }

    // What was written since the last call.
    std::string Written() {
        std::string bytes;
        char buffer[4096];
        for (ssize_t n; (n = pread(fileno(out_), buffer, sizeof buffer, static_cast<off_t>(read_))) > 0;) {
            bytes.append(buffer, static_cast<size_t>(n));
            read_ += static_cast<size_t>(n);
        }
        return bytes;
    }

    void Fill(uint8_t ch, uint8_t attr) {
        for (int y = 0; y < TScreenBuffer::kHeight; ++y)
            for (int x = 0; x < TScreenBuffer::kWidth; ++x) screen.At(x, y) = {ch, attr};
    }

    TScreenBuffer screen;
    std::string locale_;
    FILE* out_ = nullptr;
    FILE* in_ = nullptr;
    SCREEN* screen_ = nullptr;
    TColourAbilities abilities_;
    std::optional<TTerminalOutput> output_;
    size_t read_ = 0;
};

// The idle clock: after the first frame, a tick writes the digit that changed and the step
// back to it, as a curses program showing only a clock does.
TEST_F(TerminalOutput, OnlyWhatChangedIsWritten) {
    output_->Relayout(25, 80);
    Fill(0xB1, 0x17);
    screen.cursorVisible = false;
    for (int x = 0; x < 8; ++x) screen.At(70 + x, 0) = {static_cast<uint8_t>("10:00:00"[x]), 0x30};
    output_->Present(screen);
    const std::string first = Written();
    EXPECT_NE(first.find("\u2592"), std::string::npos);
    output_->Present(screen);
    EXPECT_EQ(Written(), "") << "an unchanged screen";
    screen.At(77, 0).ch = '1';
    output_->Present(screen);
    const std::string tick = Written();
    EXPECT_NE(tick.find('1'), std::string::npos);
    EXPECT_EQ(tick.find("\u2592"), std::string::npos) << "only the clock's cell";
    screen.At(77, 0).ch = '2';
    output_->Present(screen);
    EXPECT_EQ(Written(), "\b2");
    screen.At(76, 0).ch = '1';  // the tenth second: two digits side by side
    screen.At(77, 0).ch = '0';
    output_->Present(screen);
    EXPECT_EQ(Written(), "\b\b10");
}

// Cells written beside curses are handed back before curses writes again: the next whole
// frame (after a resize) shows the screen as it is.
TEST_F(TerminalOutput, AWholeFrameAfterChangesShowsTheScreenAsItIs) {
    output_->Relayout(25, 80);
    Fill('a', 0x07);
    screen.cursorVisible = false;
    output_->Present(screen);
    screen.At(5, 5) = {'b', 0x1E};
    output_->Present(screen);
    screen.At(5, 5) = {'a', 0x07};  // back as curses last wrote it
    Written();
    output_->Relayout(25, 80);
    output_->Present(screen);
    const std::string frame = Written();
    const size_t clear = frame.find("\x1B[H\x1B[2J");
    ASSERT_NE(clear, std::string::npos) << "cleared first";
    EXPECT_NE(frame.substr(0, clear).find("\x1B[37m\x1B[40m"), std::string::npos)
        << "in curses's own colours, not those of the last cell written beside it";
    EXPECT_EQ(frame.find('b'), std::string::npos);
    EXPECT_NE(frame.find("aaaaa"), std::string::npos);
}

TEST_F(TerminalOutput, TheScreenIsCentredInALargerTerminal) {
    output_->Relayout(29, 90);
    EXPECT_FALSE(output_->TooSmall());
    TEvent click;
    click.what = evMouseDown;
    click.mouse.where = {5 + 20, 2 + 6};
    EXPECT_TRUE(output_->Accept(click));
    EXPECT_EQ(click.mouse.where, (TPoint{20, 6}));
    click.mouse.where = {2, 2};
    EXPECT_FALSE(output_->Accept(click)) << "a press beside the screen";
}

// The notice fits the terminal it is shown in, cut between words.
TEST(TerminalNotice, FitsTheWidthItIsShownIn) {
    const std::string notice =
        Utf8ToCp437("Bitte das Terminal auf mindestens 80 x 25 Zeichen vergrößern oder mit Strg-C beenden.");
    for (int width : {200, 80, 79, 40, 12}) {
        SCOPED_TRACE(width);
        const auto rows = TTerminalOutput::NoticeLines(width);
        std::string joined;
        for (const std::string& row : rows) {
            EXPECT_LE(row.size(), static_cast<size_t>(width)) << row;
            joined += (joined.empty() ? "" : " ") + row;
        }
        EXPECT_EQ(joined, notice);
    }
    EXPECT_EQ(TTerminalOutput::NoticeLines(200).size(), 1u);
    for (const std::string& row : TTerminalOutput::NoticeLines(3)) {
        EXPECT_LE(row.size(), 3u) << "words longer than the width are cut";
        EXPECT_FALSE(row.empty());
    }
    EXPECT_EQ(TTerminalOutput::NoticeLines(80).back(), "oder mit Strg-C beenden.");
}

TEST_F(TerminalOutput, ATerminalTooSmallShowsTheNoticeAndTakesNoInput) {
    output_->Relayout(24, 80);
    EXPECT_TRUE(output_->TooSmall());
    EXPECT_NE(Written().find("oder mit Strg-C beenden."), std::string::npos);
    TEvent key = TEvent::Key('a');
    EXPECT_FALSE(output_->Accept(key));
    Fill('x', 0x07);
    output_->Present(screen);
    EXPECT_EQ(Written().find('x'), std::string::npos) << "the screen waits for room";
}

}  // namespace
}  // namespace tv
