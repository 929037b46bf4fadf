#pragma once

#include <memory>

#include "tv/geometry.h"
#include "tv/view.h"

namespace app {

// The three menu bars (the top row of the application's extent) and the status line.
std::unique_ptr<tv::TView> MakeMainMenuBar(const tv::TRect& bounds);
std::unique_ptr<tv::TView> MakeEditorMenuBar(const tv::TRect& bounds);
std::unique_ptr<tv::TView> MakeQueryMenuBar(const tv::TRect& bounds);
std::unique_ptr<tv::TView> MakeStatusLine(const tv::TRect& bounds);

}  // namespace app
