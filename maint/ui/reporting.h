#pragma once

#include <functional>

namespace maint {

// Runs a command; a vocabulary file found damaged on the way is reported instead of ending
// the program (what the command had not yet put in place stays as it was).
void ReportingDamage(const std::function<void()>& command);

}  // namespace maint
