#include "tv/terminal/sequences.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

#include "tv/terminal/terminfo.h"

namespace tv {

namespace {

// Steps back of one cell each are shorter than a cursor address up to this many.
constexpr int kMostStepsBack = 4;

}  // namespace

TTerminalSequences TTerminalSequences::OfTerminal() {
    return {Capability("cup"),  Capability("cub1"), Capability("sgr0"), Capability("setaf"), Capability("setab"),
            Capability("bold"), Capability("rev"),  Capability("smul"), Capability("smacs"), Capability("rmacs")};
}

void TSequenceWriter::Forget(int row, int col) {
    row_ = row;
    col_ = col;
    known_ = false;
}

void TSequenceWriter::MoveTo(int row, int col, std::string& out) {
    if (row == row_ && col == col_) return;
    if (row == row_ && col < col_ && col_ - col <= kMostStepsBack && !sequences_.cub1.empty()) {
        for (; col_ > col; --col_) out += sequences_.cub1;
        return;
    }
    out += tiparm(sequences_.cup.c_str(), row, col);
    row_ = row;
    col_ = col;
}

void TSequenceWriter::Set(const TRendition& r, std::string& out) {
    if (known_ && current_ == r) return;
    // An attribute goes off only with all of them.
    const bool allOff = !known_ || (current_.bold && !r.bold) || (current_.reverse && !r.reverse) ||
                        (current_.underline && !r.underline);
    if (allOff) {
        if (known_ && current_.line) out += sequences_.rmacs;
        out += sequences_.sgr0;
        current_ = TRendition{};
        known_ = true;
    }
    if (r.bold && !current_.bold) out += sequences_.bold;
    if (r.reverse && !current_.reverse) out += sequences_.rev;
    if (r.underline && !current_.underline) out += sequences_.smul;
    if (r.fg >= 0 && r.fg != current_.fg) Colour(sequences_.setaf, r.fg, out);
    if (r.bg >= 0 && r.bg != current_.bg) Colour(sequences_.setab, r.bg, out);
    if (r.line != current_.line) out += r.line ? sequences_.smacs : sequences_.rmacs;
    current_ = r;
}

void TSequenceWriter::Reset(const TRendition& r, std::string& out) {
    known_ = false;
    Set(r, out);
}

void TSequenceWriter::Put(std::string_view bytes, std::string& out) {
    out += bytes;
    // Past the last column the cursor waits at the margin: where it is depends on the terminal.
    if (col_ >= 0 && ++col_ >= cols_) row_ = col_ = -1;
}

void TSequenceWriter::Colour(const std::string& capability, int colour, std::string& out) const {
    out += tiparm(capability.c_str(), colour);
}

}  // namespace tv
