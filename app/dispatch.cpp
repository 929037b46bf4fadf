#include "app/dispatch.h"

#include <array>

#include "app/commands.h"
#include "app/help.h"
#include "app/common/message.h"
#include "tv/controls/button.h"
#include "app/common/shell.h"
#include "help/helpcontexts.h"
#include "print/ui/print_menu.h"
#include "print/ui/printer_setup.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "tv/program.h"

namespace {

// What a command needs before its feature runs.
enum : uint8_t {
    kHide = 0x01,         // the info window gives way, and comes back afterwards
    kNeedsFile = 0x02,    // a vocabulary file is open
    kNeedsRecords = 0x04, // ... and holds records
};

// The features that later parts of the program bring. Until then their commands say so.
void NotAvailable() {
    MessageWindow(DeskRect(14, 6, 52, 7), "\x03" "Diese Funktion ist noch nicht verf\x81gbar.",
                  mfInformation | mfOKButton, tv::bfDefault, tv::hcNoContext);
}

void MultipleChoiceOrNotice() {
    if (store::State.CurrentFile.RecordCount > 3) {
        NotAvailable();
        return;
    }
    MessageWindow(DeskRect(10, 6, 60, 8),
                  "\x03Zur sinnvollen Ausf\x81hrung dieser Funktion mu\xE1 die Vokabeldatei "
                  "mindestens vier Eintr\x84ge umfassen.",
                  mfInformation | mfOKButton, tv::bfNormal, tv::hcNoContext);
}

struct TDispatchRow {
    uint16_t command;
    uint8_t checks;
    void (*action)();
};

// The one place where each menu command meets its feature.
constexpr std::array<TDispatchRow, 28> kDispatch{{
    {cmNewFile, kHide, NotAvailable},
    {cmRenameFile, kHide, NotAvailable},
    {cmLinkFiles, kHide, NotAvailable},
    {cmQuery, kHide | kNeedsFile | kNeedsRecords, NotAvailable},
    {cmQuickQuery, kHide | kNeedsFile | kNeedsRecords, NotAvailable},
    {cmMultipleChoice, kHide | kNeedsFile, MultipleChoiceOrNotice},
    {cmStartQuery, kNeedsFile | kNeedsRecords, NotAvailable},
    {cmStartMultipleChoice, kNeedsFile | kNeedsRecords, NotAvailable},
    {cmPrintList, kHide | kNeedsFile | kNeedsRecords, print::PrintFileList},
    {cmOpenFile, kHide, NotAvailable},
    {cmColours, kHide, NotAvailable},
    {cmSystemSettings, kHide, NotAvailable},
    {cmSortFile, kHide | kNeedsFile | kNeedsRecords, NotAvailable},
    {cmEnterVocab, kHide | kNeedsFile, NotAvailable},
    {cmRecordLength, kHide | kNeedsFile | kNeedsRecords, NotAvailable},
    {cmPrinterSetup, kHide, print::PrinterSetup},
    {cmDeleteFile, kHide, NotAvailable},
    {cmDeleteDuplicates, kHide | kNeedsFile | kNeedsRecords, NotAvailable},
    {cmCopyFile, kHide, NotAvailable},
    {cmDictSave, 0, NotAvailable},
    {cmRecordEdit, 0, NotAvailable},
    {cmRecordDelete, 0, NotAvailable},
    {cmRecordCopy, 0, NotAvailable},
    {cmDictPrint, 0, print::PrintMenu},
    {cmSearch, 0, NotAvailable},
    {cmRecordShow, 0, NotAvailable},
    {cmSearchAgain, 0, NotAvailable},
    {cmExit, 0, QuitSequence},
}};

// The notice a missing file or an empty one gives instead of the feature; false when the
// feature may run.
bool RefusedFor(uint8_t checks) {
    if ((checks & kNeedsFile) && store::State.CurrentFile.FileName.empty()) {
        NoFileNotice();
        return true;
    }
    if ((checks & kNeedsRecords) && store::State.CurrentFile.RecordCount == 0) {
        EmptyFileNotice();
        return true;
    }
    return false;
}

void RunChecked(const TDispatchRow& row) {
    if (row.checks & kHide) HideInfoWindow();
    if (!RefusedFor(row.checks)) row.action();
    if (row.checks & kHide) ShowInfoWindow();
}

void About() {
    const bool visible = Shell.InfoWindow != nullptr && Shell.InfoWindow->GetState(tv::sfVisible);
    if (visible) HideInfoWindow();
    ShowAbout();
    if (visible) ShowInfoWindow();
}

// The editor hides the info window itself; only its notices need it out of the way.
void DictEditor() {
    const uint8_t checks = kNeedsFile | kNeedsRecords;
    if (store::State.CurrentFile.FileName.empty() || store::State.CurrentFile.RecordCount == 0) {
        HideInfoWindow();
        RefusedFor(checks);
        ShowInfoWindow();
        return;
    }
    NotAvailable();
}

}  // namespace

bool DispatchCommand(uint16_t command) {
    switch (command) {
        case cmAbout: About(); return true;
        case cmDictEditor: DictEditor(); return true;
        case cmQuery:
        case cmQuickQuery:
            Shell.MultipleChoice = false;
            Shell.QuickQuery = command == cmQuickQuery;
            break;
        case cmMultipleChoice: Shell.MultipleChoice = true; break;
        default: break;
    }
    for (const TDispatchRow& row : kDispatch)
        if (row.command == command) {
            RunChecked(row);
            return true;
        }
    return false;
}

void QuitSequence() {
    HideInfoWindow();
    if (settings::State.SoundOn) WarningSound();
    const uint16_t answer = MessageWindow(DeskRect(7, 6, 66, 7),
                                          "\x03M\x94" "chten Sie \xAFLEXOMAT\xAE wirklich verlassen?",
                                          mfConfirmation | mfYesButton | mfNoButton, tv::bfNormal, hcExit);
    if (answer != tv::cmYes) {
        ShowInfoWindow();
        return;
    }
    tv::TProgram::application->PutEvent(tv::TEvent::Command(tv::evCommand, tv::cmQuit));
}
