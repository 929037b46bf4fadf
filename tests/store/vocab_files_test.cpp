/*
 * Runs the operations on a vocabulary set's files (find, rename, erase, copy, check the size,
 * clean up) against real scratch directories and judges them largely by what lies there
 * afterwards. A test starts with the set dos in dir and an empty target. CopySet is also cut off
 * at its successive file steps through file_faults::AtEveryStep, which empties target before a run
 * and calls a check after it. The tests of RemoveWorkFiles hold a TFileLock meanwhile to play
 * another running program.
 */
#include "store/vocab_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/file_lock.h"
#include "store/set_replacement.h"
#include "tests/platform/scratch_dir.h"
#include "tests/store/dir_files.h"
#include "tests/support/file_faults.h"

namespace store {
namespace {

class VocabFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A set copied from a DOS disk: lower-case names, with context files.
        WriteBytes(dir / "dos.inf", "2\r\nEnglisch\r\n5\r\n");
        // Two entries of two terms with five characters each, as dos.inf describes them: 2 × 2 × 5
        // = 20 bytes.
        WriteBytes(dir / "dos.dat", std::string(20, 'x'));
        // The length is passed because the text contains zero bytes; without it the string would
        // end after the first byte.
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

// Another Lexomat killed while it linked into the new set NEU left its replacement past the
// commit point; a set renamed to NEU is the renamed one, not what that replacement held.
TEST_F(VocabFilesTest, ARenamedSetTakesNoStrayReplacementOverFromItsNewName) {
    // DAT and INF are listed and both have their .NEW file, with one entry of 1 × 2 × 5 = 10
    // bytes. Taken over, they would displace the two entries renamed from DOS.
    WriteBytes(dir / "NEU.NEW", "DAT\r\nINF\r\n");
    WriteBytes(dir / "NEU.DAT.NEW", "aaaaabbbbb");
    WriteBytes(dir / "NEU.INF.NEW", "1\r\nEnglisch\r\n5\r\n");
    RenameSet(dir.Path(), "DOS", "NEU");
    // Recovery comes after the rename, so anything the rename had left of the replacement would be
    // applied here.
    RecoverSetReplacement(dir.Path(), "NEU");
    EXPECT_EQ(DirFiles(dir.Path()), (TFiles{{"NEU.DAT", std::string(20, 'x')},
                                            {"NEU.IDX", std::string("\x01\x00\x00\x00", 4)},
                                            {"NEU.INF", "2\r\nEnglisch\r\n5\r\n"},
                                            {"NEU.KON", std::string(181, 'k')}}));
}

TEST_F(VocabFilesTest, TheSizeCheckComparesTheDataWithTheDescription) {
    EXPECT_TRUE(DataMatchesDescription(dir.Path(), "DOS", {2, "Englisch", 5, "DOS"}));
    EXPECT_FALSE(DataMatchesDescription(dir.Path(), "DOS", {2, "Englisch", 6, "DOS"}));
    // A count of 65535 calls for 655350 bytes, far beyond the 20 there.
    EXPECT_FALSE(DataMatchesDescription(dir.Path(), "DOS", {65535, "Englisch", 5, "DOS"}));
    // Zero entries call for zero bytes, yet a missing data file must not pass for an empty one.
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
    // The new context file, written beside the set before it is put in place, cannot be a file.
    std::filesystem::create_directory(target / "KOPIE.KON.NEW");
    const auto failure = CopySet(dir.Path(), "DOS", target.Path(), "KOPIE");
    ASSERT_TRUE(failure);
    // The failure names the file of the set, not the .NEW file beside it that could not be
    // written.
    EXPECT_EQ(failure->path, target / "KOPIE.KON");
    EXPECT_NE(failure->error, 0);
    EXPECT_FALSE(Exists(target / "KOPIE.INF"));
    EXPECT_FALSE(Exists(target / "KOPIE.DAT"));
    EXPECT_TRUE(Exists(dir / "dos.dat")) << "the source stays";
}

// The copy of the source set's files under the name KOPIE.
TFiles CopyOf(const TFiles& source) {
    TFiles copy;
    for (const auto& [file, bytes] : source) {
        // Cut at the first dot: dos.inf gives .inf, then .INF, and the copy is expected as
        // KOPIE.INF.
        std::string ext = file.substr(file.find('.'));
        for (char& ch : ext) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        copy["KOPIE" + ext] = bytes;
    }
    return copy;
}

TEST_F(VocabFilesTest, AnInterruptedCopyLeavesNoTargetSetOrTheWholeCopy) {
    // This set has no context files, so a KON or IDX left by a copy of DOS would show in its copy.
    WriteBytes(dir / "OHNE.INF", "1\r\nLatein\r\n4\r\n");
    WriteBytes(dir / "OHNE.DAT", "abcd1234");
    const TFiles source = DirFiles(dir.Path());
    TFiles withContext, withoutContext;
    for (const auto& [file, bytes] : source) (file.starts_with("dos") ? withContext : withoutContext)[file] = bytes;
    // Each copy is followed, where it left no set, by a copy of the other set under the same
    // name: what the interrupted one left must not get into it.
    const struct {
        const char* name;
        const char* retry;
        TFiles copy, retryCopy;
    } cases[] = {{"DOS", "OHNE", CopyOf(withContext), CopyOf(withoutContext)},
                 {"OHNE", "DOS", CopyOf(withoutContext), CopyOf(withContext)}};
    for (const auto& c : cases) {
        const auto copy = [&] { CopySet(dir.Path(), c.name, target.Path(), "KOPIE"); };
        SCOPED_TRACE(c.name);
        const auto empty = [&] {
            std::filesystem::remove_all(target.Path());
            std::filesystem::create_directory(target.Path());
        };
        const int steps = file_faults::AtEveryStep(empty, copy, [&](file_faults::TKind kind) {
            EXPECT_EQ(DirFiles(dir.Path()), source) << "the source stays";
            // Once the description is there the set counts as present, so the copy must be
            // complete. The retry below is for runs that left no description.
            if (Exists(target / "KOPIE.INF")) {
                EXPECT_NO_THROW(ReadDescription(target.Path(), "KOPIE"));
                EXPECT_EQ(DirFiles(target.Path()), c.copy);
                return;
            }
            EXPECT_FALSE(SetNameTaken(target.Path(), "KOPIE"));
            if (kind == file_faults::TKind::Fail) {
                EXPECT_EQ(DirFiles(target.Path()), TFiles{}) << "a failed copy cleans up after itself";
            }
            EXPECT_FALSE(CopySet(dir.Path(), c.retry, target.Path(), "KOPIE"));
            EXPECT_EQ(DirFiles(target.Path()), c.retryCopy);
        });
        // Guards the checks above: with no steps counted they would not run at all and the test
        // would pass.
        EXPECT_GT(steps, 5);
    }
}

// What a run ended on the spot left goes at the next start; the sets, files of other
// programs, and the work files of a set another running program has stay.
TEST_F(VocabFilesTest, WorkFilesOfAnEndedRunAreRemoved) {
    // Near misses of work file names: LISTE.INF.TXT has three characters after the last dot, where
    // the removed LISTE.INF.a1B2c3 has six. BUSY.$$$ does look like a work file and stays for its
    // lock alone.
    const TFiles kept = {{"LISTE.INF", "0\r\nLatein\r\n5\r\n"},
                         {"LISTE.DAT", ""},
                         {"NOTIZEN.TXT", "x"},
                         {"LISTE.INF.TXT", "x"},
                         {"LISTE.INF.ABC", "x"},
                         {"ABC.$$$.DAT", "x"},
                         {"BUSY.$$$", "held"}};
    TFiles laid = kept;
    for (const char* work :
         {"DATA.$$$", "INDEX.$$$", "SORT_IDX.$$$", "SOWRK.$$$", "$$$.DAT", "$$$.idx", "$$$.KON", "LISTE.$$$",
          "LISTE.INF.a1B2c3", "LISTE.NEW.Zz0099", "LISTE.ALT.q1w2e3", "LISTE.LCK", "$$$.LCK"})
        laid[work] = "work";
    for (const auto& [name, bytes] : laid) WriteBytes(target / name, bytes);
    {
        // The lock must be held during the removal. It ends with this block, and the comparison
        // after it expects BUSY.LCK to be gone too.
        const platform::TFileLock busy(target / "BUSY.LCK");
        RemoveWorkFiles(target.Path());
        EXPECT_TRUE(Exists(target / "BUSY.LCK")) << "the lock of a running program";
    }
    EXPECT_EQ(DirFiles(target.Path()), kept);
}

TEST_F(VocabFilesTest, TheMaintenanceWorkFilesOfAnotherRunningProgramStay) {
    const TFiles work = {{"DATA.$$$", "w"}, {"SORT_IDX.$$$", "w"}, {"$$$.DAT", "w"}};
    for (const auto& [name, bytes] : work) WriteBytes(target / name, bytes);
    {
        const platform::TFileLock sorting(target / "$$$.LCK");
        RemoveWorkFiles(target.Path());
    }
    EXPECT_EQ(DirFiles(target.Path()), work);
    // With the lock released the same call removes them, so it was the lock that kept them.
    RemoveWorkFiles(target.Path());
    EXPECT_TRUE(DirFiles(target.Path()).empty());
}

TEST_F(VocabFilesTest, TheProbeLeavesNothingBehind) {
    EXPECT_FALSE(ProbeWritable(target.Path()));
    EXPECT_TRUE(std::filesystem::is_empty(target.Path()));
    EXPECT_EQ(ProbeWritable(target / "fehlt/"), ENOENT);
}

}  // namespace
}  // namespace store
