#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace tv {

// How a cell looks on the terminal: its colours (terminal colour numbers; -1 on a terminal
// without colours), the attributes that stand in for bright colours or for colours at all,
// and whether its character is one of the terminal's line characters.
struct TRendition {
    int fg = -1;
    int bg = -1;
    bool bold = false;
    bool reverse = false;
    bool underline = false;
    bool line = false;

    bool operator==(const TRendition&) const = default;
};

// The terminal's control sequences the screen needs, as its description names them.
struct TTerminalSequences {
    std::string cup, cub1, sgr0, setaf, setab, bold, rev, smul, smacs, rmacs;

    // The running terminal's (curses must be running).
    static TTerminalSequences OfTerminal();
};

// Writes cells with the terminal's own sequences, keeping track of where the cursor is and
// which rendition is set, so that each is sent only when it changes: a clock that ticks
// costs the digit that changed and the step back to it.
class TSequenceWriter {
public:
    explicit TSequenceWriter(TTerminalSequences sequences) : sequences_(std::move(sequences)) {}

    // Someone else wrote to the terminal: the cursor is at row, col (-1: not known), the
    // rendition not known.
    void Forget(int row = -1, int col = -1);
    // The terminal is cols cells wide.
    void SetWidth(int cols) { cols_ = cols; }

    void MoveTo(int row, int col, std::string& out);
    void Set(const TRendition& rendition, std::string& out);
    // A character one cell wide at the cursor, which moves on.
    void Put(std::string_view bytes, std::string& out);
    // The rendition as r, also when it is believed set already.
    void Reset(const TRendition& r, std::string& out);

    int Row() const { return row_; }
    int Col() const { return col_; }
    bool Knows(const TRendition& r) const { return known_ && current_ == r; }

private:
    void Colour(const std::string& capability, int colour, std::string& out) const;

    TTerminalSequences sequences_;
    int cols_ = 0;
    int row_ = -1, col_ = -1;
    bool known_ = false;
    TRendition current_;
};

}  // namespace tv
