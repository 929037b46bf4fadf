/*
 * Counts the program's file operations through a hook and makes a chosen one fail or end the
 * process. The hook and Run share the single variable arm, which Run replaces before work starts,
 * so runs cannot be nested. AtEveryStep first counts the steps of an undisturbed run, then repeats
 * work from a reset state for every step and kind.
 */
#include "tests/support/file_faults.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>

#include "platform/fault_seam.h"

namespace file_faults {

namespace {

struct TArm {
    int step = 0;  // the step that fails or ends the process; 0 = none
    TKind kind = TKind::Fail;
    int error = EIO;
    int count = 0;
};

TArm arm;

int Strike(platform::TFileOp operation, const std::string&) {
    // Reads return before the count goes up, so step numbers skip them. The first step counts as
    // 1, so an armed step of 0 strikes nothing.
    if (operation == platform::TFileOp::Read || ++arm.count != arm.step) {
        return 0;
    }
    if (arm.kind == TKind::Crash) {
        ::_exit(77);
    }
    return arm.error;
}

void Run(const TArm& armed, const std::function<void()>& work) {
    arm = armed;
    platform::SetFaultHook(Strike);
    try {
        work();
    } catch (const std::exception&) {}
    platform::SetFaultHook(nullptr);
}

}  // namespace

int CountSteps(const std::function<void()>& work) {
    Run({}, work);
    return arm.count;
}

void FailAt(int n, const std::function<void()>& work, int error) { Run({n, TKind::Fail, error}, work); }

void CrashAt(int n, const std::function<void()>& work) {
    // Pending output is flushed before the fork, or the child would hold a copy and could print it
    // a second time.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        Run({n, TKind::Crash}, work);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
}

int AtEveryStep(const std::function<void()>& reset, const std::function<void()>& work,
                const std::function<void(TKind kind)>& check) {
    reset();
    const int steps = CountSteps(work);
    for (int n = 1; n <= steps; ++n) {
        for (const TKind kind : {TKind::Fail, TKind::Crash}) {
            SCOPED_TRACE((kind == TKind::Fail ? "failing step " : "killed at step ") + std::to_string(n));
            reset();
            if (kind == TKind::Fail) {
                FailAt(n, work);
            } else {
                CrashAt(n, work);
            }
            check(kind);
        }
    }
    return steps;
}

}  // namespace file_faults
