/*
 * Takes set locks from several sides at once and checks who gets them and when the NAME.LCK file
 * goes. A forked child plays the other program, because locks of one set taken within a process
 * are shared through TSetLock. A plain TFileLock on the same file stands for a stranger even
 * inside the process. Many locks here are temporaries, released at the end of their statement, so
 * each check leaves the file free for the next.
 */
#include "store/set_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <optional>

#include "platform/file_lock.h"
#include "tests/platform/scratch_dir.h"

namespace store {
namespace {

// Another program holding the lock file: a child process that locks it, says so through a
// pipe and waits to be killed.
class TOtherProgram {
public:
    explicit TOtherProgram(const std::string& lockPath) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        child_ = ::fork();
        if (child_ == 0) {
            const platform::TFileLock lock(lockPath);
            const char held = lock.Held() ? 'j' : 'n';
            (void)!::write(ready[1], &held, 1);
            ::pause();
            ::_exit(0);
        }
        ::close(ready[1]);
        char held = 0;
        // Blocks until the child has tried the lock, so no test looks at the file before it is
        // taken.
        EXPECT_EQ(::read(ready[0], &held, 1), 1);
        ::close(ready[0]);
        EXPECT_EQ(held, 'j');
    }
    ~TOtherProgram() { Kill(); }
    TOtherProgram(const TOtherProgram&) = delete;
    TOtherProgram& operator=(const TOtherProgram&) = delete;

    // Ends it as kill -9 does: its lock file stays behind.
    void Kill() {
        // Makes a second call harmless, as when the destructor follows an explicit Kill. It also
        // covers a failed fork: kill with -1 would signal every process the user may reach.
        if (child_ <= 0) return;
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
        child_ = -1;
    }

private:
    pid_t child_ = -1;
};

TEST(SetLockTest, AnotherProgramsSetIsRefusedUntilItIsKilled) {
    TScratchDir dir;
    TOtherProgram other(dir / "ENGLISCH.LCK");
    EXPECT_FALSE(TSetLock(dir.Path(), "ENGLISCH").Held());
    EXPECT_FALSE(TSetLock(dir.Path(), "englisch").Held()) << "the name in any case is the same set";
    EXPECT_TRUE(TSetLock(dir.Path(), "FRANZ").Held()) << "another set of the directory is free";
    other.Kill();
    ASSERT_TRUE(Exists(dir / "ENGLISCH.LCK"));
    const TSetLock lock(dir.Path(), "ENGLISCH");
    EXPECT_TRUE(lock.Held()) << "a killed holder's lock is free";
}

TEST(SetLockTest, TheProgramSharesItsOwnLockAndErasesTheFileWhenTheLastLetsGo) {
    TScratchDir dir;
    {
        const TSetLock open(dir.Path(), "TEST");
        ASSERT_TRUE(open.Held());
        EXPECT_TRUE(Exists(dir / "TEST.LCK"));
        {
            // The same directory spelled with an extra "./" must lead to the same lock, or the
            // program would shut itself out.
            const TSetLock command(dir.Path() + "./", "TEST");
            EXPECT_TRUE(command.Held()) << "a command on the open file";
        }
        EXPECT_TRUE(Exists(dir / "TEST.LCK")) << "still the open file's";
        // Another open file of the lock is another program.
        EXPECT_FALSE(platform::TFileLock(dir / "TEST.LCK").Held());
    }
    EXPECT_FALSE(Exists(dir / "TEST.LCK"));
    EXPECT_TRUE(platform::TFileLock(dir / "TEST.LCK").Held());
    EXPECT_FALSE(Exists(dir / "TEST.LCK"));
}

TEST(SetLockTest, TheWorkFilesOfADirectoryHaveOneLock) {
    TScratchDir dir;
    const platform::TFileLock other(dir / "$$$.LCK");
    EXPECT_FALSE(LockWorkFiles(dir.Path()).Held());
    TScratchDir elsewhere;
    EXPECT_TRUE(LockWorkFiles(elsewhere.Path()).Held());
}

TEST(SetLockTest, AReadOnlyDirectoryNeedsNoLock) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into any directory";
    TScratchDir dir;
    ::chmod(dir.Path().c_str(), 0555);
    // No lock file can be created here, yet the lock counts as held, so the sets of such a
    // directory can still be opened.
    EXPECT_TRUE(TSetLock(dir.Path(), "TEST").Held());
    ::chmod(dir.Path().c_str(), 0755);
    EXPECT_FALSE(Exists(dir / "TEST.LCK"));
}

TEST(SetLockTest, AForkedChildThatEndsLeavesTheLockToItsParent) {
    TScratchDir dir;
    // Held in an optional so that the child can destroy its copy by hand: _exit runs no
    // destructors.
    std::optional<platform::TFileLock> lock(std::in_place, dir / "TEST.LCK");
    ASSERT_TRUE(lock->Held());
    const pid_t child = ::fork();
    if (child == 0) {
        lock.reset();
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(Exists(dir / "TEST.LCK"));
    // The child's release must neither erase the file nor unlock it, although both processes share
    // the open file after the fork.
    EXPECT_FALSE(platform::TFileLock(dir / "TEST.LCK").Held());
}

}  // namespace
}  // namespace store
