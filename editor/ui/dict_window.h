#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "tv/lists/scroller.h"
#include "tv/window.h"

namespace editor {

// The editor's list: a header with the count and the rows shown, a line, and one row per
// entry with both terms side by side. Single letters run the record commands.
//
// Palette (window entries): 1 normal entry 6, 2 highlighted entry 7, 3 header 2.
class TDictList : public tv::TScroller {
public:
    TDictList(const tv::TRect& bounds, tv::TScrollBar* aVScrollBar);

    void Draw() override;
    tv::TPalette GetPalette() const override;
    void HandleEvent(tv::TEvent& event) override;
    void ScrollDraw() override;

    // After a change of ListCount or of records: new count text, scroll limit, redraw.
    void Refresh();
    // Scrolls so that entry p is the first one shown (as far as the list lets it) and
    // highlights it.
    void ShowEntry(uint32_t p);
    // Writes " Suchen... " over the header while a search runs.
    void ShowSearching();
    // Entry rows that fit: the height less the header and its line.
    int Rows() const { return size.y - 2; }

private:
    enum class TAction : uint8_t { None, Show, NewSearch, SearchOn, Print, Copy, Edit, Delete, Save, Enter };
    struct TPlace {
        int cursorRow;
        int top;
    };
    // What one event asks of the list; only Apply changes the list's state.
    struct TStep {
        enum class TKind : uint8_t { Pass, Done, Close };
        TKind kind = TKind::Done;
        bool place = false;
        TPlace to{};
        TAction action = TAction::None;
    };
    struct TRow {
        int32_t recNo;
        std::string first;
        std::string second;
    };

    TStep KeyStep(const tv::TEvent& event) const;
    TStep LocateStep(const tv::TEvent& event) const;
    TStep MouseStep(const tv::TEvent& event) const;
    void Apply(const TStep& step, tv::TEvent& event);
    void MoveTo(const TPlace& place);
    void Run(TAction action);
    void TrackLeftButton(tv::TEvent& event);

    void DrawHeader();
    void DrawEntryRow(int row);
    const TRow& RowOf(uint32_t p);
    // Closes the editor with the notice when drawing met a damaged record.
    bool CloseIfDamaged();

    // The terms of the entries last drawn, so that moving and scrolling read only the
    // records that come into view.
    std::unordered_map<uint32_t, TRow> rows_;
    // A record in view is not in its file: the editor closes at the next event.
    bool damaged_ = false;
};

// The editor window: the list inside a frame whose left edge joins the header's line.
class TDictWindow : public tv::TWindow {
public:
    TDictWindow();

    // The count text of the list header.
    std::string statusText;
    TDictList* list;
};

// The open editor window, nullptr while it is closed.
extern TDictWindow* DictWindow;

// Asks for a search term and the display order, then opens the editor window.
void OpenDictEditor();
// Closes the editor: its files, the hit list, the window; the main menu bar comes back.
void CloseDictEditor();

// Runs an editor command; a damaged vocabulary file is reported (and closes the editor)
// instead of ending the program, a failed file operation is reported and the editor goes on.
void ReportingDamage(void (*command)());

}  // namespace editor
