#pragma once

#include <cstdint>

namespace tv {

// The marker display (TView::showMarkers) puts this "»" before the focused item.
constexpr uint8_t kMarkerFocused = 0xAF;

}  // namespace tv
