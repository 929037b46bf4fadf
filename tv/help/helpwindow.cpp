/*
 * Shows one laid-out help topic in a scrolling view and turns keys, clicks and commands into moves
 * between cross references and topics. ShowTopic is where a topic gets on screen: it fetches it,
 * lays it out, scrolls and picks the highlighted reference, and following a reference and going
 * back both end there. Context, highlighted reference and scroll position belong together;
 * history_ keeps them as one entry, so a topic comes back as it was left. The window around the
 * viewer supplies scroll bars and colours, and closes itself or ends its modal run.
 */
#include "tv/help/helpwindow.h"

#include <algorithm>

#include "tv/keys.h"

namespace tv {

THelpViewer::THelpViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                         std::unique_ptr<THelpFile> file, uint16_t context)
    : TScroller(bounds, aHScrollBar, aVScrollBar), file_(std::move(file)) {
    // Calls ShowTopic directly, not SwitchToTopic, so the history starts empty. topic_ is null
    // until this call, and the other methods use it without a check.
    ShowTopic({context, 0, {0, 0}});
}

TPalette THelpViewer::GetPalette() const {
    static constexpr char kPalette[] = "\x06\x07\x08";
    return TPalette(kPalette, 3);
}

// The width must be set first: the longest line and the line count that limit scrolling are those
// of the present layout.
void THelpViewer::Layout() {
    topic_->SetWidth(size.x);
    SetLimit(topic_->LongestLine(), topic_->NumLines());
}

// The base class runs first because Layout reads the new size. A new width can move the
// highlighted reference to another line, so it is scrolled into view again; its index stays valid,
// as the topic is the same.
void THelpViewer::ChangeBounds(const TRect& bounds) {
    TScroller::ChangeBounds(bounds);
    Layout();
    if (selected_ >= 0) SelectRef(selected_);
    DrawView();
}

void THelpViewer::ShowTopic(const Visit& visit) {
    topic_ = file_->GetTopic(visit.context);
    context_ = visit.context;
    Layout();
    // Comes after Layout, so that the limits are already those of the new topic when the position
    // is set.
    ScrollTo(visit.delta.x, visit.delta.y);
    int count = topic_->NumCrossRefs();
    // Without references the selection is -1, which also keeps std::clamp from getting an upper
    // bound below its lower one. With 3 references a saved 5 would become 2.
    selected_ = count == 0 ? -1 : std::clamp(visit.selected, 0, count - 1);
    DrawView();
}

void THelpViewer::SwitchToTopic(uint16_t context) {
    // Saved before ShowTopic overwrites all three values.
    history_.push_back({context_, selected_, delta});
    ShowTopic({context, 0, {0, 0}});
}

bool THelpViewer::GoBack() {
    if (history_.empty()) return false;
    // A copy, because pop_back destroys the entry that ShowTopic still needs. Nothing is pushed
    // here, so going back shortens the history.
    Visit visit = history_.back();
    history_.pop_back();
    ShowTopic(visit);
    return true;
}

// Highlights a reference and scrolls it into view.
void THelpViewer::SelectRef(int index) {
    selected_ = index;
    THelpTopic::RefPlace place = topic_->GetCrossRef(index);
    TPoint d = delta;
    if (place.where.y < d.y) d.y = place.where.y;
    if (place.where.y >= d.y + size.y) d.y = place.where.y - size.y + 1;
    // The right edge is checked before the left, so the start of a reference wider than the view
    // wins: at column 5 with length 20 in a view 10 wide, d.x goes from 0 to 15 and then back to
    // 5.
    if (place.where.x + place.length > d.x + size.x) d.x = place.where.x + place.length - size.x;
    if (place.where.x < d.x) d.x = place.where.x;
    ScrollTo(d.x, d.y);
    // The highlight has changed even when no scrolling was needed.
    DrawView();
}

int THelpViewer::RefAt(TPoint where) const {
    const auto [first, last] = topic_->CrossRefsOnLine(where.y);
    for (int i = first; i < last; ++i) {
        THelpTopic::RefPlace place = topic_->GetCrossRef(i);
        if (place.where.y == where.y && where.x >= place.where.x && where.x < place.where.x + place.length) return i;
    }
    return -1;
}

void THelpViewer::Draw() {
    const uint8_t normal = MapColor(1);
    const uint8_t keyword = MapColor(2);
    const uint8_t highlighted = MapColor(3);
    for (int y = 0; y < size.y; ++y) {
        const int line = delta.y + y;
        TDrawBuffer b;
        b.MoveChar(0, ' ', normal, size.x);
        std::string_view text = topic_->GetLine(line);
        // substr throws for a start beyond the end; a line that ends left of the scrolled position
        // stays blank.
        if (static_cast<size_t>(delta.x) < text.size())
            b.MoveStr(0, text.substr(static_cast<size_t>(delta.x), static_cast<size_t>(size.x)), normal);
        const auto [first, last] = topic_->CrossRefsOnLine(line);
        for (int i = first; i < last; ++i) {
            THelpTopic::RefPlace place = topic_->GetCrossRef(i);
            // Recolours cells without touching their text, clipped to the view: a reference at
            // column 8 with length 5, scrolled by 10, runs from x = -2 to 2 and colours 0 to 2.
            for (int x = place.where.x - delta.x; x < place.where.x - delta.x + place.length; ++x)
                if (x >= 0 && x < size.x) b.PutAttribute(x, i == selected_ ? highlighted : keyword);
        }
        WriteLine(0, y, size.x, 1, b);
    }
}

void THelpViewer::HandleEvent(TEvent& event) {
    TScroller::HandleEvent(event);
    const int count = topic_->NumCrossRefs();
    switch (event.what) {
        case evKeyDown:
            switch (event.keyDown.keyCode) {
                case kbTab:
                    if (count > 0) SelectRef((selected_ + 1) % count);
                    break;
                case kbShiftTab:
                    // Adding count keeps the left side of % from going negative: with 3
                    // references, 0 goes to 2.
                    if (count > 0) SelectRef((selected_ + count - 1) % count);
                    break;
                case kbEnter:
                    if (selected_ >= 0) SwitchToTopic(topic_->GetCrossRef(selected_).target);
                    break;
                case kbBack:
                case kbAltF1: GoBack(); break;
                // Other keys return without being cleared, so that they remain available to other
                // handlers.
                default: return;
            }
            ClearEvent(event);
            break;
        case evMouseDown: {
            TPoint local = MakeLocal(event.mouse.where);
            int ref = RefAt({local.x + delta.x, local.y + delta.y});
            if (ref >= 0) {
                // Selecting first makes the history entry of a double click remember the reference
                // that was clicked.
                SelectRef(ref);
                if (event.mouse.doubleClick) SwitchToTopic(topic_->GetCrossRef(ref).target);
            }
            ClearEvent(event);
            break;
        }
        case evCommand:
            if (event.message.command == cmHelpBack) {
                GoBack();
                ClearEvent(event);
            }
            break;
        default: break;
    }
}

THelpWindow::THelpWindow(std::unique_ptr<THelpFile> file, uint16_t context)
    : TWindow(TRect(2, 2, 77, 20), "Hilfe"_cp, wnNoNumber) {
    // The scroll bars come first because the viewer takes pointers to them.
    TScrollBar* hScrollBar = StandardScrollBar(*this, sbHorizontal | sbHandleKeyboard);
    TScrollBar* vScrollBar = StandardScrollBar(*this, sbVertical | sbHandleKeyboard);
    viewer =
        Insert(std::make_unique<THelpViewer>(TRect(1, 1, 74, 17), hScrollBar, vScrollBar, std::move(file), context));
}

TPalette THelpWindow::GetPalette() const {
    // The viewer's entries 6, 7 and 8 land on the last three here, 0x45 to 0x47.
    static constexpr char kHelpPalette[] = "\x40\x41\x42\x43\x44\x45\x46\x47";
    return TPalette(kHelpPalette, 8);
}

void THelpWindow::HandleEvent(TEvent& event) {
    TWindow::HandleEvent(event);
    const bool escape = event.what == evKeyDown && event.keyDown.keyCode == kbEsc;
    const bool cancel = event.what == evCommand && event.message.command == cmCancel;
    if (!escape && !cancel) return;
    // Cleared before the window ends, so nothing more is called on it after Close.
    ClearEvent(event);
    if (state & sfModal) {
        EndModal(cmCancel);
    } else {
        Close();
    }
}

}  // namespace tv
