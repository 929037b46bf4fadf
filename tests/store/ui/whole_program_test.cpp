/*
 * Starts the whole application in the driver with a file name as its argument and checks which
 * sets it opens, which it reports as damaged, and what the status window shows afterwards. Every
 * test writes its set into a scratch directory that serves as working directory and data path,
 * calls Start, and then reads the screen and the global State.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/trainer.h"
#include "store/file_set.h"
#include "tests/platform/scratch_dir.h"
#include "tv/headless/driver.h"
#include "tv/keys.h"

namespace store {
namespace {

// The program started in a scratch directory (the data path) with a file name.
class WholeProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldCwd_ = std::filesystem::current_path();
        std::filesystem::current_path(dir.Path());
        ::setenv("LEXOMAT_HOME", dir.Path().c_str(), 1);
    }
    // The program goes first, as it may still use the directory and State. The old working
    // directory must be back before dir is removed, and State is global, so it is reset for the
    // next test.
    void TearDown() override {
        driver.reset();
        std::filesystem::current_path(oldCwd_);
        State = TStoreState();
    }
    void Start(const std::string& name) {
        // The name is captured by value because the program runs on after Start has returned.
        driver = std::make_unique<tv::TTestDriver>([name] {
            app::TTrainerApp program(std::vector<std::string>{name});
            program.Run();
        });
    }
    bool ScreenHas(const std::string& utf8) const {
        for (int y = 0; y < 25; ++y)
            if (driver->Row(y).find(utf8) != std::string::npos) return true;
        return false;
    }

    TScratchDir dir;
    std::unique_ptr<tv::TTestDriver> driver;

private:
    std::filesystem::path oldCwd_;
};

TEST_F(WholeProgramTest, AFileWhoseDataDoesNotMatchItsDescriptionIsDamagedAndNotOpened) {
    struct TCase {
        const char* what;
        std::string inf;
        std::string dat;  // "-" for no NAME.DAT
    };
    // Two records of 2 * 5 bytes need 20. The last two cases have data that fits their
    // description, 3 * 2 * 0 = 0 and 1 * 2 * 4 = 8 bytes, so only the term length, which must be
    // at least 5, can give them away.
    const std::vector<TCase> cases = {
        {"one byte too many", "2\r\nEnglisch\r\n5\r\n", std::string(21, 'x')},
        {"truncated", "2\r\nEnglisch\r\n5\r\n", std::string(19, 'x')},
        {"empty", "2\r\nEnglisch\r\n5\r\n", ""},
        {"missing", "2\r\nEnglisch\r\n5\r\n", "-"},
        {"a count of -1", "-1\r\nEnglisch\r\n5\r\n", ""},
        {"a term length of 0", "3\r\nEnglisch\r\n0\r\n", ""},
        {"a term length of 4", "1\r\nEnglisch\r\n4\r\n", std::string(8, 'x')},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the last case wrote, so that the "-" case really has no data file; removing
        // a file that is not there is no error.
        std::filesystem::remove(dir / "kaputt.dat");
        WriteBytes(dir / "kaputt.inf", c.inf);
        if (c.dat != "-") WriteBytes(dir / "kaputt.dat", c.dat);
        Start("kaputt");
        EXPECT_TRUE(ScreenHas("Die angegebene Datei ist beschädigt!")) << driver->Dump();
        driver->Press(tv::kbEnter);
        EXPECT_EQ(State.CurrentFile.FileName, "");
        EXPECT_EQ(State.CurrentFile.RecordCount, 0);
        // Ended here because Start builds the new driver before it lets go of the old one, and two
        // programs would exist at once.
        driver.reset();
    }
}

// Context lines need both NAME.IDX and NAME.KON: one of them alone, or one that cannot be
// read, is a damaged set: it is not opened, so no query or editor meets it.
TEST_F(WholeProgramTest, ASetWithHalfItsContextFilesIsDamagedAndNotOpened) {
    struct TCase {
        const char* what;
        bool idx, kon, konDangling;
    };
    const TCase cases[] = {
        {"an index without context lines", true, false, false},
        {"context lines without an index", false, true, false},
        {"context lines that cannot be read", true, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* ext : {".idx", ".kon"}) std::filesystem::remove(dir / (std::string("halb") + ext));
        WriteBytes(dir / "halb.inf", "2\r\nEnglisch\r\n5\r\n");
        WriteBytes(dir / "halb.dat", std::string(20, 'x'));
        if (c.idx) WriteBytes(dir / "halb.idx", std::string(4, '\0'));
        if (c.kon) WriteBytes(dir / "halb.kon", std::string(181, ' '));
        // A link to a missing target is listed in the directory but cannot be opened, unlike a
        // file that is simply absent.
        if (c.konDangling) std::filesystem::create_symlink(dir / "nirgends", dir / "halb.kon");
        Start("halb");
        EXPECT_TRUE(ScreenHas("Die angegebene Datei ist beschädigt!")) << driver->Dump();
        driver->Press(tv::kbEnter);
        EXPECT_EQ(State.CurrentFile.FileName, "");
        driver.reset();
        // Read after the program has ended, so that a change made on closing would be seen as
        // well.
        EXPECT_EQ(ReadBytes(dir / "halb.dat"), std::string(20, 'x'));
        if (c.idx) {
            EXPECT_EQ(ReadBytes(dir / "halb.idx"), std::string(4, '\0'));
        }
    }
}

TEST_F(WholeProgramTest, ASoundFileOpens) {
    WriteBytes(dir / "gut.inf", "2\r\nEnglisch\r\n5\r\n");
    WriteBytes(dir / "gut.dat", std::string(20, 'x'));
    Start("gut");
    EXPECT_FALSE(ScreenHas("beschädigt")) << driver->Dump();
    EXPECT_EQ(State.CurrentFile.FileName, "GUT");
    EXPECT_EQ(State.CurrentFile.RecordCount, 2);
}

// The commands keep the file status window up to date.
TEST_F(WholeProgramTest, TheStatusWindowFollowsARenamedAndADeletedOpenFile) {
    WriteBytes(dir / "gut.inf", "2\r\nEnglisch\r\n5\r\n");
    WriteBytes(dir / "gut.dat", std::string(20, 'x'));
    Start("gut");
    driver->Press(tv::kbEnter);
    driver->Press(tv::kbEsc);  // the start menu
    driver->Press(tv::kbEsc);
    EXPECT_NE(driver->Row(22).find("Datei: GUT (Englisch)"), std::string::npos) << driver->Dump();

    driver->Alt('u');
    driver->Press(tv::kbEnter);
    driver->Type("neu");
    driver->Press(tv::kbEnter);
    driver->Alt('j');
    EXPECT_NE(driver->Row(22).find("Datei: NEU (Englisch)"), std::string::npos) << driver->Dump();
    EXPECT_EQ(State.CurrentFile.FileName, "NEU");

    // NEU is the only set in the directory, so Enter picks it; two confirmations follow before
    // State and the status window lose it.
    driver->Alt('l');
    driver->Press(tv::kbEnter);
    driver->Alt('j');
    driver->Alt('j');
    EXPECT_EQ(driver->Row(22).find("NEU"), std::string::npos) << driver->Dump();
    EXPECT_EQ(State.CurrentFile.FileName, "");
    EXPECT_FALSE(Exists(dir / "NEU.DAT"));
}

}  // namespace
}  // namespace store
