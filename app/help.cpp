/*
 * Finds the help file, runs the help window over the whole application, and shows the about box.
 * ShowHelp takes its path from HelpFilePath, hands the opened file to the window and clears the
 * event only after the window has closed. The about box also has a one-time role: while
 * Shell.FirstAbout is set, closing it adds the file status window to the desktop and may queue the
 * key that opens a menu.
 */
#include "app/help.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/statusviews.h"
#include "help/helpcontexts.h"
#include "platform/paths.h"
#include "platform/settings_dir.h"
#include "screen/message.h"
#include "screen/shell.h"
#include "settings/profile.h"
#include "tv/controls/button.h"
#include "tv/controls/statictext.h"
#include "tv/cp437.h"
#include "tv/dialog.h"
#include "tv/help/helpfile.h"
#include "tv/help/helpwindow.h"
#include "tv/keys.h"
#include "tv/program.h"

namespace app {

using tv::operator""_cp;

namespace {

constexpr const char* kHelpFileName = "HILFE.LXM";

std::string ProgramDirectory() {
    // With an error code read_symlink reports failure instead of throwing. The slash at the end
    // lets callers append directly: /opt/x/bin/lexomat gives "/opt/x/bin/".
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.parent_path().string() + "/";
}

// Marks the help window as open for its whole life, also when an exception ends it.
struct THelpGuard {
    THelpGuard() { screen::Shell.InHelp = true; }
    // The flag is a plain bool, not a count, so guards must not nest: the inner one would clear it
    // too early.
    ~THelpGuard() { screen::Shell.InHelp = false; }
};

}  // namespace

std::string HelpFilePath() {
    const std::string program = ProgramDirectory();
    const std::string dirs[] = {platform::SettingsDir(), program + "../share/lexomat/", program};
    // The first hit wins, so a copy in the settings directory takes precedence over the installed
    // one.
    for (const std::string& dir : dirs)
        if (auto path = platform::FindFile(dir, kHelpFileName)) return *path;
    return {};
}

void ShowHelp(tv::TEvent& event) {
    THelpGuard guard;
    const std::string path = HelpFilePath();
    auto stream = std::make_unique<std::ifstream>(path, std::ios::binary);
    auto file = std::make_unique<tv::THelpFile>(std::move(stream));
    // A file that was found but that THelpFile cannot use gets the same warning as a missing one.
    if (path.empty() || !file->Ok()) {
        screen::MessageWindow(screen::DeskRect(5, 5, 70, 7),
                              tv::Centred("Die Datei 'HILFE.LXM' konnte nicht gefunden werden."_cp),
                              screen::mfWarning | screen::mfOKButton, tv::bfDefault, tv::hcNoContext);
        return;
    }
    const uint16_t context = tv::TProgram::application->CurrentHelpCtx();
    auto window = std::make_unique<tv::THelpWindow>(std::move(file), context);
    // Run in front of everything, so that F1 in an open menu does not put the help under
    // the menu box; the window keeps its place on the desktop.
    const tv::TPoint desk = tv::TProgram::deskTop->origin;
    // The origin was relative to the desktop but the application runs the window, so the desktop's
    // offset is added: with the desktop at (0, 1), a window at (5, 3) moves to (5, 4).
    window->MoveTo(window->origin.x + desk.x, window->origin.y + desk.y);
    tv::TProgram::application->ExecView(window.get());
    tv::TProgram::application->ClearEvent(event);
}

void ShowAbout() {
    constexpr int kWidth = 40, kHeight = 19;
    auto dialog = std::make_unique<tv::TDialog>(screen::CentredAcross(kWidth, kHeight, 1), "Copyright"_cp);
    dialog->helpCtx = hcAbout;
    dialog->Insert(std::make_unique<tv::TStaticText>(
        tv::TRect(1, 1, 39, 11),
        "\r"_cp + tv::Centred("───── LEXOMAT ─────"_cp) + "\r"_cp + tv::Centred("Version 6.2  Release 2"_cp)));
    dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(15, 16, 25, 18), "~O~k"_cp, tv::cmOK, tv::bfDefault))
        ->Select();
    tv::TProgram::application->ExecuteDialog(*dialog);

    if (!screen::Shell.FirstAbout) return;
    screen::Shell.FirstAbout = false;
    screen::Shell.FileStatusWindow = tv::TProgram::deskTop->Insert(std::make_unique<TFileStatusWindow>());
    // The key is only queued here; the menu opens once the event loop fetches it, after this
    // function has returned.
    if (settings::State.Profile.Environment & settings::envStartMenu)
        tv::TProgram::application->PutEvent(tv::TEvent::Key(tv::kbAltD));
}

}  // namespace app
