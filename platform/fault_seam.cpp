#include "platform/fault_seam.h"

namespace platform {

namespace {

TFaultHook faultHook = nullptr;

}  // namespace

void SetFaultHook(TFaultHook hook) { faultHook = hook; }

int InjectedFault(TFileOp operation, const std::string& path) {
    return faultHook == nullptr ? 0 : faultHook(operation, path);
}

void CheckFault(TFileOp operation, const std::string& path) {
    if (const int error = InjectedFault(operation, path)) {
        RaiseRunError(operation, path, error);
    }
}

}  // namespace platform
