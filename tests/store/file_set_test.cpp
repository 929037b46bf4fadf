/*
 * Checks how a set's description, the .INF file, is written, read and found on disk. Most tests
 * put raw bytes into the fixture's directory, call the store and compare the shared
 * State.CurrentFile or the bytes left behind. The fixture starts each test with an empty set TEST,
 * language Englisch, term length 5. State is global, so tests preset the fields whose change, or
 * lack of change, they want to see.
 */
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/store/store_fixture.h"

namespace {

using store::State;

TEST_F(StoreTest, DescriptionIsThreeCrLfLinesAndReadsBack) {
    store::WriteVocabInfo("TEST", 12, "Spanisch", 30);
    EXPECT_EQ(ReadBytes(dir / "TEST.INF"), "12\r\nSpanisch\r\n30\r\n");

    // Cleared first, so the values compared below can only come from the file.
    State.CurrentFile = {0, "", 0, "TEST"};
    store::ReadVocabInfo("TEST");
    EXPECT_EQ(State.CurrentFile.RecordCount, 12);
    EXPECT_EQ(State.CurrentFile.LanguageName, "Spanisch");
    EXPECT_EQ(State.CurrentFile.TermLength, 30);
    EXPECT_EQ(State.CurrentFile.FileName, "TEST");
}

TEST_F(StoreTest, NewEmptyFileHasNoContextFiles) {
    EXPECT_EQ(ReadBytes(dir / "TEST.INF"), "0\r\nEnglisch\r\n5\r\n");
    EXPECT_EQ(ReadBytes(dir / "TEST.DAT"), "");
    EXPECT_FALSE(Exists(dir / "TEST.IDX"));
    EXPECT_FALSE(Exists(dir / "TEST.KON"));
}

TEST_F(StoreTest, DescriptionLinesAreReadTolerantly) {
    struct TCase {
        std::string text;
        uint16_t count;
        std::string language;
        uint8_t termLength;
    };
    // The language is cut to 20 characters, and a number may have blanks around it and further
    // words after a blank. The count wraps at 16 bits: 65537 - 65536 = 1. Lines may end in LF
    // alone.
    const TCase cases[] = {
        {"3\r\nEinSehrLangerSprachname\r\n40\r\n", 3, "EinSehrLangerSprachn", 40},
        {"  7  \r\nLatein\r\n 25 Zeichen\r\n", 7, "Latein", 25},
        {"4\nLatein\n9\n", 4, "Latein", 9},
        {"65537\r\nLatein\r\n30\r\n", 1, "Latein", 30},
        {"2\r\n\r\n30\r\n\x1A", 2, "", 30},
        // A language line longer than any block read at once: line 3 is still the third.
        {"5\r\n" + std::string(300, 'x') + "\r\n12\r\n", 5, std::string(20, 'x'), 12},
        {"5\r\n" + std::string(5000, 'y') + "\r\n12\r\n", 5, std::string(20, 'y'), 12},
    };
    for (const auto& c : cases) {
        WriteBytes(dir / "TEST.INF", c.text);
        store::ReadVocabInfo("TEST");
        EXPECT_EQ(State.CurrentFile.RecordCount, c.count) << c.text;
        EXPECT_EQ(State.CurrentFile.LanguageName, c.language) << c.text;
        EXPECT_EQ(State.CurrentFile.TermLength, c.termLength) << c.text;
    }
}

TEST_F(StoreTest, DescriptionWithoutNumbersIsDamaged) {
    const std::string damaged[] = {
        "zwei\r\nLatein\r\n30\r\n",  "2\r\nLatein\r\ndreissig\r\n", "2x\r\nLatein\r\n30\r\n", "2\r\nLatein\r\n", "",
        "2\r\nLatein\x1A\r\n30\r\n",
    };
    for (const auto& text : damaged) {
        // Values unlike those in the texts show that a failed read leaves the current description
        // as it was.
        State.CurrentFile = {5, "Englisch", 30, "TEST"};
        WriteBytes(dir / "TEST.INF", text);
        EXPECT_THROW(store::ReadVocabInfo("TEST"), store::TDamagedFile) << text;
        EXPECT_EQ(State.CurrentFile.RecordCount, 5);
        EXPECT_EQ(State.CurrentFile.LanguageName, "Englisch");
    }
}

TEST_F(StoreTest, LowerCaseSetIsReadAndUpdated) {
    // Only the lower-case files of ALT remain, so a name asked for in upper case has to match
    // them.
    std::filesystem::remove(dir / "TEST.INF");
    std::filesystem::remove(dir / "TEST.DAT");
    WriteBytes(dir / "alt.inf", "1\r\nLatein\r\n5\r\n");
    WriteBytes(dir / "alt.dat", "domusHaus ");
    State.CurrentFile.FileName = "ALT";

    EXPECT_TRUE(store::FileExists(dir / "ALT.INF"));
    store::ReadVocabInfo("ALT");
    EXPECT_EQ(State.CurrentFile.RecordCount, 1);
    EXPECT_EQ(FirstTerms(), std::vector<std::string>{"domus"});

    // The first context in the set brings the index and context files into being. The older record
    // gets entry 0 and the new one entry 1, its context line.
    Append({{"villa", "Haus", "ein Landhaus"}});
    store::WriteVocabInfo("ALT", State.CurrentFile.RecordCount, "Latein", 5);

    EXPECT_EQ(ReadBytes(dir / "alt.inf"), "2\r\nLatein\r\n5\r\n");
    EXPECT_EQ(ReadBytes(dir / "alt.dat"), "domusHaus villaHaus ");
    // A second file in upper case would split the set in two, with the old records in one and the
    // new in the other.
    EXPECT_FALSE(Exists(dir / "ALT.INF"));
    EXPECT_FALSE(Exists(dir / "ALT.DAT"));
    // Files the program adds to the set are created in upper case.
    EXPECT_EQ(IndexEntries("ALT.IDX"), (std::vector<int>{0, 1}));
    EXPECT_EQ(ReadBytes(dir / "ALT.KON"), KonRecord("ein Landhaus"));
}

// A description of 1 GB (sparse: its three lines, then nothing) read in a process that may
// take 64 MB more than it has: only its first bytes are read.
TEST_F(StoreTest, AHugeDescriptionIsReadOnlyAsFarAsItsLines) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
#endif
    WriteBytes(dir / "TEST.INF", "7\r\nLatein\r\n20\r\n");
    std::filesystem::resize_file(dir / "TEST.INF", uint64_t{1} << 30);
    // The limit is set in a child, so the test process keeps its own address space.
    const pid_t child = ::fork();
    if (child == 0) {
        rlimit limit{};
        ::getrlimit(RLIMIT_AS, &limit);
        // The address space in use now, from /proc/self/statm (in pages).
        const std::string statm = ReadBytes("/proc/self/statm");
        // The first number of statm is the total size in pages; stoull stops at the blank behind
        // it.
        const auto inUse = static_cast<rlim_t>(std::stoull(statm)) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
        limit.rlim_cur = inUse + (rlim_t{64} << 20);
        ::setrlimit(RLIMIT_AS, &limit);
        // The child reports by exit code, as a failed expectation there would not reach the
        // parent: 0 for the right values, 1 for wrong ones, 2 for an exception such as a failed
        // allocation.
        try {
            store::ReadVocabInfo("TEST");
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(State.CurrentFile.RecordCount == 7 && State.CurrentFile.TermLength == 20 ? 0 : 1);
    }
    // If waitpid stored nothing, -1 would not count as a normal exit and the test would fail.
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(StoreTest, FileExistsOnlyForReadableFiles) {
    EXPECT_TRUE(store::FileExists(dir / "TEST.INF"));
    EXPECT_TRUE(store::FileExists(dir / "test.inf"));
    EXPECT_FALSE(store::FileExists(dir / "OTHER.INF"));
    std::filesystem::create_directory(dir / "SUB.INF");
    EXPECT_FALSE(store::FileExists(dir / "SUB.INF"));
    // Asserted, because without the pipe the next check would pass for a file that is merely
    // missing. Opening a pipe that has no writer can block, so the answer must come without
    // waiting on it.
    ASSERT_EQ(::mkfifo((dir / "PIPE.INF").c_str(), 0666), 0);
    EXPECT_FALSE(store::FileExists(dir / "PIPE.INF"));
    EXPECT_FALSE(store::FileExists(dir / "missing/TEST.INF"));
}

TEST_F(StoreTest, RestoreFileContextMakesTheSavedFileCurrent) {
    // No file named ALT is on disk; the values come from State.SavedFile alone.
    State.SavedFile = {3, "Latein", 20, "ALT"};
    store::RestoreFileContext();
    EXPECT_EQ(State.CurrentFile.FileName, "ALT");
    EXPECT_EQ(State.CurrentFile.RecordCount, 3);
    EXPECT_EQ(State.CurrentFile.TermLength, 20);
}

}  // namespace
