#include "store/set_replacement.h"

#include <filesystem>

#include "platform/file.h"
#include "store/vocab_files.h"
#include "tests/store/dir_files.h"
#include "tests/store/store_fixture.h"
#include "tests/support/file_faults.h"

namespace {

using store::State;
using store::TSetReplacement;

class SetReplacementTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        State.DataPath = fast.Path();
    }
    TFiles Files() const { return DirFiles(fast.Path()); }
    void Lay(const TFiles& files) const {
        std::filesystem::remove_all(fast.Path());
        std::filesystem::create_directory(fast.Path());
        for (const auto& [name, bytes] : files) {
            WriteBytes(fast / name, bytes);
        }
    }
    // Opens the set as every open does and answers its files, without the temporary files
    // of a killed save of the marker (the next replacement clears them).
    // A set without NAME.INF does not open (and is no set): its work files wait for the
    // next replacement under its name.
    TFiles Opened() {
        const bool isSet = Exists(fast / "TEST.INF");
        if (isSet) {
            store::ReadVocabInfo("TEST");
        }
        TFiles files = Files();
        std::erase_if(files, [isSet](const auto& file) {
            return file.first.starts_with("TEST.NEW.") || (!isSet && file.first.ends_with(".NEW"));
        });
        return files;
    }

    TScratchDir fast{TScratchDir::InMemory};
};

void Write(const std::string& path, const std::string& bytes) {
    platform::TFile file(path, platform::TFile::TMode::Create);
    file.Write(bytes.data(), bytes.size());
    file.Close();
}

const TFiles kOldWithContext = {{"TEST.INF", "3\r\nEnglisch\r\n5\r\n"},
                                {"TEST.DAT", "aaaaabbbbbaaaaabbbbbccccc11111"},
                                {"TEST.IDX", std::string("\1\0\0\0\2\0", 6)},
                                {"TEST.KON", "one line and another"}};
const TFiles kOldWithoutContext = {{"TEST.INF", "2\r\nEnglisch\r\n5\r\n"}, {"TEST.DAT", "ccccc11111aaaaabbbbb"}};

// Duplicate removal that loses the last context line: NAME.IDX and NAME.KON go.
void RemoveDuplicates() {
    TSetReplacement r("TEST");
    Write(r.NewPath(".DAT"), "aaaaabbbbbccccc11111");
    r.Drop(".IDX");
    r.Drop(".KON");
    r.WriteInfo(2, "Englisch", 5);
    r.Commit();
}
const TFiles kDuplicatesRemoved = {{"TEST.INF", "2\r\nEnglisch\r\n5\r\n"}, {"TEST.DAT", "aaaaabbbbbccccc11111"}};

// Sorting: NAME.DAT and NAME.IDX change, NAME.KON and NAME.INF stay.
void Sort() {
    TSetReplacement r("TEST");
    Write(r.NewPath(".DAT"), "aaaaabbbbbaaaaabbbbbccccc11111");
    Write(r.NewPath(".IDX"), std::string("\2\0\1\0\0\0", 6));
    r.Commit();
}
TFiles SortedFrom(TFiles files) {
    files["TEST.IDX"] = std::string("\2\0\1\0\0\0", 6);
    return files;
}

// Linking over a source that had no context lines: the new set has them.
void LinkOver() {
    TSetReplacement r("TEST");
    Write(r.NewPath(".DAT"), "ccccc11111aaaaabbbbbddddd22222");
    Write(r.NewPath(".IDX"), std::string("\0\0\0\0\1\0", 6));
    Write(r.NewPath(".KON"), "linked line");
    r.WriteInfo(3, "Englisch", 5);
    r.Commit();
}
const TFiles kLinked = {{"TEST.INF", "3\r\nEnglisch\r\n5\r\n"},
                        {"TEST.DAT", "ccccc11111aaaaabbbbbddddd22222"},
                        {"TEST.IDX", std::string("\0\0\0\0\1\0", 6)},
                        {"TEST.KON", "linked line"}};

struct TCase {
    const char* name;
    TFiles before;
    void (*replace)();
    TFiles after;
};

const TCase kCases[] = {
    {"duplicate removal", kOldWithContext, RemoveDuplicates, kDuplicatesRemoved},
    {"sort", kOldWithContext, Sort, SortedFrom(kOldWithContext)},
    {"link over a source", kOldWithoutContext, LinkOver, kLinked},
    {"link into a new set", {}, LinkOver, kLinked},
};

TEST_F(SetReplacementTest, ReplacesTheSetWholeAndLeavesNoWorkFiles) {
    for (const TCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Lay(c.before);
        c.replace();
        EXPECT_EQ(Files(), c.after);
    }
}

TEST_F(SetReplacementTest, AnInterruptionAtAnyStepLeavesTheOldOrTheNewSet) {
    for (const TCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const int steps = file_faults::AtEveryStep([&] { Lay(c.before); }, c.replace,
                                                   [&](file_faults::TKind) {
                                                       const TFiles opened = Opened();
                                                       EXPECT_TRUE(opened == c.before || opened == c.after)
                                                           << ::testing::PrintToString(opened);
                                                       c.replace();
                                                       EXPECT_EQ(Files(), c.after);
                                                   });
        EXPECT_GT(steps, 5);
    }
}

TEST_F(SetReplacementTest, WithoutCommitTheOldSetStaysAndTheNewFilesGo) {
    Lay(kOldWithContext);
    {
        TSetReplacement r("TEST");
        Write(r.NewPath(".DAT"), "new");
        r.Drop(".KON");
    }
    EXPECT_EQ(Files(), kOldWithContext);
}

// What a marker does not name (a new file of an earlier attempt) is no part of the change
// it completes.
TEST_F(SetReplacementTest, CompletingTakesOnlyWhatTheMarkerNames) {
    TFiles laid = kOldWithContext;
    laid["TEST.NEW"] = "DAT\r\n";
    laid["TEST.DAT.NEW"] = "new data";
    laid["TEST.KON.NEW"] = "stale";
    Lay(laid);
    TFiles expected = kOldWithContext;
    expected["TEST.DAT"] = "new data";
    EXPECT_EQ(Opened(), expected);
    EXPECT_THROW(TSetReplacement("TEST").Drop(".INF"), std::invalid_argument);
    EXPECT_THROW(TSetReplacement("TEST").Drop(".DAT"), std::invalid_argument);
}

// A marker that would leave no set, or names what is not a member, is damage: the open
// reports it and nothing is changed.
TEST_F(SetReplacementTest, AMarkerThisProgramDidNotWriteIsRefused) {
    for (const char* marker :
         {"DAT\r\n-INF\r\n", "-DAT\r\n", "../OTHER.DAT\r\n", "DAT\r\nDAT\r\n", "DAT", "", "PROFIL.LXM\r\n"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(marker)));
        TFiles laid = kOldWithContext;
        laid["TEST.NEW"] = marker;
        laid["TEST.DAT.NEW"] = "new data";
        Lay(laid);
        EXPECT_THROW(store::ReadVocabInfo("TEST"), store::TDamagedFile);
        store::RecoverInterruptedSets(fast.Path());
        EXPECT_EQ(Files(), laid);
    }
}

// Before a command looks at a directory, every interrupted replacement there is completed
// (committed) or removed (not committed); creating a set under a name clears what a killed
// replacement of that name left instead of letting it come back over the new set.
TEST_F(SetReplacementTest, TheDirectoryIsRecoveredAndANewSetStartsClean) {
    TFiles laid = kOldWithContext;
    laid["TEST.NEW"] = "DAT\r\n-IDX\r\n-KON\r\n";
    laid["TEST.DAT.NEW"] = "aaaaabbbbbccccc11111";
    laid["OTHER.INF"] = "0\r\nEnglisch\r\n5\r\n";
    laid["OTHER.DAT"] = "";
    laid["OTHER.DAT.NEW"] = "uncommitted";
    laid["SAVED.NEW"] = "INF\r\nDAT\r\n";
    laid["SAVED.INF.NEW"] = "1\r\nEnglisch\r\n5\r\n";
    laid["SAVED.DAT.NEW"] = "aaaaabbbbb";
    Lay(laid);
    store::RecoverInterruptedSets(fast.Path());
    EXPECT_EQ(Files(), (TFiles{{"TEST.INF", "3\r\nEnglisch\r\n5\r\n"},
                               {"TEST.DAT", "aaaaabbbbbccccc11111"},
                               {"OTHER.INF", "0\r\nEnglisch\r\n5\r\n"},
                               {"OTHER.DAT", ""},
                               {"SAVED.INF", "1\r\nEnglisch\r\n5\r\n"},
                               {"SAVED.DAT", "aaaaabbbbb"}}));

    Lay({{"NEU.NEW", "INF\r\nDAT\r\n"}, {"NEU.INF.NEW", "1\r\nEnglisch\r\n5\r\n"}, {"NEU.DAT.NEW", "aaaaabbbbb"}});
    store::CreateVocabFile("NEU", "Latein", 5);
    store::ReadVocabInfo("NEU");
    EXPECT_EQ(Files(), (TFiles{{"NEU.INF", "0\r\nLatein\r\n5\r\n"}, {"NEU.DAT", ""}}));
}

TEST_F(SetReplacementTest, ADescriptionReadOnTheWayKeepsTheNewFiles) {
    Lay(kOldWithContext);
    TSetReplacement r("TEST");
    Write(r.NewPath(".DAT"), "aaaaabbbbbccccc11111");
    r.Drop(".IDX");
    r.Drop(".KON");
    store::ReadVocabInfo("TEST");
    r.WriteInfo(2, "Englisch", 5);
    r.Commit();
    EXPECT_EQ(Files(), kDuplicatesRemoved);
}

TEST_F(SetReplacementTest, TheSetIsFoundWhateverTheCaseOfItsNames) {
    TFiles lower;
    for (const auto& [name, bytes] : kOldWithContext) {
        std::string spelled = name;
        for (char& ch : spelled) {
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        }
        lower[spelled] = bytes;
    }
    Lay(lower);
    RemoveDuplicates();
    EXPECT_EQ(Files(), (TFiles{{"test.inf", "2\r\nEnglisch\r\n5\r\n"}, {"test.dat", "aaaaabbbbbccccc11111"}}));
}

// The description of a set: a kill -9 or a failing disk at any step of the save leaves the
// old or the new NAME.INF, never an empty one.
TEST_F(SetReplacementTest, AnInterruptedDescriptionSaveLeavesTheOldOrTheNewOne) {
    const std::string oldInfo = "1\r\nEnglisch\r\n5\r\n";
    const std::string newInfo = "2\r\nEnglisch\r\n5\r\n";
    const auto save = [] { store::WriteVocabInfo("TEST", 2, "Englisch", 5); };
    WriteBytes(fast / "TEST.INF", oldInfo);
    file_faults::AtEveryStep([&] { WriteBytes(fast / "TEST.INF", oldInfo); }, save,
                             [&](file_faults::TKind) {
                                 const std::string info = ReadBytes(fast / "TEST.INF");
                                 EXPECT_TRUE(info == oldInfo || info == newInfo) << ::testing::PrintToString(info);
                             });
}

}  // namespace
