#pragma once

#include "tv/cp437.h"

#include <cstdint>
#include <string_view>

namespace editor {

// Asks which half of the records a search or a sort concerns: the mother tongue, the open
// file's language or, withBoth, both. Sets Editor.HalfChoice (1 first half, 0 second half,
// 2 both) and answers true; false when the user cancelled.
bool ChooseHalf(tv::TCpView title, bool withBoth, uint16_t helpCtx);

}  // namespace editor
