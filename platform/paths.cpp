/*
 * Finds, creates, erases and replaces files by path, with names matched whatever their ASCII case.
 * A directory is passed around as text that is empty or ends in "/", so that dir + name is a
 * usable path; only calls that need a real directory name turn the empty one into ".". ReplaceFile
 * is the centre: it resolves links, clears old temporary files, writes a new one beside the
 * target, and then uses RenameFile and SyncDirectory to put it in place. WriteNamedFile chooses
 * between that and writing straight into a device or pipe.
 */
#include "platform/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "platform/fault_seam.h"
#include "platform/file.h"
#include "platform/run_error.h"
#include "platform/strings.h"

namespace platform {

namespace {

// Only a to z change, whatever the locale; bytes above 127 have to match exactly.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) {
            return false;
        }
    }
    return true;
}

// Only regular files: a directory, pipe or device of the same name is none of the
// program's files (opening a pipe would wait for a writer for ever).
bool IsFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string DirectoryForListing(std::string_view dir) { return dir.empty() ? "." : std::string(dir); }

constexpr std::string_view kTemporarySuffix = ".XXXXXX";

// The names are gathered first and erased after the listing is closed, because readdir does not
// promise what it shows of a directory that changes meanwhile. This is a best effort: an
// unreadable directory or a failed unlink is passed over.
void EraseStaleTemporaries(std::string_view dir, std::string_view name) {
    DIR* listing = ::opendir(DirectoryForListing(dir).c_str());
    if (listing == nullptr) {
        return;
    }
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(listing)) {
        if (ReplacedNameOf(entry->d_name) == name && IsFile(std::string(dir) + entry->d_name)) {
            stale.push_back(std::string(dir) + entry->d_name);
        }
    }
    ::closedir(listing);
    for (const std::string& path : stale) {
        ::unlink(path.c_str());
    }
}

// 0666 less the umask, as open(2) gives a new file.
mode_t NewFileMode() {
    // The umask can only be read by setting it, so it is set to 0 and put back at once. A umask of
    // 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes all of data to a file that is not to be replaced, such as a device.
void WriteInto(const std::string& path, std::string_view data) {
    // O_NOCTTY keeps a terminal named as the output from becoming the controlling terminal of the
    // process.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) RaiseRunError(TFileOp::Open, path, errno);
    for (size_t done = 0; done < data.size();) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // errno is kept before close, which may change it.
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            RaiseRunError(TFileOp::Write, path, error);
        }
        done += static_cast<size_t>(n);
    }
    // On Linux the descriptor is already released when close reports EINTR, so that is no failure
    // and must not be retried.
    if (::close(fd) != 0 && errno != EINTR) RaiseRunError(TFileOp::Close, path, errno);
}

}  // namespace

std::string_view DirectoryOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    // The slash stays with the directory: "dir/NAME.EXT" gives "dir/", and NameOf cuts off exactly
    // that much, so the two parts joined give the path again.
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

std::string_view NameOf(std::string_view path) { return path.substr(DirectoryOf(path).size()); }

std::optional<std::string> FindFile(std::string_view dir, std::string_view name) {
    std::string exact = std::string(dir) + std::string(name);
    if (IsFile(exact)) {
        return exact;
    }
    DIR* listing = ::opendir(DirectoryForListing(dir).c_str());
    if (listing == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> best;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view candidate = entry->d_name;
        // The smallest name in byte order wins, so the result does not depend on the order of the
        // listing: of "List.voc" and "list.voc" it is "List.voc". The file check comes last
        // because it costs a system call.
        if (SameNameIgnoringCase(candidate, name) && (!best || candidate < *best) &&
            IsFile(std::string(dir) + std::string(candidate))) {
            // A copy is needed, as the next readdir may overwrite the entry.
            best = std::string(candidate);
        }
    }
    ::closedir(listing);
    if (!best) {
        return std::nullopt;
    }
    return std::string(dir) + *best;
}

std::vector<std::string> DirectoryEntries(std::string_view dir) {
    std::vector<std::string> names;
    DIR* listing = ::opendir(DirectoryForListing(dir).c_str());
    if (listing == nullptr) {
        return names;
    }
    while (const dirent* entry = ::readdir(listing)) {
        names.emplace_back(entry->d_name);
    }
    ::closedir(listing);
    return names;
}

bool CanOpenForReading(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

std::string FilePath(std::string_view dir, std::string_view name) {
    if (auto found = FindFile(dir, name)) {
        return *found;
    }
    return std::string(dir) + AsciiUpStr(name);
}

std::string FilePath(std::string_view path) { return FilePath(DirectoryOf(path), NameOf(path)); }

std::string CurrentDirectory() {
    std::vector<char> buffer(4096);
    // ERANGE means the buffer is too small, so it doubles until the path fits; any other error
    // falls back to the relative "./".
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            return "./";
        }
        buffer.resize(buffer.size() * 2);
    }
    std::string dir = buffer.data();
    if (dir.empty() || dir.back() != '/') {
        dir += '/';
    }
    return dir;
}

void MakeDirectories(const std::string& dir) {
    std::string partial;
    size_t start = 0;
    // Each turn takes a longer prefix: "/a/b" gives an empty one, which is skipped, then "/a" and
    // "/a/b". Parents therefore exist before their children are made.
    while (start <= dir.size()) {
        size_t slash = dir.find('/', start);
        if (slash == std::string::npos) {
            slash = dir.size();
        }
        partial = dir.substr(0, slash);
        struct stat info {};
        if (!partial.empty() && (::stat(partial.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))) {
            CheckFault(TFileOp::Create, partial);
            // EEXIST is let through because another process may have made the directory since the
            // stat above.
            if (::mkdir(partial.c_str(), 0777) != 0 && errno != EEXIST) {
                RaiseRunError(TFileOp::Create, partial, errno);
            }
        }
        start = slash + 1;
    }
}

int64_t FreeBytes(const std::string& dir) {
    if (const auto injected = InjectedFreeSpace(dir)) {
        return *injected;
    }
    struct statvfs info {};
    if (::statvfs(DirectoryForListing(dir).c_str(), &info) != 0) {
        return 0;
    }
    // f_bavail counts blocks of f_frsize bytes: 1000 blocks of 4096 are 4096000 bytes.
    return static_cast<int64_t>(info.f_bavail) * static_cast<int64_t>(info.f_frsize);
}

void EraseFile(const std::string& path) {
    // The strict form of EraseIfThere: a missing file, which that one answers with false, is an
    // error here.
    if (!EraseIfThere(path)) {
        RaiseRunError(TFileOp::Erase, path, ENOENT);
    }
}

bool EraseIfThere(const std::string& path) {
    CheckFault(TFileOp::Erase, path);
    if (::unlink(path.c_str()) == 0) {
        return true;
    }
    if (errno != ENOENT) {
        RaiseRunError(TFileOp::Erase, path, errno);
    }
    return false;
}

void RenameFile(const std::string& from, const std::string& to) {
    CheckFault(TFileOp::Rename, from);
    if (::rename(from.c_str(), to.c_str()) != 0) {
        RaiseRunError(TFileOp::Rename, from, errno);
    }
}

void SyncDirectory(const std::string& dir) {
    const std::string name = DirectoryForListing(dir);
    CheckFault(TFileOp::Sync, name);
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        RaiseRunError(TFileOp::Sync, name, errno);
    }
    const int result = ::fsync(fd);
    // Kept before close can overwrite it; the test below needs the error of fsync.
    const int error = errno;
    ::close(fd);
    // Some file systems cannot sync a directory; their renames are as durable as they get.
    if (result != 0 && error != EINVAL && error != ENOTSUP) {
        RaiseRunError(TFileOp::Sync, name, error);
    }
}

std::string LinkTarget(const std::string& path) {
    std::error_code error;
    // canonical fails when some part of the path does not exist, which covers a new file and a
    // link that leads nowhere.
    const auto target = std::filesystem::canonical(path, error);
    return error ? path : target.string();
}

void ReplaceFile(const std::string& path, std::string_view data) {
    const std::string target = LinkTarget(path);
    // A view into target, so target has to stay unchanged and alive down to the directory sync at
    // the end.
    const std::string_view dir = DirectoryOf(target);
    EraseStaleTemporaries(dir, NameOf(target));
    std::string temporary = target + std::string(kTemporarySuffix);
    const int injected = InjectedFault(TFileOp::Create, temporary);
    // mkstemp overwrites the six X in place, so temporary holds the real name afterwards. An
    // injected fault takes its place by setting errno and giving -1, and so runs through the same
    // failure branch.
    const int fd = injected != 0 ? (errno = injected, -1) : ::mkstemp(temporary.data());
    // Failures name the file the caller replaces: the temporary one is no name the user knows.
    if (fd < 0) {
        RaiseRunError(TFileOp::Create, path, errno);
    }
    // mkstemp makes the file private; keep the rights of the file being replaced, or give
    // a new one those of any file created here.
    struct stat old {};
    ::fchmod(fd, ::stat(target.c_str(), &old) == 0 ? old.st_mode & 07777 : NewFileMode());
    ::close(fd);
    // The order matters: the data is forced to disk before the rename, or a crash could leave the
    // final name on a file whose contents never arrived. Until the rename the old file is
    // untouched, so a failure only has to remove the temporary one.
    try {
        TFile file(temporary, TFile::TMode::ReadWrite);
        file.WriteAt(0, data.data(), data.size());
        file.Sync();
        file.Close();
        RenameFile(temporary, target);
    } catch (const TRunError& error) {
        ::unlink(temporary.c_str());
        // Operation and error number are kept, while the path becomes the one the caller gave.
        RaiseRunError(error.Operation(), path, error.Error());
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    // The new file is in place: a sync that fails once is tried again before the save counts
    // as failed.
    try {
        SyncDirectory(std::string(dir));
    } catch (const TRunError&) {
        SyncDirectory(std::string(dir));
    }
}

std::optional<std::string_view> ReplacedNameOf(std::string_view file) {
    if (file.size() < kTemporarySuffix.size()) return std::nullopt;
    const std::string_view unique = file.substr(file.size() - kTemporarySuffix.size());
    if (unique.front() != '.' || !std::all_of(unique.begin() + 1, unique.end(),
                                              [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    // "WORDS.VOC.a1B2c3" has 16 characters; without the last 7 it is "WORDS.VOC".
    return file.substr(0, file.size() - kTemporarySuffix.size());
}

void WriteNamedFile(const std::string& path, std::string_view data) {
    struct stat status {};
    // stat follows links, so a link to a device counts as the device. A missing file and a
    // directory both go to ReplaceFile; for a directory the rename there fails and raises the
    // error.
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) {
        WriteInto(path, data);
    } else {
        ReplaceFile(path, data);
    }
}

}  // namespace platform
