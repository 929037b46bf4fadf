#pragma once

#include <string>

#include "app/command_line.h"

// The word-list commands of the command line: a set of the data path out as text, a text
// in as a new set. They need no terminal.
namespace app {

// A set that is not in the data path may be in the current directory: then that is the
// data path of the command, and the set there is locked for it.
[[nodiscard]] store::TSetLock LookForSetHereToo(const std::string& setName);

// --export NAME [DATEI]
int ExportCommand(const TCommandCall& call);
// --import DATEI NAME [--language SPRACHE] [--length N] [--encoding cp1252] [--header | --no-header]
int ImportCommand(const TCommandCall& call);

}  // namespace app
