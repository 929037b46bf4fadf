/*
 * Runs a command and turns only the damaged-file exception into a notice; others reach the caller.
 */
#include "maint/ui/reporting_damage.h"

#include "store/file_set.h"
#include "store/ui/file_commands.h"

namespace maint {

void ReportingDamage(const std::function<void()>& command) {
    try {
        command();
    } catch (const store::TDamagedFile&) {
        store::DamagedFileNotice();
    }
}

}  // namespace maint
