/*
 * Gives a view its geometry, clipped drawing, colour lookup, event access and state changes. Views
 * form a tree through owner: positions, visibility, palettes and events are resolved by walking up
 * it. Drawing runs from DrawView through the virtual Draw to the Write methods, where TRowCover
 * decides for one row which cells may reach the screen buffer. SetState changes the flags and has
 * the owner redraw or broadcast when needed. The set of disabled commands is static, so all views
 * share it.
 */
#include "tv/view.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "tv/backend.h"
#include "tv/group.h"
#include "tv/host.h"
#include "tv/screen.h"

namespace tv {

TPoint TView::shadowSize{2, 1};
uint8_t TView::shadowAttr = 0x08;
bool TView::showMarkers = false;
TView* TView::theTopView = nullptr;
TViewHost* TViewHost::current = nullptr;
bool TView::commandSetChanged = false;

TView::TView(const TRect& bounds) { SetBounds(bounds); }

TView::~TView() {
    // Its modal loop would go on with a destroyed view: a test that owns a dialog must
    // keep it until the program's thread has ended.
    if (GetState(sfModal) && owner) {
        std::fputs("a view was destroyed while it ran modally\n", stderr);
        std::abort();
    }
}

// Geometry.

TRect TView::GetBounds() const { return {origin, origin + size}; }

TRect TView::GetExtent() const { return {TPoint{0, 0}, size}; }

void TView::SetBounds(const TRect& bounds) {
    origin = bounds.a;
    size = bounds.b - bounds.a;
}

void TView::ChangeBounds(const TRect& bounds) { SetBounds(bounds); }

namespace {

// One edge under a change of the owner's size by d (owner size s after the change).
int GrowEdge(int edge, int s, int d, bool relative) {
    if (!relative) return edge + d;
    int before = s - d;
    // A relative edge keeps its proportion, rounded to the nearest cell: edge 39 in an owner
    // growing from 80 to 100 gives (39 * 100 + 40) / 80 = 49. An owner that had size 0 offers no
    // proportion, so the edge stays.
    return before == 0 ? edge : (edge * s + before / 2) / before;
}

}  // namespace

// Only proposes bounds; the view itself stays unchanged. Edges without a grow flag keep their
// place, and the size limits applied last move just the right and lower edges.
void TView::CalcBounds(TRect& bounds, TPoint delta) {
    bounds = GetBounds();
    bool relative = (growMode & gfGrowRel) != 0;
    TPoint s = owner ? owner->size : size;
    if (growMode & gfGrowLoX) bounds.a.x = GrowEdge(bounds.a.x, s.x, delta.x, relative);
    if (growMode & gfGrowHiX) bounds.b.x = GrowEdge(bounds.b.x, s.x, delta.x, relative);
    if (growMode & gfGrowLoY) bounds.a.y = GrowEdge(bounds.a.y, s.y, delta.y, relative);
    if (growMode & gfGrowHiY) bounds.b.y = GrowEdge(bounds.b.y, s.y, delta.y, relative);
    TPoint min, max;
    SizeLimits(min, max);
    bounds.b.x = bounds.a.x + std::clamp(bounds.Width(), min.x, max.x);
    bounds.b.y = bounds.a.y + std::clamp(bounds.Height(), min.y, max.y);
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
    min = {0, 0};
    max = owner ? owner->size : TPoint{INT_MAX, INT_MAX};
}

void TView::Locate(TRect bounds) {
    TPoint min, max;
    SizeLimits(min, max);
    // std::clamp needs a lower bound not above the upper one, so the maximum is raised when the
    // owner is smaller than the minimum size.
    bounds.b.x = bounds.a.x + std::clamp(bounds.Width(), min.x, std::max(min.x, max.x));
    bounds.b.y = bounds.a.y + std::clamp(bounds.Height(), min.y, std::max(min.y, max.y));
    if (bounds == GetBounds()) return;
    ChangeBounds(bounds);
    // The owner draws, not just the view, because the cells it left now show what lies behind.
    if (owner) owner->DrawView();
    else DrawView();
}

void TView::MoveTo(int x, int y) { Locate({x, y, x + size.x, y + size.y}); }

void TView::GrowTo(int x, int y) { Locate({origin.x, origin.y, origin.x + x, origin.y + y}); }

TPoint TView::MakeGlobal(TPoint local) const {
    for (const TView* v = this; v; v = v->owner) local += v->origin;
    return local;
}

TPoint TView::MakeLocal(TPoint global) const {
    for (const TView* v = this; v; v = v->owner) global -= v->origin;
    return global;
}

bool TView::MouseInView(TPoint global) const { return GetExtent().Contains(MakeLocal(global)); }

bool TView::ContainsMouse(const TEvent& event) const { return GetState(sfVisible) && MouseInView(event.mouse.where); }

namespace {

// The size is clamped first because the position depends on it: in limits 0 to 80, a view 10 wide
// may start at columns -9 to 79.
void MoveGrow(TView& view, TPoint p, TPoint s, const TRect& limits, TPoint minSize, TPoint maxSize, uint8_t mode) {
    s.x = std::clamp(s.x, minSize.x, std::max(minSize.x, maxSize.x));
    s.y = std::clamp(s.y, minSize.y, std::max(minSize.y, maxSize.y));
    // At least one cell of the view stays inside the limits.
    p.x = std::min(std::max(p.x, limits.a.x - s.x + 1), limits.b.x - 1);
    p.y = std::min(std::max(p.y, limits.a.y - s.y + 1), limits.b.y - 1);
    if (mode & dmLimitLoX) p.x = std::max(p.x, limits.a.x);
    if (mode & dmLimitLoY) p.y = std::max(p.y, limits.a.y);
    // The upper limits come last and win over the lower ones: a view 90 wide in limits 0 to 80
    // with both flags gets p.x = -10.
    if (mode & dmLimitHiX) p.x = std::min(p.x, limits.b.x - s.x);
    if (mode & dmLimitHiY) p.y = std::min(p.y, limits.b.y - s.y);
    view.Locate({p, p + s});
}

// An arrow key while dragging by keyboard: moves, or resizes with Shift or in grow-only mode.
void DragStep(uint8_t mode, TPoint delta, bool shift, TPoint& p, TPoint& s) {
    bool canMove = (mode & dmDragMove) != 0;
    bool canGrow = (mode & dmDragGrow) != 0;
    if (canGrow && (shift || !canMove)) s += delta;
    else if (canMove) p += delta;
}

}  // namespace

// Runs its own event loop and returns only when the button is released or Enter or Esc is pressed.
// Esc restores the bounds from before a keyboard drag; Enter keeps the new ones.
void TView::DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize) {
    SetState(sfDragging, true);
    if (event.what == evMouseDown) {
        if (mode & dmDragMove) {
            // The distance between pointer and origin stays constant: a press at 13,5 on a view at
            // 10,5 gives -3,0, so a pointer at 20,7 asks for origin 17,7.
            TPoint offset = origin - event.mouse.where;
            do {
                MoveGrow(*this, event.mouse.where + offset, size, limits, minSize, maxSize, mode);
            } while (MouseEvent(event, evMouseMove | evMouseAuto));
        } else {
            TPoint offset = size - event.mouse.where;
            do {
                MoveGrow(*this, origin, event.mouse.where + offset, limits, minSize, maxSize, mode);
            } while (MouseEvent(event, evMouseMove | evMouseAuto));
        }
    } else {
        TRect saved = GetBounds();
        do {
            TPoint p = origin;
            TPoint s = size;
            KeyEvent(event);
            bool shift = (event.keyDown.controlKeyState & kbShift) != 0;
            switch (event.keyDown.keyCode) {
                case kbLeft: DragStep(mode, {-1, 0}, shift, p, s); break;
                case kbRight: DragStep(mode, {1, 0}, shift, p, s); break;
                case kbUp: DragStep(mode, {0, -1}, shift, p, s); break;
                case kbDown: DragStep(mode, {0, 1}, shift, p, s); break;
                case kbHome: p.x = limits.a.x; break;
                case kbEnd: p.x = limits.b.x - s.x; break;
                case kbPgUp: p.y = limits.a.y; break;
                case kbPgDn: p.y = limits.b.y - s.y; break;
                default: break;
            }
            MoveGrow(*this, p, s, limits, minSize, maxSize, mode);
        } while (event.keyDown.keyCode != kbEsc && event.keyDown.keyCode != kbEnter);
        if (event.keyDown.keyCode == kbEsc) Locate(saved);
    }
    SetState(sfDragging, false);
}

// Drawing.

void TView::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, ' ', MapColor(1), size.x);
    WriteLine(0, 0, size.x, size.y, b);
}

namespace {

// The view belongs to the running program's tree (or, without a program, to any tree).
bool Rooted(const TView* view) {
    while (view->owner) view = view->owner;
    return TViewHost::current == nullptr || view == TViewHost::current->RootView();
}

bool ChainVisible(const TView* view) {
    for (; view; view = view->owner)
        if (!view->GetState(sfVisible)) return false;
    return true;
}

// The cells [x, x + n) of row y of a view as the user sees them, decided with one walk up
// the owner chain: each level clips the span to its extent, and the visible siblings in
// front of it hide or shadow parts of the span. Kept in screen columns.
class TRowCover {
public:
    TRowCover(const TView& view, int x, int y, int n) {
        const TPoint g = view.MakeGlobal({x, y});
        row_ = g.y;
        first_ = g.x;
        begin_ = std::max(g.x, 0);
        // Comparing n with the columns left avoids adding a very large n to g.x. On 80 columns,
        // g.x = 70 with n = 20 ends at 80, and g.x = -5 with n = 20 ends at 15. A span that is not
        // empty therefore holds only valid indexes into cover_.
        end_ = n <= 0 ? 0 : n >= TScreenBuffer::kWidth - g.x ? TScreenBuffer::kWidth : g.x + n;
        if (row_ < 0 || row_ >= TScreenBuffer::kHeight) end_ = begin_;
        cover_.fill(TView::TCover::Visible);
        TPoint origin = g - TPoint{x, y};  // the screen position of the current level's 0,0
        for (const TView* v = &view; !Empty(); v = v->owner) {
            if (!v->GetState(sfVisible)) end_ = begin_;
            ClipTo({origin, origin + v->size});
            // From here on origin is the owner's 0,0, the base for the sibling bounds and for the
            // next level.
            origin -= v->origin;
            if (!v->owner) {
                if (!Rooted(v)) end_ = begin_;
                break;
            }
            CoverBySiblingsInFront(*v, origin);
        }
    }

    bool Empty() const { return begin_ >= end_; }
    int Row() const { return row_; }
    // Screen columns of the visible span, and the column of the write's first cell.
    int Begin() const { return begin_; }
    int End() const { return end_; }
    int First() const { return first_; }
    TView::TCover At(int column) const { return cover_[static_cast<size_t>(column)]; }

private:
    void ClipTo(const TRect& r) {
        if (row_ < r.a.y || row_ >= r.b.y) end_ = begin_;
        begin_ = std::max(begin_, r.a.x);
        end_ = std::min(end_, r.b.x);
    }

    // ownerOrigin: the screen position of the owner's 0,0.
    void CoverBySiblingsInFront(const TView& v, TPoint ownerOrigin) {
        const auto& siblings = v.owner->Children();
        // Children later in the list lie in front, so the search starts just after v.
        for (size_t i = static_cast<size_t>(v.owner->IndexOf(&v)) + 1; i < siblings.size(); ++i) {
            const TView* s = siblings[i].get();
            if (!s->GetState(sfVisible)) continue;
            TRect bounds = s->GetBounds();
            bounds.Move(ownerOrigin.x, ownerOrigin.y);
            // The sibling is marked before its rectangle moves, so only the part of the shadow
            // beyond it shows: with shadowSize 2,1, columns 10 to 19 cast a shadow on 12 to 21, of
            // which 20 and 21 stick out on the shared rows.
            Mark(bounds, TView::TCover::Hidden);
            if (!s->GetState(sfShadow)) continue;
            bounds.Move(TView::shadowSize.x, TView::shadowSize.y);
            Mark(bounds, TView::TCover::Shadowed);
        }
    }

    // A shadow never uncovers what a view in front hides.
    void Mark(const TRect& r, TView::TCover cover) {
        if (row_ < r.a.y || row_ >= r.b.y) return;
        for (int c = std::max(begin_, r.a.x); c < std::min(end_, r.b.x); ++c) {
            TView::TCover& cell = cover_[static_cast<size_t>(c)];
            if (cell != TView::TCover::Hidden) cell = cover;
        }
    }

    int row_ = 0, first_ = 0, begin_ = 0, end_ = 0;
    std::array<TView::TCover, TScreenBuffer::kWidth> cover_{};
};

// Writes n cells (cellAt(i), i from 0) from x on row y of the view where the user sees them.
template <class CellAt>
void WriteRow(const TView& view, int x, int y, int n, CellAt cellAt) {
    const TRowCover cover(view, x, y, n);
    if (cover.Empty()) return;
    TScreenBuffer& screen = Screen();
    for (int c = cover.Begin(); c < cover.End(); ++c) {
        TView::TCover how = cover.At(c);
        if (how == TView::TCover::Hidden) continue;
        // cellAt counts from the first cell of the write, not the first visible one: with First()
        // at -5, screen column 0 takes cell 5.
        TScreenCell cell = cellAt(c - cover.First());
        if (how == TView::TCover::Shadowed) cell.attr = TView::shadowAttr;
        screen.At(c, cover.Row()) = cell;
    }
}

}  // namespace

// A point outside the view or the screen gives an empty span and so counts as Hidden.
TView::TCover TView::CellCover(TPoint p) const {
    const TRowCover cover(*this, p.x, p.y, 1);
    return cover.Empty() ? TCover::Hidden : cover.At(cover.Begin());
}

void TView::DrawView() {
    if (ChainVisible(this) && Rooted(this)) Draw();
}

bool TView::Exposed() const {
    for (int y = 0; y < size.y; ++y) {
        const TRowCover cover(*this, 0, y, size.x);
        for (int c = cover.Begin(); c < cover.End(); ++c)
            if (cover.At(c) != TCover::Hidden) return true;
    }
    return false;
}

void TView::WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buf) {
    // Rows lie in buf without gaps: with w = 10, row 2 reads cells 20 to 29. A block larger than
    // the buffer is cut off at kSize.
    for (int r = 0; r < h && r * w < TDrawBuffer::kSize; ++r)
        WriteRow(*this, x, y + r, std::min(w, TDrawBuffer::kSize - r * w), [&](int c) { return buf[r * w + c]; });
}

void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf) {
    w = std::min(w, TDrawBuffer::kSize);
    for (int r = 0; r < h; ++r) WriteRow(*this, x, y + r, w, [&](int c) { return buf[c]; });
}

void TView::WriteChar(int x, int y, uint8_t ch, uint8_t color, int count) {
    const TScreenCell cell{ch, MapColor(color)};
    WriteRow(*this, x, y, count, [&](int) { return cell; });
}

void TView::WriteStr(int x, int y, TCpView str, uint8_t color) {
    uint8_t attr = MapColor(color);
    WriteRow(*this, x, y, static_cast<int>(str.size()), [&](int c) {
        return TScreenCell{static_cast<uint8_t>(str[static_cast<size_t>(c)]), attr};
    });
}

// Colours.

TPalette TView::GetPalette() const { return {}; }

// Each palette turns the index into one for the next owner, and the value left after the root is
// the attribute. An empty palette passes the index on unchanged. Index 0 or one beyond a palette,
// such as 3 with two bytes, ends the walk with kErrorAttr.
uint8_t TView::MapColor(uint8_t color) const {
    if (color == 0) return kErrorAttr;
    for (const TView* v = this; v; v = v->owner) {
        TPalette p = v->GetPalette();
        if (p.empty()) continue;
        if (color > p.size()) return kErrorAttr;
        color = static_cast<uint8_t>(p[color - 1]);
        if (color == 0) return kErrorAttr;
    }
    return color;
}

uint16_t TView::GetColor(uint16_t colorPair) const {
    uint16_t low = MapColor(static_cast<uint8_t>(colorPair & 0xFF));
    // A high byte of 0 stays 0, while a low byte of 0 becomes kErrorAttr. For 0x0201, index 1
    // fills the low byte and index 2 the high one.
    uint16_t high = (colorPair >> 8) != 0 ? MapColor(static_cast<uint8_t>(colorPair >> 8)) : 0;
    return static_cast<uint16_t>(high << 8 | low);
}

// Cursor.

void TView::SetCursor(int x, int y) { cursor = {x, y}; }
void TView::ShowCursor() { SetState(sfCursorVis, true); }
void TView::HideCursor() { SetState(sfCursorVis, false); }
void TView::NormalCursor() { SetState(sfCursorIns, false); }
void TView::BlockCursor() { SetState(sfCursorIns, true); }

// Events.

void TView::HandleEvent(TEvent& event) {
    if (event.what != evMouseDown) return;
    // A press focuses a selectable view that is neither selected nor disabled, and is used up by
    // that unless ofFirstClick is set. When Focus fails, it is cleared in either case.
    if ((state & (sfSelected | sfDisabled)) != 0 || (options & ofSelectable) == 0) return;
    if (!Focus() || (options & ofFirstClick) == 0) ClearEvent(event);
}

void TView::ClearEvent(TEvent& event) {
    event.what = evNothing;
    event.message.infoPtr = this;
}

// The request climbs to the root, which yields evNothing unless an override supplies events.
// MouseEvent and KeyEvent rely on such an override, as their loops do not end on evNothing.
void TView::GetEvent(TEvent& event) {
    if (owner) owner->GetEvent(event);
    else event.what = evNothing;
}

void TView::PutEvent(const TEvent& event) {
    if (owner) owner->PutEvent(event);
}

bool TView::EventAvail() { return TViewHost::current && TViewHost::current->InputWaiting(); }

// Events of other classes are fetched and dropped. A button release ends the wait whatever the
// mask, and its false ends the loops in DragView.
bool TView::MouseEvent(TEvent& event, uint16_t mask) {
    do {
        GetEvent(event);
    } while ((event.what & (mask | evMouseUp)) == 0);
    return event.what != evMouseUp;
}

void TView::KeyEvent(TEvent& event) {
    do {
        GetEvent(event);
    } while (event.what != evKeyDown);
}

// State.

void TView::SetState(uint16_t aState, bool enable) {
    // The bits change first, so the owner's calls below already see the new state. Without an
    // owner nothing more happens.
    if (enable) state |= aState;
    else state &= static_cast<uint16_t>(~aState);
    if (!owner) return;
    if (aState & sfVisible) {
        // Hiding the selected view, or showing a selectable one while the owner has no current
        // view, resets the current view before the redraw.
        if (!enable && (state & sfSelected) != 0) owner->ResetCurrent();
        if (enable && (options & ofSelectable) != 0 && owner->Current() == nullptr) owner->ResetCurrent();
        owner->DrawView();
    }
    if (aState & sfShadow) owner->DrawView();
    if (aState & sfFocused) Message(owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
}

void TView::Show() {
    if (!GetState(sfVisible)) SetState(sfVisible, true);
}

void TView::Hide() {
    if (GetState(sfVisible)) SetState(sfVisible, false);
}

void TView::Select() {
    if ((options & ofSelectable) == 0) return;
    if (options & ofTopSelect) MakeFirst();
    if (owner) owner->SetCurrent(this);
}

void TView::MakeFirst() {
    if (owner) owner->BringToFront(this);
}

// Owners take the focus first, then the owner's current view may refuse to give it up if it has
// ofValidate. A refusal returns false and keeps that view current, but owners focused on the way
// stay focused.
bool TView::Focus() {
    if ((state & (sfSelected | sfModal)) != 0) return true;
    if (!owner) return true;
    if (!owner->Focus()) return false;
    TView* current = owner->Current();
    if (current && (current->options & ofValidate) != 0 && !current->Valid(cmReleasedFocus)) return false;
    Select();
    return true;
}

// theTopView takes precedence; otherwise the nearest modal view on the way up counts, and nullptr
// means there is none.
TView* TView::TopView() {
    if (theTopView) return theTopView;
    TView* v = this;
    while (v && (v->state & sfModal) == 0) v = v->owner;
    return v;
}

bool TView::Valid(uint16_t) { return true; }

uint16_t TView::Execute() { return cmCancel; }

void TView::EndModal(uint16_t command) {
    TView* top = TopView();
    // Comparing with this prevents endless recursion when the view is itself the top one; ending
    // its own loop is left to an override.
    if (top && top != this) top->EndModal(command);
}

uint16_t TView::GetHelpCtx() { return (state & sfDragging) ? static_cast<uint16_t>(hcDragging) : helpCtx; }

size_t TView::DataSize() { return 0; }
void TView::GetData(void*) {}
void TView::SetData(const void*) {}

// The command set.

std::bitset<65536>& TView::DisabledCommands() {
    // Created on first use, so static initialisers can call it too. A set bit means disabled,
    // hence all commands start enabled.
    static std::bitset<65536> disabled;
    return disabled;
}

bool TView::CommandEnabled(uint16_t command) { return !DisabledCommands().test(command); }

void TView::EnableCommand(uint16_t command) {
    // Only a real change raises the flag, so enabling a command twice causes no second notice.
    if (DisabledCommands().test(command)) {
        DisabledCommands().reset(command);
        commandSetChanged = true;
    }
}

void TView::DisableCommand(uint16_t command) {
    if (!DisabledCommands().test(command)) {
        DisabledCommands().set(command);
        commandSetChanged = true;
    }
}

void TView::EnableCommands(std::initializer_list<uint16_t> commands) {
    for (uint16_t c : commands) EnableCommand(c);
}

void TView::DisableCommands(std::initializer_list<uint16_t> commands) {
    for (uint16_t c : commands) DisableCommand(c);
}

void TView::ResetCommands() {
    DisabledCommands().reset();
    commandSetChanged = false;
}

bool TView::TakeCommandSetChanged() {
    // Several changes between two calls are reported as one, and only to the first caller.
    bool changed = commandSetChanged;
    commandSetChanged = false;
    return changed;
}

void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr) {
    if (!receiver) return nullptr;
    TEvent event = TEvent::Command(what, command, infoPtr);
    receiver->HandleEvent(event);
    // An event that was not cleared still carries the sender's own infoPtr, which must not pass
    // for an answer.
    return event.what == evNothing ? event.message.infoPtr : nullptr;
}

}  // namespace tv
