/*
 * Carries out the editor's commands on the entry under the cursor and on the whole list. Each
 * exported function hands a private one without arguments to ReportingDamage; only the copy
 * command catches TDamagedFile itself, for its target. Deleting and saving the list check the disk
 * space before they write, and copying first takes a lock on its target. A list position becomes a
 * record number through EntryRecordNo, since the two differ while a hit list is shown.
 */
#include "editor/ui/record_commands.h"

#include <memory>
#include <string>

#include "editor/editor_state.h"
#include "editor/list.h"
#include "editor/ui/dict_window.h"
#include "editor/ui/entry_dialog.h"
#include "editor/ui/search_dialogs.h"
#include "help/helpcontexts.h"
#include "platform/strings.h"
#include "screen/message.h"
#include "screen/progress.h"
#include "screen/shell.h"
#include "screen/work_window.h"
#include "settings/profile.h"
#include "store/file_list.h"
#include "store/file_set.h"
#include "store/ui/file_commands.h"
#include "store/ui/file_list.h"
#include "store/ui/input_lines.h"
#include "store/ui/name_dialog.h"
#include "store/vocab_files.h"
#include "tv/controls/button.h"
#include "tv/controls/statictext.h"
#include "tv/cp437.h"
#include "tv/dialog.h"
#include "tv/program.h"

namespace editor {

namespace {

using tv::operator""_cp;

bool Confirmed(tv::TCpView question, uint16_t buttonFlags, uint16_t helpCtx) {
    return screen::AskYesNo(screen::DeskRect(21, 5, 38, 8), tv::Centred(question), buttonFlags, helpCtx);
}

void Refused(const tv::TRect& bounds, tv::TCpView text, uint16_t buttonFlags) {
    screen::MessageWindow(bounds, tv::Centred(text), screen::mfWarning | screen::mfOKButton, buttonFlags, hcRecordCopy);
}

// The name of a new file, asked until it names none that exists; empty when cancelled.
std::string AskNewFileName() {
    const store::TNameDialogLayout layout{
        screen::DeskRect(17, 7, 46, 9), "Wörterbuch speichern"_cp,  hcDictSave,
        tv::TRect(6, 3, 29, 4),         "Name der neuen Datei:"_cp, tv::TRect(29, 3, 39, 4),
        tv::TRect(10, 6, 20, 8),        tv::TRect(23, 6, 34, 8)};
    for (;;) {
        std::string name;
        // Confirming an empty name counts as cancelling, so an empty result has one meaning for
        // SaveList: write nothing.
        if (store::AskFileName(layout, name) != tv::cmOK || name.empty()) return {};
        // Any member counts, so that no file of that name is replaced silently.
        if (!store::SetNameTaken(store::State.DataPath, name)) return name;
        screen::SameNameNotice();
    }
}

// What the saved list takes beside the set: its records and, where the open file has
// context lines, an index and at most all of its lines.
uint64_t ListBytes() {
    const uint64_t count = Editor.ListCount;
    // The product is formed in 64 bits because count is. 100 entries with a TermLength of 30 make
    // 100 * 2 * 30 = 6000 bytes, and the index below adds 2 bytes for each entry, here 200.
    const uint64_t records = count * 2 * store::State.CurrentFile.TermLength;
    if (!store::State.HasContext) return store::ReplacementBytes({records});
    return store::ReplacementBytes({records, count * 2, store::State.KonFile.Size()});
}

void WriteList(const std::string& name) {
    const uint16_t count = Editor.ListCount;
    if (count <= 50) {
        SaveListAs(name);
        return;
    }
    screen::TWorkWindow window({screen::CentredAcross(46, 7, 6), ""_cp, tv::TRect(2, 2, 44, 4),
                                tv::Centred("Die neue Datei wird angelegt..."_cp)},
                               tv::TRect(3, 4, 44, 5), count);
    // The callback refers to the local window, so SaveListAs must be done with it before this
    // function returns.
    SaveListAs(name, [&window](uint32_t i) { window.Update(i); });
}

// The file chosen from the list of the data path's directory; empty when none is.
std::string ChooseTargetFile() {
    // The file list makes it a full path without its final "/"; it may be of any length.
    store::State.BrowseDir = store::State.DataPath;
    int count = 0;
    if (!store::BuildFileList(count)) return {};
    store::RestoreFileContext();
    if (count == 1) {
        store::EmptyFileList();
        Refused(screen::DeskRect(14, 4, 52, 7), "Bislang existiert nur eine Datei."_cp, tv::bfDefault);
        return {};
    }
    const store::TFileChoice choice = store::ChooseFile("In welche Datei soll kopiert werden?"_cp, hcRecordCopy);
    store::EmptyFileList();
    store::RestoreFileContext();
    return choice.Chosen() ? choice.name : std::string();
}

void Show() {
    const TEntry entry = LoadEntry(EntryRecordNo(CurrentPosition()));
    const bool withContext = !entry.context.empty();
    auto dialog = std::make_unique<tv::TDialog>(
        withContext ? screen::DeskRect(8, 2, 64, 15) : screen::DeskRect(8, 4, 64, 11), ""_cp);
    dialog->helpCtx = hcRecordShow;
    dialog->Insert(
        std::make_unique<tv::TStaticText>(tv::TRect(2, 2, 62, 4), tv::Centred(tv::TCpText::FromBytes(entry.first))));
    dialog->Insert(
        std::make_unique<tv::TStaticText>(tv::TRect(2, 5, 62, 7), tv::Centred(tv::TCpText::FromBytes(entry.second))));
    if (withContext)
        dialog->Insert(std::make_unique<tv::TStaticText>(tv::TRect(2, 8, 62, 11),
                                                         tv::Centred(tv::TCpText::FromBytes(entry.context))));
    // The context text takes four more rows: the dialog grows from 11 to 15 and the button moves
    // from row 8 to 12, which keeps it just above the frame.
    const int row = withContext ? 12 : 8;
    dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(27, row, 37, row + 2), "~O~k"_cp, tv::cmOK, tv::bfDefault));
    tv::TProgram::application->ExecuteDialog(std::move(dialog));
}

void EditCurrent() {
    const uint32_t p = CurrentPosition();
    // Without a hit list the position is itself the record number. In a hit list it is not: the
    // third hit may be record 17, so the position is translated first.
    if (Editor.HitListActive) {
        Editor.CurrentRecord = EntryRecordNo(p);
        EditRecord(Editor.CurrentRecord);
    } else {
        EditRecord(static_cast<int32_t>(p));
    }
    DictWindow->list->Refresh();
}

void DeleteCurrent() {
    if (settings::State.SoundOn) screen::WarningSound();
    if (!Confirmed("Soll der markierte Datensatz wirklich gelöscht werden?"_cp, tv::bfDefault, hcRecordDelete)) return;
    if (!store::RoomFor(store::State.DataPath, store::RecordChangeBytes())) {
        screen::DiskFullNotice();
        return;
    }
    DeleteListEntry(CurrentPosition());
    // A hit list can run empty while the file still has records, so both counts are tested.
    if (store::State.CurrentFile.RecordCount == 0 || Editor.ListCount == 0) {
        CloseDictEditor();
    } else {
        // Deleting the last entry can leave the cursor below the list: with 4 entries left, row 5
        // becomes row 4. ListCount is not 0 here, so the row is never set to 0.
        if (Editor.CursorRow > Editor.ListCount) Editor.CursorRow = static_cast<uint8_t>(Editor.ListCount);
        DictWindow->list->Refresh();
    }
    screen::RedrawFileStatus();
}

void CopyCurrent() {
    if (!Confirmed("Soll der markierte Datensatz kopiert werden?"_cp, tv::bfNormal, hcRecordCopy)) return;
    const std::string name = ChooseTargetFile();
    if (name.empty()) return;
    if (store::IsOpenFile(store::BrowsePath(), name)) {
        Refused(screen::DeskRect(21, 5, 38, 8), "Es kann nicht in die geöffnete Datei kopiert werden."_cp,
                tv::bfNormal);
        return;
    }
    // Declared outside the try block, so the lock object lives until the function ends, past the
    // append and its error notice.
    store::TSetLock target;
    if (!store::LockedForCommand(target, store::BrowsePath(), name)) return;
    // Damage found while reading here belongs to the open file and passes on to ReportingDamage;
    // the catch below sees only what AppendToFile throws.
    const TEntry entry = LoadEntry(EntryRecordNo(CurrentPosition()));
    try {
        AppendToFile(entry, store::BrowsePath(), name);
    } catch (const store::TDamagedFile&) {
        // The target is damaged, not the open file: the editor stays.
        store::DamagedFileNotice();
    }
    screen::RedrawFileStatus();
}

void SaveList() {
    // EnterConfirms is shared state, so it is set just for the name dialog and cleared before any
    // notice or progress window appears.
    store::EnterConfirms = true;
    const std::string name = AskNewFileName();
    store::EnterConfirms = false;
    if (!name.empty()) {
        store::RefreshDiskFree();
        if (!store::RoomFor(store::State.DataPath, ListBytes())) {
            screen::DiskFullNotice();
        } else {
            WriteList(name);
        }
    }
    screen::RedrawFileStatus();
}

// Start 0 stands for a new search, which asks for its term. List positions count from 1, so a
// current position is not mistaken for it.
void SearchNew() { SearchRecords(0); }

void SearchFromCurrent() { SearchRecords(CurrentPosition()); }

}  // namespace

void ShowRecord() { ReportingDamage(Show); }
void EditCurrentRecord() { ReportingDamage(EditCurrent); }
void DeleteCurrentRecord() { ReportingDamage(DeleteCurrent); }
void CopyRecordToFile() { ReportingDamage(CopyCurrent); }
void SaveListAsFile() { ReportingDamage(SaveList); }
void SearchNewTerm() { ReportingDamage(SearchNew); }
void SearchOn() { ReportingDamage(SearchFromCurrent); }

}  // namespace editor
