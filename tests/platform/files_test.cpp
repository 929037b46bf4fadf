/*
 * Checks the file layer against a real file system: lookup by name, reading and writing at a
 * position, replacement through a temporary file, the settings directory, free space and the
 * seeded random numbers. Failures are expected as TRunError carrying the operation, the path and
 * the system's error number, while lookups that find nothing return an empty result. File tests
 * work in a scratch directory of their own. Environment variables belong to the whole process, so
 * the tests that set them also have to mind what they leave for later ones.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "platform/file.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/run_error.h"
#include "platform/settings_dir.h"
#include "tests/platform/scratch_dir.h"

namespace {

using platform::TFile;

TEST(Files, FoundWhateverTheCaseAndCreatedInUpperCase) {
    TScratchDir dir;
    WriteBytes(dir / "wort.dat", "x");
    EXPECT_EQ(platform::FindFile(dir.Path(), "WORT.DAT"), dir / "wort.dat");
    EXPECT_EQ(platform::FilePath(dir / "Wort.Dat"), dir / "wort.dat");
    // A name that matches no file comes back in upper case, ready for creating it; FindFile
    // returns nothing in that situation.
    EXPECT_EQ(platform::FilePath(dir.Path(), "neu.inf"), dir / "NEU.INF");
    EXPECT_FALSE(platform::FindFile(dir.Path(), "WORT.INF"));
    // The exact spelling wins over other spellings.
    WriteBytes(dir / "WORT.DAT", "y");
    EXPECT_EQ(platform::FindFile(dir.Path(), "WORT.DAT"), dir / "WORT.DAT");
}

TEST(Files, FailuresRaiseTheRunTimeError) {
    TScratchDir dir;
    try {
        TFile missing(dir / "FEHLT.DAT", TFile::TMode::Read);
        FAIL() << "opened a missing file";
    } catch (const platform::TRunError& error) {
        EXPECT_EQ(error.Operation(), platform::TFileOp::Open);
        EXPECT_EQ(error.Error(), ENOENT);
        EXPECT_EQ(error.Path(), dir / "FEHLT.DAT");
        const std::string line = error.what();
        // Only the start and the error number are compared, since the system's own description
        // stands between them. ENOENT is 2.
        EXPECT_EQ(line.rfind("Laufzeitfehler beim Öffnen von " + dir / "FEHLT.DAT" + ": ", 0), 0u) << line;
        EXPECT_NE(line.find("(Fehler 2)"), std::string::npos) << line;
    }

    TFile file(dir / "KURZ.DAT", TFile::TMode::Create);
    file.Write("abc", 3);
    char buffer[4];
    EXPECT_FALSE(file.TryReadAt(0, buffer, 4));
    // The file holds bytes 0 to 2, and this read would need byte 3. ReadAt raises an error where
    // TryReadAt returns false.
    EXPECT_THROW(file.ReadAt(1, buffer, 3), platform::TRunError);
    // The system lets a directory be opened for reading, so TFile has to turn it down itself.
    EXPECT_THROW(TFile(dir.Path(), TFile::TMode::Read), platform::TRunError);
    EXPECT_THROW(platform::EraseFile(dir / "FEHLT.DAT"), platform::TRunError);
    EXPECT_THROW(platform::RenameFile(dir / "FEHLT.DAT", dir / "X"), platform::TRunError);
}

TEST(Files, SequentialAndDirectAccess) {
    TScratchDir dir;
    TFile file(dir / "A.DAT", TFile::TMode::Create);
    file.Write("hello", 5);
    // Turns "hello" into "hEllo" and leaves the position behind the written byte, at 2. Appending
    // therefore needs the Seek to 5 below; without it the "!" would overwrite the first "l".
    file.WriteAt(1, "E", 1);
    EXPECT_EQ(file.Position(), 2u);
    file.Seek(5);
    file.Write("!", 1);
    EXPECT_EQ(file.Size(), 6u);
    // "hEllo!" is cut to its first four bytes.
    file.Truncate(4);
    char buffer[4];
    file.ReadAt(0, buffer, 4);
    EXPECT_EQ(std::string(buffer, 4), "hEll");
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(ReadBytes(dir / "A.DAT"), "hEll");
}

TEST(Files, ReplaceLeavesOnlyTheNewFile) {
    TScratchDir dir;
    // Longer than the new contents, so writing over the old file in place would leave a tail that
    // the comparison shows.
    WriteBytes(dir / "S.LXM", "old contents");
    platform::ReplaceFile(dir / "S.LXM", "new");
    EXPECT_EQ(ReadBytes(dir / "S.LXM"), "new");
    // A count of one means the temporary file is gone as well.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(Files, AReplacementsTemporaryNamesTheFileItStandsFor) {
    // The suffix is a dot and exactly six letters or digits; what stands before it is the name. An
    // empty name still counts as a match, whereas five characters, a "-" among them or a missing
    // dot give no result.
    EXPECT_EQ(platform::ReplacedNameOf("TEST.INF.a1B2c3"), "TEST.INF");
    EXPECT_EQ(platform::ReplacedNameOf(".a1B2c3"), "");
    EXPECT_FALSE(platform::ReplacedNameOf("TEST.INF.a1B2c"));
    EXPECT_FALSE(platform::ReplacedNameOf("TEST.INF.a1-2c3"));
    EXPECT_FALSE(platform::ReplacedNameOf("a1B2c3"));
}

// The run-time error names the file being replaced, never the temporary file beside it,
// and no temporary file stays behind.
TEST(Files, AFailedReplacementNamesTheReplacedFile) {
    struct TCase {
        const char* what;
        const char* path;  // in the scratch directory
        platform::TFileOp operation;
        int error;
    };
    // The two cases fail at different points. In the missing directory not even the temporary file
    // can be created. In the second case it already exists when the rename onto a directory fails,
    // so it has to be removed again.
    const TCase cases[] = {
        {"a directory that does not exist", "FEHLT/S.LXM", platform::TFileOp::Create, ENOENT},
        {"a directory in the file's place", "S.LXM", platform::TFileOp::Rename, EISDIR},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TScratchDir dir;
        // Made for both cases, so the directory holds exactly one entry at the end of either.
        std::filesystem::create_directory(dir / "S.LXM");
        const std::string path = dir / c.path;
        try {
            platform::ReplaceFile(path, "new");
            ADD_FAILURE() << "no run-time error";
        } catch (const platform::TRunError& error) {
            EXPECT_EQ(error.Path(), path);
            EXPECT_EQ(error.Operation(), c.operation);
            EXPECT_EQ(error.Error(), c.error);
            // The colon matters: a temporary name continues after the path with a dot and six
            // characters, so it would not match.
            EXPECT_NE(std::string(error.what()).find(path + ":"), std::string::npos) << error.what();
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    }
}

TEST(Files, SettingsDirectory) {
    const char* home = std::getenv("HOME");
    // Copied, because the string getenv returns may become invalid once setenv changes the
    // variable.
    const std::string savedHome = home != nullptr ? home : "";
    ::unsetenv("LEXOMAT_HOME");
    ::setenv("HOME", "/home/lerner", 1);
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    // An absolute XDG_CONFIG_HOME takes precedence over HOME. A relative one is ignored, as if it
    // were unset.
    EXPECT_EQ(platform::SettingsDir(), "/cfg/lexomat/");
    ::setenv("XDG_CONFIG_HOME", "relativ", 1);
    EXPECT_EQ(platform::SettingsDir(), "/home/lerner/.config/lexomat/");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(platform::SettingsDir(), "/home/lerner/.config/lexomat/");
    ::setenv("LEXOMAT_HOME", "/eigen", 1);
    // LEXOMAT_HOME overrides both and is used as it is: only the slash is added, no "lexomat"
    // below it.
    EXPECT_EQ(platform::SettingsDir(), "/eigen/");
    ::unsetenv("LEXOMAT_HOME");
    ::setenv("HOME", savedHome.c_str(), 1);
}

TEST(Files, SettingsDirectoryIsCreatedByTheFirstSave) {
    TScratchSettingsHome home;
    // A missing file is no error even under Fatal, and looking for it must not create the
    // directory.
    EXPECT_FALSE(platform::LoadSettingsFile("X.LXM", 3, platform::TUnreadable::Fatal));
    EXPECT_FALSE(Exists(home.Path()));
    platform::SaveSettingsFile("X.LXM", "abc");
    EXPECT_EQ(ReadBytes(home / "X.LXM"), "abc");
    EXPECT_EQ(platform::LoadSettingsFile("x.lxm", 3, platform::TUnreadable::Fatal), "abc");
    // The number is the size the file must have. The file has 3 bytes, so asking for 4 finds
    // nothing.
    EXPECT_FALSE(platform::LoadSettingsFile("X.LXM", 4, platform::TUnreadable::Fatal));
}

TEST(Files, SettingsFilesThatCannotBeRead) {
    using platform::TUnreadable;
    TScratchSettingsHome home;
    // The settings directory does not exist before the first save, and mkfifo needs it.
    home.Create();
    // A pipe of the name is no settings file (opening it would wait for a writer).
    ASSERT_EQ(::mkfifo((home / "P.LXM").c_str(), 0666), 0);
    EXPECT_FALSE(platform::FindFile(home.Path(), "P.LXM"));
    // The size 0 asked for is also what a pipe reports, so only its type can rule it out.
    EXPECT_FALSE(platform::LoadSettingsFile("P.LXM", 0, TUnreadable::Fatal));

    // Permission bits do not stop root from reading, so the rest could not fail as expected. The
    // pipe checks above have run by then.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "every file is readable for root";
    }
    WriteBytes(home / "U.LXM", "abc");
    std::filesystem::permissions(home / "U.LXM", std::filesystem::perms::none);
    EXPECT_FALSE(platform::LoadSettingsFile("U.LXM", 3, TUnreadable::Missing));
    EXPECT_THROW(platform::LoadSettingsFile("U.LXM", 3, TUnreadable::Fatal), platform::TRunError);
    // Of another size, the file is passed over without being opened.
    EXPECT_FALSE(platform::LoadSettingsFile("U.LXM", 4, TUnreadable::Fatal));
}

TEST(Files, FreeSpace) {
    TScratchDir dir;
    EXPECT_GT(platform::FreeBytes(dir.Path()), 0);
    // A directory that does not exist counts as having no space instead of raising an error.
    EXPECT_EQ(platform::FreeBytes(dir / "fehlt/"), 0);
}

TEST(Random, FixedSeedRepeatsTheSequence) {
    ::setenv("LEXOMAT_SEED", "42", 1);
    // Seeds anew on every call, so both sequences start from the value in the environment.
    const auto draw = [] {
        platform::SeedRandom();
        std::vector<uint32_t> numbers;
        for (int i = 0; i < 20; ++i) {
            numbers.push_back(platform::Random(6));
        }
        return numbers;
    };
    const auto first = draw();
    EXPECT_EQ(draw(), first);
    for (const uint32_t n : first) {
        EXPECT_LT(n, 6u);
    }
    // A range of 0 gives 0, where taking a remainder by it would be undefined.
    EXPECT_EQ(platform::Random(0), 0u);
    ::setenv("LEXOMAT_SEED", "1", 1);
}

}  // namespace
