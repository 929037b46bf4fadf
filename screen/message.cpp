/*
 * Builds the program's modal message windows and its standard notices. MessageWindow does the
 * work: it reads title and buttons from the option bits, lays the buttons out in a centred row and
 * runs the dialog until one of them ends it. AskYesNo and the notices only supply text, bounds and
 * options. The same-name and disk-full notices go through SoundThenNotice, which rings before the
 * window opens if sound is on. The application and its desktop must exist before a window is
 * shown.
 */
#include "screen/message.h"

#include <array>
#include <memory>
#include <string>

#include "help/helpcontexts.h"
#include "settings/profile.h"
#include "tv/backend.h"
#include "tv/controls/button.h"
#include "tv/controls/statictext.h"
#include "tv/cp437.h"
#include "tv/dialog.h"
#include "tv/program.h"

namespace screen {

using tv::operator""_cp;

namespace {

struct TButtonKind {
    uint16_t option;
    tv::TCpView label;
    uint16_t command;
    int width;
};

// The order here is the order on the screen from left to right, and the first button present gets
// the focus. With "Ja" and "Nein" that is "Ja".
constexpr std::array<TButtonKind, 4> kButtons{{
    {mfYesButton, "~J~a"_cp, tv::cmYes, 10},
    {mfNoButton, "~N~ein"_cp, tv::cmNo, 10},
    {mfOKButton, "~O~k"_cp, tv::cmOK, 10},
    {mfCancelButton, "Abbruch"_cp, tv::cmCancel, 11},
}};

// Indexed by the kind of the window.
constexpr std::array<tv::TCpView, 4> kTitles{"Achtung"_cp, ""_cp, "Information"_cp, "Bestätigung"_cp};

// A longer text loses its end without notice.
constexpr size_t kMaxText = 255;

void SoundThenNotice(const tv::TRect& bounds, tv::TCpView text, uint16_t options) {
    if (settings::State.SoundOn) WarningSound();
    MessageWindow(bounds, text, options, tv::bfDefault, tv::hcNoContext);
}

}  // namespace

tv::TRect DeskRect(int column, int row, int width, int height) {
    return tv::TRect(column, row, column + width, row + height);
}

tv::TRect CentredAcross(int width, int height, int row) {
    // An odd remainder goes to the right: 80 columns and a width of 61 give column 9.
    return DeskRect((tv::TProgram::deskTop->size.x - width) / 2, row, width, height);
}

uint16_t MessageWindow(const tv::TRect& bounds, tv::TCpView text, uint16_t options, uint16_t buttonFlags,
                       uint16_t helpCtx) {
    const tv::TCpText copy = text.substr(0, kMaxText);
    // The mask leaves 0 to 3, so the index always fits the four titles; the button bits start at
    // 0x0100 and do not disturb it.
    auto dialog = std::make_unique<tv::TDialog>(bounds, kTitles[options & 3]);
    dialog->helpCtx = helpCtx;
    const int width = bounds.Width();
    const int height = bounds.Height();
    dialog->Insert(std::make_unique<tv::TStaticText>(tv::TRect(3, 2, width - 3, height - 3), copy));

    // Starts at -2 because each button adds a gap of 2 and the last one needs none. "Ja" and
    // "Nein" make 22, so in a window 62 wide they stand at columns 20 and 32.
    int total = -2;
    for (const TButtonKind& kind : kButtons)
        if (options & kind.option) total += kind.width + 2;
    int column = (width - total) / 2;
    tv::TView* first = nullptr;
    for (const TButtonKind& kind : kButtons) {
        if (!(options & kind.option)) continue;
        auto button = std::make_unique<tv::TButton>(tv::TRect(column, height - 3, column + kind.width, height - 1),
                                                    kind.label, kind.command, buttonFlags);
        tv::TView* inserted = dialog->Insert(std::move(button));
        if (first == nullptr) first = inserted;
        column += kind.width + 2;
    }
    // Done after the loop, so the leftmost button starts with the focus however the inserts have
    // left it.
    if (first != nullptr) first->Select();
    return tv::TProgram::application->ExecuteDialog(*dialog);
}

// Only "Ja" gives true; "Nein" and Esc both count as a refusal.
bool AskYesNo(const tv::TRect& bounds, tv::TCpView question, uint16_t buttonFlags, uint16_t helpCtx) {
    return MessageWindow(bounds, question, mfConfirmation | mfYesButton | mfNoButton, buttonFlags, helpCtx) ==
           tv::cmYes;
}

void WarningSound() { tv::Backend().Bell(); }

void AlarmSound() { tv::Backend().Bell(); }

void NoFileNotice() {
    MessageWindow(DeskRect(9, 6, 62, 8),
                  tv::Centred("Es wurde noch keine Vokabeldatei geöffnet."_cp) + "\r"_cp +
                      tv::Centred("Wählen Sie hierzu den Menüpunkt 'Datei öffnen' an."_cp),
                  mfInformation | mfOKButton, tv::bfNormal, hcOpenFile);
}

void EmptyFileNotice() {
    MessageWindow(DeskRect(5, 6, 70, 8),
                  tv::Centred("In die aktuelle Datei wurden noch keine Vokabeln eingegeben."_cp) + "\r"_cp +
                      tv::Centred("Wählen Sie hierzu den Menüpunkt 'Vokabeln eingeben' an."_cp),
                  mfInformation | mfOKButton, tv::bfNormal, hcEnterVocab);
}

void SameNameNotice() {
    SoundThenNotice(DeskRect(21, 4, 38, 8), tv::Centred("Eine Datei gleichen Namens existiert bereits."_cp),
                    mfInformation | mfOKButton);
}

// The text has 226 characters before Centred is applied, close to the cut at kMaxText; a longer
// wording could lose its last words.
void DiskFullNotice() {
    SoundThenNotice(DeskRect(10, 3, 58, 12),
                    tv::Centred("Der auf Ihrer Diskette bzw. Festplatte vorhandene Speicherplatz "_cp
                                "reicht nicht aus, um die von Ihnen gewählte Funktion durchzuführen. "_cp) +
                        "\r\r"_cp +
                        tv::Centred("Kopieren Sie daher vor dem erneuten Aufruf der Funktion die Dateien "_cp
                                    "auf eine leere Diskette."_cp),
                    mfWarning | mfOKButton);
}

}  // namespace screen
