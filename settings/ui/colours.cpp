/*
 * Applies colour schemes to the running screen, at start-up and from the colour dialog.
 * StartColours and ColourDialog both settle State.CurrentPalette and pass it to UseScheme, which
 * sets palette, pattern and markers; the RGB colours are loaded separately. After an accepted
 * dialog, Colours has RefreshScreen redraw everything from State.CurrentPalette. State.HasVGA, set
 * by StartColours, decides whether the four RGB schemes may be used, so StartColours has to run
 * before the others.
 */
#include "settings/ui/colours.h"

#include <memory>

#include "help/helpcontexts.h"
#include "screen/dialog_fields.h"
#include "screen/message.h"
#include "screen/shell.h"
#include "settings/palette.h"
#include "settings/profile.h"
#include "tv/backend.h"
#include "tv/controls/button.h"
#include "tv/controls/cluster.h"
#include "tv/controls/statictext.h"
#include "tv/cp437.h"
#include "tv/program.h"

namespace settings {

using screen::ClusterItems;
using tv::operator""_cp;

namespace {

// The scheme's palette, desktop pattern and markers (the colours are the caller's).
void UseScheme(uint16_t scheme, bool markers) {
    tv::TProgram::appPalette = AppPaletteOf(scheme);
    tv::TProgram::deskTop->SetPattern(DesktopPatternOf(scheme));
    tv::TView::showMarkers = markers;
}

// Every view drawn anew in the current scheme: the terminal's own colours back for a
// scheme without colours of its own, the scheme's colours for the others.
void RefreshScreen() {
    const uint16_t scheme = State.CurrentPalette;
    tv::TProgram* program = tv::TProgram::application;
    if (!IsVgaScheme(scheme) && State.HasVGA) program->SetScreenMode(tv::TProgram::appPalette);
    // Set after the mode change and before the redraw, so the views are drawn with the value of
    // the new scheme.
    tv::TView::showMarkers = scheme == psBlackWhite;
    program->DrawView();
    screen::RedrawFileStatus();
    if (IsVgaScheme(scheme)) LoadSchemeColours(scheme);
}

void VgaNeededNotice() {
    screen::MessageWindow(screen::DeskRect(21, 6, 38, 8),
                          tv::Centred("Für diese Farbpalette benötigen Sie eine VGA-Grafikkarte."_cp),
                          screen::mfInformation | screen::mfOKButton, tv::bfDefault, tv::hcNoContext);
}

}  // namespace

bool ProbeVGA() { return tv::Backend().HasRgbColours(); }

void StartColours() {
    State.HasVGA = ProbeVGA();
    // appPalette must still hold what the terminal suggested, because UseScheme overwrites it
    // below.
    const TScreenStart start =
        StartScreen(tv::TProgram::appPalette, State.ProfileFound, State.Profile.PaletteNo, State.HasVGA);
    State.CurrentPalette = start.Scheme;
    // A profile with scheme 2 on a screen without RGB colours now holds 0, in step with
    // CurrentPalette. The file itself is not written here.
    if (State.ProfileFound) State.Profile.PaletteNo = start.Scheme;  // a scheme that fell back
    UseScheme(start.Scheme, start.ShowMarkers);
    if (start.SchemeColours) LoadSchemeColours(start.Scheme);
}

void LoadSchemeColours(uint16_t scheme) {
    if (IsVgaScheme(scheme)) tv::Backend().SetRgbColours(SchemeColours(scheme));
}

bool ColourDialog() {
    const uint16_t remembered = State.CurrentPalette;
    auto dialog = std::make_unique<tv::TDialog>(screen::DeskRect(25, 3, 31, 13), "Farbpalette"_cp);
    dialog->helpCtx = hcColours;
    // The items stand in the order of the ps constants because the chosen index is used directly
    // as the scheme number: "Funky" is item 4 and psFunky is 4.
    auto* schemes = dialog->Insert(std::make_unique<tv::TRadioButtons>(
        tv::TRect(8, 2, 23, 9), ClusterItems({"~S~tandard"_cp, "~C~assis"_cp, "~A~qua"_cp, "~P~astell"_cp, "~F~unky"_cp,
                                              "~M~onochrom"_cp, "S/~W~"_cp})));
    schemes->helpCtx = hcColours;
    dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(4, 10, 14, 12), "~O~k"_cp, tv::cmOK, tv::bfDefault));
    dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(15, 10, 26, 12), "Abbruch"_cp, tv::cmCancel, tv::bfNormal));
    schemes->Select();

    // The dialog's whole data: it goes in as the current scheme and comes back as the chosen one.
    uint16_t choice = remembered;
    if (tv::TProgram::application->ExecuteDialog(std::move(dialog), &choice) == tv::cmCancel) return false;
    State.CurrentPalette = choice;
    bool accepted = true;
    if (IsVgaScheme(choice) && !State.HasVGA) {
        // The old scheme is back before the notice opens, and the false result keeps Colours from
        // redrawing the screen.
        State.CurrentPalette = remembered;
        VgaNeededNotice();
        accepted = false;
    }
    UseScheme(State.CurrentPalette, State.CurrentPalette == psBlackWhite);
    return accepted;
}

void Colours() {
    if (ColourDialog()) RefreshScreen();
}

void ResetScreenColours() {
    // Without RGB colours no scheme colours were set, so there is nothing to give back.
    if (State.HasVGA) tv::TProgram::application->SetScreenMode(tv::TProgram::appPalette);
}

}  // namespace settings
