#include "store/set_lock.h"

#include <filesystem>
#include <map>

#include "platform/strings.h"
#include "tv/cp437.h"

namespace store {

using tv::operator""_cp;

namespace {

// The name the work files' lock goes by: no set can have it, "$" is no character of a name.
constexpr std::string_view kWorkFilesName = "$$$";

// The locks the program holds, by the full path of their lock file.
std::map<std::string, std::weak_ptr<platform::TFileLock>>& HeldLocks() {
    static std::map<std::string, std::weak_ptr<platform::TFileLock>> locks;
    return locks;
}

std::string LockPath(const std::string& dir, const std::string& name) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::weakly_canonical(dir.empty() ? "." : dir, error);
    if (error) full = std::filesystem::absolute(dir.empty() ? "." : dir);
    return (full / (platform::AsciiUpStr(name) + ".LCK")).lexically_normal().string();
}

}  // namespace

tv::TCpView SetInUseText() { return "Die Datei wird bereits von einem anderen Lexomat benutzt."_cp; }

TSetLock::TSetLock(const std::string& dir, const std::string& name) {
    const std::string path = LockPath(dir, name);
    auto& held = HeldLocks();
    if (auto found = held.find(path); found != held.end()) lock_ = found->second.lock();
    if (lock_ != nullptr) return;
    auto lock = std::make_shared<platform::TFileLock>(path);
    if (!lock->Held()) return;
    held[path] = lock;
    lock_ = std::move(lock);
}

TSetLock LockWorkFiles(const std::string& dir) { return TSetLock(dir, std::string(kWorkFilesName)); }

}  // namespace store
