#pragma once

#include <cstdint>

#include "tv/view.h"

namespace tv {

// The application palettes (71 attributes each): 1 desktop, 2-7 menus, 8-15 blue window,
// 16-23 cyan window, 24-31 grey window, 32-63 dialog, 64-71 help window (frame passive,
// frame active, frame icons, scroll bar page, scroll bar controls, normal text, keyword,
// selected keyword).
enum : uint16_t { apColor = 0, apColorVga = 1, apMonochrome = 2, apBlackWhite = 3 };

// The palette of that index (apColor for an unknown one).
TPalette AppPalette(uint16_t index);

}  // namespace tv
