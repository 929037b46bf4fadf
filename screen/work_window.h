#pragma once

#include <cstdint>

#include "screen/progress.h"
#include "tv/cp437.h"
#include "tv/dialog.h"
#include "tv/geometry.h"

namespace screen {

// What a work window looks like (bounds on the desktop).
struct TWorkWindowShape {
    tv::TRect bounds;
    tv::TCpView title;
    tv::TRect textBounds;
    tv::TCpText text;
};

// The small window without icons a long operation shows while it works (or while a dialog
// above it needs what it shows), with a progress bar when asked for: in the desktop and on
// the screen from construction to destruction, also on an exception.
class TWorkWindow {
public:
    explicit TWorkWindow(const TWorkWindowShape& shape);
    // The same with a progress bar over total items.
    TWorkWindow(const TWorkWindowShape& shape, const tv::TRect& barBounds, int32_t total);
    ~TWorkWindow();
    TWorkWindow(const TWorkWindow&) = delete;
    TWorkWindow& operator=(const TWorkWindow&) = delete;

    // Reports the items done; nothing without a bar.
    void Update(uint32_t done);

private:
    void Show(std::unique_ptr<tv::TDialog> dialog);

    tv::TDialog* window_ = nullptr;
    TProgressBar* bar_ = nullptr;
};

}  // namespace screen
