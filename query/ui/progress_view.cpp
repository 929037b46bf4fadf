/*
 * Draws the quote bar and counts from a private copy of the run's numbers. TakeCounts fills the
 * copy, Draw reads nothing else, and Refresh brings newer numbers onto the screen.
 */
#include "query/ui/progress_view.h"

#include <algorithm>

#include "query/run.h"
#include "query/verdict.h"
#include "tv/cp437.h"

namespace query {

using tv::operator""_cp;

namespace {

constexpr int kBarCells = 50;

}  // namespace

TQueryProgressView::TQueryProgressView(const tv::TRect& bounds) : TView(bounds) { TakeCounts(); }

void TQueryProgressView::TakeCounts() {
    asked_ = Run.AskedCount;
    left_ = QuestionsLeft();
    quote_ = Run.Quote;
}

void TQueryProgressView::Refresh() {
    TakeCounts();
    DrawView();
}

void TQueryProgressView::Draw() {
    TView::Draw();
    WriteStr(1, 0, "0%"_cp, 1);
    WriteStr(25, 0, "50%"_cp, 1);
    WriteStr(47, 0, "100%"_cp, 1);
    // The limits keep both parts inside the bar: 20 filled cells leave 30, which start at column
    // 21.
    const int filled = std::clamp(HalfPercentCut(quote_), 0, kBarCells);
    WriteChar(1, 1, 0xDB, 14, filled);
    WriteChar(1 + filled, 1, 0xDB, 13, kBarCells - filled);
    WriteStr(6, 3, "Durchgang: "_cp + tv::TCpText::Number(asked_ + 1), 1);
    WriteStr(30, 3, "im Stapel: "_cp + tv::TCpText::Number(left_), 1);
}

}  // namespace query
