/*
 * Shows a small desktop window for as long as its owner lives, and reports file exceptions for
 * commands. Both constructors build the dialog and hand it to the desktop, keeping plain pointers
 * to the window and to its bar, if there is one.
 */
#include "maint/ui/work_window.h"

#include <memory>

#include "screen/message.h"
#include "store/file_set.h"
#include "store/ui/file_commands.h"
#include "tv/backend.h"
#include "tv/controls/statictext.h"
#include "tv/program.h"

namespace maint {

namespace {

constexpr int kDeskWidth = 80;

std::unique_ptr<tv::TDialog> MakeWindow(const TWorkWindowShape& shape) {
    auto dialog = std::make_unique<tv::TDialog>(shape.bounds, shape.title);
    // Without the close flag the user cannot remove the window while window_ still points to it.
    dialog->flags = static_cast<uint8_t>(dialog->flags & ~tv::wfClose);
    dialog->Insert(std::make_unique<tv::TStaticText>(shape.textBounds, shape.text));
    return dialog;
}

}  // namespace

tv::TRect CentredAcross(int width, int height, int row) {
    // A width of 44 starts at column (80 - 44) / 2 = 18; an odd remainder is rounded down.
    return screen::DeskRect((kDeskWidth - width) / 2, row, width, height);
}

TWorkWindow::TWorkWindow(const TWorkWindowShape& shape) { Show(MakeWindow(shape)); }

TWorkWindow::TWorkWindow(const TWorkWindowShape& shape, const tv::TRect& barBounds, int32_t total) {
    auto dialog = MakeWindow(shape);
    bar_ = dialog->Insert(std::make_unique<screen::TProgressBar>(barBounds, total));
    Show(std::move(dialog));
}

void TWorkWindow::Show(std::unique_ptr<tv::TDialog> dialog) {
    window_ = tv::TProgram::deskTop->Insert(std::move(dialog));
    // Drawn at once, since the long operation that follows need not return to the event loop.
    tv::Backend().Flush(tv::Screen());
}

TWorkWindow::~TWorkWindow() { tv::TProgram::deskTop->Destroy(window_); }

void TWorkWindow::Update(uint32_t done) {
    // bar_ stays null after the constructor without a bar.
    if (bar_) {
        bar_->Update(static_cast<uint16_t>(done));
    }
}

void ReportingDamage(const std::function<void()>& command) {
    try {
        command();
    } catch (const store::TDamagedFile&) {
        store::DamagedFileNotice();
    } catch (const platform::TRunError& failure) {
        store::FileFailureNotice(failure);
    }
}

}  // namespace maint
