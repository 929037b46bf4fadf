/*
 * Turns keys and mouse presses on the bottom row into commands and draws the labels that stand for
 * them. Drawing, hit testing and key lookup all start from CurrentItems, which picks the entries
 * for the help context of the moment, so no copy has to be kept in step with it. HandleEvent
 * rewrites the caller's event in place, and whoever passed the event on then goes on with a
 * command instead of a key or press.
 */
#include "tv/menus/statusline.h"

#include "tv/drawbuf.h"
#include "tv/host.h"
#include "tv/menus/menuview.h"

namespace tv {

namespace {

uint8_t Low(uint16_t colors) { return static_cast<uint8_t>(colors & 0xFF); }

uint16_t CurrentHelpCtx() {
    if (TViewHost::current == nullptr) return hcNoContext;
    return TViewHost::current->CurrentHelpCtx();
}

// A visible key's label takes its text and a blank on either side.
int LabelWidth(const TStatusItem& item) { return CStrLen(item.text.Bytes()) + 2; }

// Overwrites the key or press data, so callers must have finished reading the old event.
void MakeCommand(TEvent& event, uint16_t command) { event = TEvent::Command(evCommand, command); }

}  // namespace

TStatusLine::TStatusLine(const TRect& bounds, std::vector<TStatusDef> aDefs) : TView(bounds), defs(std::move(aDefs)) {
    // The broadcast bit is needed for the redraw when commands are enabled or disabled.
    options |= ofPreProcess;
    eventMask |= evBroadcast;
    growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
}

TPalette TStatusLine::GetPalette() const { return MenuPalette(); }

// The first matching range wins, so a narrow range must stand before a wide one that contains it:
// with 0..100 ahead of 50..60, context 55 gets the items of 0..100.
const std::vector<TStatusItem>* TStatusLine::CurrentItems() const {
    uint16_t context = CurrentHelpCtx();
    for (const TStatusDef& def : defs)
        if (context >= def.min && context <= def.max) return &def.items;
    return nullptr;
}

// Walks the labels with the same widths and skips as Draw; a change to one layout must be made in
// both. With labels 10 and 8 columns wide, x = 9 hits the first, 10 the second and 18 none.
const TStatusItem* TStatusLine::ItemAt(int x) const {
    const std::vector<TStatusItem>* items = CurrentItems();
    if (items == nullptr) return nullptr;
    int left = 0;
    for (const TStatusItem& item : *items) {
        if (item.text.empty()) continue;
        int right = left + LabelWidth(item);
        if (x >= left && x < right) return &item;
        left = right;
    }
    return nullptr;
}

void TStatusLine::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, ' ', Low(GetColor(0x0301)), size.x);
    if (const std::vector<TStatusItem>* items = CurrentItems()) {
        int x = 0;
        for (const TStatusItem& item : *items) {
            if (item.text.empty()) continue;
            if (x >= size.x) break;
            // Selection is compared by address, which works because both pointers lead into defs.
            uint16_t colors = MenuEntryColors(*this, CommandEnabled(item.command), &item == selected_);
            b.MoveChar(x, ' ', Low(colors), LabelWidth(item));
            b.MoveCStr(x + 1, item.text.Bytes(), colors);
            x += LabelWidth(item);
        }
    }
    WriteLine(0, 0, size.x, 1, b);
}

// Runs its own event loop, moving the highlight with the mouse. The release also updates
// selected_, so letting go outside the labels gives no command. Whether the command is enabled is
// tested after the release; a disabled label can be highlighted but yields nullopt.
std::optional<uint16_t> TStatusLine::TrackPress(const TStatusItem* pressed) {
    selected_ = pressed;
    DrawView();
    TEvent event;
    do {
        GetEvent(event);
        if (event.what == evMouseMove || event.what == evMouseAuto || event.what == evMouseUp) {
            const TStatusItem* under =
                MouseInView(event.mouse.where) ? ItemAt(MakeLocal(event.mouse.where).x) : nullptr;
            if (under != selected_) {
                selected_ = under;
                DrawView();
            }
        }
    } while (event.what != evMouseUp);
    const TStatusItem* released = selected_;
    selected_ = nullptr;
    DrawView();
    if (released == nullptr || !CommandEnabled(released->command)) return std::nullopt;
    return released->command;
}

void TStatusLine::HandleEvent(TEvent& event) {
    switch (event.what) {
        case evMouseDown: {
            if (!MouseInView(event.mouse.where)) break;
            const TStatusItem* pressed = ItemAt(MakeLocal(event.mouse.where).x);
            if (pressed == nullptr) break;
            if (auto command = TrackPress(pressed)) MakeCommand(event, *command);
            else ClearEvent(event);
            break;
        }
        case evKeyDown:
            if (const std::vector<TStatusItem>* items = CurrentItems()) {
                for (const TStatusItem& item : *items) {
                    // A disabled match does not end the search: a later item with the same key may
                    // still apply. A key without an enabled item passes on unchanged.
                    if (item.keyCode == event.keyDown.keyCode && CommandEnabled(item.command)) {
                        MakeCommand(event, item.command);
                        break;
                    }
                }
            }
            break;
        case evBroadcast:
            if (event.message.command == cmCommandSetChanged) DrawView();
            break;
        default: break;
    }
}

}  // namespace tv
