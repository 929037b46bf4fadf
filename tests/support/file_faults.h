#pragma once

#include <cerrno>
#include <functional>

// Interrupts the program's file operations for tests, through the platform's fault seam
// (platform/fault_seam.h): the opens, writes, cuts, syncs, renames and erasures of the file
// layer are counted as steps while armed and, at the chosen one, fail with a chosen error
// (as a full or failing disk would) or end the process on the spot (as kill -9 or a power
// cut would, with nothing cleaned up).
namespace file_faults {

enum class TKind { Fail, Crash };

// The steps work() makes.
int CountSteps(const std::function<void()>& work);
// Runs work() with step n (1-based) failing with error; an exception it raises is caught.
void FailAt(int n, const std::function<void()>& work, int error = EIO);
// Runs work() in a child process that ends at step n before doing it; waits for the child.
void CrashAt(int n, const std::function<void()>& work);

// For every step n of work and both kinds: reset(), work() failing or ended at step n,
// then check() (inside a trace naming the kind and the step). Answers the number of steps.
int AtEveryStep(const std::function<void()>& reset, const std::function<void()>& work,
                const std::function<void(TKind kind)>& check);

}  // namespace file_faults
