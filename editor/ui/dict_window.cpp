/*
 * Runs the dictionary editor's window, from the question for a search term to the closing of the
 * files. RunOpening opens the file set, builds a hit list if a term was given and inserts the
 * window. In the list, an event first becomes a TStep, which says where the cursor goes and what
 * to do, and Apply then carries it out. Cursor, top line and count live in the shared Editor
 * state, which the record commands use too. A damaged record met while drawing is just noted; the
 * editor closes at a later point, outside the drawing.
 */
#include "editor/ui/dict_window.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "editor/editor_state.h"
#include "editor/list.h"
#include "editor/search.h"
#include "editor/ui/record_commands.h"
#include "editor/ui/search_dialogs.h"
#include "editor/vocab_files.h"
#include "help/helpcontexts.h"
#include "platform/strings.h"
#include "screen/commands.h"
#include "screen/shell.h"
#include "store/file_set.h"
#include "store/records.h"
#include "store/ui/file_commands.h"
#include "tv/cp437.h"
#include "tv/frame.h"
#include "tv/program.h"

namespace editor {

// The application owns the window from InsertWindow on; this pointer just refers to it and is null
// while no editor is open.
TDictWindow* DictWindow = nullptr;

namespace {

using tv::operator""_cp;

// These are places in the list's palette, counted from 1, so their order must match the string in
// GetPalette.
constexpr uint8_t kNormal = 1;
constexpr uint8_t kHighlighted = 2;
constexpr uint8_t kHeader = 3;
constexpr int kLimitWidth = 80;

// The window's frame with the joint of the header's line on its left edge.
class TDictFrame : public tv::TFrame {
public:
    using tv::TFrame::TFrame;

    // The base class draws the whole frame, so the joint has to come after it. The frame has a
    // single line while the window is dragged and a double one otherwise, and the joint follows
    // it.
    void Draw() override {
        tv::TFrame::Draw();
        // Frame colour 5 is the window's colour 3, frame colour 3 its colour 2.
        if (owner->GetState(tv::sfDragging)) {
            WriteChar(0, 2, 0xC3, 5, 1);  // "├"
        } else {
            WriteChar(0, 2, 0xC7, 3, 1);  // "╟"
        }
    }
};

// The mark "[..]" adds four characters, so keep has to be at most width - 4 for the result to fit.
std::string Cut(std::string text, size_t width, size_t keep) {
    if (text.size() > width) text = text.substr(0, keep) + "[..]";
    return text;
}

}  // namespace

TDictList::TDictList(const tv::TRect& bounds, tv::TScrollBar* aVScrollBar)
    : tv::TScroller(bounds, nullptr, aVScrollBar) {
    // The list follows the right and lower edges when the window is resized.
    growMode = tv::gfGrowHiX | tv::gfGrowHiY;
}

tv::TPalette TDictList::GetPalette() const { return "\x06\x07\x02"; }

// Editor.TopIndex has to follow delta.y, because CurrentPosition() computes the current entry from
// it.
void TDictList::ScrollDraw() {
    tv::TScroller::ScrollDraw();
    Editor.TopIndex = static_cast<int16_t>(delta.y);
}

// Keeps the rows it has read by list position, so that a redraw does not go to the file again. A
// row that cannot be read is not kept: it shows blank with record number 0 and sets damaged_ for
// CloseIfDamaged.
const TDictList::TRow& TDictList::RowOf(uint32_t p) {
    static const TRow kUnreadable{0, "", ""};
    auto found = rows_.find(p);
    if (found != rows_.end()) return found->second;
    try {
        const int32_t recNo = EntryRecordNo(p);
        store::ReadRecord(recNo);
        const std::string_view record = store::State.RecordBuffer;
        const size_t length = store::State.CurrentFile.TermLength;
        TRow row{recNo, platform::TrimRight(record.substr(0, length)), platform::TrimRight(record.substr(length))};
        return rows_.emplace(p, std::move(row)).first->second;
    } catch (const store::TDamagedFile&) {
        // Drawing goes on; the next event closes the editor with the notice.
        damaged_ = true;
        return kUnreadable;
    }
}

bool TDictList::CloseIfDamaged() {
    if (!damaged_) return false;
    damaged_ = false;
    // The notice first: its modal run would take the menu bar's broadcast.
    store::DamagedFileNotice();
    CloseDictEditor();
    return true;
}

// The range shown ends at the last entry: with 14 rows, 20 entries and 6 scrolled past, it reads
// "7 bis 20".
void TDictList::DrawHeader() {
    const int width = size.x;
    const int last = std::min(delta.y + Rows(), static_cast<int>(Editor.ListCount));
    std::string header = static_cast<const TDictWindow*>(owner)->statusText + std::string("  ·  "_cp) +
                         std::to_string(delta.y + 1) + " bis " + std::to_string(last);
    const size_t length = header.size();
    // Padding on the left centres the text: 40 characters in a width of 72 are filled up to 56,
    // which puts 16 blanks before them.
    if (static_cast<int>(length) < width) header = platform::PadStr(header, length + (width - length) / 2, true);
    tv::TDrawBuffer b;
    b.MoveChar(0, ' ', MapColor(kHeader), width);
    b.MoveStr(0, header, MapColor(kHeader));
    WriteLine(0, 0, width, 1, b);
    b.MoveChar(0, '\xC4', MapColor(kHeader), width);  // "─"
    WriteLine(0, 1, width, 1, b);
}

// row counts from 1 and is drawn on view line row + 1, below the two header lines. Rows past the
// end of the list are drawn blank, which wipes what stood there.
void TDictList::DrawEntryRow(int row) {
    const int width = size.x;
    const uint32_t p = static_cast<uint32_t>(delta.y + row);
    const uint8_t color = MapColor(row == Editor.CursorRow ? kHighlighted : kNormal);
    tv::TDrawBuffer b;
    b.MoveChar(0, ' ', color, width);
    if (p <= Editor.ListCount) {
        const TRow& entry = RowOf(p);
        if (Editor.HitListActive) Editor.CurrentRecord = entry.recNo;
        std::string left = " " + entry.first;
        std::string right = " " + entry.second;
        // When the search concerned the second half, that half stands on the left.
        if (Editor.HalfChoice == 0) std::swap(left, right);
        // The lower bound of 6 keeps the unsigned column - 6 from wrapping round. At a width of 72
        // the column is 36: the left half gets 34 characters, of which a longer text keeps 30
        // before its "[..]".
        const size_t column = static_cast<size_t>(std::max(width / 2, 6));
        left = left.size() > column - 2 ? Cut(left, column - 2, column - 6) : platform::PadStr(left, column - 2, false);
        right = Cut(right, column, column - 4);
        b.MoveStr(0, left + " " + right, color);
    }
    WriteLine(0, row + 1, width, 1, b);
}

void TDictList::Draw() {
    // Closing the editor takes the window away after its files.
    if (!Editor.EditorOpen) return;
    Editor.TopIndex = static_cast<int16_t>(delta.y);
    DrawHeader();
    for (int row = 1; row <= Rows(); ++row) DrawEntryRow(row);
    // Only the rows in view stay known.
    std::erase_if(rows_, [this](const auto& entry) {
        // In view are the positions delta.y + 1 to delta.y + Rows(): with 10 scrolled past and 14
        // rows, 11 to 24.
        return static_cast<int>(entry.first) <= delta.y || static_cast<int>(entry.first) > delta.y + Rows();
    });
}

// To be called when the list's contents have changed. The kept rows go first, since after a
// deletion the same position can mean another record.
void TDictList::Refresh() {
    rows_.clear();
    static_cast<TDictWindow*>(owner)->statusText = CountText(Editor.ListCount, store::State.CurrentFile.RecordCount);
    // The two extra lines stand for the header, which takes up part of the view's height; without
    // them the last two entries could not be scrolled into view.
    SetLimit(kLimitWidth, Editor.ListCount + 2);
    DrawView();
}

// Puts entry p on the top row where the list is long enough below it. Near the end the view stops
// scrolling and the cursor moves down instead: with 20 entries, 14 rows and p = 18 the top stays
// at 6 and the cursor goes to row 14 + 18 - 20 = 12.
void TDictList::ShowEntry(uint32_t p) {
    Editor.CursorRow = 1;
    ScrollTo(0, static_cast<int>(p) - 1);
    const int rows = std::min(Rows(), static_cast<int>(Editor.ListCount));
    if (static_cast<int>(Editor.ListCount) - rows < static_cast<int>(p)) {
        Editor.CursorRow = static_cast<uint8_t>(rows + static_cast<int>(p) - Editor.ListCount);
    }
    ScrollDraw();
    DrawView();
}

// Writes straight over the header line; the next drawing of the header replaces it.
void TDictList::ShowSearching() {
    if (size.x > 10) WriteStr(0, 0, " Suchen... "_cp, kNormal);
}

// Decides what a key means without changing anything; Apply does the work. Keys not dealt with
// here end as Pass, which leaves the event uncleared so that the scroll bar can take it.
TDictList::TStep TDictList::KeyStep(const tv::TEvent& event) const {
    TStep step;
    switch (std::tolower(event.keyDown.charCode())) {
        case 'a': step.action = TAction::Show; return step;
        case 's': step.action = TAction::NewSearch; return step;
        case 'w': step.action = TAction::SearchOn; return step;
        case 'd': step.action = TAction::Print; return step;
        case 'k': step.action = TAction::Copy; return step;
        case 'e': step.action = TAction::Edit; return step;
        case 'l': step.action = TAction::Delete; return step;
        case 'p': step.action = TAction::Save; return step;
        case 'h': step.action = TAction::Enter; return step;
        default: break;
    }
    const int rows = Rows();
    const int row = Editor.CursorRow;
    switch (event.keyDown.keyCode) {
        case tv::kbEsc: step.kind = TStep::TKind::Close; return step;
        case tv::kbUp:
            // On the first row the key is passed on, and the list scrolls instead of the cursor
            // moving.
            if (row <= 1) break;
            step.place = true;
            // The cursor can lie below the view after the window was made smaller; it then returns
            // to the last visible row.
            step.to = {row > rows ? rows : row - 1, delta.y};
            return step;
        case tv::kbDown:
            if (row > rows) {
                step.kind = TStep::TKind::Pass;
                step.place = true;
                step.to = {rows, delta.y};
                return step;
            }
            if (row == rows) break;
            step.place = true;
            // In a list shorter than the view the cursor stops at the last entry: with 5 entries
            // and 14 rows, Down on row 5 stays there.
            step.to = {rows > Editor.ListCount && row + 1 > Editor.ListCount ? row : row + 1, delta.y};
            return step;
        default: break;
    }
    step.kind = TStep::TKind::Pass;
    return step;
}

TDictList::TStep TDictList::LocateStep(const tv::TEvent& event) const {
    const tv::TPoint at = MakeLocal(event.mouse.where);
    TStep step;
    if (at.x >= size.x) return step;
    const int rows = Rows();
    TPlace to{Editor.CursorRow, delta.y};
    if (at.y > 1) to.cursorRow = at.y - 1;
    if (at.y < 2 && event.what == tv::evMouseAuto) {
        to.top -= 1;
        to.cursorRow = 1;
    }
    if (at.y >= size.y) {
        to.top += 1;
        to.cursorRow = rows;
    }
    if (rows > Editor.ListCount && to.cursorRow > Editor.ListCount) to.cursorRow = Editor.ListCount;
    // The last possible top shows the final entry on the bottom row: 20 entries in a view 16 lines
    // high give 20 + 2 - 16 = 6. For a short list the value would be negative, hence the inner
    // max.
    to.top = std::clamp(to.top, 0, std::max(0, Editor.ListCount + 2 - size.y));
    step.place = true;
    step.to = to;
    return step;
}

TDictList::TStep TDictList::MouseStep(const tv::TEvent& event) const {
    TStep step;
    if (event.mouse.buttons > (tv::mbLeftButton | tv::mbRightButton)) return step;
    // The double click is tested before the right button, so a double click edits whichever of the
    // two buttons made it.
    if (event.mouse.doubleClick) {
        step = LocateStep(event);
        step.action = TAction::Edit;
    } else if (event.mouse.buttons & tv::mbRightButton) {
        step = LocateStep(event);
        step.action = TAction::Show;
    } else {
        step = LocateStep(event);
    }
    return step;
}

void TDictList::MoveTo(const TPlace& place) {
    const int oldRow = Editor.CursorRow;
    // In an empty list LocateStep answers row 0, which is raised to 1 because the cursor row
    // counts from 1.
    Editor.CursorRow = static_cast<uint8_t>(std::max(place.cursorRow, 1));
    if (place.top != delta.y) {
        ScrollTo(0, place.top);
        ScrollDraw();
        DrawView();
        return;
    }
    // With the top unchanged, two rows are enough. The new row is drawn last, because with a hit
    // list DrawEntryRow sets Editor.CurrentRecord to the record it draws.
    if (oldRow != Editor.CursorRow) {
        DrawEntryRow(oldRow);
        DrawEntryRow(Editor.CursorRow);
    }
}

// Printing and entering are sent as commands through the event queue; the other actions are called
// directly.
void TDictList::Run(TAction action) {
    switch (action) {
        case TAction::None: break;
        case TAction::Show: ShowRecord(); break;
        case TAction::NewSearch: SearchNewTerm(); break;
        case TAction::SearchOn: SearchOn(); break;
        case TAction::Print: PutEvent(tv::TEvent::Command(tv::evCommand, screen::cmDictPrint)); break;
        case TAction::Copy: CopyRecordToFile(); break;
        case TAction::Edit: EditCurrentRecord(); break;
        case TAction::Delete: DeleteCurrentRecord(); break;
        case TAction::Save: SaveListAsFile(); break;
        case TAction::Enter: PutEvent(tv::TEvent::Command(tv::evCommand, screen::cmEnterVocab)); break;
    }
}

// The cursor moves before the action runs, so that a double click or a right click works on the
// entry under the mouse.
void TDictList::Apply(const TStep& step, tv::TEvent& event) {
    if (step.place) MoveTo(step.to);
    switch (step.kind) {
        case TStep::TKind::Pass:
            // The page step is set anew here because the number of rows changes with the window's
            // size.
            if (vScrollBar != nullptr) vScrollBar->SetStep(Rows(), 1);
            tv::TScroller::HandleEvent(event);
            return;
        case TStep::TKind::Close:
            // Cleared first, since CloseDictEditor closes the window this list belongs to.
            ClearEvent(event);
            CloseDictEditor();
            return;
        case TStep::TKind::Done: break;
    }
    ClearEvent(event);
    Run(step.action);
    // A damaged record met while drawing the command's result.
    if (Editor.EditorOpen) CloseIfDamaged();
}

// The press itself is applied first, then the moves and repeat events until the button is
// released. The repeat events keep the list scrolling while the mouse is held still outside the
// entries.
void TDictList::TrackLeftButton(tv::TEvent& event) {
    do {
        Apply(LocateStep(event), event);
    } while (MouseEvent(event, tv::evMouseMove | tv::evMouseAuto));
    ClearEvent(event);
}

void TDictList::HandleEvent(tv::TEvent& event) {
    // Damage noted by an earlier drawing comes before the event, which is then dropped, as its
    // target is closing.
    if (CloseIfDamaged()) {
        ClearEvent(event);
        return;
    }
    if (event.what == tv::evMouseDown) {
        if (event.mouse.buttons == tv::mbLeftButton && !event.mouse.doubleClick) {
            TrackLeftButton(event);
        } else {
            Apply(MouseStep(event), event);
        }
    } else if (event.what == tv::evKeyDown) {
        // The close command is caught in the branch below, so that closing the window goes through
        // CloseDictEditor and the files are closed with it.
        Apply(KeyStep(event), event);
    } else if (event.what == tv::evCommand && event.message.command == tv::cmClose) {
        TStep close;
        close.kind = TStep::TKind::Close;
        Apply(close, event);
    } else {
        TStep pass;
        pass.kind = TStep::TKind::Pass;
        Apply(pass, event);
    }
}

TDictWindow::TDictWindow() : tv::TWindow(tv::TRect(3, 1, 77, 19), ""_cp, tv::wnNoNumber) {
    helpCtx = hcDictEditor;
    // The window's standard frame gives way to the one with the joint, in the same place and size.
    Destroy(frame);
    frame = Insert(std::make_unique<TDictFrame>(GetExtent()));
    tv::TScrollBar* bar = tv::StandardScrollBar(*this, tv::sbVertical | tv::sbHandleKeyboard);
    tv::TRect inside = GetExtent();
    // One line on each side belongs to the frame: of the window's 74 by 18 the list gets 72 by 16.
    inside.Grow(-1, -1);
    list = Insert(std::make_unique<TDictList>(inside, bar));
}

namespace {

// Asks until there is something to show: a retry or a search without a match starts the next
// round, while cancelling or a full disk ends the opening. A round without a match closes its
// files, because the next one opens them again.
void RunOpening() {
    screen::HideInfoWindow();
    for (;;) {
        // Set anew in each round to the whole file's count.
        Editor.ListCount = store::State.CurrentFile.RecordCount;
        const TOpening opening = AskSearchTerm();
        if (opening == TOpening::Cancelled) {
            screen::ShowInfoWindow();
            return;
        }
        if (opening == TOpening::Retry) continue;

        Editor.CurrentRecord = -1;
        TVocabFiles files(TVocabFiles::TOpen::Existing);
        Editor.CursorRow = 1;
        Editor.TopIndex = 0;
        Editor.HitListActive = false;
        // Takes the stars off the term in place, so a lone "*" leaves it empty and the editor
        // shows the whole file without a hit list.
        Search.SearchMode = ParseWildcards(Search.SearchTerm);
        if (!Search.SearchTerm.empty()) {
            const THitList hits = BuildHitListShown();
            if (hits == THitList::DiskFull) {
                files.Close();
                screen::ShowInfoWindow();
                return;
            }
            if (hits == THitList::NoMatch) {
                files.Close();
                continue;
            }
        }
        // The files must stay open beyond this block, since the list reads from them;
        // CloseDictEditor closes them.
        files.Keep();
        break;
    }
    // Must be set before the window is inserted, because Draw shows nothing while it is false. The
    // status text and the limit are also set before the first drawing.
    Editor.EditorOpen = true;
    Search.SearchTerm.clear();
    auto window = std::make_unique<TDictWindow>();
    DictWindow = window.get();
    window->statusText = CountText(Editor.ListCount, store::State.CurrentFile.RecordCount);
    window->list->SetLimit(kLimitWidth, Editor.ListCount + 2);
    tv::TProgram::application->InsertWindow(std::move(window));
    tv::TProgram::application->PutEvent(tv::TEvent::Command(tv::evBroadcast, screen::cmUseEditorMenu));
}

}  // namespace

// Damage met while searching leaves EditorOpen false, and CloseDictEditor would return at once;
// the handler therefore resets the hit list and brings back the info window itself.
void OpenDictEditor() {
    try {
        RunOpening();
    } catch (const store::TDamagedFile&) {
        Editor.HitListActive = false;
        store::DamagedFileNotice();
        screen::ShowInfoWindow();
    }
}

// Runs a record command and settles its failures: a damaged file closes the editor after the
// notice, while another file error is reported and the window stays.
void ReportingDamage(void (*command)()) {
    if (!Editor.EditorOpen) return;
    try {
        command();
    } catch (const store::TDamagedFile&) {
        store::DamagedFileNotice();
        CloseDictEditor();
    } catch (const platform::TRunError& failure) {
        // The command left its files as they were: the editor goes on.
        store::FileFailureNotice(failure);
    }
}

void CloseDictEditor() {
    if (!Editor.EditorOpen) return;
    // Cleared before the files close, so that a redraw on the way out does not read from them and
    // a second call returns at once.
    Editor.EditorOpen = false;
    store::CloseDatFile();
    // The position list exists just for a hit list, so the flag is asked here before it is reset.
    if (Editor.HitListActive) store::DropPositionList();
    Editor.HitListActive = false;
    if (store::State.HasContext) store::CloseContextFiles();
    Editor.CurrentRecord = 1;
    screen::ShowInfoWindow();
    tv::TProgram::application->PutEvent(tv::TEvent::Command(tv::evBroadcast, screen::cmUseMainMenu));
    // The global pointer is cleared before the window goes, so that it does not refer to a closed
    // window.
    TDictWindow* window = DictWindow;
    DictWindow = nullptr;
    window->Close();
}

}  // namespace editor
