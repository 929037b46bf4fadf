// The dialog "Systemeinstellungen" on the screen: the checks of its OK, saving, and what a
// confirmed dialog changes in the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "program.h"
#include "screen/shell.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "tests/support/picture.h"
#include "tv/keys.h"

namespace {

namespace fs = std::filesystem;

// Where the dialog's fields show their text (screen coordinates).
constexpr int kLanguageX = 12, kLanguageY = 4;
// The text begins one cell inside its input line: the path's line starts in column 32, its first
// letter stands in 33.
constexpr int kPathX = 33, kPathY = 10;
constexpr int kTimeLoopX = 48, kTimeLoopY = 12;
constexpr int kSynonymX = 35, kAlternativeX = 67, kSeparatorY = 14;

class SystemSettingsScreen : public TSettingsScreenTest {
protected:
    void SetUp() override {
        TSettingsScreenTest::SetUp();
        ::unsetenv("LEXOMAT_PARALLEL_PORTS");
        // Kept for TearDown, because the tests of long, shortened and UTF-8 paths replace HOME.
        const char* home = std::getenv("HOME");
        home_ = home ? home : "";
    }
    void TearDown() override {
        // The base class ends the program first, so the environment does not change under a
        // running one.
        TSettingsScreenTest::TearDown();
        ::unsetenv("LEXOMAT_PARALLEL_PORTS");
        ::setenv("HOME", home_.c_str(), 1);
    }

    void Open() {
        d_->Press(tv::kbAltY);
        ASSERT_TRUE(ScreenHas("Systemeinstellungen")) << d_->Dump();
    }
    // Focuses a field by its label's hot letter and types over its text.
    void TypeInto(char hotLetter, const std::string& text) {
        d_->Alt(hotLetter);
        d_->Press(tv::kbBack);  // the whole text is selected
        d_->Type(text);
    }
    void PressOk() { d_->Alt('o'); }
    std::string Field(int x, int y, int width) const {
        std::string text = d_->Text(x, y, width);
        // A blank field gives an empty string: find_last_not_of returns npos, and npos + 1 wraps
        // round to 0.
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    // Reads 35 cells, so a test compares with the first 35 characters of the directory, which may
    // be longer.
    std::string PathField() const { return Field(kPathX, kPathY, 35); }
    std::string TimeLoopField() const { return Field(kTimeLoopX, kTimeLoopY, 3); }
    bool DialogOpen() const { return ScreenHas("Systemeinstellungen"); }
    std::string Here() const { return dir_.string() + "/"; }
    // A missing file gives an empty string, as the stream then has nothing to read.
    std::string SavedProfile() const {
        std::ifstream in(dir_ / "PROFIL.LXM", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

private:
    std::string home_;
};

TEST_F(SystemSettingsScreen, ShowsTheProfile) {
    Start();
    Open();
    EXPECT_EQ(Field(kLanguageX, kLanguageY, 10), "Deutsch");
    EXPECT_EQ(PathField(), Here().substr(0, 35));
    EXPECT_EQ(TimeLoopField(), "2.0");
    EXPECT_EQ(Field(kSynonymX, kSeparatorY, 1), ",");
    EXPECT_EQ(Field(kAlternativeX, kSeparatorY, 1), ";");
    EXPECT_TRUE(ScreenHas("(•) LPT 1"));
    EXPECT_TRUE(ScreenHas("(•) Deutsch"));
    EXPECT_TRUE(ScreenHas("[X] Toneffekte"));
    EXPECT_TRUE(ScreenHas("[ ] Systemeinstellungen speichern"));
}

TEST_F(SystemSettingsScreen, EnterMovesOnAndOnlyOnTheOkButtonConfirms) {
    Start();
    Open();
    // Language line, list, the two radio groups, the switches, path, time loop, the two
    // separators and the save box come before the OK button.
    for (int i = 0; i < 10; ++i) d_->Press(tv::kbEnter);
    EXPECT_TRUE(DialogOpen()) << d_->Dump();
    // Ten Enters have passed the ten fields and left the focus on the button; this eleventh one is
    // pressed on it.
    d_->Press(tv::kbEnter);
    EXPECT_FALSE(DialogOpen()) << d_->Dump();
}

TEST_F(SystemSettingsScreen, DataPathAsTypedOrTheCurrentDirectory) {
    fs::create_directory(dir_ / "Vok");
    Start();
    Open();
    // Typed without a closing slash; the program adds it, so "Vok" is stored as "Vok/".
    TypeInto('a', Here() + "Vok");
    PressOk();
    ASSERT_FALSE(DialogOpen()) << d_->Dump();
    EXPECT_EQ(settings::State.Profile.ProfileDataPath, Here() + "Vok/");
    EXPECT_EQ(store::State.DataPath, Here() + "Vok/");

    Open();
    // An empty path stands for the current directory, which SetUp has made the test's own.
    TypeInto('a', "");
    PressOk();
    ASSERT_FALSE(DialogOpen()) << d_->Dump();
    EXPECT_EQ(store::State.DataPath, Here());
}

TEST_F(SystemSettingsScreen, AMissingDirectoryIsRefusedAndTheOldPathComesBack) {
    // A plain file of that name: the path exists but is no directory, and gets the same message as
    // a missing one.
    std::ofstream(dir_ / "datei") << "x";
    Start();
    int bells = d_->Bells();
    // Each round cancels the dialog at its end, so both paths are tried against the same stored
    // one. The bell count is carried along, since the driver counts over the whole run.
    for (const std::string& typed : {Here() + "fehlt", Here() + "datei"}) {
        Open();
        TypeInto('a', typed);
        PressOk();
        ASSERT_TRUE(ScreenHas("Der angegebene Datenpfad existiert")) << typed << d_->Dump();
        EXPECT_EQ(d_->Bells(), bells + 1);  // the warning sound
        bells = d_->Bells();
        d_->Press(tv::kbEnter);
        EXPECT_TRUE(DialogOpen());
        EXPECT_EQ(PathField(), Here().substr(0, 35));
        d_->Press(tv::kbEsc);
    }
    EXPECT_EQ(store::State.DataPath, Here());
}

TEST_F(SystemSettingsScreen, OneParallelPortRefusesTheSecond) {
    ::setenv("LEXOMAT_PARALLEL_PORTS", "1", 1);
    Start();
    Open();
    d_->Alt('c');
    d_->Press(tv::kbDown);
    ASSERT_TRUE(ScreenHas("(•) LPT 2")) << d_->Dump();
    PressOk();
    ASSERT_TRUE(ScreenHas("Ihr System verfügt nicht über diesen Port.")) << d_->Dump();
    d_->Press(tv::kbEnter);
    // The refusal puts the mark back on the stored port, so the next OK goes through without
    // another change.
    EXPECT_TRUE(ScreenHas("(•) LPT 1")) << d_->Dump();
    PressOk();
    EXPECT_FALSE(DialogOpen());
    // The port is stored counting from 0: LPT 1 is 0 and LPT 2 is 1.
    EXPECT_EQ(settings::State.Profile.PrinterPort, 0);
}

// A count of 0 switches the check off instead of refusing every port: both the preset LPT 1 and a
// change to LPT 2 are confirmed without a message.
TEST_F(SystemSettingsScreen, WithoutParallelPortsEveryPortIsAccepted) {
    ::setenv("LEXOMAT_PARALLEL_PORTS", "0", 1);
    Start();
    Open();
    PressOk();
    ASSERT_FALSE(DialogOpen()) << d_->Dump();
    Open();
    d_->Alt('c');
    d_->Press(tv::kbDown);
    PressOk();
    EXPECT_FALSE(ScreenHas("Ihr System")) << d_->Dump();
    EXPECT_FALSE(DialogOpen()) << d_->Dump();
    EXPECT_EQ(settings::State.Profile.PrinterPort, 1);
}

// A refused key leaves the line as it was, its whole-text selection included: the next
// accepted key replaces the text instead of adding to it.
TEST_F(SystemSettingsScreen, ARefusedKeyKeepsTheSelection) {
    struct TCase {
        char hotLetter;
        const char* refused;
        const char* accepted;
        tv::TRect field;
        // One letter per cell, the margin before the text included: for the language 1 f, 7 s for
        // "Deutsch" and 10 f fill the 18 columns from 11 to 28.
        const char* selected;  // the colour map of the field, whole text selected
        const char* replaced;  // the field after the accepted key
    };
    // s: selected text, f: the focused line's rest.
    const TCase cases[] = {
        {'m', "1", "E", tv::TRect(11, 4, 29, 5), "fsssssssffffffffff", " E"},  // "Deutsch"
        {'z', "x", "5", tv::TRect(47, 12, 52, 13), "fsssf", " 5"},             // "2.0"
        {'y', "a", "!", tv::TRect(34, 14, 37, 15), "fsf", " !"},               // ","
        {'a', "*", "x", tv::TRect(32, 10, 40, 11), "fsssssff", " x"},          // "/tmp/"
    };
    Start();
    Open();
    // A short fixed path, confirmed once, so that the last case knows its text: it is stored as
    // "/tmp/", five selected cells.
    TypeInto('a', "/tmp");
    PressOk();
    for (const TCase& c : cases) {
        Open();
        d_->Alt(c.hotLetter);
        d_->Type(c.refused);
        // Had the refused key dropped the selection, the text would show as f, and the accepted
        // key would then be added to it.
        EXPECT_PICTURE(d_->ColourMap(c.field, {{0x1F, 'f'}, {0x2F, 's'}}), c.selected) << c.hotLetter;
        d_->Type(c.accepted);
        EXPECT_PICTURE(d_->Picture(c.field), c.replaced) << c.hotLetter;
        // Cancelling drops the typed key, so no case changes the settings for the next.
        d_->Press(tv::kbEsc);
    }
}

TEST_F(SystemSettingsScreen, OnlyGermanDialogs) {
    Start();
    Open();
    d_->Alt('r');
    d_->Press(tv::kbDown);
    PressOk();
    ASSERT_TRUE(ScreenHas("Alternative Dialogsprachen")) << d_->Dump();
    EXPECT_TRUE(ScreenHas("Leider, leider..."));
    d_->Press(tv::kbEnter);
    // After the message the mark is back on German, the only language accepted.
    EXPECT_TRUE(ScreenHas("(•) Deutsch")) << d_->Dump();
}

TEST_F(SystemSettingsScreen, IdenticalSeparatorsAreRefused) {
    Start();
    Open();
    // The other separator is ";" by default, so this makes the two equal.
    TypeInto('y', ";");
    EXPECT_EQ(Field(kSynonymX, kSeparatorY, 1), ";");
    d_->Alt('v');
    d_->Type("a ?@(");  // no separators: the field keeps its ";"
    EXPECT_EQ(Field(kAlternativeX, kSeparatorY, 1), ";");
    PressOk();
    ASSERT_TRUE(ScreenHas("Die Trennzeichen dürfen nicht identisch sein!")) << d_->Dump();
    d_->Press(tv::kbEnter);
    // Both fields return to the stored pair, not just to a pair that differs: the typed ";" gives
    // way to ",".
    EXPECT_EQ(Field(kSynonymX, kSeparatorY, 1), ",");
    EXPECT_EQ(Field(kAlternativeX, kSeparatorY, 1), ";");
    EXPECT_TRUE(DialogOpen());
}

TEST_F(SystemSettingsScreen, TimeLoopHasOneDecimalAndAtMostNinePointNine) {
    Start();
    const struct {
        const char* typed;
        const char* shown;
        double seconds;
    } cases[] = {{"12", "9.9", 9.9}, {".", "2.0", 2.0}, {"3", "3.0", 3.0}, {"a.5", "0.5", 0.5}};
    for (const auto& c : cases) {
        Open();
        TypeInto('z', c.typed);
        PressOk();
        ASSERT_FALSE(DialogOpen()) << c.typed << d_->Dump();
        // Opened again because the field then shows the stored value in its final form, such as
        // "3.0" for a typed 3.
        Open();
        EXPECT_EQ(TimeLoopField(), c.shown) << c.typed;
        EXPECT_DOUBLE_EQ(settings::State.TimeLoop, c.seconds) << c.typed;
        d_->Press(tv::kbEsc);
    }
}

TEST_F(SystemSettingsScreen, SwissGermanRoundTrip) {
    Start();
    Open();
    d_->Alt('m');
    d_->Press(tv::kbDown);  // into the list
    d_->Press(tv::kbDown);  // "Deutsch (CH)"
    EXPECT_EQ(Field(kLanguageX, kLanguageY, 16), "Deutsch (CH)") << d_->Dump();
    d_->Alt('p');
    PressOk();
    ASSERT_FALSE(DialogOpen()) << d_->Dump();
    EXPECT_TRUE(settings::State.SwissGerman);
    // In memory the variant is a flag beside the plain language name; only the dialog and the file
    // carry "Deutsch (CH)".
    EXPECT_EQ(settings::State.Profile.MotherTongue, "Deutsch");
    // The file starts with a length byte, 12, and the 12 characters, 13 bytes together. The
    // literal is split because the D would otherwise be read as another hex digit of the escape.
    EXPECT_EQ(SavedProfile().substr(0, 13),
              "\x0C"
              "Deutsch (CH)");
    Open();
    EXPECT_EQ(Field(kLanguageX, kLanguageY, 16), "Deutsch (CH)");
}

TEST_F(SystemSettingsScreen, SavingWritesTheProfileWithThePalette) {
    Start();
    d_->Press(tv::kbAltI);
    d_->Press(tv::CharKeyCode('f'));  // Funky
    d_->Press(tv::kbEnter);
    Open();
    TypeInto('z', "4.5");
    d_->Alt('t');  // sound off
    d_->Alt('p');
    PressOk();
    ASSERT_FALSE(DialogOpen()) << d_->Dump();
    const std::string file = SavedProfile();
    ASSERT_EQ(file.size(), 96u);
    // Again a length byte and its text, split because the 4 is a hex digit too.
    EXPECT_EQ(file.substr(84, 4),
              "\x03"
              "4.5");
    // The length is passed along because the bytes contain zeros: without it the string would end
    // at the first one.
    EXPECT_EQ(file.substr(31, 2), std::string("\x06\0", 2));
    EXPECT_EQ(file.substr(92, 4), std::string("\x01\0\x04\0", 4));
    EXPECT_FALSE(settings::State.SoundOn);
    EXPECT_DOUBLE_EQ(settings::State.TimeLoop, 4.5);
}

TEST_F(SystemSettingsScreen, CancelLeavesTheSettingsAsTheyWere) {
    Start();
    Open();
    TypeInto('z', "7");
    TypeInto('y', ";");
    PressOk();  // refused: the separators
    d_->Press(tv::kbEnter);
    d_->Press(tv::kbEsc);
    EXPECT_FALSE(DialogOpen());
    // The refused OK had a valid 7 in the time field. It must not have been taken over before the
    // separators were checked, or cancelling could no longer undo it.
    EXPECT_DOUBLE_EQ(settings::State.TimeLoop, 2.0);
    EXPECT_EQ(settings::State.Profile.TimeLoopText, "2.0");
    EXPECT_FALSE(fs::exists(dir_ / "PROFIL.LXM"));
}

TEST_F(SystemSettingsScreen, APathTooLongForTheProfileIsRefusedWhenSaving) {
    const std::string deep = Here() + std::string(40, 'v');
    fs::create_directories(deep);
    ::setenv("HOME", "/nonexistent", 1);
    Start();
    Open();
    TypeInto('a', deep);
    d_->Alt('p');
    PressOk();
    ASSERT_TRUE(ScreenHas("zu lang")) << d_->Dump();
    d_->Press(tv::kbEnter);
    EXPECT_TRUE(DialogOpen());
    // Unlike a missing directory, the long path stays in its field after the message. Clearing the
    // save box is enough to confirm it.
    d_->Alt('p');  // not saved: the path is taken for this run
    PressOk();
    EXPECT_FALSE(DialogOpen());
    EXPECT_EQ(store::State.DataPath, deep + "/");
    EXPECT_FALSE(fs::exists(dir_ / "PROFIL.LXM"));
}

TEST_F(SystemSettingsScreen, APathUnderTheHomeDirectoryIsSavedShort) {
    const std::string deep = Here() + std::string(40, 'v');
    fs::create_directories(deep);
    ::setenv("HOME", dir_.c_str(), 1);
    Start();
    Open();
    TypeInto('a', deep);
    d_->Alt('p');
    PressOk();
    ASSERT_FALSE(DialogOpen()) << d_->Dump();
    // The stored path has "~/", 40 letters and a slash, 43 characters or 0x2B; with the length
    // byte in front that makes 44 bytes from offset 33.
    EXPECT_EQ(SavedProfile().substr(33, 44), "\x2B~/" + std::string(40, 'v') + "/");
    // The short form is for the profile only; the program works with the full path.
    EXPECT_EQ(store::State.DataPath, deep + "/");
}

TEST_F(SystemSettingsScreen, ChangingTheDataPathClosesTheOpenFile) {
    fs::create_directory(dir_ / "neu");
    // Two records of ten bytes each: "Haus" padded to five characters, then "house".
    std::ofstream(dir_ / "TEST.INF", std::ios::binary) << "2\r\nEnglisch\r\n5\r\n";
    std::ofstream(dir_ / "TEST.DAT", std::ios::binary) << "Haus houseHaus house";
    Start();
    d_->Call([] {
        store::ReadVocabInfo("TEST");
        store::State.CurrentFile.FileName = "TEST";
        screen::RedrawFileStatus();
    });
    ASSERT_TRUE(ScreenHas("TEST")) << d_->Dump();
    Open();
    TypeInto('a', Here() + "neu");
    PressOk();
    ASSERT_FALSE(DialogOpen()) << d_->Dump();
    EXPECT_TRUE(ScreenHas("Keine geöffnet.")) << d_->Dump();
    EXPECT_TRUE(store::State.CurrentFile.FileName.empty());
    // The data of the closed file goes as well, not only its name on the screen.
    EXPECT_EQ(store::State.CurrentFile.RecordCount, 0);
}

TEST_F(SystemSettingsScreen, AStoredDosPathShowsTheCurrentDirectory) {
    WriteProfile(0, "C:\\VOKABEL\\");
    const std::string before = SavedProfile();
    Start();
    Open();
    EXPECT_EQ(PathField(), Here().substr(0, 35));
    // Showing a replacement for the unusable path does not write it back: the file keeps its bytes
    // until the user saves.
    EXPECT_EQ(SavedProfile(), before);
}

TEST_F(SystemSettingsScreen, AUtf8DataPathIsShownInTheCodePageAndKept) {
    ::setenv("HOME", dir_.c_str(), 1);
    fs::create_directory(dir_ / "Übung");
    WriteProfile(0, "~/Übung/");
    Start();
    Open();
    EXPECT_EQ(PathField(), "~/Übung/");
    PressOk();
    ASSERT_FALSE(DialogOpen()) << d_->Dump();
    // Confirming an untouched field keeps the stored text, with "~" and the UTF-8 umlaut, while
    // the path in use is the expanded one.
    EXPECT_EQ(settings::State.Profile.ProfileDataPath, "~/Übung/");
    EXPECT_EQ(store::State.DataPath, Here() + "Übung/");
}

}  // namespace
