#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "tv/cp437.h"
#include "tv/dialog.h"

// The small modeless window a long file operation shows while it works: in the desktop from
// construction to destruction, on the screen at once.
namespace store {

class TWorkWindow {
public:
    // width x 7 at desktop row 6, centred, without icons; fill adds its contents.
    TWorkWindow(tv::TCpView title, const std::function<void(tv::TDialog&)>& fill, int width = 44);
    ~TWorkWindow();
    TWorkWindow(const TWorkWindow&) = delete;
    TWorkWindow& operator=(const TWorkWindow&) = delete;

private:
    tv::TDialog* window_;
};

}  // namespace store
