/*
 * Runs the whole program on the headless backend, in a scratch directory that is the current one
 * for the length of a test. Start can be called several times in a test: it ends the previous
 * program, resets the global state and closes the opening boxes, so that the next key reaches the
 * desktop. WriteProfile fills the same global settings to get a file on disk and clears them
 * again, so it belongs before Start.
 */
#include "program.h"

#include <cstdlib>

#include "app/trainer.h"
#include "screen/shell.h"
#include "settings/profile.h"
#include "tv/keys.h"
#include "tv/view.h"

void TSettingsScreenTest::SetUp() {
    oldCwd_ = std::filesystem::current_path();
    // Short, so that the directory fits PROFIL.LXM as the data path.
    static int counter = 0;
    // The process number keeps parallel test runs apart, the counter the tests within one run.
    dir_ = std::filesystem::temp_directory_path() /
           ("lexomat-st-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    ::setenv("LEXOMAT_HOME", dir_.c_str(), 1);
}

void TSettingsScreenTest::TearDown() {
    // The program ends before its directory is left and deleted.
    d_.reset();
    tv::TView::showMarkers = false;
    std::filesystem::current_path(oldCwd_);
    std::filesystem::remove_all(dir_);
}

void TSettingsScreenTest::Start(tv::TVideoKind kind, bool rgbColours) {
    d_.reset();
    // What a program run before in this test left behind.
    screen::Shell = screen::TShellState{};
    settings::State = settings::TSettings{};
    tv::TView::showMarkers = false;
    // Captured by value: the program goes on running after Start has returned and its parameters
    // are gone. The display is set before the program is constructed, which picks its colours by
    // it.
    d_ = std::make_unique<tv::TTestDriver>([kind, rgbColours] {
        static_cast<tv::THeadlessBackend&>(tv::Backend()).SetDisplay(kind, rgbColours);
        app::TTrainerApp program({});
        program.Run();
    });
    d_->Press(tv::kbEnter);  // the about box
    d_->Press(tv::kbEsc);    // the start menu
    d_->Press(tv::kbEsc);
}

void TSettingsScreenTest::WriteProfile(uint16_t paletteNo, const std::string& dataPath) {
    settings::State.Profile = settings::TProfile{};
    settings::State.Profile.ProfileDataPath = dataPath.empty() ? dir_.string() + "/" : dataPath;
    settings::State.Profile.PaletteNo = paletteNo;
    settings::State.Profile.SaveProfile = 1;
    settings::WriteProfile();
    settings::State = settings::TSettings{};
}

bool TSettingsScreenTest::ScreenHas(const std::string& text) const {
    for (int y = 0; y < 25; ++y)
        if (d_->Row(y).find(text) != std::string::npos) return true;
    return false;
}
