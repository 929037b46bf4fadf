#pragma once

#include <cstdint>

namespace app {

// Runs a menu command: the checks it needs (open file, records), then its feature.
// False when the command is not one of the program's.
bool DispatchCommand(uint16_t command);

// The quit question; on "Ja" the program ends.
void QuitSequence();

}  // namespace app
