#pragma once

#include <string>

namespace platform {

// An exclusive advisory lock (flock) on the file path, which is created for it when missing
// and erased again when the holder lets go; so a lock file only stays behind a killed
// holder, whose lock the system has freed. The lock is tried without waiting. A directory
// where no lock file can be made (read only) gives the lock without a file: nobody can write
// there through this program either. The file is not inherited by started commands.
class TFileLock {
public:
    explicit TFileLock(const std::string& path);
    ~TFileLock();
    TFileLock(TFileLock&&) = delete;
    TFileLock& operator=(TFileLock&&) = delete;
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;

    // false: another open file of the path holds the lock (another program, as a rule).
    bool Held() const { return held_; }

private:
    std::string path_;
    int fd_ = -1;
    bool held_ = false;
    bool erase_ = false;  // the file is this holder's to erase
    int owner_ = 0;       // the process that took it (a forked child shares the lock, not the file)
};

}  // namespace platform
