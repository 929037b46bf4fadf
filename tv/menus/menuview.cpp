/*
 * Runs menus as nested modal loops, one for the bar and one for each open box. Execute takes an
 * event, lets the bar or box handlers turn it into a TStep, and then goes on, opens a submenu or
 * ends. A closing box leaves the way it ended in exit_, and perhaps an event it did not want in
 * passed_; RunSubMenu translates both for the loop of the parent. A chosen command travels up as
 * the result of each Execute until TMenuBar::Run posts it, when the menu loops are over.
 */
#include "tv/menus/menuview.h"

#include <algorithm>
#include <utility>

#include "tv/drawbuf.h"
#include "tv/group.h"
#include "tv/hotkey.h"
#include "tv/keys.h"

namespace tv {

namespace {

constexpr uint8_t kBoxHorizontal = 0xC4, kBoxVertical = 0xB3;
constexpr uint8_t kBoxTopLeft = 0xDA, kBoxTopRight = 0xBF, kBoxBottomLeft = 0xC0, kBoxBottomRight = 0xD9;
constexpr uint8_t kBoxTeeLeft = 0xC3, kBoxTeeRight = 0xB4;
constexpr uint8_t kSubMenuArrow = 0x10;

// A color pair holds the normal text color in its low byte and the color of the "~" marked letter
// in its high byte; blanks and frame lines need just the low one.
uint8_t Low(uint16_t colors) { return static_cast<uint8_t>(colors & 0xFF); }

// Cells an item needs inside the frame: a blank, the name, and the key text (or the
// submenu arrow) two cells further right, then a blank.
int ItemWidth(const TMenuItem& item) {
    // CStrLen leaves out the "~" marks, so "~O~pen" with key text "F3" needs 4 + 2 + 2 + 2 = 10
    // cells. TMenuBox::Draw places its texts by the same sums, so the two must change together.
    int extra = !item.keyText.empty() ? CStrLen(item.keyText) : item.IsSubMenu() ? 1 : 0;
    return CStrLen(item.name) + 2 + (extra > 0 ? extra + 2 : 0);
}

TRect BoxBounds(const TRect& area, const TMenu& menu) {
    int inner = 0;
    for (const TMenuItem& item : menu.items)
        if (!item.IsLine()) inner = std::max(inner, ItemWidth(item));
    int width = inner + 2;
    int height = static_cast<int>(menu.items.size()) + 2;
    // A box that would cross the right or bottom limit is moved back: a width of 20 wanted at
    // column 70 of 80 starts at 60. The outer max keeps the left edge in view when the box is
    // wider than the area.
    int x = std::max(0, std::min(area.a.x, area.b.x - width));
    int y = std::max(0, std::min(area.a.y, area.b.y - height));
    return TRect(x, y, x + width, y + height);
}

}  // namespace

// ---- TMenuView

TMenuView::TMenuView(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu)
    : TView(bounds), menu(aMenu), parentMenu(aParentMenu) {
    eventMask |= evBroadcast;
}

TPalette MenuPalette() { return "\x02\x03\x04\x05\x06\x07"; }

uint16_t MenuEntryColors(const TView& view, bool enabled, bool selected) {
    // The disabled pairs have the same entry in both halves, so a disabled item shows no
    // highlighted hot letter.
    if (selected) return enabled ? view.GetColor(0x0604) : view.GetColor(0x0505);
    return enabled ? view.GetColor(0x0301) : view.GetColor(0x0202);
}

TPalette TMenuView::GetPalette() const { return MenuPalette(); }

// An item without a help context of its own takes that of the title it was opened from, and so on
// up the chain of parents; the view's own helpCtx is the last resort.
uint16_t TMenuView::GetHelpCtx() {
    for (TMenuView* view = this; view != nullptr; view = view->parentMenu)
        if (view->current_ && view->menu->items[*view->current_].helpCtx != hcNoContext)
            return view->menu->items[*view->current_].helpCtx;
    return helpCtx;
}

bool TMenuView::Enabled(const TMenuItem& item) {
    // A submenu title has no command to ask about (NewSubMenu leaves it 0), so it counts as
    // enabled.
    return !item.IsLine() && (item.IsSubMenu() || CommandEnabled(item.command));
}

uint16_t TMenuView::ItemColors(const TMenuItem& item, bool selected) const {
    return MenuEntryColors(*this, Enabled(item), selected);
}

// Searches the whole tree depth first, including submenus that are not open. An item whose command
// is disabled is passed over, so a later item with the same key can still be found.
const TMenuItem* TMenuView::FindHotKey(uint16_t keyCode) const {
    // Items without a key hold kbNoKey and would otherwise match.
    if (keyCode == kbNoKey) return nullptr;
    struct Search {
        static const TMenuItem* In(const TMenu& tree, uint16_t code) {
            for (const TMenuItem& item : tree.items) {
                if (item.IsSubMenu()) {
                    if (const TMenuItem* found = In(*item.subMenu, code)) return found;
                } else if (!item.IsLine() && item.keyCode == code && CommandEnabled(item.command)) {
                    return &item;
                }
            }
            return nullptr;
        }
    };
    return Search::In(*menu, keyCode);
}

std::optional<size_t> TMenuView::ItemAt(TPoint global) const {
    TPoint local = MakeLocal(global);
    for (size_t i = 0; i < menu->items.size(); ++i)
        if (ItemRect(i).Contains(local)) return i;
    return std::nullopt;
}

std::optional<size_t> TMenuView::FindHotLetter(const TEvent& event, bool plainToo) const {
    for (size_t i = 0; i < menu->items.size(); ++i)
        if (IsHotKey(event, HotKey(menu->items[i].name), plainToo)) return i;
    return std::nullopt;
}

std::optional<size_t> TMenuView::FirstSelectable(size_t from, int direction) const {
    size_t count = menu->items.size();
    if (count == 0) return std::nullopt;
    size_t index = std::min(from, count - 1);
    // Counting the tries ends the search in a menu that holds nothing but separators.
    for (size_t tried = 0; tried < count; ++tried) {
        if (!menu->items[index].IsLine()) return index;
        // Direction -1 becomes the largest size_t, and the unsigned sum wraps to index + count -
        // 1. Adding count first keeps that from falling below zero: with 5 items, index 0 going
        // back gives 4.
        index = (index + count + static_cast<size_t>(direction)) % count;
    }
    return std::nullopt;
}

void TMenuView::Select(size_t index) {
    if (current_ == index) return;
    current_ = index;
    DrawView();
}

void TMenuView::MoveCurrent(int direction) {
    size_t count = menu->items.size();
    if (count == 0) return;
    size_t start =
        current_ ? (*current_ + count + static_cast<size_t>(direction)) % count : (direction > 0 ? 0 : count - 1);
    // The neighbor may be a separator; FirstSelectable then goes on in the same direction,
    // wrapping at the ends.
    if (auto next = FirstSelectable(start, direction)) Select(*next);
}

void TMenuView::SelectEnd(bool first) {
    // The size is one past the last item; FirstSelectable limits it to the last index.
    if (auto index = first ? FirstSelectable(0, 1) : FirstSelectable(menu->items.size(), -1)) Select(*index);
}

TMenuView::TStep TMenuView::Activate(uint16_t& command) {
    if (!current_) return TStep::Stay;
    const TMenuItem& item = menu->items[*current_];
    if (item.IsSubMenu()) return TStep::Open;
    // Choosing a disabled item leaves the menu open.
    if (!Enabled(item)) return TStep::Stay;
    command = item.command;
    return TStep::Choose;
}

uint16_t TMenuView::Finish(TExit how, uint16_t command) {
    // Must happen before Run resets current_: the next box for this menu, or cmMenu on the bar,
    // starts at this item.
    if (current_) menu->deflt = *current_;
    exit_ = how;
    return command;
}

uint16_t TMenuView::Execute() {
    exit_ = TExit::Closed;
    dropped_ = false;
    // openFirst_ and firstEvent_ are orders for this run only, so they are emptied as they are
    // read.
    bool open = std::exchange(openFirst_, false);
    std::optional<TEvent> pending = std::exchange(firstEvent_, std::nullopt);
    bool handedBack = false;  // pending is an event a submenu handed over as it closed
    uint16_t command = 0;
    DrawView();
    for (;;) {
        TEvent event;
        TStep step = TStep::Stay;
        // When Open falls on an item without a submenu, no box appears and the next event is read,
        // but dropped_ keeps its value. Moving along the bar across such a title therefore opens
        // the menu of the next one.
        if (open && current_ && menu->items[*current_].IsSubMenu()) {
            step = RunSubMenu(command, pending);
            handedBack = pending.has_value();
        } else {
            // Marks only the one event that came from the box; events read afterwards must not
            // reopen it.
            bool fromSubMenu = std::exchange(handedBack, false);
            if (pending) {
                event = *pending;
                pending.reset();
            } else {
                GetEvent(event);
            }
            step = HandleMenuEvent(event, command);
            // The submenu closed for an event that leaves this menu where it was: reopen it.
            if (fromSubMenu && step == TStep::Stay && dropped_) step = TStep::Open;
        }
        // Cleared each round, so a box opens only when this round's step asks for it.
        open = false;
        switch (step) {
            case TStep::Stay: break;
            case TStep::Open: open = true; break;
            case TStep::Choose: return Finish(TExit::Chosen, command);
            case TStep::Close: return Finish(TExit::Closed, 0);
            case TStep::CloseAll: return Finish(TExit::CloseAll, 0);
            // Kept in the view because the result of Execute carries just a command; RunSubMenu
            // reads it from the box.
            case TStep::Pass: passed_ = event; return Finish(TExit::Pass, 0);
        }
    }
}

// Expects current_ to be an item with a submenu, as Execute has checked. The box is held here and
// outlives its modal run, because exit_ and passed_ are read from it afterwards.
TMenuView::TStep TMenuView::RunSubMenu(uint16_t& command, std::optional<TEvent>& passed) {
    size_t index = *current_;
    auto box = std::make_unique<TMenuBox>(SubMenuArea(index), menu->items[index].subMenu.get(), this);
    dropped_ = true;
    command = owner->ExecView(box.get());
    switch (box->exit_) {
        case TExit::Chosen: return TStep::Choose;
        case TExit::CloseAll: return TStep::CloseAll;
        // dropped_ stays true, so the parent's handlers know a menu was down: Right handed over by
        // a box moves the bar to the next title and opens that one.
        case TExit::Pass: passed = box->passed_; return TStep::Stay;
        case TExit::Closed: break;
    }
    // After Esc in a box the arrows on the bar just move between titles.
    dropped_ = false;
    return TStep::Stay;
}

TMenuView::TStep TMenuView::HandleMenuEvent(const TEvent& event, uint16_t& command) {
    switch (event.what) {
        case evKeyDown: return Horizontal() ? HandleBarKey(event, command) : HandleBoxKey(event, command);
        case evMouseDown:
        case evMouseUp:
        case evMouseMove:
        case evMouseAuto: {
            // Without a button held, moving the mouse does not change the current item.
            if (event.what == evMouseMove && event.mouse.buttons == 0) return TStep::Stay;
            std::optional<size_t> item = ItemAt(event.mouse.where);
            return Horizontal() ? HandleBarMouse(event, item, command) : HandleBoxMouse(event, item, command);
        }
        case evCommand:
            if (event.message.command == cmMenu) return TStep::CloseAll;
            // The program's help hook has seen it already, with this menu's help context.
            if (event.message.command == cmHelp) return TStep::Stay;
            // The event goes back to the queue for whoever reads events once the menus are gone.
            // CloseAll ends every enclosing menu loop without another GetEvent, so none of them
            // takes it first.
            PutEvent(event);
            return TStep::CloseAll;
        case evBroadcast:
            if (event.message.command == cmCommandSetChanged) {
                // Items show whether their command is enabled, so the view must be drawn anew.
                DrawView();
                return TStep::Stay;
            }
            PutEvent(event);
            return TStep::CloseAll;
        default: return TStep::Stay;
    }
}

TMenuView::TStep TMenuView::HandleBarKey(const TEvent& event, uint16_t& command) {
    switch (event.keyDown.keyCode) {
        case kbLeft:
        case kbRight:
            MoveCurrent(event.keyDown.keyCode == kbLeft ? -1 : 1);
            return dropped_ ? TStep::Open : TStep::Stay;
        case kbHome:
        case kbEnd: SelectEnd(event.keyDown.keyCode == kbHome); return dropped_ ? TStep::Open : TStep::Stay;
        case kbDown: return (current_ && menu->items[*current_].IsSubMenu()) ? TStep::Open : TStep::Stay;
        case kbEnter: return Activate(command);
        case kbEsc: return TStep::CloseAll;
        default: break;
    }
    // Hot letters of this menu come before item keys, which are looked up in the whole tree.
    if (auto index = FindHotLetter(event, true)) {
        Select(*index);
        return Activate(command);
    }
    if (const TMenuItem* item = FindHotKey(event.keyDown.keyCode)) {
        command = item->command;
        return TStep::Choose;
    }
    return TStep::Stay;
}

TMenuView::TStep TMenuView::HandleBoxKey(const TEvent& event, uint16_t& command) {
    switch (event.keyDown.keyCode) {
        case kbUp:
        case kbDown: MoveCurrent(event.keyDown.keyCode == kbUp ? -1 : 1); return TStep::Stay;
        case kbHome:
        case kbEnd: SelectEnd(event.keyDown.keyCode == kbHome); return TStep::Stay;
        case kbEnter: return Activate(command);
        case kbEsc: return TStep::Close;
        default: break;
    }
    // A key that produces a character stays in this box: an unknown letter is dropped here and
    // does not reach the parent.
    if (event.keyDown.charCode() != 0) {
        if (auto index = FindHotLetter(event, true)) {
            Select(*index);
            return Activate(command);
        }
        return TStep::Stay;
    }
    // Arrows across, Alt letters and item keys belong to the menu this one opened from.
    if (parentMenu != nullptr) return TStep::Pass;
    if (const TMenuItem* item = FindHotKey(event.keyDown.keyCode)) {
        command = item->command;
        return TStep::Choose;
    }
    return TStep::Stay;
}

TMenuView::TStep TMenuView::HandleBarMouse(const TEvent& event, std::optional<size_t> item, uint16_t& command) {
    if (!item) {
        if (MouseInView(event.mouse.where)) return TStep::Stay;
        // Off the bar a press or release ends the menus, while dragging across the screen leaves
        // them open.
        return (event.what == evMouseDown || event.what == evMouseUp) ? TStep::CloseAll : TStep::Stay;
    }
    // Taken before Select, which makes the two equal.
    bool moved = current_ != item;
    Select(*item);
    if (event.what == evMouseUp) return menu->items[*item].IsSubMenu() ? TStep::Stay : Activate(command);
    // While a menu is down, staying on its title does not open it again; moving to another title
    // does.
    return (menu->items[*item].IsSubMenu() && (moved || !dropped_)) ? TStep::Open : TStep::Stay;
}

TMenuView::TStep TMenuView::HandleBoxMouse(const TEvent& event, std::optional<size_t> item, uint16_t& command) {
    bool move = event.what == evMouseMove || event.what == evMouseAuto;
    if (MouseInView(event.mouse.where)) {
        if (!item) return TStep::Stay;
        Select(*item);
        return event.what == evMouseUp ? Activate(command) : TStep::Stay;
    }
    if (parentMenu == nullptr) return event.what == evMouseDown ? TStep::Close : TStep::Stay;
    // Over the title this box belongs to, the box stays; elsewhere the parent decides.
    std::optional<size_t> parentItem = parentMenu->ItemAt(event.mouse.where);
    // The release of the press that opened this box usually comes over its title, and must not
    // close it.
    if (parentItem && parentItem == parentMenu->current_) return TStep::Stay;
    // Dragging onto another item of the parent hands over to it, while dragging over empty screen
    // keeps the box. A press or release outside is passed up, and the bar answers it with CloseAll
    // if it lies off the bar too.
    if (move) return parentItem ? TStep::Pass : TStep::Stay;
    return TStep::Pass;
}

// ---- TMenuBar

TMenuBar::TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> aMenu)
    : TMenuView(bounds, aMenu.get(), nullptr), tree_(std::move(aMenu)) {
    // Lets the bar see keys before the focused view does, so hot letters and item keys work from
    // anywhere in its group.
    options |= ofPreProcess;
    growMode = gfGrowHiX;
}

TMenuBar::~TMenuBar() = default;

// Each title takes its name plus a blank on both sides, starting at column 1: a first title of 4
// letters covers columns 1 to 6 and the second starts at 7. Draw and ItemAt both use this.
TRect TMenuBar::ItemRect(size_t index) const {
    int x = 1;
    for (size_t i = 0; i < index; ++i) x += CStrLen(menu->items[i].name) + 2;
    return TRect(x, 0, x + CStrLen(menu->items[index].name) + 2, 1);
}

TRect TMenuBar::SubMenuArea(size_t index) const {
    TRect title = ItemRect(index);
    TPoint limit = owner != nullptr ? owner->size : TPoint{origin.x + size.x, origin.y + size.y};
    // In the owner's coordinates, like origin: the box hangs directly below its title and may
    // reach to the owner's far corner.
    return TRect(origin.x + title.a.x, origin.y + 1, limit.x, limit.y);
}

void TMenuBar::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, ' ', Low(GetColor(0x0301)), size.x);
    for (size_t i = 0; i < menu->items.size(); ++i) {
        TRect cells = ItemRect(i);
        // Later titles lie further right still, so none of them would be visible.
        if (cells.a.x >= size.x) break;
        uint16_t colors = ItemColors(menu->items[i], current_ == i);
        b.MoveChar(cells.a.x, ' ', Low(colors), cells.Width());
        b.MoveCStr(cells.a.x + 1, menu->items[i].name, colors);
    }
    WriteLine(0, 0, size.x, 1, b);
}

void TMenuBar::HandleEvent(TEvent& event) {
    switch (event.what) {
        case evMouseDown:
            if (ItemAt(event.mouse.where)) {
                // Copied before ClearEvent, because Execute handles the press again as its first
                // event and needs its position to pick the title.
                TEvent press = event;
                ClearEvent(event);
                Run(std::nullopt, false, press);
            }
            break;
        case evKeyDown:
            // A title's hot letter comes before the keys of the items (Alt-D opens "Datei").
            if (auto title = FindHotLetter(event, false)) {
                ClearEvent(event);
                Run(title, true, std::nullopt);
            } else if (const TMenuItem* item = FindHotKey(event.keyDown.keyCode)) {
                uint16_t command = item->command;
                ClearEvent(event);
                PutEvent(TEvent::Command(evCommand, command));
            }
            break;
        case evCommand:
            if (event.message.command == cmMenu) {
                ClearEvent(event);
                // Highlights the title last used, without opening its menu.
                Run(FirstSelectable(menu->deflt, 1), false, std::nullopt);
            }
            break;
        case evBroadcast:
            if (event.message.command == cmCommandSetChanged) DrawView();
            break;
        default: break;
    }
}

// The fields are set before ExecView because Execute consumes them. The command is posted after
// the highlight is gone, so it is handled outside the menu's modal loop; 0 means nothing was
// chosen.
void TMenuBar::Run(std::optional<size_t> item, bool open, std::optional<TEvent> first) {
    if (owner == nullptr) return;
    current_ = item;
    openFirst_ = open;
    firstEvent_ = first;
    uint16_t command = owner->ExecView(this);
    current_.reset();
    DrawView();
    if (command != 0) PutEvent(TEvent::Command(evCommand, command));
}

// ---- TMenuBox

TMenuBox::TMenuBox(const TRect& area, TMenu* aMenu, TMenuView* aParentMenu)
    : TMenuView(BoxBounds(area, *aMenu), aMenu, aParentMenu) {
    state |= sfShadow;
    // If the stored item is a separator the next selectable one is taken; a menu without such
    // items opens with no current item.
    current_ = FirstSelectable(aMenu->deflt, 1);
}

TRect TMenuBox::ItemRect(size_t index) const {
    // An empty rectangle contains no point, so ItemAt does not find separators.
    if (menu->items[index].IsLine()) return TRect();
    // Row 0 is the top frame line, so item 0 is in row 1.
    int y = static_cast<int>(index) + 1;
    return TRect(1, y, size.x - 1, y + 1);
}

TRect TMenuBox::SubMenuArea(size_t index) const {
    TRect item = ItemRect(index);
    TPoint limit = owner != nullptr ? owner->size : TPoint{origin.x + size.x, origin.y + size.y};
    // Two columns in and one row down, which leaves the item's own row readable unless BoxBounds
    // has to move the box back.
    return TRect(origin.x + item.a.x + 2, origin.y + item.a.y + 1, limit.x, limit.y);
}

void TMenuBox::Draw() {
    uint8_t frame = Low(GetColor(0x0301));
    TDrawBuffer b;
    // One buffer serves all rows, so each row has to fill its full width or cells of the previous
    // row would remain.
    auto frameRow = [&](int y, uint8_t left, uint8_t right) {
        b.MoveChar(0, kBoxHorizontal, frame, size.x);
        b.PutChar(0, left);
        b.PutChar(size.x - 1, right);
        WriteLine(0, y, size.x, 1, b);
    };
    frameRow(0, kBoxTopLeft, kBoxTopRight);
    for (size_t i = 0; i < menu->items.size(); ++i) {
        const TMenuItem& item = menu->items[i];
        int y = static_cast<int>(i) + 1;
        if (item.IsLine()) {
            frameRow(y, kBoxTeeLeft, kBoxTeeRight);
            continue;
        }
        uint16_t colors = ItemColors(item, current_ == i);
        b.MoveChar(0, kBoxVertical, frame, 1);
        b.MoveChar(1, ' ', Low(colors), size.x - 2);
        b.MoveChar(size.x - 1, kBoxVertical, frame, 1);
        b.MoveCStr(2, item.name, colors);
        // Key text ends in column size.x - 3, the same column that holds the submenu arrow,
        // leaving one blank before the frame.
        if (!item.keyText.empty()) b.MoveStr(size.x - 2 - CStrLen(item.keyText), item.keyText, Low(colors));
        else if (item.IsSubMenu()) b.PutChar(size.x - 3, kSubMenuArrow);
        WriteLine(0, y, size.x, 1, b);
    }
    frameRow(size.y - 1, kBoxBottomLeft, kBoxBottomRight);
}

}  // namespace tv
