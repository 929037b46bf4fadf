/*
 * Checks the profile file from saving to loading: its byte layout, the defaults when it is absent
 * or has the wrong size, and the values derived from it. The tests fill the global State.Profile,
 * write it, load it again and look at State, or they place a file in the settings directory
 * themselves. Further tests cover which file name a save uses and what becomes of leftover
 * temporary files, and one checks the list of languages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/paths.h"
#include "settings/languages.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "tests/platform/scratch_dir.h"
#include "tv/cp437.h"

namespace {

using tv::operator""_cp;

using settings::State;

// GoogleTest builds a new fixture for each test, so the scratch settings home is in place before
// SetUp runs and no profile file carries over.
class ProfileTest : public ::testing::Test {
protected:
    // State is global and outlives a test, so it has to be reset here, or the values of the
    // previous test would pass for loaded ones.
    void SetUp() override { State = settings::TSettings(); }

    // A profile record as the system settings dialog saves it.
    static settings::TProfile Saved() {
        // The tongue, time loop and separators differ from the defaults (3.5 instead of 2.0, "/"
        // instead of ","), so a field that is not read back shows up in the comparisons.
        settings::TProfile profile;
        profile.MotherTongue = "Englisch";
        profile.LanguageChoice = 2;
        profile.PrinterPort = 1;
        profile.Environment = settings::envInfoWindow;
        profile.ProfileDataPath = "/usr/";  // a directory every system has
        profile.TimeLoopText = "3.5";
        profile.SynonymSeparator = std::string(1, '/');
        profile.AlternativeSeparator = std::string(1, '|');
        profile.SaveProfile = 1;
        profile.PaletteNo = 4;
        return profile;
    }

    // The directory does not exist at first: a test that places a file itself calls Create, while
    // WriteProfile makes the directory on its own.
    TScratchSettingsHome home;
};

TEST_F(ProfileTest, DefaultsWithoutAFile) {
    settings::LoadProfile();
    EXPECT_EQ(State.Profile.MotherTongue, "Deutsch");
    EXPECT_FALSE(State.SwissGerman);
    EXPECT_TRUE(State.SoundOn);
    EXPECT_EQ(State.Profile.Environment, 7);
    EXPECT_DOUBLE_EQ(State.TimeLoop, 2.0);
    EXPECT_EQ(State.Profile.SynonymSeparator, ",");
    EXPECT_EQ(State.Profile.AlternativeSeparator, ";");
    EXPECT_EQ(State.DataPath, platform::CurrentDirectory());
    // The shell hands the derived path to the store, which measures its free space.
    store::UseDataPath(State.DataPath);
    EXPECT_GT(store::State.DiskFreeBytes, 0);
    // Loading must not leave anything behind, not even an empty settings directory.
    EXPECT_FALSE(Exists(home.Path()));
}

TEST_F(ProfileTest, SavedFileHasTheFieldsAtTheirOffsets) {
    State.Profile = Saved();
    settings::WriteProfile();
    const std::string file = ReadBytes(home / "PROFIL.LXM");
    // The parts add up to the size: 25 bytes for the tongue, 8 for four words, 51 for the path, 4
    // for the time loop, 4 for the separators and 4 for two more words. Texts start with a length
    // byte, so the path field holds 50 characters.
    ASSERT_EQ(file.size(), 96u);
    // The literal is split after the length byte because "E" is a hex digit and would otherwise
    // become part of the escape; the "3" of "3.5" needs the same.
    EXPECT_EQ(file.substr(0, 9),
              "\x08"
              "Englisch");
    // Words are stored low byte first. The explicit length 8 is needed because the text contains
    // null bytes, at which the string would otherwise end.
    EXPECT_EQ(file.substr(25, 8), std::string("\x02\0\x01\0\0\0\x02\0", 8));
    EXPECT_EQ(file.substr(33, 6), "\x05/usr/");
    EXPECT_EQ(file.substr(84, 4),
              "\x03"
              "3.5");
    EXPECT_EQ(file.substr(88, 4), "\x01/\x01|");
    EXPECT_EQ(file.substr(92, 4), std::string("\x01\0\x04\0", 4));

    // Clears what was just saved, so that the values checked below can only come from the file.
    State = settings::TSettings();
    settings::LoadProfile();
    EXPECT_EQ(State.Profile.MotherTongue, "Englisch");
    EXPECT_EQ(State.Profile.LanguageChoice, 2);
    EXPECT_EQ(State.Profile.PrinterPort, 1);
    EXPECT_EQ(State.Profile.PaletteNo, 4);
    EXPECT_FALSE(State.SoundOn);
    EXPECT_DOUBLE_EQ(State.TimeLoop, 3.5);
    EXPECT_EQ(State.DataPath, "/usr/");
    EXPECT_EQ(State.Profile.AlternativeSeparator, "|");
}

TEST_F(ProfileTest, DerivedValues) {
    struct TCase {
        std::string motherTongue;
        std::string dataPath;
        std::string timeLoop;
        std::string expectedTongue;
        bool swissGerman;
        std::string expectedPath;
        double expectedTimeLoop;
    };
    const std::string here = platform::CurrentDirectory();
    // "(CH)" is recognised in any case and with trailing blanks, then removed from the name and
    // kept as a flag. "inf" and "NaN" are there because the C library's number parsing accepts
    // them, yet they must give the default 2.0.
    const TCase cases[] = {
        {"Deutsch (CH)", "/usr/", "1.0", "Deutsch", true, "/usr/", 1.0},
        {"deutsch (ch)  ", "/usr/  ", "9.9", "Deutsch", true, "/usr/", 9.9},
        {std::string("Französisch  "_cp), "     ", "0.0", std::string("Französisch"_cp), false, here, 0.0},
        {"Latein", "", "x.y", "Latein", false, here, 2.0},
        {"Latein", "", "inf", "Latein", false, here, 2.0},
        {"Latein", "", "NaN", "Latein", false, here, 2.0},
    };
    for (const auto& c : cases) {
        settings::TProfile profile = Saved();
        profile.MotherTongue = c.motherTongue;
        profile.ProfileDataPath = c.dataPath;
        profile.TimeLoopText = c.timeLoop;
        State.Profile = profile;
        settings::WriteProfile();
        settings::LoadProfile();
        EXPECT_EQ(State.Profile.MotherTongue, c.expectedTongue) << c.motherTongue;
        EXPECT_EQ(State.SwissGerman, c.swissGerman) << c.motherTongue;
        EXPECT_EQ(State.DataPath, c.expectedPath) << c.dataPath;
        EXPECT_DOUBLE_EQ(State.TimeLoop, c.expectedTimeLoop) << c.timeLoop;
    }
}

TEST_F(ProfileTest, FileOfAnotherSizeGivesDefaultsAndStays) {
    home.Create();
    // One byte short of the 96 of a full record, which is enough for the whole file to be ignored;
    // the tongue becomes "Deutsch" although "Englisch" is readable in it.
    const std::string shorter = settings::EncodeProfile(Saved()).substr(0, 95);
    WriteBytes(home / "PROFIL.LXM", shorter);
    settings::LoadProfile();
    EXPECT_EQ(State.Profile.MotherTongue, "Deutsch");
    EXPECT_EQ(State.DataPath, platform::CurrentDirectory());
    EXPECT_EQ(ReadBytes(home / "PROFIL.LXM"), shorter);
}

TEST_F(ProfileTest, LowerCaseFileIsReadAndReplaced) {
    home.Create();
    WriteBytes(home / "profil.lxm", settings::EncodeProfile(Saved()));
    settings::LoadProfile();
    EXPECT_EQ(State.Profile.MotherTongue, "Englisch");
    State.Profile.MotherTongue = "Latein";
    settings::WriteProfile();
    // This presumes a file system that distinguishes case; elsewhere both names would find the
    // same file.
    EXPECT_FALSE(Exists(home / "PROFIL.LXM"));
    EXPECT_EQ(ReadBytes(home / "profil.lxm").substr(0, 7), "\x06Latein");
    // The empty braces become a default-constructed iterator, which marks the end. A count of 1
    // shows that neither a second profile nor a temporary file was left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.Path()), {}), 1);
}

}  // namespace

namespace {

TEST(Languages, MotherTongueListOrder) {
    const auto names = settings::MotherTongueNames();
    ASSERT_EQ(names.size(), 14u);
    EXPECT_EQ(names[0], "Deutsch");
    EXPECT_EQ(names[1], "Deutsch (CH)");
    EXPECT_EQ(names[2], "Englisch");
    EXPECT_EQ(names[3], "Französisch"_cp);
    EXPECT_EQ(names[13], "Suaheli");
    // NameLang has an order of its own: "Deutsch" is at 14 here but at 0 in the list above, so an
    // index must not be carried from one to the other.
    EXPECT_EQ(settings::NameLang[14], "Deutsch");
}

}  // namespace

namespace {

// A save killed between writing its temporary file and the rename leaves that file; the
// next save of the same file clears it (and only it). A PROFIL.LXM that is a symbolic link
// keeps the link: its target gets the new profile.
TEST_F(ProfileTest, SavingClearsStaleTemporariesAndFollowsALink) {
    home.Create();
    TScratchDir elsewhere;
    WriteBytes(elsewhere / "mein-profil", std::string(settings::kProfileSize, '\0'));
    std::filesystem::create_symlink(elsewhere / "mein-profil", home / "PROFIL.LXM");
    // Leftovers are the target's name, a dot and six characters. The ".bak" file below has only
    // three after the dot and must survive.
    for (const char* stale : {"mein-profil.a1B2c3", "mein-profil.ZZZZZZ"}) {
        WriteBytes(elsewhere / stale, "half");
    }
    WriteBytes(elsewhere / "mein-profil.bak", "kept");
    // It lies beside the link, not beside the target, so the first save does not touch it.
    WriteBytes(home / "PROFIL.LXM.x9Y8z7", "another file's leftover");

    State.Profile = Saved();
    settings::WriteProfile();

    EXPECT_TRUE(std::filesystem::is_symlink(home / "PROFIL.LXM"));
    EXPECT_EQ(ReadBytes(elsewhere / "mein-profil"), settings::EncodeProfile(Saved()));
    // A set, because the directory iterator returns its entries in no fixed order.
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(elsewhere.Path())) {
        left.insert(entry.path().filename().string());
    }
    EXPECT_EQ(left, (std::set<std::string>{"mein-profil", "mein-profil.bak"}));
    EXPECT_TRUE(Exists(home / "PROFIL.LXM.x9Y8z7"));

    // Without the link the temporaries beside the file itself go.
    std::filesystem::remove(home / "PROFIL.LXM");
    // Only the link was removed, not its target, so this save creates a regular file and now
    // clears the leftovers in the settings directory itself.
    settings::WriteProfile();
    EXPECT_FALSE(Exists(home / "PROFIL.LXM.x9Y8z7"));
    EXPECT_EQ(ReadBytes(home / "PROFIL.LXM"), settings::EncodeProfile(Saved()));
}

}  // namespace
