/*
 * Wraps a file descriptor and a read-only mapping so that each has a single owner, which a move
 * leaves empty. Read and Write go through ReadAt and WriteAt at position_, and these end in loops
 * over pread and pwrite that go on until the bytes are moved, the file ends or an error is raised.
 * The position lives in the object; the kernel's own file offset plays no part. Open, the
 * transfers, Truncate and Sync ask the fault hook before their system call.
 */
#include "platform/file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <algorithm>
#include <utility>

#include "platform/fault_seam.h"
#include "platform/run_error.h"

namespace platform {

namespace {

int OpenFlags(TFile::TMode mode) {
    switch (mode) {
        case TFile::TMode::Read: return O_RDONLY;
        case TFile::TMode::ReadWrite: return O_RDWR;
        case TFile::TMode::Create: return O_RDWR | O_CREAT | O_TRUNC;
        case TFile::TMode::Update: return O_RDWR | O_CREAT;
    }
    return O_RDONLY;
}

}  // namespace

TMappedBytes::TMappedBytes(TMappedBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

TMappedBytes& TMappedBytes::operator=(TMappedBytes&& other) noexcept {
    if (this != &other) {
        // The old mapping goes first, since overwriting data_ would lose the only record of it.
        if (data_ != nullptr) ::munmap(data_, size_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

TMappedBytes::~TMappedBytes() {
    if (data_ != nullptr) ::munmap(data_, size_);
}

TMappedBytes MapOpenFile(int fd, const std::string& path, size_t count) {
    // mmap refuses a length of 0, so an empty file becomes an empty view with nothing to unmap.
    if (count == 0) return {};
    // Populated at once: one call maps the pages the file already has in memory.
    void* data = ::mmap(nullptr, count, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (data == MAP_FAILED) RaiseRunError(TFileOp::Read, path, errno);
    return {data, count};
}

TFile::TFile(const std::string& path, TMode mode) { Open(path, mode); }

TFile::TFile(TFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)), position_(std::exchange(other.position_, 0)) {}

TFile& TFile::operator=(TFile&& other) noexcept {
    if (this != &other) {
        CloseQuietly();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        position_ = std::exchange(other.position_, 0);
    }
    return *this;
}

TFile::~TFile() { CloseQuietly(); }

void TFile::Open(const std::string& path, TMode mode) {
    CloseQuietly();
    const TFileOp operation = mode == TMode::Read || mode == TMode::ReadWrite ? TFileOp::Open : TFileOp::Create;
    CheckFault(operation, path);
    const int fd = ::open(path.c_str(), OpenFlags(mode) | O_CLOEXEC, 0666);
    if (fd < 0) {
        RaiseRunError(operation, path, errno);
    }
    struct stat info {};
    // open(2) accepts a directory when it is only to be read, so the descriptor is checked here
    // and the failure is the same EISDIR that opening for writing gives.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        RaiseRunError(TFileOp::Open, path, EISDIR);
    }
    // The members change only after every check has passed; an Open that fails leaves the object
    // closed.
    fd_ = fd;
    path_ = path;
    position_ = 0;
}

void TFile::Close() {
    if (fd_ < 0) {
        return;
    }
    // The descriptor is given up before the result is known. Otherwise the destructor would close
    // the same number again after an error, and by then it could belong to another file.
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) {
        RaiseRunError(TFileOp::Close, path_, errno);
    }
}

void TFile::CloseQuietly() noexcept {
    if (fd_ >= 0) {
        ::close(std::exchange(fd_, -1));
    }
}

uint64_t TFile::Size() const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        RaiseRunError(TFileOp::Seek, path_, errno);
    }
    return static_cast<uint64_t>(info.st_size);
}

size_t TFile::ReadUpTo(uint64_t offset, void* data, size_t count) {
    CheckFault(TFileOp::Read, path_);
    auto* bytes = static_cast<char*>(data);
    size_t done = 0;
    // One call may give less than asked: with count 100 and 60 bytes read first, the next turn
    // asks for 40 at offset + 60. A signal (EINTR) only repeats the call.
    while (done < count) {
        const ssize_t got = ::pread(fd_, bytes + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            RaiseRunError(TFileOp::Read, path_, errno);
        }
        if (got == 0) {
            break;
        }
        done += static_cast<size_t>(got);
    }
    position_ = offset + done;
    return done;
}

bool TFile::TryReadAt(uint64_t offset, void* data, size_t count) { return ReadUpTo(offset, data, count) == count; }

void TFile::ReadAt(uint64_t offset, void* data, size_t count) {
    if (!TryReadAt(offset, data, count)) {
        // Error number 0 marks a file that ended too early, where the system itself reported
        // nothing.
        RaiseRunError(TFileOp::Read, path_, 0);
    }
}

void TFile::WriteAt(uint64_t offset, const void* data, size_t count) {
    CheckFault(TFileOp::Write, path_);
    const auto* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (done < count) {
        const ssize_t put = ::pwrite(fd_, bytes + done, count - done, static_cast<off_t>(offset + done));
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            RaiseRunError(TFileOp::Write, path_, errno);
        }
        // A write that makes no progress is reported as a full disk, as repeating it could loop
        // for ever.
        if (put == 0) {
            RaiseRunError(TFileOp::Write, path_, ENOSPC);
        }
        done += static_cast<size_t>(put);
    }
    // Reached only when everything was written; a failure leaves the position where it was.
    position_ = offset + done;
}

void TFile::Read(void* data, size_t count) { ReadAt(position_, data, count); }

void TFile::Write(const void* data, size_t count) { WriteAt(position_, data, count); }

void TFile::Truncate(uint64_t size) {
    CheckFault(TFileOp::Truncate, path_);
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
        RaiseRunError(TFileOp::Truncate, path_, errno);
    }
}

void TFile::Sync() {
    CheckFault(TFileOp::Sync, path_);
    if (::fsync(fd_) != 0) {
        RaiseRunError(TFileOp::Sync, path_, errno);
    }
}

void TFile::DataSync() {
    if (::fdatasync(fd_) != 0) {
        RaiseRunError(TFileOp::Sync, path_, errno);
    }
}

}  // namespace platform
