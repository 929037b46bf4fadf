#pragma once

#include <string>

#include "platform/run_error.h"

// The seam through which tests make file operations fail as a full, failing or read-only
// disk would, or end the process at a chosen one. Every operation of the file layer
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

}  // namespace platform
