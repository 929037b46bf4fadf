#include "platform/fault_seam.h"

namespace platform {

namespace {

TFaultHook faultHook = nullptr;
TFreeSpaceHook freeSpaceHook = nullptr;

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

void SetFreeSpaceHook(TFreeSpaceHook hook) { freeSpaceHook = hook; }

std::optional<int64_t> InjectedFreeSpace(const std::string& dir) {
    if (freeSpaceHook == nullptr) return std::nullopt;
    return freeSpaceHook(dir);
}

}  // namespace platform
