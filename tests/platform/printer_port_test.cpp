/*
 * Checks where print output goes and what becomes of it. The environment supplies the number of
 * ports and a destination for each, which is either a file that jobs are appended to or, after a
 * "|", a command line split into words and run. A job goes through Open, Write and Finish, and
 * each reports failure by returning false. Commands are real programs, so their exit codes and
 * early ends are tested as well.
 */
#include "platform/printer_port.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/scratch_dir.h"

namespace {

using platform::TPrinterJob;

TEST(PrinterPortTest, PortsAndDestinationsFromTheEnvironment) {
    TScratchSettingsHome home;
    ::unsetenv("LEXOMAT_LPT2");
    EXPECT_EQ(platform::PrinterDestination(2), home / "LPT2.PRN");
    ::setenv("LEXOMAT_LPT2", "|lp -o raw", 1);
    EXPECT_EQ(platform::PrinterDestination(2), "|lp -o raw");
    ::setenv("LEXOMAT_LPT2", "", 1);
    EXPECT_EQ(platform::PrinterDestination(2), home / "LPT2.PRN") << "an empty variable counts as unset";
    ::unsetenv("LEXOMAT_LPT2");

    // 0 is a valid count. Numbers above 4, negative ones and text that is no number all give 4,
    // the same as an unset variable.
    for (const auto& [value, ports] : std::vector<std::pair<const char*, int>>{
             {nullptr, 4}, {"0", 0}, {"1", 1}, {"4", 4}, {"5", 4}, {"zwei", 4}, {"", 4}, {"-1", 4}}) {
        if (value) ::setenv("LEXOMAT_PARALLEL_PORTS", value, 1);
        else ::unsetenv("LEXOMAT_PARALLEL_PORTS");
        EXPECT_EQ(platform::ParallelPorts(), ports) << (value ? value : "unset");
    }
    ::unsetenv("LEXOMAT_PARALLEL_PORTS");
}

TEST(PrinterPortTest, CommandLinesAreSplitIntoWords) {
    using TWords = std::vector<std::string>;
    EXPECT_EQ(platform::SplitCommand("lp -o raw"), (TWords{"lp", "-o", "raw"}));
    EXPECT_EQ(platform::SplitCommand("  lp\t-d  'HP Laser'  "), (TWords{"lp", "-d", "HP Laser"}));
    // Inside double quotes a backslash keeps the quotation mark as text; outside them it keeps a
    // blank within the word.
    EXPECT_EQ(platform::SplitCommand(R"(sh -c "cat >> \"a b\"" x\ y)"), (TWords{"sh", "-c", R"(cat >> "a b")", "x y"}));
    // Empty quotes still make a word. An unclosed quote or a line of blanks gives no result at
    // all.
    EXPECT_EQ(platform::SplitCommand("a ''"), (TWords{"a", ""}));
    EXPECT_FALSE(platform::SplitCommand("lp 'offen"));
    EXPECT_FALSE(platform::SplitCommand("   "));
}

TEST(PrinterPortTest, AFileIsAppendedToOneJobAfterTheOther) {
    TScratchSettingsHome home;
    ::unsetenv("LEXOMAT_LPT1");
    const std::string path = home / "LPT1.PRN";
    for (const char* text : {"erste\r\n", "zweite\r\n"}) {
        // A new job for each text, so the second one has to open the existing file without
        // emptying it.
        TPrinterJob job(platform::PrinterDestination(1));
        ASSERT_TRUE(job.Open()) << "the settings directory is created on the way";
        EXPECT_TRUE(job.Write(text));
        EXPECT_TRUE(job.Finish());
    }
    EXPECT_EQ(ReadBytes(path), "erste\r\nzweite\r\n");

    TPrinterJob directory("|");
    EXPECT_FALSE(directory.Open()) << "no command";
    TPrinterJob notAFile(home.Path());
    EXPECT_FALSE(notAFile.Open()) << "a directory";
    // Writing to a job that failed to open returns false.
    EXPECT_FALSE(notAFile.Write("x"));
}

TEST(PrinterPortTest, ADestinationInAMissingDirectoryFailsWithoutCreatingIt) {
    TScratchSettingsHome home;
    TScratchDir dir;
    const std::filesystem::path missing = dir / "fehlt";
    // One destination lacks its own directory, the other also the directory above that.
    for (const std::filesystem::path& destination : {missing / "lpt", missing / "tief" / "LPT1.PRN"}) {
        TPrinterJob job(destination.string());
        EXPECT_FALSE(job.Open()) << destination;
        EXPECT_FALSE(job.Write("x"));
    }
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_FALSE(std::filesystem::exists(home.Path())) << "only the default destination makes the settings directory";
}

TEST(PrinterPortTest, ACommandGetsOneJobAndItsExitCodeCounts) {
    TScratchDir dir;
    const std::string out = dir / "out";
    {
        TPrinterJob job("|tee -a " + out);
        ASSERT_TRUE(job.Open());
        EXPECT_TRUE(job.Write(std::string("\x1B\x45Titel\r\n\x0C", 9)));
        EXPECT_TRUE(job.Finish()) << "the command has ended when Finish returns";
        // May be read only after Finish, which waits for tee to end.
        EXPECT_EQ(ReadBytes(out), std::string("\x1B\x45Titel\r\n\x0C", 9));
    }
    // All three start properly, so the failure shows only in Finish: exit code 1, exit code 3, and
    // a shell that kills itself.
    for (const char* failing : {"|false", "|sh -c 'exit 3'", "|sh -c 'kill -9 $$'"}) {
        TPrinterJob job(failing);
        ASSERT_TRUE(job.Open()) << failing;
        EXPECT_FALSE(job.Finish()) << failing;
    }
    TPrinterJob missing("|lexomat-kein-solcher-befehl");
    // A program that cannot be found already fails in Open, unlike one that starts and then fails.
    EXPECT_FALSE(missing.Open());
}

TEST(PrinterPortTest, ACommandThatEndsEarlyFailsTheWriteInsteadOfKillingUs) {
    // SIGPIPE at its default, which would end the test if a write raised it.
    const auto previous = std::signal(SIGPIPE, SIG_DFL);
    TPrinterJob job("|true");
    ASSERT_TRUE(job.Open());
    const std::string block(1 << 16, 'x');
    bool failed = false;
    // The first writes may succeed, because the pipe takes data until its reading end is closed.
    // The loop therefore repeats until a write fails, and 64 blocks of 64 KiB bound it at 4 MiB.
    for (int i = 0; i < 64 && !failed; ++i) failed = !job.Write(block);
    EXPECT_TRUE(failed);
    job.Finish();
    // The signal setting belongs to the whole process, so later tests get back the one they had.
    std::signal(SIGPIPE, previous);
}

}  // namespace
