#pragma once

#include <cstdint>

#include "tv/view.h"

namespace query {

// The bar of the quote, the question number and the terms left in the stack, as they stood
// when the run last finished a question: a result popup still open shows the counts before
// its answer, however often the screen beneath it is drawn.
//
// Palette: none of its own (the progress window's colours 1, 13 and 14).
class TQueryProgressView : public tv::TView {
public:
    explicit TQueryProgressView(const tv::TRect& bounds);
    void Draw() override;
    // Takes the run's counts and shows them.
    void Refresh();

private:
    void TakeCounts();

    uint16_t asked_ = 0;
    uint32_t left_ = 0;
    double quote_ = 0;
};

}  // namespace query
