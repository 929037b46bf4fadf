#include "app/dispatch.h"

#include "app/help.h"
#include "editor/ui/dict_window.h"
#include "editor/ui/entry_dialog.h"
#include "editor/ui/record_commands.h"
#include "help/helpcontexts.h"
#include "maint/ui/maintenance.h"
#include "print/ui/print_menu.h"
#include "print/ui/printer_setup.h"
#include "query/ui/query_run.h"
#include "screen/commands.h"
#include "screen/message.h"
#include "screen/shell.h"
#include "settings/profile.h"
#include "settings/ui/colours.h"
#include "settings/ui/system_settings.h"
#include "store/file_set.h"
#include "store/set_lock.h"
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
    kWorkFiles = 0x80,      // the data path's maintenance work files are this program's meanwhile
};

void MultipleChoiceOrNotice() {
    if (store::State.CurrentFile.RecordCount > 3) {
        query::ChooseDirection();
        return;
    }
    screen::MessageWindow(screen::DeskRect(10, 6, 60, 8),
                          tv::Centred("Zur sinnvollen Ausführung dieser Funktion muß die Vokabeldatei "_cp
                                      "mindestens vier Einträge umfassen."_cp),
                          screen::mfInformation | screen::mfOKButton, tv::bfNormal, tv::hcNoContext);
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
    {screen::cmAbout, kHide, ShowAbout},
    {screen::cmNewFile, kHide, store::NewFile},
    {screen::cmRenameFile, kHide, store::RenameFile},
    {screen::cmLinkFiles, kHide, store::LinkFiles},
    {screen::cmQuery, kHide | kNeedsFile | kNeedsRecords | kPlainQuery, query::ChooseDirection},
    {screen::cmQuickQuery, kHide | kNeedsFile | kNeedsRecords | kQuickQuery, query::ChooseDirection},
    {screen::cmMultipleChoice, kHide | kNeedsFile | kChoiceQuery, MultipleChoiceOrNotice},
    {screen::cmLearningSchedule, kHide | kNeedsFile | kNeedsRecords | kPlainQuery, query::LearningSchedule},
    {screen::cmStartQuery, kNeedsFile | kNeedsRecords, StartQuery},
    {screen::cmStartMultipleChoice, kNeedsFile | kNeedsRecords, query::RunMultipleChoice},
    {screen::cmDictEditor, kHideForNotice | kNeedsFile | kNeedsRecords, editor::OpenDictEditor},
    {screen::cmPrintList, kHide | kNeedsFile | kNeedsRecords, print::PrintFileList},
    {screen::cmOpenFile, kHide, store::OpenFile},
    {screen::cmColours, kHide, settings::Colours},
    {screen::cmSystemSettings, kHide, settings::SystemSettings},
    {screen::cmSortFile, kHide | kNeedsFile | kNeedsRecords | kWorkFiles, [] { maint::SortFile(true); }},
    {screen::cmEnterVocab, kHideForNotice | kNeedsFile, editor::EnterVocabulary},
    {screen::cmRecordLength, kHide | kNeedsFile | kNeedsRecords | kWorkFiles, maint::ChangeRecordLength},
    {screen::cmPrinterSetup, kHide, print::PrinterSetup},
    {screen::cmDeleteFile, kHide, store::DeleteFile},
    {screen::cmDeleteDuplicates, kHide | kNeedsFile | kNeedsRecords | kWorkFiles, maint::RemoveDuplicates},
    {screen::cmCopyFile, kHide, store::CopyFile},
    {screen::cmDictSave, 0, editor::SaveListAsFile},
    {screen::cmRecordEdit, 0, editor::EditCurrentRecord},
    {screen::cmRecordDelete, 0, editor::DeleteCurrentRecord},
    {screen::cmRecordCopy, 0, editor::CopyRecordToFile},
    {screen::cmDictPrint, 0, print::PrintMenu},
    {screen::cmSearch, 0, editor::SearchNewTerm},
    {screen::cmRecordShow, 0, editor::ShowRecord},
    {screen::cmSearchAgain, 0, editor::SearchOn},
    {screen::cmExit, 0, QuitSequence},
};

void ChooseQueryKind(uint8_t checks) {
    if (checks & (kPlainQuery | kQuickQuery)) {
        screen::Shell.MultipleChoice = false;
        screen::Shell.QuickQuery = (checks & kQuickQuery) != 0;
    }
    if (checks & kChoiceQuery) screen::Shell.MultipleChoice = true;
}

// The notice a missing file or an empty one gives instead of the feature; false when the
// feature may run.
bool RefusedFor(uint8_t checks) {
    if ((checks & kNeedsFile) && store::State.CurrentFile.FileName.empty()) {
        screen::NoFileNotice();
        return true;
    }
    if ((checks & kNeedsRecords) && store::State.CurrentFile.RecordCount == 0) {
        screen::EmptyFileNotice();
        return true;
    }
    return false;
}

bool Refused(uint8_t checks) {
    if (!(checks & kHideForNotice)) return RefusedFor(checks);
    screen::HideInfoWindow();
    const bool refused = RefusedFor(checks);
    screen::ShowInfoWindow();
    return refused;
}

// Another program in the same data path would write work files of the same names.
void RunWithWorkFiles(const TDispatchRow& row) {
    const store::TSetLock workFiles = store::LockWorkFiles(store::State.DataPath);
    if (workFiles.Held()) row.Action();
    else store::SetInUseNotice();
}

void RunChecked(const TDispatchRow& row) {
    ChooseQueryKind(row.Checks);
    if (row.Checks & kHide) screen::HideInfoWindow();
    try {
        if (!Refused(row.Checks)) {
            if (row.Checks & kWorkFiles) RunWithWorkFiles(row);
            else row.Action();
        }
    } catch (const platform::TRunError& failure) {
        // Every command leaves its files as they were when one of their operations fails
        // (a full disk, a failing or read-only one): the user is told and the program goes on.
        store::FileFailureNotice(failure);
    }
    if (row.Checks & kHide) screen::ShowInfoWindow();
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
    screen::HideInfoWindow();
    if (settings::State.SoundOn) screen::WarningSound();
    if (!screen::AskYesNo(screen::DeskRect(7, 6, 66, 7), tv::Centred("Möchten Sie »LEXOMAT« wirklich verlassen?"_cp),
                          tv::bfNormal, hcExit)) {
        screen::ShowInfoWindow();
        return;
    }
    settings::ResetScreenColours();
    tv::TProgram::application->PutEvent(tv::TEvent::Command(tv::evCommand, tv::cmQuit));
}

}  // namespace app
