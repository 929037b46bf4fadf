/*
 * Lets the user pick a set by browsing directories in a modal dialog. BuildFileList has to fill
 * the global FileEntries first; ChooseFile then runs a dialog whose list box reads that same
 * collection. The Ok button and a double click both arrive as cmFileChosen: on a directory the
 * dialog rebuilds the list in place, on a file it posts cmOK to end itself. Typed characters move
 * the focus by prefix search, and the path pane draws whatever directory is being browsed.
 */
#include "store/ui/file_list.h"

#include "platform/strings.h"
#include "screen/commands.h"
#include "screen/message.h"
#include "settings/profile.h"
#include "store/file_list.h"
#include "store/file_set.h"
#include "store/ui/sound.h"
#include "tv/controls/button.h"
#include "tv/controls/statictext.h"
#include "tv/cp437.h"
#include "tv/lists/scrollbar.h"
#include "tv/program.h"

namespace store {

using tv::operator""_cp;

TFileEntryCollection FileEntries;

namespace {

// Bounds the index into searchText_: the last character goes to index 7, and further keys only
// repeat the search.
constexpr int kSearchMax = 8;
// One less than the pane's 46 columns (x 3 to 49), because Draw adds a closing blank.
constexpr size_t kPaneWidth = 45;

bool IsLetterKey(uint8_t ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

void CutListNotice() {
    screen::MessageWindow(screen::DeskRect(12, 7, 56, 7),
                          tv::Centred("Es werden nur die ersten 400 Dateien angezeigt."_cp),
                          screen::mfInformation | screen::mfOKButton, tv::bfDefault, tv::hcNoContext);
}

void NothingFoundNotice() {
    WarnIfSoundOn();
    screen::MessageWindow(tv::TRect(15, 6, 65, 13), tv::Centred("Es konnte keine Datei gefunden werden."_cp),
                          screen::mfWarning | screen::mfOKButton, tv::bfDefault, tv::hcNoContext);
}

}  // namespace

int TFileEntryCollection::Compare(const std::string& a, const std::string& b) const { return CompareEntries(a, b); }

void TFileEntryCollection::InsertEntry(TListEntry entry) {
    // A text that is there already keeps the name it came with.
    if (Insert(entry.text) >= 0) names_[std::move(entry.text)] = std::move(entry.name);
}

// Falls back to the text itself, so the empty text of an empty list gives an empty name.
std::string TFileEntryCollection::NameOf(const std::string& text) const {
    const auto found = names_.find(text);
    return found != names_.end() ? found->second : text;
}

void TFileEntryCollection::Clear() {
    FreeAll();
    names_.clear();
}

// On false, count is 0, FileEntries is empty and the user has already been told.
bool BuildFileList(int& count) {
    FileEntries.Clear();
    // Saved before the scan and restored ahead of both notices, so neither return leaves a scanned
    // set in CurrentFile.
    State.SavedFile = State.CurrentFile;
    State.SavedFile.FileName = platform::TrimRight(State.SavedFile.FileName);
    State.BrowseDir = ExpandDirectory(State.BrowseDir);
    TListing listing = ScanBrowseDir();
    for (TListEntry& entry : listing.entries) FileEntries.InsertEntry(std::move(entry));
    // The scan read each description through CurrentFile; the open file is shown meanwhile.
    RestoreFileContext();
    count = FileEntries.GetCount();
    if (count > 0) {
        if (listing.cut) CutListNotice();
        return true;
    }
    NothingFoundNotice();
    FileEntries.Clear();
    return false;
}

// An open list box still reads this collection: empty it after the dialog, or follow with NewList
// as ChangeDirectory does.
void EmptyFileList() { FileEntries.Clear(); }

// The list box.

TFileListBox::TFileListBox(const tv::TRect& bounds, tv::TScrollBar* aVScrollBar)
    : tv::TListBox(bounds, 1, aVScrollBar) {
    ShowCursor();
}

void TFileListBox::ResetSearch() {
    searchLen_ = 0;
    DrawView();
}

void TFileListBox::Draw() {
    tv::TListBox::Draw();
    // The cursor stands behind the typed prefix: after two characters it is in column 3 of the
    // focused row.
    SetCursor(searchLen_ + 1, focused - topItem);
}

void TFileListBox::HandleEvent(tv::TEvent& event) {
    if (event.what == tv::evMouseDown && event.mouse.doubleClick) {
        PutEvent(tv::TEvent::Command(tv::evCommand, screen::cmFileChosen));
        ClearEvent(event);
        return;
    }
    const int before = focused;
    tv::TListBox::HandleEvent(event);
    // An arrow key or click that moves the focus starts a new search; moves made by Search below
    // come after this test and keep the prefix.
    if (focused != before) ResetSearch();
    if (event.what != tv::evKeyDown) return;
    Search(event);
    // Letters stop here even when nothing matched, so no later view takes them as a shortcut.
    // Other keys are searched for but passed on.
    if (IsLetterKey(event.keyDown.charCode())) ClearEvent(event);
}

// With VERBEN and VOKABEL listed in that order, V focuses VERBEN and O moves on to VOKABEL. A
// following X matches nothing, so the length drops back to 2 and the focus stays. Backspace then
// searches for "V" from the top and returns to VERBEN.
void TFileListBox::Search(const tv::TEvent& event) {
    if (event.keyDown.keyCode == tv::kbBack) {
        if (searchLen_ > 0) --searchLen_;
        if (searchLen_ == 0) FocusItemNum(0);
    } else if (searchLen_ < kSearchMax) {
        searchText_[static_cast<size_t>(searchLen_)] =
            platform::UpCaseChar(static_cast<char>(event.keyDown.charCode()));
        ++searchLen_;
    }
    if (searchLen_ > 0) {
        const std::string_view wanted = std::string_view(searchText_).substr(0, static_cast<size_t>(searchLen_));
        int match = -1;
        for (int item = 0; item < range && match < 0; ++item) {
            std::string text = GetText(item, 255);
            // A directory's opening bracket is skipped, so it is found by the first letter of its
            // name.
            if (!text.empty() && text.front() == '[') text.erase(0, 1);
            // Without case: directories on Linux are mostly written in lower case.
            if (platform::UpStr(text.substr(0, wanted.size())) == wanted) match = item;
        }
        if (match >= 0) FocusItemNum(match);
        else --searchLen_;
    }
    DrawView();
}

// The path pane.

TPathPane::TPathPane(const tv::TRect& bounds) : tv::TView(bounds) {}

void TPathPane::Draw() {
    const std::string text = platform::ClipPadStr(" " + ShownName(BrowsePath()), kPaneWidth, false) + ' ';
    tv::TDrawBuffer b;
    b.MoveChar(0, ' ', MapColor(1), size.x);
    b.MoveStr(0, text, MapColor(1));
    WriteLine(0, 0, size.x, size.y, b);
}

tv::TPalette TPathPane::GetPalette() const { return "\x1E"; }

// The dialog.

TFileListDialog::TFileListDialog(const tv::TRect& bounds, tv::TCpView aTitle)
    : tv::TDialog(bounds, aTitle.substr(0, 80)) {
    auto* bar = Insert(std::make_unique<tv::TScrollBar>(tv::TRect(48, 3, 49, 10)));
    list = Insert(std::make_unique<TFileListBox>(tv::TRect(3, 3, 48, 10), bar));
    Insert(std::make_unique<tv::TStaticText>(tv::TRect(4, 2, 49, 3), "Name        Länge   Sprache             Max"_cp));
    Insert(std::make_unique<tv::TStaticText>(tv::TRect(4, 11, 20, 12), "Datenpfad:"_cp));
    pathPane = Insert(std::make_unique<TPathPane>(tv::TRect(3, 12, 49, 13)));
    Insert(std::make_unique<tv::TButton>(tv::TRect(13, 14, 23, 16), "~O~k"_cp, screen::cmFileChosen, tv::bfDefault));
    Insert(std::make_unique<tv::TButton>(tv::TRect(27, 14, 38, 16), "Abbruch"_cp, tv::cmCancel, tv::bfNormal));
    list->NewList(&FileEntries);
    list->Select();
}

std::string TFileListDialog::FocusedEntry() {
    // An empty list has no focused item to read; callers get an empty text instead.
    if (list->range == 0) return {};
    return list->GetText(list->focused, 255);
}

std::string TFileListDialog::FocusedName() { return FileEntries.NameOf(FocusedEntry()); }

void TFileListDialog::HandleEvent(tv::TEvent& event) {
    if (event.what == tv::evCommand && event.message.command == screen::cmFileChosen) {
        ClearEvent(event);
        if (IsDirectoryEntry(FocusedEntry())) {
            // The typed prefix belongs to the old listing, so it goes before the new one appears.
            list->ResetSearch();
            ChangeDirectory(*this);
            pathPane->DrawView();
        } else if (!FocusedEntry().empty()) {
            // The posted cmOK comes back through this handler, fails the test above and reaches
            // TDialog, which ends the modal run.
            PutEvent(tv::TEvent::Command(tv::evCommand, tv::cmOK));
        }
    }
    tv::TDialog::HandleEvent(event);
}

void ChangeDirectory(TFileListDialog& dialog) {
    const std::string previous = State.BrowseDir;
    State.BrowseDir = BrowsePath() + dialog.FocusedName();
    int count = 0;
    if (!BuildFileList(count)) {
        // A directory that lists nothing (gone, or not readable) would leave an empty list.
        State.BrowseDir = previous;
        // The failed build emptied FileEntries, so the previous directory has to be scanned again.
        BuildFileList(count);
    }
    // Needed although the collection is the same object: the box must take over the new number of
    // items.
    dialog.list->NewList(&FileEntries);
    dialog.list->DrawView();
}

TFileChoice ChooseFile(tv::TCpView title, uint16_t helpCtx) {
    auto dialog = std::make_unique<TFileListDialog>(screen::CentredAcross(52, 17, 1), title);
    dialog->helpCtx = helpCtx;
    TFileChoice choice;
    choice.command = tv::TProgram::application->ExecuteDialog(*dialog);
    // Filled after a cancel too, so callers must check command first. A directory change made in
    // the dialog also stays in State.BrowseDir.
    choice.name = dialog->FocusedName();
    return choice;
}

}  // namespace store
