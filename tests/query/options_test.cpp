/*
 * Checks how the query options are loaded from and written to ABFRAGEN.LXM, a file of exactly
 * eight bytes. A missing file or one of another size yields the defaults, and loading never alters
 * what is on disk.
 */
#include <gtest/gtest.h>

#include "query/options.h"
#include "tests/platform/scratch_dir.h"

namespace {

using query::Options;

class QueryOptionsTest : public ::testing::Test {
protected:
    // Set off the defaults (0x1F against 0x03, 0 against 2, 1 against 0), so a load that changed
    // nothing would be noticed.
    void SetUp() override { Options = {0x1F, 0, 0x07, 1}; }
    TScratchSettingsHome home;
};

TEST_F(QueryOptionsTest, DefaultsWithoutAFile) {
    query::LoadQueryOptions();
    EXPECT_EQ(Options.MatchFlags, query::qoAccents | query::qoCase);
    EXPECT_EQ(Options.AttemptChoice, 2);
    EXPECT_EQ(Options.ShowFlags, query::qsContextLine);
    EXPECT_EQ(Options.SaveChoice, 0);
    EXPECT_FALSE(Exists(home.Path()));
}

TEST_F(QueryOptionsTest, SavedFileIsFourWordsAndReadsBack) {
    Options = {0x0102, 1, 0x0006, 1};
    query::WriteQueryOptions();
    // Low byte first: 0x0102 becomes 02 01. The length is given because the zero bytes would end
    // the string early.
    EXPECT_EQ(ReadBytes(home / "ABFRAGEN.LXM"), std::string("\x02\x01\x01\x00\x06\x00\x01\x00", 8));
    Options = {};
    query::LoadQueryOptions();
    EXPECT_EQ(Options.MatchFlags, 0x0102);
    EXPECT_EQ(Options.AttemptChoice, 1);
    EXPECT_EQ(Options.ShowFlags, 0x0006);
    EXPECT_EQ(Options.SaveChoice, 1);
}

TEST_F(QueryOptionsTest, FileOfAnotherSizeGivesDefaultsAndStays) {
    home.Create();
    // One byte short and one too many.
    for (const std::string& bytes : {std::string("\x1F\0\0\0\0\0\0", 7), std::string(9, '\x01')}) {
        WriteBytes(home / "abfragen.lxm", bytes);
        query::LoadQueryOptions();
        EXPECT_EQ(Options.MatchFlags, 0x03);
        EXPECT_EQ(Options.AttemptChoice, 2);
        EXPECT_EQ(ReadBytes(home / "abfragen.lxm"), bytes);
    }
}

TEST_F(QueryOptionsTest, AttemptsBeyondTheChoicesReadAsTheLastChoice) {
    home.Create();
    WriteBytes(home / "ABFRAGEN.LXM", std::string("\x03\x00\x09\x00\x01\x00\x01\x00", 8));
    query::LoadQueryOptions();
    // The stored 9 is cut to the highest choice instead of the file being refused.
    EXPECT_EQ(Options.AttemptChoice, query::kMaxAttemptChoice);
    EXPECT_EQ(Options.MatchFlags, 0x03);
}

}  // namespace
