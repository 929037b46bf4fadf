/*
 * Keeps a window on the desktop for the object's lifetime without running it modally. The
 * constructor flushes the screen itself, since the caller's work starts before any event loop
 * could.
 */
#include "store/ui/work_window.h"

#include "screen/message.h"
#include "tv/backend.h"
#include "tv/program.h"

namespace store {

TWorkWindow::TWorkWindow(tv::TCpView title, const std::function<void(tv::TDialog&)>& fill, int width) {
    auto window = std::make_unique<tv::TDialog>(screen::DeskRect(0, 6, width, 7), title);
    window->flags = 0;
    window->options |= tv::ofCenterX;
    fill(*window);
    window_ = tv::TProgram::deskTop->Insert(std::move(window));
    tv::Backend().Flush(tv::Screen());
}

TWorkWindow::~TWorkWindow() { tv::TProgram::deskTop->Destroy(window_); }

}  // namespace store
