/*
 * Checks the rules for what a user types into the settings: data path, time loop and separator
 * characters. A typed path is first tidied, then tested for being a directory, and finally
 * shortened for the profile if need be. The last tests send a path through a saved profile file
 * and the global State, where the stored path and the expanded one are kept apart.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/paths.h"
#include "settings/checks.h"
#include "settings/profile.h"
#include "tests/platform/scratch_dir.h"
#include "tv/cp437.h"

namespace {

using tv::operator""_cp;

using namespace settings;

// HOME pointed at a directory for one test.
class THome {
public:
    // The old value is copied into a string before the change, because the pointer from getenv may
    // not survive setenv.
    explicit THome(const std::string& dir) : old_(std::getenv("HOME") ? std::getenv("HOME") : "") {
        ::setenv("HOME", dir.c_str(), 1);
    }
    ~THome() { ::setenv("HOME", old_.c_str(), 1); }
    THome(const THome&) = delete;
    THome& operator=(const THome&) = delete;

private:
    // Written back by the destructor, so an object of this class must live as long as the calls
    // that depend on HOME.
    std::string old_;
};

TEST(DataPath, AsTypedWithTheSlashAppended) {
    const std::string here = platform::CurrentDirectory();
    // Blanks are trimmed before the length counts: "/tmp/vok/  " has 11 characters but keeps its
    // whole path. "/abcdefghi" fills all 10, so its last letter makes room for the slash. The
    // current directory comes back in full, whatever its length.
    const struct {
        std::string typed, shown;
    } cases[] = {
        {"/tmp/Vok", "/tmp/Vok/"},     // never upper-cased
        {"/tmp/vok/  ", "/tmp/vok/"},  // trailing blanks go
        {"", here},
        {"   ", here},
        {"~/vok", "~/vok/"},
        {"/abcdefghi", "/abcdefgh/"},  // a full field of 10 loses its last character
    };
    for (const auto& c : cases) EXPECT_EQ(TypedDataPath(c.typed, 10), c.shown) << c.typed;
}

TEST(DataPath, ExistsOnlyAsADirectory) {
    // Declared before the HOME guard, so HOME is restored before this directory object is
    // destroyed.
    TScratchDir dir;
    WriteBytes(dir / "file", "x");
    THome home(dir.Path());
    EXPECT_TRUE(DataPathExists(dir.Path()));
    EXPECT_TRUE(DataPathExists("~/"));
    EXPECT_FALSE(DataPathExists(dir / "file/"));
    EXPECT_FALSE(DataPathExists(dir / "missing/"));
    EXPECT_FALSE(DataPathExists("C:\\VOKABEL\\"));
    EXPECT_FALSE(DataPathExists(""));
    // Only "~/" stands for the home directory; another user's "~other/" stays as typed.
    EXPECT_EQ(ExpandHome("~/vok/"), dir / "vok/");
    EXPECT_EQ(ExpandHome("~other/"), "~other/");
}

TEST(DataPath, StoredInFiftyBytesOrUnderTheHomeDirectory) {
    THome home("/home/lerner");
    // This path is exactly 1 + 48 + 1 = 50 bytes long, the longest that is stored unchanged. The
    // next one has 13 + 40 + 1 = 54 and fits only as "~/" plus 41 bytes.
    const std::string fifty = "/" + std::string(48, 'a') + "/";
    const std::string deep = "/home/lerner/" + std::string(40, 'b') + "/";
    EXPECT_EQ(StoredDataPath("/daten/"), "/daten/");
    EXPECT_EQ(StoredDataPath(fifty), fifty);
    EXPECT_EQ(StoredDataPath(fifty + "c/"), std::nullopt);
    EXPECT_EQ(StoredDataPath(deep), "~/" + std::string(40, 'b') + "/");
    EXPECT_EQ(StoredDataPath("/home/lerner/" + std::string(60, 'b') + "/"), std::nullopt);
    // The home directory must match up to a slash: "/home/lernerin/" merely begins with the same
    // letters, so it is not shortened.
    EXPECT_EQ(StoredDataPath("/home/lernerin/" + std::string(40, 'b') + "/"), std::nullopt);
}

TEST(TimeLoop, OneDecimalAtMostNinePointNine) {
    // Too large a number is capped at 9.9, while a text that is no number, such as "." or "1..",
    // falls back to 2.0. Zero is a valid entry and does not trigger the default.
    const struct {
        const char* typed;
        const char* shown;
        double seconds;
    } cases[] = {
        {"3", "3.0", 3.0},   {"12", "9.9", 9.9}, {".", "2.0", 2.0},  {"", "2.0", 2.0},    {"0", "0.0", 0.0},
        {"9.9", "9.9", 9.9}, {".5", "0.5", 0.5}, {"5.", "5.0", 5.0}, {"1..", "2.0", 2.0}, {"999", "9.9", 9.9},
    };
    for (const auto& c : cases) {
        const TTimeLoop loop = NormalTimeLoop(c.typed);
        EXPECT_EQ(loop.Text, c.shown) << c.typed;
        EXPECT_DOUBLE_EQ(loop.Seconds, c.seconds) << c.typed;
    }
}

TEST(InputCharacters, DecimalsAndSeparators) {
    // The string_view leaves out the terminating null, which a loop over the bare literal would
    // also visit.
    for (uint8_t ch : std::string_view("09.")) EXPECT_TRUE(IsDecimalChar(ch)) << ch;
    for (uint8_t ch : std::string_view(",-a ")) EXPECT_FALSE(IsDecimalChar(ch)) << ch;
    for (uint8_t ch : "!'*/:>[`{~«»"_cp) EXPECT_TRUE(IsSeparatorChar(ch)) << int(ch);
    // Many of these are direct neighbours of accepted characters: "(" follows the apostrophe, and
    // "¡" and "░" enclose "«" and "»" in code page 437.
    for (uint8_t ch : std::string(" ()?@aZ0\x7F") + std::string("¡░"_cp)) EXPECT_FALSE(IsSeparatorChar(ch)) << int(ch);
}

TEST(StoredDataPathAtStart, ADosPathGivesTheCurrentDirectoryAndTheFileStays) {
    TScratchSettingsHome home;
    TProfile profile;
    profile.ProfileDataPath = "C:\\VOKABEL\\";
    profile.SaveProfile = 1;
    State.Profile = profile;
    WriteProfile();
    // Read before loading, to prove that the fallback changes only the values in memory.
    const std::string before = ReadBytes(home / "PROFIL.LXM");
    LoadProfile();
    EXPECT_EQ(State.Profile.ProfileDataPath, platform::CurrentDirectory());
    EXPECT_EQ(State.DataPath, platform::CurrentDirectory());
    EXPECT_EQ(ReadBytes(home / "PROFIL.LXM"), before);
}

TEST(StoredDataPathAtStart, UnderTheHomeDirectoryIsExpanded) {
    TScratchSettingsHome settingsHome;
    TScratchDir dir;
    // Created first so that the expanded path names a real directory. The profile then keeps the
    // short form "~/vok/", and only State.DataPath gets the full one.
    std::filesystem::create_directory(dir / "vok");
    THome home(dir.Path());
    State.Profile = TProfile();
    State.Profile.ProfileDataPath = "~/vok/";
    WriteProfile();
    LoadProfile();
    EXPECT_EQ(State.Profile.ProfileDataPath, "~/vok/");
    EXPECT_EQ(State.DataPath, dir / "vok/");
}

}  // namespace
