#pragma once

#include <functional>

namespace tv {

// Runs body with the terminal back end installed and returns its result. Refuses (one line
// on standard error, exit code 2) when standard input or output is not a terminal or the
// terminal cannot be used. A TShutdown ends it with its exit code; any other exception
// propagates after the terminal has been restored.
int RunInTerminal(const std::function<int()>& body);

}  // namespace tv
