#include "store/vocab_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/platform/scratch_dir.h"

namespace store {
namespace {

class VocabFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A set copied from a DOS disk: lower-case names, with context files.
        WriteBytes(dir / "dos.inf", "2\r\nEnglisch\r\n5\r\n");
        WriteBytes(dir / "dos.dat", std::string(20, 'x'));
        WriteBytes(dir / "dos.idx", std::string("\x01\x00\x00\x00", 4));
        WriteBytes(dir / "dos.kon", std::string(181, 'k'));
    }
    TScratchDir dir;
    TScratchDir target;
};

TEST_F(VocabFilesTest, MembersAreFoundWhateverTheirCaseAndRenamedToUpperCase) {
    EXPECT_TRUE(SetNameTaken(dir.Path(), "DOS"));
    EXPECT_FALSE(SetNameTaken(dir.Path(), "NEU"));
    RenameSet(dir.Path(), "DOS", "NEU");
    for (const char* ext : {".INF", ".DAT", ".IDX", ".KON"}) EXPECT_TRUE(Exists(dir / (std::string("NEU") + ext)));
    EXPECT_FALSE(SetNameTaken(dir.Path(), "DOS"));
    EraseSet(dir.Path(), "NEU");
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST_F(VocabFilesTest, TheSizeCheckComparesTheDataWithTheDescription) {
    EXPECT_TRUE(DataMatchesDescription(dir.Path(), "DOS", {2, "Englisch", 5, "DOS"}));
    EXPECT_FALSE(DataMatchesDescription(dir.Path(), "DOS", {2, "Englisch", 6, "DOS"}));
    EXPECT_FALSE(DataMatchesDescription(dir.Path(), "DOS", {65535, "Englisch", 5, "DOS"}));
    EXPECT_FALSE(DataMatchesDescription(dir.Path(), "FEHLT", {0, "Englisch", 5, "FEHLT"}));
}

TEST_F(VocabFilesTest, ACopyIsByteForByte) {
    EXPECT_FALSE(CopySet(dir.Path(), "DOS", target.Path(), "KOPIE"));
    EXPECT_EQ(ReadBytes(target / "KOPIE.DAT"), ReadBytes(dir / "dos.dat"));
    EXPECT_EQ(ReadBytes(target / "KOPIE.KON"), ReadBytes(dir / "dos.kon"));
    EXPECT_EQ(ReadBytes(target / "KOPIE.IDX"), ReadBytes(dir / "dos.idx"));
    EXPECT_EQ(ReadBytes(target / "KOPIE.INF"), ReadBytes(dir / "dos.inf"));
}

TEST_F(VocabFilesTest, AFailedCopyLeavesNoPartOfTheTargetSet) {
    std::filesystem::create_directory(target / "KOPIE.KON");  // cannot be written as a file
    const auto failure = CopySet(dir.Path(), "DOS", target.Path(), "KOPIE");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->path, target / "KOPIE.KON");
    EXPECT_NE(failure->error, 0);
    EXPECT_FALSE(Exists(target / "KOPIE.INF"));
    EXPECT_FALSE(Exists(target / "KOPIE.DAT"));
    EXPECT_TRUE(Exists(dir / "dos.dat")) << "the source stays";
}

TEST_F(VocabFilesTest, TheProbeLeavesNothingBehind) {
    EXPECT_FALSE(ProbeWritable(target.Path()));
    EXPECT_TRUE(std::filesystem::is_empty(target.Path()));
    EXPECT_EQ(ProbeWritable(target / "fehlt/"), ENOENT);
}

}  // namespace
}  // namespace store
