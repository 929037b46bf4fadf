#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "tv/menus/menu.h"
#include "tv/view.h"

namespace tv {

// The palette of menus and the status line (into the application's menu entries 2..7):
// 1 normal text, 2 disabled text, 3 shortcut, 4 selected, 5 selected disabled,
// 6 shortcut selected.
TPalette MenuPalette();
// The colour pair (text, hot letter) of an entry of a view with the menu palette.
uint16_t MenuEntryColors(const TView& view, bool enabled, bool selected);

// The common part of menu bars and menu boxes: the current item, keyboard and mouse
// navigation while the menu runs, and the colours.
// Palette: the menu palette (MenuPalette).
class TMenuView : public TView {
public:
    TMenuView(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu);

    TPalette GetPalette() const override;
    // The current item's help context, else the nearest one of the menus it opened from.
    uint16_t GetHelpCtx() override;
    // Runs the menu (as its owner's modal view) until an item is chosen (its command) or
    // the menu is closed (0).
    uint16_t Execute() override;

    // The item of the whole menu tree whose key is keyCode, when its command is enabled.
    const TMenuItem* FindHotKey(uint16_t keyCode) const;
    // The index of the item whose cells hold the screen point, if any.
    std::optional<size_t> ItemAt(TPoint global) const;

    TMenu* menu;            // not owned: the bar owns its tree
    TMenuView* parentMenu;  // the menu this one opened from, or nullptr

protected:
    // The cells of item index, in view coordinates (empty for lines).
    virtual TRect ItemRect(size_t index) const = 0;
    // The area (owner coordinates) the box of item index's submenu is placed in.
    virtual TRect SubMenuArea(size_t index) const = 0;
    virtual bool Horizontal() const = 0;

    static bool Enabled(const TMenuItem& item);
    // The colour pair (normal, hot letter) of an item in its state.
    uint16_t ItemColors(const TMenuItem& item, bool selected) const;
    // The item whose hot key the event is: Alt + its hot letter, or the plain letter when
    // plainToo (inside an open menu).
    std::optional<size_t> FindHotLetter(const TEvent& event, bool plainToo) const;
    // The first item from index from on, in direction (wrapping), that is not a line.
    std::optional<size_t> FirstSelectable(size_t from, int direction) const;

    std::optional<size_t> current_;
    // Set by the bar before it runs: open the current item's submenu at once, or handle
    // this event first (the press that opened the bar).
    bool openFirst_ = false;
    std::optional<TEvent> firstEvent_;

private:
    // How a menu run ended, read by the menu it opened from.
    enum class TExit { Chosen, Closed, CloseAll, Pass };
    // What one event asks for.
    enum class TStep { Stay, Open, Choose, Close, CloseAll, Pass };

    TStep HandleMenuEvent(const TEvent& event, uint16_t& command);
    TStep HandleBarKey(const TEvent& event, uint16_t& command);
    TStep HandleBoxKey(const TEvent& event, uint16_t& command);
    TStep HandleBarMouse(const TEvent& event, std::optional<size_t> item, uint16_t& command);
    TStep HandleBoxMouse(const TEvent& event, std::optional<size_t> item, uint16_t& command);
    TStep Activate(uint16_t& command);
    // Runs the current item's submenu; an event it handed back lands in passed.
    TStep RunSubMenu(uint16_t& command, std::optional<TEvent>& passed);
    void Select(size_t index);
    void MoveCurrent(int direction);
    void SelectEnd(bool first);  // Home and End
    uint16_t Finish(TExit how, uint16_t command);

    TExit exit_ = TExit::Closed;
    TEvent passed_;
    bool dropped_ = false;  // a submenu was open when the current event came
};

// The menu bar in the top row: titles side by side. Inserted with ofPreProcess so that
// F10 (cmMenu), Alt + a title's hot letter, and the keys of all items work everywhere.
class TMenuBar : public TMenuView {
public:
    TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> aMenu);
    ~TMenuBar() override;

    void Draw() override;
    void HandleEvent(TEvent& event) override;

protected:
    TRect ItemRect(size_t index) const override;
    TRect SubMenuArea(size_t index) const override;
    bool Horizontal() const override { return true; }

private:
    void Run(std::optional<size_t> item, bool open, std::optional<TEvent> first);

    std::unique_ptr<TMenu> tree_;
};

// A framed box of items with a shadow, opened below a title or beside an item.
class TMenuBox : public TMenuView {
public:
    // Takes its size from the items and sits at area.a, moved left and up as far as
    // needed to stay inside area.
    TMenuBox(const TRect& area, TMenu* aMenu, TMenuView* aParentMenu);

    void Draw() override;

protected:
    TRect ItemRect(size_t index) const override;
    TRect SubMenuArea(size_t index) const override;
    bool Horizontal() const override { return false; }
};

}  // namespace tv
