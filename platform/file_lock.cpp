#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

// A holder that lets go erases the file under its lock; one that opened it just before
// then holds a file no path names any more and must try again.
constexpr int kAttempts = 8;

bool SameFile(int fd, const std::string& path) {
    struct stat locked {};
    struct stat named {};
    return ::fstat(fd, &locked) == 0 && ::stat(path.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
           locked.st_ino == named.st_ino;
}

bool ReadOnlyPlace(int error) { return error == EACCES || error == EPERM || error == EROFS; }

}  // namespace

TFileLock::TFileLock(const std::string& path) : path_(path) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        bool mine = true;
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && ReadOnlyPlace(errno)) {
            mine = false;
            fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        }
        if (fd < 0) {
            // No lock file can be made or read here (a read-only place, a missing
            // directory): there is nothing to keep another program from.
            held_ = true;
            return;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            // A file system without flock cannot tell; the set is not refused for that.
            held_ = error != EWOULDBLOCK;
            return;
        }
        if (SameFile(fd, path)) {
            fd_ = fd;
            held_ = true;
            erase_ = mine;
            owner_ = ::getpid();
            return;
        }
        ::close(fd);
    }
}

TFileLock::~TFileLock() {
    if (fd_ < 0) return;
    // Erased while still locked, so no one can lock this file after its holder; a child
    // that ends leaves it to the parent, which still holds it.
    if (erase_ && owner_ == ::getpid()) ::unlink(path_.c_str());
    ::close(fd_);
}

}  // namespace platform
