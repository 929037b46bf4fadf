#pragma once

#include <functional>

// Interrupts the program's file operations for tests: this test executable replaces the C
// library's pwrite, fsync, rename and unlink with versions that count the calls while armed
// and, at the chosen one, fail it (as a full or failing disk would) or end the process on
// the spot (as kill -9 or a power cut would, with nothing cleaned up).
namespace file_faults {

enum class TKind { Fail, Crash };

// The file operations work (the steps) that work() makes.
int CountSteps(const std::function<void()>& work);
// Runs work() with step n (1-based) failing with EIO; an exception it raises is caught.
void FailAt(int n, const std::function<void()>& work);
// Runs work() in a child process that ends at step n before doing it; waits for the child.
void CrashAt(int n, const std::function<void()>& work);

}  // namespace file_faults
