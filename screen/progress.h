#pragma once

#include <cstdint>
#include <string>

#include "tv/view.h"

namespace screen {

// The one-line bar of long file operations: Width - 1 shade cells that fill from the left
// as the work goes on, and one blank. Callers create it only for more than 50 items.
//
// Palette: 1 -> the owner's colour 2 (the static text of the progress window).
class TProgressBar : public tv::TView {
public:
    TProgressBar(const tv::TRect& bounds, int32_t total);

    // Called after each processed item with the number of items done so far (1-based).
    void Update(uint16_t current);

    void Draw() override;
    tv::TPalette GetPalette() const override;

    uint8_t width;
    uint16_t filled = 0;
    uint16_t step;  // items per filled cell
    std::string bar;
};

}  // namespace screen
