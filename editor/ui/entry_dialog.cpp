/*
 * Runs the dialogs in which vocabulary records are typed in one after the other or a stored one is
 * changed. EnterVocabulary checks the record and disk limits, opens the files and runs the entry
 * dialog; EditRecord runs the edit dialog for one record and can also be reached from within
 * entry. Both dialogs are the same class: keys go to the focused line first, which moves the focus
 * or stores, and what it leaves over reaches the dialog's handler. The use given at construction
 * decides which commands that handler obeys. Open file, record count and free space live in
 * store::State, the editor's list state in Editor, so the files must be open before a record is
 * read or stored.
 */
#include "editor/ui/entry_dialog.h"

#include <algorithm>
#include <memory>
#include <string>

#include "editor/editor_state.h"
#include "editor/ui/dict_window.h"
#include "editor/vocab_files.h"
#include "help/helpcontexts.h"
#include "platform/strings.h"
#include "query/ui/special_chars.h"
#include "screen/commands.h"
#include "screen/message.h"
#include "screen/shell.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "store/records.h"
#include "store/schedule_file.h"
#include "store/ui/file_commands.h"
#include "store/vocab_files.h"
#include "tv/controls/button.h"
#include "tv/controls/statictext.h"
#include "tv/cp437.h"
#include "tv/program.h"

namespace editor {

namespace {

using tv::operator""_cp;

constexpr int kDialogWidth = 66;
// These rows also serve as state: TopLine and BottomLine compare origin.y with kTopRow to learn
// which term is above, so a term line of the entry dialog may stand only in one of the two.
constexpr int kTopRow = 3;
constexpr int kBottomRow = 6;
// The entry dialog with and without its context line: its place on the desktop and the
// row of its buttons.
struct TEntryLayout {
    int column, row, height, buttonRow;
};
// Without the context line the dialog is 4 rows shorter and its buttons stand 4 rows higher (13
// becomes 9), so the 2 button rows end one row above the dialog's lower edge in both layouts: 13 +
// 2 = 15 of 16, 9 + 2 = 11 of 12.
constexpr TEntryLayout kWithContext{7, 2, 16, 13};
constexpr TEntryLayout kWithoutContext{7, 4, 12, 9};
const TEntryLayout& Layout(bool withContext) { return withContext ? kWithContext : kWithoutContext; }
tv::TRect EntryBounds(bool withContext) {
    const TEntryLayout& layout = Layout(withContext);
    return screen::DeskRect(layout.column, layout.row, kDialogWidth, layout.height);
}

// The entry dialog's buttons, left to right, 2 rows high.
struct TEntryButton {
    int left, right;
    tv::TCpView text;
    uint16_t command;
};
// MakeEntryDialog copies these one to one into TEntryDialog::buttons, which has 4 places; a
// further button needs a larger array there.
constexpr TEntryButton kEntryButtons[] = {
    {4, 17, "~K~orrektur"_cp, screen::cmEntryCorrection},
    {19, 34, "~R~eihenfolge"_cp, screen::cmEntryOrder},
    {36, 47, "Kon~t~ext"_cp, screen::cmEntryContext},
    {49, 60, "Abbruch"_cp, tv::cmOK},  // "Abbruch" keeps what was stored
};
// Compared with the free space before the entry dialog opens and again after each stored record;
// below it, entry is refused or ended.
constexpr int64_t kMinFreeBytes = 4100;
// The text with which the record edit dialog asks for a context line to be cleared.
constexpr std::string_view kClearMarker = "°∙·"_cp;

// Length of one term in the open file. A record is two halves of this length, which is why the
// record size is 2 * TermLength() below.
uint8_t TermLength() { return store::State.CurrentFile.TermLength; }

// The visible width of a term line and its column: the two term lines are centred.
int TermWidth() { return std::min<int>(TermLength(), 58); }
// The input lines are made 2 columns wider than TermWidth, hence the 1 taken off. For a term
// length of 30 the column is (66 - 30) / 2 - 1 = 17 and the line covers 17 to 49, leaving 17
// columns on both sides; at the cap of 58 it covers 3 to 63, like the context line.
int TermColumn() { return (kDialogWidth - TermWidth()) / 2 - 1; }

// A line of nothing but blanks counts as empty.
bool HasText(const tv::TInputLine* line) { return !platform::TrimRight(line->data).empty(); }

void Notice(int column, int row, int width, int height, tv::TCpView text, uint16_t kind) {
    screen::MessageWindow(screen::DeskRect(column, row, width, height), text, kind | screen::mfOKButton, tv::bfDefault,
                          tv::hcNoContext);
}

void EntryDiskFullNotice() {
    Notice(10, 2, 58, 11,
           tv::Centred("Der auf Ihrer Diskette bzw. Festplatte vorhandene Speicherplatz reicht nicht mehr aus, "
                       "um weitere Vokabeln einzugeben. Kopieren Sie daher vor dem erneuten Aufruf der Funktion "
                       "'Vokabeln eingeben' die Dateien auf eine leere Diskette."_cp),
           screen::mfWarning);
}

// The two halves of record recNo as they are stored, trailing blanks removed (leading ones
// stay).
std::pair<std::string, std::string> StoredHalves(int32_t recNo) {
    // The record arrives in the shared RecordBuffer, which a later read may fill anew; the halves
    // are therefore returned as strings of their own, and RunRecordEdit can still use them after
    // its dialog has closed.
    store::ReadRecord(recNo);
    const std::string_view buffer = store::State.RecordBuffer;
    return {platform::TrimRight(buffer.substr(0, TermLength())), platform::TrimRight(buffer.substr(TermLength()))};
}

// The cast is unchecked: call it only for a line inserted directly into a TEntryDialog.
TEntryDialog* DialogOf(const tv::TView* line) { return static_cast<TEntryDialog*>(line->owner); }

}  // namespace

TEntryDialog::TEntryDialog(const tv::TRect& bounds, tv::TCpView aTitle, TUse aUse)
    : tv::TDialog(bounds, aTitle), use(aUse) {}

// Holds for the entry dialog only. The record edit dialog places its first term in row 2, not in
// kTopRow, and its lines compare with first and context instead.
tv::TInputLine* TEntryDialog::TopLine() const { return first->origin.y == kTopRow ? first : second; }

tv::TInputLine* TEntryDialog::BottomLine() const { return first->origin.y == kTopRow ? second : first; }

// startCount is set by MakeEntryDialog alone, so the answer has a meaning only in the entry
// dialog.
bool TEntryDialog::RecordsAdded() const { return store::State.CurrentFile.RecordCount > startCount; }

void TEntryDialog::Deselect() {
    for (tv::TInputLine* line : {first, second, context}) line->SelectAll(false);
}

void TEntryDialog::HandleEvent(tv::TEvent& event) {
    if (event.what == tv::evKeyDown &&
        (event.keyDown.keyCode == tv::kbTab || event.keyDown.keyCode == tv::kbShiftTab)) {
        // Swallowed before the base class can move the focus with it; Enter and the arrow keys
        // move among the lines, under the conditions of the line classes.
        ClearEvent(event);
        return;
    }
    // The focused line and the buttons get the event here. What they clear no longer matches the
    // tests below, so only keys and commands left over are handled.
    tv::TDialog::HandleEvent(event);
    if (event.what == tv::evKeyDown && event.keyDown.keyCode == tv::kbF8 && use == TUse::Entry) {
        ClearEvent(event);
        // The key is used up even when this session has stored nothing yet; a record from before
        // the dialog opened is not recalled.
        if (RecordsAdded()) RecallLastRecord();
    } else if (event.what == tv::evKeyDown && event.keyDown.keyCode == tv::kbF9) {
        ClearEvent(event);
        PickCharacter();
    } else if (event.what == tv::evCommand) {
        if (use == TUse::Entry) {
            HandleEntryCommand(event);
        } else {
            HandleEditCommand(event);
        }
    }
}

void TEntryDialog::HandleEntryCommand(tv::TEvent& event) {
    switch (event.message.command) {
        case screen::cmEntryContext: ToggleContext(); break;
        case screen::cmEntryOrder: SwapRows(); break;
        case screen::cmEntryCorrection: CorrectLastRecord(); break;
        // Other commands return uncleared, so that they stay available to whoever handles events
        // after this dialog.
        default: return;
    }
    ClearEvent(event);
}

void TEntryDialog::HandleEditCommand(tv::TEvent& event) {
    switch (event.message.command) {
        case screen::cmSwapTerms: SwapTerms(); break;
        // The Ok button sends cmCheckedOK rather than cmOK, so the dialog ends only after
        // CheckedOK has looked at both terms.
        case screen::cmCheckedOK: CheckedOK(); break;
        default: return;
    }
    ClearEvent(event);
}

// The terms of the record stored last come back for a similar next one.
void TEntryDialog::RecallLastRecord() {
    // Record numbers start at 1, so the count is also the number of the last record. Its context
    // line is not brought back.
    const auto [firstHalf, secondHalf] = StoredHalves(store::State.CurrentFile.RecordCount);
    first->SetText(firstHalf);
    second->SetText(secondHalf);
    first->Select();
    first->SelectAll(false);
}

void TEntryDialog::ToggleContext() {
    // Text already typed into the context line stays in it while it is hidden and shows again on
    // the next toggle, unless a record is stored in between: StoreEntry clears it.
    contextEntry = !contextEntry;
    Hide();
    Locate(EntryBounds(contextEntry));
    for (tv::TView* view : {static_cast<tv::TView*>(context), contextLabel}) {
        if (contextEntry) {
            view->Show();
        } else {
            view->Hide();
        }
    }
    // Only the row changes. Left in row 13, the buttons would lie outside the 12-row dialog.
    for (tv::TView* button : buttons) button->MoveTo(button->origin.x, Layout(contextEntry).buttonRow);
    // The focus may have been in the context line, which is perhaps hidden now.
    TopLine()->Select();
    Show();
    // Hiding took the focus from the modal dialog (which is not selectable while it runs).
    owner->SetCurrent(this);
}

void TEntryDialog::SwapRows() {
    // Only the places on screen change; first and second keep pointing to the same lines. The
    // first term is thus still stored as the first half of the record, whichever row it is typed
    // in.
    for (auto [line, label] : {std::pair{first, firstLabel}, std::pair{second, secondLabel}}) {
        // The label moves along in the row above its line: a line going from 3 to 6 takes its
        // label from 2 to 5.
        const int row = line->origin.y == kTopRow ? kBottomRow : kTopRow;
        line->MoveTo(line->origin.x, row);
        label->MoveTo(label->origin.x, row - 1);
    }
    TopLine()->Select();
    Deselect();
}

void TEntryDialog::CorrectLastRecord() {
    if (Editor.EditorOpen) {
        Notice(19, 4, 42, 8,
               tv::Centred("Diese Funktion steht im Wörter-"_cp) + "\r"_cp +
                   tv::Centred("bucheditor nicht zur Verfügung."_cp),
               screen::mfInformation);
        return;
    }
    TopLine()->Select();
    Deselect();
    // Only a record stored since this dialog opened can be corrected from here.
    if (!RecordsAdded()) {
        Notice(8, 3, 60, 8,
               tv::Centred("Erst ab dem zweiten Durchgang kann ein"_cp) + "\r"_cp +
                   tv::Centred("vorangegangener Datensatz editiert werden."_cp),
               screen::mfInformation);
        return;
    }
    // 0 makes MakeRecordEditDialog place the edit dialog for a correction during entry.
    Editor.CurrentRecord = 0;
    // The last record's number comes from the file size: with a term length of 30 a record has 60
    // bytes, and 600 bytes give record 10. EditRecord reports failures itself, so entry goes on
    // afterwards.
    EditRecord(static_cast<int32_t>(store::State.DatFile.Size() / (2u * TermLength())));
}

void TEntryDialog::StoreEntry() {
    store::TFileContext& file = store::State.CurrentFile;
    // A hidden context line holds nothing the user can see: it is not stored. The record is
    // committed with the description at once: a closed terminal, a signal or a crash while
    // the dialog is open leaves a set that opens.
    try {
        // Record number 0 appends; RunRecordEdit passes a real number to change a record in place.
        store::StoreRecordCommitted(first->data, second->data, contextEntry ? context->data : std::string(), 0);
    } catch (const platform::TRunError& failure) {
        // The set is as before; the lines keep the record for another try.
        store::FileFailureNotice(failure);
        return;
    }
    // The free space is asked for anew after every tenth record of this session: with startCount
    // 25, at counts 35, 45 and so on.
    if ((file.RecordCount - startCount) % 10 == 0) store::RefreshDiskFree();
    if (Editor.EditorOpen && DictWindow != nullptr) {
        // The list shows the whole file here, since EntryAllowed refuses entry while a hit list is
        // active; the record count is therefore the list count, and the new record is its last
        // entry.
        Editor.ListCount = file.RecordCount;
        DictWindow->list->Refresh();
        DictWindow->list->ScrollTo(0, Editor.ListCount);
    }
    bool close = false;
    if (store::State.DiskFreeBytes < kMinFreeBytes) {
        EntryDiskFullNotice();
        close = true;
    }
    if (file.RecordCount >= store::kMaxRecords) {
        Notice(15, 5, 50, 8, tv::Centred("Die maximale Dateigröße von 32760 Vokabeln ist hiermit erreicht."_cp),
               screen::mfInformation);
        close = true;
    }
    // Posted, not carried out at once: the rest of this method still runs, and the dialog ends
    // when the event is fetched. One event is enough if both limits are met.
    if (close) PutEvent(tv::TEvent::Command(tv::evCommand, tv::cmOK));
    screen::RedrawFileStatus();
    for (tv::TInputLine* line : {first, second, context}) line->SetText("");
    TopLine()->Select();
    Deselect();
}

void TEntryDialog::PickCharacter() {
    for (tv::TInputLine* line : {first, second, context}) {
        // Does nothing while a button has the focus.
        if (Current() == line) query::PickSpecialChar(*line);
    }
}

void TEntryDialog::SwapTerms() {
    // Both lines have the same length limit, so either text fits in the other. Nothing is written
    // before the dialog is confirmed.
    std::swap(first->data, second->data);
    first->Select();
    Deselect();
}

void TEntryDialog::CheckedOK() {
    if (HasText(first) && HasText(second)) {
        PutEvent(tv::TEvent::Command(tv::evCommand, tv::cmOK));
        return;
    }
    Notice(10, 4, 50, 7, tv::Centred("Leere Zeilen sind nicht zulässig!"_cp), screen::mfWarning);
    // The focus goes to the first term even if the second is the empty one.
    first->Select();
    first->SelectAll(false);
}

void TEntryLine::HandleEvent(tv::TEvent& event) {
    // The base class edits the text first; only keys it leaves uncleared move the focus or store.
    tv::TInputLine::HandleEvent(event);
    if (event.what != tv::evKeyDown) return;
    TEntryDialog* dialog = DialogOf(this);
    tv::TInputLine* top = dialog->TopLine();
    tv::TInputLine* bottom = dialog->BottomLine();
    const uint16_t key = event.keyDown.keyCode;
    if (event.keyDown.charCode() == '\r') {
        // The last line is the context line, or the lower term line while the context is hidden.
        // Enter there stores only if both terms have text; otherwise the focus stays where it is.
        const bool last = this == dialog->context || (!dialog->contextEntry && this == bottom);
        if (last && HasText(top) && HasText(bottom)) {
            dialog->StoreEntry();
        } else if (!data.empty() && !last) {
            (this == bottom ? static_cast<tv::TView*>(dialog->context) : bottom)->Select();
        }
    } else if (key == tv::kbUp) {
        if (this == dialog->context) bottom->Select();
        else if (this == bottom) top->Select();
    } else if (key == tv::kbDown && !data.empty()) {
        if (this == bottom && dialog->contextEntry) dialog->context->Select();
        else if (this == top) bottom->Select();
    } else {
        // Any other key stays uncleared, so F8 and F9 still reach the dialog's handler.
        return;
    }
    dialog->Deselect();
    ClearEvent(event);
}

void TEditTermLine::HandleEvent(tv::TEvent& event) {
    tv::TInputLine::HandleEvent(event);
    if (event.what != tv::evKeyDown) return;
    TEntryDialog* dialog = DialogOf(this);
    const uint16_t key = event.keyDown.keyCode;
    if (event.keyDown.charCode() == '\r') {
        // Enter in a term line only moves on, even if the line is empty. In the context line it
        // confirms when both terms have text and otherwise does nothing, without the notice that
        // the Ok button gives.
        if (this != dialog->context) {
            dialog->SelectNext(true);
        } else if (HasText(dialog->first) && HasText(dialog->second)) {
            PutEvent(tv::TEvent::Command(tv::evCommand, tv::cmOK));
        }
    } else if (key == tv::kbUp) {
        // The tests at both ends keep the arrows within the three lines; SelectNext would
        // otherwise go on to the buttons.
        if (this != dialog->first) dialog->SelectNext(false);
    } else if (key == tv::kbDown) {
        if (this != dialog->context) dialog->SelectNext(true);
    } else {
        return;
    }
    dialog->Deselect();
    // Cleared even when nothing moved: an Enter left over would go on to the dialog, where Ok is
    // the default button.
    ClearEvent(event);
}

namespace {

// The record edit dialog where CurrentRecord puts it: while the editor opens, for the entry
// dialog's correction, or elsewhere.
std::unique_ptr<TEntryDialog> MakeRecordEditDialog() {
    const int32_t current = Editor.CurrentRecord;
    const tv::TPoint corner = current == -1 ? tv::TPoint{7, 3} : current == 0 ? tv::TPoint{2, 4} : tv::TPoint{7, 1};
    auto dialog = std::make_unique<TEntryDialog>(screen::DeskRect(corner.x, corner.y, kDialogWidth, 13),
                                                 "Datensatz editieren"_cp, TEntryDialog::TUse::RecordEdit);
    dialog->helpCtx = hcRecordEdit;
    const int x = TermColumn();
    const int w = TermWidth();
    dialog->first = dialog->Insert(std::make_unique<TEditTermLine>(tv::TRect(x, 2, x + w + 2, 3), TermLength()));
    dialog->second = dialog->Insert(std::make_unique<TEditTermLine>(tv::TRect(x, 4, x + w + 2, 5), TermLength()));
    dialog->context = dialog->Insert(
        std::make_unique<TEditTermLine>(tv::TRect(3, 7, 63, 8), static_cast<int>(store::kMaxContextLength)));
    dialog->Insert(std::make_unique<tv::TStaticText>(tv::TRect(10, 6, 56, 7), tv::Centred("Kontextzeile"_cp)));
    dialog->Insert(
        std::make_unique<tv::TButton>(tv::TRect(8, 10, 18, 12), "~O~k"_cp, screen::cmCheckedOK, tv::bfDefault));
    dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(23, 10, 34, 12), "Abbruch"_cp, tv::cmCancel, tv::bfNormal));
    dialog->Insert(
        std::make_unique<tv::TButton>(tv::TRect(43, 10, 55, 12), "~T~auschen"_cp, screen::cmSwapTerms, tv::bfNormal));
    dialog->first->Select();
    return dialog;
}

// Puts the halves of record recNo into the dialog's lines; true when the record has a
// context line.
bool ShowStoredRecord(TEntryDialog& dialog, int32_t recNo, const std::pair<std::string, std::string>& halves) {
    dialog.first->SetText(halves.first);
    dialog.second->SetText(halves.second);
    // Typing edits the first term instead of replacing it.
    dialog.first->SelectAll(false);
    // The index is consulted only if the file has context lines at all; an entry of 0 means that
    // this record has none.
    if (!store::State.HasContext || store::ReadIndexEntry(store::State.IdxFile, static_cast<uint32_t>(recNo)) == 0) {
        return false;
    }
    dialog.context->SetText(store::ReadContextLine(recNo));
    return true;
}

void RunRecordEdit(int32_t recNo) {
    // Asked before the user types: the change needs room for the record's old bytes.
    if (!store::RoomFor(store::State.DataPath, store::RecordChangeBytes())) {
        screen::DiskFullNotice();
        return;
    }
    const std::unique_ptr<TEntryDialog> dialog = MakeRecordEditDialog();
    // The old terms are kept beyond the dialog because NoteRecordMoved needs them next to the new
    // ones.
    const auto stored = StoredHalves(recNo);
    const bool hadContext = ShowStoredRecord(*dialog, recNo, stored);
    const uint16_t result = tv::TProgram::application->ExecuteDialog(*dialog);
    std::string context = dialog->context->data;
    // Emptying an existing context line is turned into the marker, which requests its removal. If
    // the record had none, the empty text is passed on as it is.
    if (hadContext && platform::TrimRight(context).empty()) context = kClearMarker;
    // On cancel nothing has been written; the marker was set only in the local copy.
    if (result != tv::cmOK) return;
    // If storing throws, the history below is not touched, and EditRecord reports the failure.
    store::StoreRecordCommitted(dialog->first->data, dialog->second->data, context, recNo);
    // The learning history follows the record.
    store::NoteRecordMoved(stored.first, stored.second, dialog->first->data, dialog->second->data);
}

// Entry needs room for one more record, and the whole file in the editor's list.
bool EntryAllowed() {
    if (store::State.CurrentFile.RecordCount >= store::kMaxRecords) {
        Notice(15, 5, 50, 8, tv::Centred("Die maximale Dateigröße von 32760 Vokabeln ist bereits erreicht."_cp),
               screen::mfInformation);
        return false;
    }
    // StoreEntry sets the list to the full record count, which would not fit a list of selected
    // hits.
    if (Editor.EditorOpen && Editor.HitListActive) {
        Notice(
            15, 6, 52, 10,
            tv::Centred("Diese Funktion ist nur zulässig, wenn beim Aufruf des Wörterbucheditors keine Auswahl an "_cp
                        "Vokabeln durch Eingabe eines Suchbegriffs getroffen wurde."_cp),
            screen::mfInformation);
        return false;
    }
    return true;
}

std::unique_ptr<TEntryDialog> MakeEntryDialog() {
    auto dialog = std::make_unique<TEntryDialog>(EntryBounds(true), "Vokabeln eingeben"_cp, TEntryDialog::TUse::Entry);
    dialog->helpCtx = hcEnterVocab;
    // The base for RecordsAdded and for the ten-record rhythm in StoreEntry; it must be taken
    // before the first record is stored.
    dialog->startCount = store::State.CurrentFile.RecordCount;
    const int x = TermColumn();
    const int w = TermWidth();
    auto termLine = [&](int row, const std::string& caption, tv::TLabel*& label) {
        auto* line = dialog->Insert(std::make_unique<TEntryLine>(tv::TRect(x, row, x + w + 2, row + 1), TermLength()));
        // Centres the caption, counting one column per byte: 10 characters start at (66 - 10) / 2
        // - 1 = 27.
        const int column = (kDialogWidth - static_cast<int>(caption.size())) / 2 - 1;
        label = dialog->Insert(std::make_unique<tv::TLabel>(tv::TRect(column, row - 1, column + 22, row),
                                                            tv::TCpText::FromBytes(caption), line));
        return line;
    };
    dialog->first = termLine(kTopRow, settings::State.Profile.MotherTongue, dialog->firstLabel);
    dialog->second = termLine(kBottomRow, store::State.CurrentFile.LanguageName, dialog->secondLabel);
    dialog->context = dialog->Insert(
        std::make_unique<TEntryLine>(tv::TRect(3, 10, 63, 11), static_cast<int>(store::kMaxContextLength)));
    dialog->contextLabel =
        dialog->Insert(std::make_unique<tv::TLabel>(tv::TRect(26, 9, 40, 10), "Kontextzeile"_cp, dialog->context));
    // The dialog is built in the layout with context, matching contextEntry, which starts as true;
    // ToggleContext switches from there.
    const int row = kWithContext.buttonRow;
    for (size_t i = 0; i < std::size(kEntryButtons); ++i) {
        const TEntryButton& b = kEntryButtons[i];
        dialog->buttons[i] = dialog->Insert(
            std::make_unique<tv::TButton>(tv::TRect(b.left, row, b.right, row + 2), b.text, b.command, tv::bfNormal));
    }
    dialog->first->Select();
    return dialog;
}

void RunEntry() {
    if (!EntryAllowed()) return;
    // Must come before the test below, which would otherwise judge by an older figure.
    store::RefreshDiskFree();
    // Not even the first record would fit.
    if (store::State.DiskFreeBytes < kMinFreeBytes) {
        EntryDiskFullNotice();
        return;
    }
    // With the editor open, its files are open already and stay so.
    TVocabFiles files(Editor.EditorOpen ? TVocabFiles::TOpen::Shared : TVocabFiles::TOpen::CreatingDat);
    {
        // The inner block destroys the dialog before the files are closed.
        const std::unique_ptr<TEntryDialog> dialog = MakeEntryDialog();
        tv::TProgram::application->ExecuteDialog(*dialog);
    }
    files.Close();
}

}  // namespace

// Both kinds of failure end here, so a caller such as the running entry dialog carries on after
// the notice.
void EditRecord(int32_t recNo) {
    try {
        RunRecordEdit(recNo);
    } catch (const store::TDamagedFile&) {
        store::DamagedFileNotice();
    } catch (const platform::TRunError& failure) {
        // The record stays as it was.
        store::FileFailureNotice(failure);
    }
}

void EnterVocabulary() {
    // With the editor open the info window is away already.
    const bool ownScreen = !Editor.EditorOpen;
    if (ownScreen) screen::HideInfoWindow();
    try {
        RunEntry();
    } catch (const store::TDamagedFile&) {
        store::DamagedFileNotice();
        // A damaged file closes the editor as well; after a failed file operation it stays open.
        if (Editor.EditorOpen) CloseDictEditor();
    } catch (const platform::TRunError& failure) {
        store::FileFailureNotice(failure);
    }
    // Tests the value taken at the start, because CloseDictEditor may have run since: the info
    // window is shown again only if this call hid it.
    if (ownScreen) screen::ShowInfoWindow();
}

}  // namespace editor
