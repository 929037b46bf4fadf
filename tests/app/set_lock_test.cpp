// A second Lexomat on the same files: the set another one has open is not opened, and the
// data path's maintenance work files are one program's at a time.
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "platform/file_lock.h"
#include "tests/platform/scratch_dir.h"
#include "tests/support/picture.h"
#include "tv/keys.h"

namespace app {
namespace {

using SetLockTest = TAppTest;

TEST_F(SetLockTest, TheOpenFileIsThisProgramsUntilItEnds) {
    WriteVocabFile("test", 3);
    StartOnDesktop({"test"});
    ASSERT_TRUE(ScreenHas("TEST (Englisch)")) << d_->Dump();
    EXPECT_FALSE(platform::TFileLock((dir_ / "TEST.LCK").string()).Held());
}

TEST_F(SetLockTest, ASetAnotherProgramHasIsNotOpenedFromTheCommandLine) {
    WriteVocabFile("test", 3);
    const platform::TFileLock other((dir_ / "TEST.LCK").string());
    Start({"test"});
    EXPECT_TRUE(ScreenHas("Die Datei wird bereits von einem anderen Lexomat")) << d_->Dump();
    d_->Press(tv::kbEnter);
    d_->Press(tv::kbEnter);  // the about box
    d_->Press(tv::kbEsc);
    EXPECT_TRUE(ScreenHas("Keine geöffnet.")) << d_->Dump();
}

TEST_F(SetLockTest, MaintenanceWaitsForTheWorkFilesOfAnotherProgram) {
    WriteVocabFile("test", 3);
    StartOnDesktop({"test"});
    const std::string before = ReadBytes(dir_ / "test.dat");
    const platform::TFileLock other((dir_ / "$$$.LCK").string());
    for (const uint16_t key : {tv::kbAltS, tv::kbAltT, tv::kbAltZ}) {
        d_->Press(key);
        EXPECT_TRUE(ScreenHas("Die Datei wird bereits von einem anderen Lexomat")) << key << d_->Dump();
        d_->Press(tv::kbEnter);
        EXPECT_FALSE(ScreenHas("Die Datei wird bereits")) << key << d_->Dump();
    }
    EXPECT_EQ(ReadBytes(dir_ / "test.dat"), before);
}

}  // namespace
}  // namespace app
