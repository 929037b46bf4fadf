#pragma once

#include <cstdint>
#include <string>

#include "tv/syserror.h"

namespace app {

// The one-line text of a critical error on drive (0 = A:).
std::string SysErrorText(int16_t errorCode, uint8_t drive);

// Shows a critical error in the bottom row and waits for a key, which then is read as an
// ordinary key. Returns 0 to retry the operation, 1 to fail it.
int SysErrorHandler(int16_t errorCode, uint8_t drive);

}  // namespace app
