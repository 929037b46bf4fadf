/*
 * Raises real signals in the test process and checks what the watch reports through its flags and
 * its wake descriptor. Each watch is installed before the signal and restored afterwards, since
 * handlers belong to the whole process and would leak into later tests. Crashes are tried in a
 * forked child, whose output and wait status the parent examines.
 */
#include "tv/terminal/signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

namespace tv {
namespace {

bool Readable(int fd) {
    // A timeout of 0 makes poll look without waiting.
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) > 0;
}

void NoteSignal(int) {}

TEST(SignalWatch, EndingSignalIsFlaggedAndWakesTheLoop) {
    TSignalWatch watch;
    watch.Install();
    EXPECT_EQ(watch.EndingSignal(), 0);
    EXPECT_FALSE(Readable(watch.WakeFd()));
    // raise returns only after the handler has run, so the results can be checked at once.
    raise(SIGUSR1);
    EXPECT_EQ(watch.EndingSignal(), SIGUSR1);
    EXPECT_TRUE(Readable(watch.WakeFd()));
    EmptyWakeFd(watch.WakeFd());
    EXPECT_FALSE(Readable(watch.WakeFd()));
    watch.Restore();
}

TEST(SignalWatch, TerminalSignalsAreTakenOnce) {
    struct TCase {
        int sig;
        bool (TSignalWatch::*take)();
    };
    for (const TCase& c : {TCase{SIGWINCH, &TSignalWatch::TakeResize}, TCase{SIGTSTP, &TSignalWatch::TakeSuspend},
                           TCase{SIGCONT, &TSignalWatch::TakeContinue}}) {
        SCOPED_TRACE(strsignal(c.sig));
        TSignalWatch watch;
        watch.Install();
        EXPECT_FALSE((watch.*c.take)());
        raise(c.sig);
        EXPECT_TRUE(Readable(watch.WakeFd()));
        EXPECT_TRUE((watch.*c.take)());
        // The first take cleared the flag, so one signal is reported once.
        EXPECT_FALSE((watch.*c.take)());
        EXPECT_EQ(watch.EndingSignal(), 0);
        watch.Restore();
    }
}

TEST(SignalWatch, RestoreGivesBackTheHandlersBefore) {
    struct sigaction mine {};
    sigemptyset(&mine.sa_mask);
    mine.sa_handler = NoteSignal;
    struct sigaction before {};
    // A handler other than the default shows that Restore puts back what it found rather than just
    // SIG_DFL.
    sigaction(SIGUSR2, &mine, &before);
    {
        TSignalWatch watch;
        watch.Install();
        raise(SIGPIPE);  // ignored while installed
        watch.Restore();
    }
    struct sigaction now {};
    sigaction(SIGUSR2, nullptr, &now);
    EXPECT_EQ(now.sa_handler, &NoteSignal);
    sigaction(SIGPIPE, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
    sigaction(SIGUSR2, &before, nullptr);
}

// A crash writes the prepared reset to the terminal and ends the process by its signal.
TEST(SignalWatch, CrashWritesThePreparedResetAndDiesOfTheSignal) {
    for (int sig : {SIGSEGV, SIGABRT}) {
        SCOPED_TRACE(strsignal(sig));
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dup2(out[1], STDOUT_FILENO);
            TSignalWatch watch;
            TSignalWatch::PrepareCrashReset("\x1B[?1002lRESET");
            watch.Install();
            raise(sig);
            // Reached only if the signal did not kill the child; the parent then sees a normal
            // exit and WIFSIGNALED fails.
            _exit(0);
        }
        // The parent's copy of the write end must go, or the read loop below would never see the
        // end of the pipe.
        close(out[1]);
        std::string written;
        char buffer[256];
        for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) written.append(buffer, static_cast<size_t>(n));
        close(out[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), sig);
        EXPECT_EQ(written, "\x1B[?1002lRESET");
    }
}

}  // namespace
}  // namespace tv
