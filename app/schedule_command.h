#pragma once

#include "app/command_line.h"

// The learning schedule of a set on the command line, without a terminal.
namespace app {

// --schedule NAME: one line per reviewed card of the set, sorted by due date.
int ScheduleCommand(const TCommandCall& call);

}  // namespace app
