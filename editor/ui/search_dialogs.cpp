/*
 * Asks for search terms and runs the two kinds of search. The opening dialog leaves its term in
 * Search.SearchTerm, from which BuildHitListShown collects all matches into a hit list;
 * SearchRecords instead steps through the list already shown, one match per call. Both dialogs use
 * TSearchLine for input, and both searches pass the term through PrepareForMatching and read
 * Search.SearchMode. The term and mode outlast a call, which is what lets a further search go on
 * without asking again.
 */
#include "editor/ui/search_dialogs.h"

#include <memory>
#include <optional>
#include <string>

#include "editor/editor_state.h"
#include "editor/search.h"
#include "editor/ui/choose_half.h"
#include "editor/ui/dict_window.h"
#include "help/helpcontexts.h"
#include "platform/strings.h"
#include "query/ui/special_chars.h"
#include "screen/commands.h"
#include "screen/message.h"
#include "screen/work_window.h"
#include "settings/profile.h"
#include "store/file_set.h"
#include "store/records.h"
#include "tv/controls/button.h"
#include "tv/controls/statictext.h"
#include "tv/cp437.h"
#include "tv/dialog.h"
#include "tv/program.h"

namespace editor {

namespace {

using tv::operator""_cp;

// The row of the search dialogs, and the row they give way to while the picker is open.
constexpr int kDialogRow = 5;
constexpr int kPickerRow = 3;

// "Alles anzeigen" empties the term and confirms.
class TOpeningDialog : public tv::TDialog {
public:
    using tv::TDialog::TDialog;

    // The base class goes first, so the button's command is looked at afterwards. Ending with cmOK
    // and an empty line makes AskSearchTerm take the path for all records, whatever had been
    // typed.
    void HandleEvent(tv::TEvent& event) override {
        tv::TDialog::HandleEvent(event);
        if (event.what == tv::evCommand && event.message.command == screen::cmShowAll) {
            input->SetText("");
            ClearEvent(event);
            EndModal(tv::cmOK);
        }
    }

    // Not owned: the dialog owns the line once it is inserted. It must be set before the dialog
    // runs, because HandleEvent uses it unchecked.
    TSearchLine* input = nullptr;
};

void NoMatchNotice(bool further, uint16_t helpCtx) {
    if (further) {
        screen::MessageWindow(screen::DeskRect(18, 6, 44, 8),
                              tv::Centred("Der Suchbegriff trifft auf keinen weiteren Datensatz zu."_cp),
                              screen::mfInformation | screen::mfOKButton, tv::bfDefault, helpCtx);
    } else {
        screen::MessageWindow(screen::DeskRect(15, 6, 50, 8),
                              tv::Centred("Der Suchbegriff trifft auf keinen der gespeicherten Datensätze zu."_cp),
                              screen::mfInformation | screen::mfOKButton, tv::bfDefault, helpCtx);
    }
}

std::string TermOf(const tv::TInputLine& line) { return platform::UpStr(platform::TrimRight(line.data)); }

// The editor's own search dialog; the term, or empty when it was not confirmed.
std::string AskNewTerm() {
    auto dialog = std::make_unique<tv::TDialog>(screen::DeskRect(24, kDialogRow, 31, 9), ""_cp);
    dialog->helpCtx = hcSearch;
    dialog->Insert(std::make_unique<tv::TStaticText>(tv::TRect(9, 2, 24, 3), "Suchbegriff"_cp));
    auto* input =
        dialog->Insert(std::make_unique<TSearchLine>(tv::TRect(4, 3, 26, 4), store::State.CurrentFile.TermLength));
    dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(3, 6, 13, 8), "~O~k"_cp, tv::cmOK, tv::bfDefault));
    dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(16, 6, 27, 8), "Abbruch"_cp, tv::cmCancel, tv::bfNormal));
    input->Select();
    // The dialog is passed by reference and not moved in, because input points into it and is read
    // after it closes.
    const uint16_t result = tv::TProgram::application->ExecuteDialog(*dialog);
    return result == tv::cmOK ? TermOf(*input) : std::string();
}

}  // namespace

// The dialog returns to kDialogRow and not to a remembered row, so a dialog holding this line must
// open on that row.
void TSearchLine::HandleEvent(tv::TEvent& event) {
    if (event.what == tv::evKeyDown && event.keyDown.keyCode == tv::kbF9) {
        ClearEvent(event);
        owner->MoveTo(owner->origin.x, kPickerRow);
        query::PickSpecialChar(*this);
        owner->MoveTo(owner->origin.x, kDialogRow);
        return;
    }
    tv::TInputLine::HandleEvent(event);
}

// Both ends of the range are refused. The ß of code page 437, 0xE1, lies above it and is left to
// the base class.
bool TSearchLine::AcceptsChar(uint8_t ch) const { return tv::TInputLine::AcceptsChar(ch) && (ch < 0xB1 || ch > 0xDF); }

TOpening AskSearchTerm() {
    auto dialog = std::make_unique<TOpeningDialog>(screen::DeskRect(15, kDialogRow, 48, 9), "Wörterbuch"_cp);
    dialog->helpCtx = hcSearch;
    dialog->Insert(std::make_unique<tv::TStaticText>(tv::TRect(5, 2, 20, 3), "Suchbegriff:"_cp));
    dialog->input =
        dialog->Insert(std::make_unique<TSearchLine>(tv::TRect(4, 3, 44, 4), store::State.CurrentFile.TermLength));
    dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(3, 6, 13, 8), "~O~k"_cp, tv::cmOK, tv::bfDefault));
    dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(14, 6, 25, 8), "Abbruch"_cp, tv::cmCancel, tv::bfNormal));
    dialog->Insert(
        std::make_unique<tv::TButton>(tv::TRect(27, 6, 45, 8), "~A~lles anzeigen"_cp, screen::cmShowAll, tv::bfNormal));
    dialog->input->Select();
    const uint16_t result = tv::TProgram::application->ExecuteDialog(*dialog);
    // Stored before the result is examined, so cancelling replaces the previous term too.
    Search.SearchTerm = TermOf(*dialog->input);
    dialog.reset();
    if (result != tv::cmOK) return TOpening::Cancelled;
    const bool chosen = Search.SearchTerm.empty() ? ChooseHalf("Anzeigereihenfolge"_cp, false, hcDisplayOrder)
                                                  : ChooseHalf("Suche in"_cp, true, hcSearchIn);
    return chosen ? TOpening::Confirmed : TOpening::Retry;
}

THitList BuildHitListShown() {
    const std::string term = PrepareForMatching(Search.SearchTerm);
    const uint32_t records = store::State.CurrentFile.RecordCount;
    store::RefreshDiskFree();
    // DiskFreeBytes is a stored figure, hence the refresh just before. 1000 records need 1000 * 4
    // + 513 = 4513 bytes, and exactly that much free is enough; int64_t keeps the product from
    // overflowing.
    if (int64_t{records} * 4 + 513 > store::State.DiskFreeBytes) {
        screen::DiskFullNotice();
        return THitList::DiskFull;
    }
    uint32_t hits = 0;
    {
        // The inner block takes the notice down before a message about missing matches can open.
        // Up to 50 records are searched without it.
        std::optional<screen::TWorkWindow> notice;
        if (records > 50) {
            notice.emplace(screen::TWorkWindowShape{screen::CentredAcross(44, 7, 6), "Suchen"_cp,
                                                    tv::TRect(1, 2, 43, 5),
                                                    tv::Centred("Einen kleinen Moment bitte."_cp) + "\r\r"_cp +
                                                        tv::Centred("Die Vokabeln werden durchsucht."_cp)});
        }
        // SearchMode is only read here, so it must be set for this term before the call.
        hits = BuildHitList(term, Search.SearchMode);
    }
    if (hits > 0) {
        Editor.HitListActive = true;
        Editor.ListCount = static_cast<uint16_t>(hits);
        return THitList::Built;
    }
    // Without a match the position list is dropped and Editor keeps its former list state.
    store::DropPositionList();
    NoMatchNotice(false, hcSearch);
    return THitList::NoMatch;
}

void SearchRecords(uint32_t start) {
    if (start == 0) Search.SearchTerm = AskNewTerm();
    // No return is needed after this message: the empty term ends the call at the next test. That
    // test also ends a search from the last entry silently, since with 20 entries nothing follows
    // position 20.
    if (start != 0 && Search.SearchTerm.empty()) {
        if (settings::State.SoundOn) screen::WarningSound();
        screen::MessageWindow(screen::DeskRect(12, 7, 56, 8),
                              tv::Centred("Bitte geben Sie erst einen Suchbegriff ein."_cp) + "\r"_cp +
                                  tv::Centred("Verwenden Sie hierzu den Menüpunkt 'Suchen'."_cp),
                              screen::mfInformation | screen::mfOKButton, tv::bfDefault, tv::hcNoContext);
    }
    if (Search.SearchTerm.empty() || start >= Editor.ListCount) return;
    Search.SearchTerm = PrepareForMatching(Search.SearchTerm);
    // Only a fresh term is parsed for wildcards. A further search keeps the stored mode, as the
    // term has already lost them.
    if (start == 0) Search.SearchMode = ParseWildcards(Search.SearchTerm);
    TDictList* list = DictWindow->list;
    list->ShowSearching();
    const uint32_t found = FindNextEntry(start, Search.SearchTerm, Search.SearchMode);
    if (found != 0) {
        list->ShowEntry(found);
        return;
    }
    list->DrawView();
    if (settings::State.SoundOn) screen::WarningSound();
    NoMatchNotice(start != 0, tv::hcNoContext);
    // A new term that matches nothing is forgotten, so searching on asks for a term first. After a
    // failed further search it stays and can be used again from another position.
    if (start == 0) Search.SearchTerm.clear();
}

}  // namespace editor
