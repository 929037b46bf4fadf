// lexomat --schedule NAME: the reviewed cards of a set as lines, without a terminal.
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/scratch_dir.h"
#include "tests/support/command_line.h"

namespace {

// Every test starts with the set TIERE, imported by the program itself into a scratch directory of
// its own. The tests then put a learning log or a damaged data file beside it. Stderr() reads a
// file in that directory, so it has to be called after the Run it is asked about.
class ScheduleCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The first line names the two columns, so the set holds three pairs. Hund is never
        // reviewed below and must not appear in a listing.
        WriteBytes(work / "liste.txt", "#columns:Deutsch\tEnglisch\nHaus\thouse\nBär\tbear\nHund\tdog\n");
        int status = -1;
        Run("--import liste.txt TIERE", &status);
        ASSERT_EQ(status, 0) << Stderr();
    }

    std::string Run(const std::string& arguments, int* status) {
        return e2e::RunLexomatIn(work.Path(), arguments, status);
    }
    std::string Stderr() { return ReadBytes(work / "stderr"); }

    TScratchDir work;
};

TEST_F(ScheduleCommandTest, PrintsTheReviewedCardsOfTheSetByDueDate) {
    // The third field keeps two histories of one pair apart: Bär has lines with 1 and a line with
    // 2, and each gives a row of its own.
    WriteBytes(work / "TIERE.LRN",
               "# Lexomat Lernkartei 1\n"
               "R\t2027-01-05T10:00\t1\t3\tHaus\thouse\n"
               "R\t2027-01-05T10:01\t2\t4\tBär\tbear\n"
               "R\t2027-01-05T10:02\t1\t1\tBär\tbear\n"
               // The same learning day: logged, not counted.
               "R\t2027-01-06T03:00\t1\t3\tBär\tbear\n"
               "R\t2027-01-06T10:00\t1\t3\tBär\tbear\n"
               // No longer in the set: left out.
               "R\t2027-01-05T10:03\t1\t3\tKatze\tcat\n");
    int status = -1;
    // The name is given in lower case and still finds TIERE. Bär with 1 has three lines in the log
    // but 2 in the last column but one, because 03:00 on the 6th still belongs to the learning day
    // of the 5th.
    EXPECT_EQ(Run("--schedule tiere", &status),
              "1\tHaus\thouse\t2027-01-08\t2.3065\t2.1181\t1\t0\n"
              "1\tBär\tbear\t2027-01-09\t1.8868\t6.4021\t2\t0\n"
              "2\tBär\tbear\t2027-01-13\t8.2956\t1.0000\t1\t0\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Stderr(), "");
}

TEST_F(ScheduleCommandTest, AMissingOrDamagedSetIsRefusedAsTheExportRefusesIt) {
    int status = -1;
    EXPECT_EQ(Run("--schedule FEHLT", &status), "");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Stderr(), "lexomat: Die Vokabeldatei FEHLT gibt es nicht.\n");

    // This overwrites the data file the import made with seven bytes, so the set exists but cannot
    // be read.
    WriteBytes(work / "TIERE.DAT", "zu kurz");
    EXPECT_EQ(Run("--schedule TIERE", &status), "");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Stderr(), "lexomat: Die Vokabeldatei TIERE ist beschädigt.\n");
}

TEST_F(ScheduleCommandTest, ASetWithoutScheduleListsNothingAndForeignLinesAreReportedOnce) {
    int status = -1;
    EXPECT_EQ(Run("--schedule TIERE", &status), "");
    EXPECT_EQ(status, 0);

    WriteBytes(work / "TIERE.LRN", "# Lexomat Lernkartei 1\nunsinn\nR\t2027-01-05T10:00\t1\t3\tHaus\thouse\nquatsch\n");
    EXPECT_EQ(Run("--schedule TIERE", &status), "1\tHaus\thouse\t2027-01-08\t2.3065\t2.1181\t1\t0\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Stderr(), "lexomat: TIERE.LRN: 2 Zeilen unbekannter Form übergangen, die erste ist Zeile 2.\n");
}

}  // namespace
