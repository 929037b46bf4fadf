#include "platform/fault_seam.h"

#include <atomic>

namespace platform {

namespace {

// Atomic: a test sets them on its own thread while the program under test runs on another.
std::atomic<TFaultHook> faultHook = nullptr;
std::atomic<TFreeSpaceHook> freeSpaceHook = nullptr;

}  // namespace

void SetFaultHook(TFaultHook hook) { faultHook = hook; }

int InjectedFault(TFileOp operation, const std::string& path) {
    const TFaultHook hook = faultHook;
    return hook == nullptr ? 0 : hook(operation, path);
}

void CheckFault(TFileOp operation, const std::string& path) {
    if (const int error = InjectedFault(operation, path)) {
        RaiseRunError(operation, path, error);
    }
}

void SetFreeSpaceHook(TFreeSpaceHook hook) { freeSpaceHook = hook; }

std::optional<int64_t> InjectedFreeSpace(const std::string& dir) {
    const TFreeSpaceHook hook = freeSpaceHook;
    if (hook == nullptr) return std::nullopt;
    return hook(dir);
}

}  // namespace platform
