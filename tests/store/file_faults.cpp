/*
 * Each replaced call asks Strike whether it is the chosen step, and otherwise passes its arguments
 * on to the C library. The global arm carries the state: CountSteps, FailAt and CrashAt set it,
 * run the work and leave the caller's process disarmed. A test can take the total from CountSteps
 * and then interrupt the same work at each step from 1 up.
 */
#include "tests/store/file_faults.h"

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>

namespace file_faults {

namespace {

struct TArm {
    bool counting = false;
    int step = 0;  // the step that fails or crashes; 0 = none
    TKind kind = TKind::Fail;
    int count = 0;
};

TArm arm;

// True when this call is the one that fails.
bool Strike() {
    // Steps count from 1, so step 0 only counts. With step 2 the first call passes, the second
    // strikes and the third passes again.
    if (!arm.counting || ++arm.count != arm.step) {
        return false;
    }
    if (arm.kind == TKind::Crash) {
        ::_exit(77);
    }
    errno = EIO;
    return true;
}

template <typename F>
F Real(const char* name) {
    // RTLD_NEXT skips this executable's own definition; a plain lookup would find the replacement,
    // which would call itself.
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

void Run(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception&) {}
}

}  // namespace

int CountSteps(const std::function<void()>& work) {
    arm = {true, 0, TKind::Fail, 0};
    Run(work);
    const int steps = arm.count;
    arm = {};
    return steps;
}

void FailAt(int n, const std::function<void()>& work) {
    arm = {true, n, TKind::Fail, 0};
    Run(work);
    arm = {};
}

void CrashAt(int n, const std::function<void()>& work) {
    // Output still buffered at the fork would exist in both processes and could be printed twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        arm = {true, n, TKind::Crash, 0};
        Run(work);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
}

}  // namespace file_faults

using file_faults::Strike;

extern "C" {

ssize_t pwrite(int fd, const void* data, size_t count, off_t offset) {
    static const auto real = file_faults::Real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return Strike() ? -1 : real(fd, data, count, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t count, off_t offset) {
    static const auto real = file_faults::Real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
    return Strike() ? -1 : real(fd, data, count, offset);
}

int fsync(int fd) {
    static const auto real = file_faults::Real<int (*)(int)>("fsync");
    return Strike() ? -1 : real(fd);
}

// The noexcept here and on unlink matches the C library's own declarations.
int rename(const char* from, const char* to) noexcept {
    static const auto real = file_faults::Real<int (*)(const char*, const char*)>("rename");
    return Strike() ? -1 : real(from, to);
}

int unlink(const char* path) noexcept {
    static const auto real = file_faults::Real<int (*)(const char*)>("unlink");
    return Strike() ? -1 : real(path);
}

}  // extern "C"
