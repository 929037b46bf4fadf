/*
 * Keeps a small window on the desktop for as long as its object lives: a constructor builds the
 * dialog, Show hands it to the desktop, and the destructor destroys it there.
 */
#include "screen/work_window.h"

#include <memory>

#include "tv/backend.h"
#include "tv/controls/statictext.h"
#include "tv/program.h"

namespace screen {

namespace {

std::unique_ptr<tv::TDialog> MakeWindow(const TWorkWindowShape& shape) {
    auto dialog = std::make_unique<tv::TDialog>(shape.bounds, shape.title);
    dialog->flags = 0;
    dialog->Insert(std::make_unique<tv::TStaticText>(shape.textBounds, shape.text));
    return dialog;
}

}  // namespace

TWorkWindow::TWorkWindow(const TWorkWindowShape& shape) { Show(MakeWindow(shape)); }

TWorkWindow::TWorkWindow(const TWorkWindowShape& shape, const tv::TRect& barBounds, int32_t total) {
    auto dialog = MakeWindow(shape);
    // The bar goes in before Show, which takes the dialog away; bar_ stays as a plain pointer for
    // Update.
    bar_ = dialog->Insert(std::make_unique<TProgressBar>(barBounds, total));
    Show(std::move(dialog));
}

void TWorkWindow::Show(std::unique_ptr<tv::TDialog> dialog) {
    window_ = tv::TProgram::deskTop->Insert(std::move(dialog));
    // Flushed at once, so the window is visible before the caller's long work begins.
    tv::Backend().Flush(tv::Screen());
}

TWorkWindow::~TWorkWindow() { tv::TProgram::deskTop->Destroy(window_); }

void TWorkWindow::Update(uint32_t done) {
    if (bar_ != nullptr) bar_->Update(static_cast<uint16_t>(done));
}

}  // namespace screen
