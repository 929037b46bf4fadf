/*
 * Turns the two file exceptions a maintenance command may throw into notices; exceptions of other
 * types pass through to the caller.
 */
#include "maint/ui/reporting.h"

#include "platform/run_error.h"
#include "store/file_set.h"
#include "store/ui/file_commands.h"

namespace maint {

void ReportingDamage(const std::function<void()>& command) {
    try {
        command();
    } catch (const store::TDamagedFile&) {
        store::DamagedFileNotice();
    } catch (const platform::TRunError& failure) {
        store::FileFailureNotice(failure);
    }
}

}  // namespace maint
