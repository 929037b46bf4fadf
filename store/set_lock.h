#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/file_lock.h"
#include "tv/cp437.h"

// Keeps a second Lexomat off a vocabulary file set that one has open or works on: an
// advisory lock (flock) on the lock file NAME.LCK beside the set, held by the program whose
// open file the set is and by every command on it for its whole run. The lock file exists
// only while the set is locked (or after its holder was killed, whose lock is free again).
namespace store {

// What a second program is told, in code page 437.
tv::TCpView SetInUseText();

// The lock on the set name in dir (dir ends in "/"). Within the program a second lock on the
// same set shares the first, so a command on the open file is not refused by its own open.
class TSetLock {
public:
    TSetLock() = default;  // holds nothing
    TSetLock(const std::string& dir, const std::string& name);

    // false: another program holds the set (or the lock holds nothing).
    bool Held() const { return lock_ != nullptr; }

private:
    std::shared_ptr<platform::TFileLock> lock_;
};

// The lock on the maintenance work files of a data path (DATA.$$$, INDEX.$$$, SORT_IDX.$$$,
// SOWRK.$$$, $$$.DAT, $$$.IDX, $$$.KON), which every set of the directory shares.
TSetLock LockWorkFiles(const std::string& dir);

}  // namespace store
