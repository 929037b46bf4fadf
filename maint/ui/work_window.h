#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "screen/progress.h"
#include "tv/cp437.h"
#include "tv/dialog.h"
#include "tv/geometry.h"

namespace maint {

// Width x height at a desktop row, centred across the desktop.
tv::TRect CentredAcross(int width, int height, int row);

// What a work window looks like (bounds on the desktop).
struct TWorkWindowShape {
    tv::TRect bounds;
    tv::TCpView title;
    tv::TRect textBounds;
    tv::TCpText text;
};

// A small window without close icon on the desktop while a long operation runs (or while
// a dialog above it needs what it shows), with a progress bar when asked for; it is taken
// away with its owner, also on an exception.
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
    screen::TProgressBar* bar_ = nullptr;
};

// Runs a command; a vocabulary file found damaged on the way, or a file operation that
// failed, is reported instead of ending the program (what the command had not yet put in
// place stays as it was).
void ReportingDamage(const std::function<void()>& command);

}  // namespace maint
