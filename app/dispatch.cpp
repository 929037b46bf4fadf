#include "app/dispatch.h"

#include "app/common/commands.h"
#include "app/common/message.h"
#include "app/common/shell.h"
#include "app/help.h"
#include "editor/ui/dict_window.h"
#include "editor/ui/entry_dialog.h"
#include "editor/ui/record_commands.h"
#include "help/helpcontexts.h"
#include "maint/ui/maintenance.h"
#include "print/ui/print_menu.h"
#include "print/ui/printer_setup.h"
#include "query/ui/query_run.h"
#include "settings/profile.h"
#include "settings/ui/colours.h"
#include "settings/ui/system_settings.h"
#include "store/file_set.h"
#include "store/ui/file_commands.h"
#include "tv/controls/button.h"
#include "tv/controls/statictext.h"
#include "tv/cp437.h"
#include "tv/program.h"

namespace app {

using tv::operator""_cp;

namespace {

// What a command needs before its feature runs.
enum : uint8_t {
    kHide = 0x01,           // the info window gives way, and comes back afterwards
    kNeedsFile = 0x02,      // a vocabulary file is open
    kNeedsRecords = 0x04,   // ... and holds records
    kHideForNotice = 0x08,  // the feature hides the info window itself; only a refusal needs it away
    kPlainQuery = 0x10,     // the query runs its plain kind (read by the query-order dialog)
    kQuickQuery = 0x20,     // ... its quick kind
    kChoiceQuery = 0x40,    // ... multiple choice
};

void MultipleChoiceOrNotice() {
    if (store::State.CurrentFile.RecordCount > 3) {
        query::ChooseDirection();
        return;
    }
    MessageWindow(DeskRect(10, 6, 60, 8),
                  tv::Centred("Zur sinnvollen Ausführung dieser Funktion muß die Vokabeldatei "
                              "mindestens vier Einträge umfassen."_cp),
                  mfInformation | mfOKButton, tv::bfNormal, tv::hcNoContext);
}

// The correction command of a query edits the record asked before.
void StartQuery() { query::OpenQueryWindows(editor::EditRecord); }

struct TDispatchRow {
    uint16_t Command;
    uint8_t Checks;
    void (*Action)();
};

// The one place where each menu command meets its feature.
constexpr TDispatchRow kDispatch[] = {
    {cmAbout, kHide, ShowAbout},
    {cmNewFile, kHide, store::NewFile},
    {cmRenameFile, kHide, store::RenameFile},
    {cmLinkFiles, kHide, store::LinkFiles},
    {cmQuery, kHide | kNeedsFile | kNeedsRecords | kPlainQuery, query::ChooseDirection},
    {cmQuickQuery, kHide | kNeedsFile | kNeedsRecords | kQuickQuery, query::ChooseDirection},
    {cmMultipleChoice, kHide | kNeedsFile | kChoiceQuery, MultipleChoiceOrNotice},
    {cmLearningSchedule, kHide | kNeedsFile | kNeedsRecords | kPlainQuery, query::LearningSchedule},
    {cmStartQuery, kNeedsFile | kNeedsRecords, StartQuery},
    {cmStartMultipleChoice, kNeedsFile | kNeedsRecords, query::RunMultipleChoice},
    {cmDictEditor, kHideForNotice | kNeedsFile | kNeedsRecords, editor::OpenDictEditor},
    {cmPrintList, kHide | kNeedsFile | kNeedsRecords, print::PrintFileList},
    {cmOpenFile, kHide, store::OpenFile},
    {cmColours, kHide, settings::Colours},
    {cmSystemSettings, kHide, settings::SystemSettings},
    {cmSortFile, kHide | kNeedsFile | kNeedsRecords, [] { maint::SortFile(true); }},
    {cmEnterVocab, kHideForNotice | kNeedsFile, editor::EnterVocabulary},
    {cmRecordLength, kHide | kNeedsFile | kNeedsRecords, maint::ChangeRecordLength},
    {cmPrinterSetup, kHide, print::PrinterSetup},
    {cmDeleteFile, kHide, store::DeleteFile},
    {cmDeleteDuplicates, kHide | kNeedsFile | kNeedsRecords, maint::RemoveDuplicates},
    {cmCopyFile, kHide, store::CopyFile},
    {cmDictSave, 0, editor::SaveListAsFile},
    {cmRecordEdit, 0, editor::EditCurrentRecord},
    {cmRecordDelete, 0, editor::DeleteCurrentRecord},
    {cmRecordCopy, 0, editor::CopyRecordToFile},
    {cmDictPrint, 0, print::PrintMenu},
    {cmSearch, 0, editor::SearchNewTerm},
    {cmRecordShow, 0, editor::ShowRecord},
    {cmSearchAgain, 0, editor::SearchOn},
    {cmExit, 0, QuitSequence},
};

void ChooseQueryKind(uint8_t checks) {
    if (checks & (kPlainQuery | kQuickQuery)) {
        Shell.MultipleChoice = false;
        Shell.QuickQuery = (checks & kQuickQuery) != 0;
    }
    if (checks & kChoiceQuery) Shell.MultipleChoice = true;
}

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

bool Refused(uint8_t checks) {
    if (!(checks & kHideForNotice)) return RefusedFor(checks);
    HideInfoWindow();
    const bool refused = RefusedFor(checks);
    ShowInfoWindow();
    return refused;
}

void RunChecked(const TDispatchRow& row) {
    ChooseQueryKind(row.Checks);
    if (row.Checks & kHide) HideInfoWindow();
    if (!Refused(row.Checks)) row.Action();
    if (row.Checks & kHide) ShowInfoWindow();
}

}  // namespace

bool DispatchCommand(uint16_t command) {
    for (const TDispatchRow& row : kDispatch)
        if (row.Command == command) {
            RunChecked(row);
            return true;
        }
    return false;
}

void QuitSequence() {
    HideInfoWindow();
    if (settings::State.SoundOn) WarningSound();
    const uint16_t answer =
        MessageWindow(DeskRect(7, 6, 66, 7), tv::Centred("Möchten Sie »LEXOMAT« wirklich verlassen?"_cp),
                      mfConfirmation | mfYesButton | mfNoButton, tv::bfNormal, hcExit);
    if (answer != tv::cmYes) {
        ShowInfoWindow();
        return;
    }
    settings::ResetScreenColours();
    tv::TProgram::application->PutEvent(tv::TEvent::Command(tv::evCommand, tv::cmQuit));
}

}  // namespace app
