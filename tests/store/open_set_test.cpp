/*
 * Checks the guard TOpenSet, which opens the files of a set into the shared handles of State and
 * closes them when its scope ends. The inner blocks in the tests end the guard's life before
 * AllClosed looks at the handles of both slots. The cases cover the normal exit, an exception, a
 * failed opening and a set whose context files vanish while the guard is alive.
 */
#include "store/open_set.h"

#include "platform/run_error.h"
#include "tests/store/store_fixture.h"

namespace {

using store::State;
using store::TOpenSet;
using store::TSetSlot;

class OpenSetTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // One record with a context line is enough for TEST to have NAME.IDX and NAME.KON. Record
        // 2 has none, so deleting record 1 later removes the last line of the set.
        Append({{"a", "1", "eins"}, {"b", "2", ""}});
    }
    static bool AllClosed() {
        return !State.DatFile.IsOpen() && !State.IdxFile.IsOpen() && !State.KonFile.IsOpen() &&
               !State.DatFile2.IsOpen() && !State.IdxFile2.IsOpen() && !State.KonFile2.IsOpen();
    }
};

TEST_F(OpenSetTest, OpensTheOpenFilesSetAndClosesItAtScopeExit) {
    {
        TOpenSet set;
        EXPECT_TRUE(set.HasContext());
        // The guard hands out the handle in State itself, not one of its own, which is why
        // ReadContextLine below works without being given the set.
        EXPECT_EQ(&set.Dat(), &State.DatFile);
        EXPECT_TRUE(State.DatFile.IsOpen() && State.IdxFile.IsOpen() && State.KonFile.IsOpen());
        EXPECT_EQ(store::ReadContextLine(1), "eins");
    }
    EXPECT_TRUE(AllClosed());
}

TEST_F(OpenSetTest, ClosesWhenTheWorkEndsByAnException) {
    // The set has two records, so reading record 3 throws while the guard is alive, and unwinding
    // has to close the files.
    EXPECT_THROW(
        {
            TOpenSet set;
            store::ReadRecord(3);
        },
        store::TDamagedFile);
    EXPECT_TRUE(AllClosed());
}

TEST_F(OpenSetTest, SecondSetHasContextFilesOnlyWhenBothExist) {
    NewFile("ZWEI", 5);
    // The current file is TEST while ZWEI goes into the second slot, so the guard must take the
    // name from its argument. The handles of the first slot stay closed throughout.
    State.CurrentFile.FileName = "TEST";
    {
        TOpenSet other("ZWEI", TSetSlot::Second);
        EXPECT_FALSE(other.HasContext());
        EXPECT_TRUE(State.DatFile2.IsOpen());
        EXPECT_FALSE(State.IdxFile2.IsOpen());
        EXPECT_FALSE(State.DatFile.IsOpen());
    }
    {
        // Found whatever the case of its names on disk.
        std::filesystem::rename(dir / "TEST.DAT", dir / "test.dat");
        TOpenSet other("TEST", TSetSlot::Second, platform::TFile::TMode::Read);
        EXPECT_TRUE(other.HasContext());
        EXPECT_EQ(State.DatFile2.Path(), dir / "test.dat");
        EXPECT_TRUE(State.KonFile2.IsOpen());
    }
    EXPECT_TRUE(AllClosed());
}

TEST_F(OpenSetTest, ASecondSetWithOneOfItsContextFilesIsDamaged) {
    for (const char* alone : {"ZWEI.IDX", "ZWEI.KON"}) {
        SCOPED_TRACE(alone);
        NewFile("ZWEI", 5);
        WriteBytes(dir / alone, "");
        EXPECT_THROW(TOpenSet other("ZWEI", TSetSlot::Second), store::TDamagedFile);
        EXPECT_TRUE(AllClosed());
        // Without this the second pass would find both context files instead of NAME.KON alone,
        // and would no longer test a half-present pair.
        std::filesystem::remove(dir / alone);
    }
}

TEST_F(OpenSetTest, AFailedOpenLeavesNothingOpen) {
    // NAME.KON is a directory: NAME.DAT and NAME.IDX are open when its open fails.
    std::filesystem::remove(dir / "TEST.KON");
    std::filesystem::create_directory(dir / "TEST.KON");
    // The exception comes out of the constructor, so the files opened before the failure have to
    // be closed during construction. No finished guard is left to do it at scope exit.
    EXPECT_THROW(TOpenSet set, platform::TRunError);
    EXPECT_TRUE(AllClosed());
}

TEST_F(OpenSetTest, DeletingTheLastContextLineLeavesTheGuardNothingToClose) {
    {
        TOpenSet set;
        store::DeleteRecord(1);
        EXPECT_FALSE(State.HasContext);
        // The deletion has already closed and erased the context files. Both this explicit Close
        // and the destructor after it must cope with handles that are no longer open.
        set.Close();
    }
    EXPECT_TRUE(AllClosed());
    EXPECT_FALSE(Exists(dir / "TEST.KON"));
    EXPECT_EQ(FirstTerms(), (std::vector<std::string>{"b"}));
}

}  // namespace
