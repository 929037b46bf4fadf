#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/run_error.h"

// The seam through which tests make file operations fail as a full, failing or read-only
// disk would, or end the process at a chosen one, and give a file system the free space
// they choose. Every operation of the file layer
// (file.h, paths.h) asks the hook before it acts; the program itself installs none, and
// then nothing is asked.
namespace platform {

// Answers 0 to let the operation go on, or the error number it fails with.
using TFaultHook = int (*)(TFileOp operation, const std::string& path);

// nullptr removes the hook.
void SetFaultHook(TFaultHook hook);

// The error number the hook chooses for this operation; 0 without a hook.
int InjectedFault(TFileOp operation, const std::string& path);

// Raises the run-time error when the hook fails the operation.
void CheckFault(TFileOp operation, const std::string& path);

// Answers the free bytes a test gives the file system holding dir, instead of the system.
using TFreeSpaceHook = int64_t (*)(const std::string& dir);
// nullptr removes the hook.
void SetFreeSpaceHook(TFreeSpaceHook hook);
// The hook's answer for dir; nullopt without a hook.
std::optional<int64_t> InjectedFreeSpace(const std::string& dir);

}  // namespace platform
