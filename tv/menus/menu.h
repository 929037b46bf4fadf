#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tv/commands.h"
#include "tv/cp437.h"
#include "tv/keys.h"

namespace tv {

struct TMenu;

// One entry of a menu: a command item, a submenu title, or a separator line (empty name).
// Texts are code page 437; "~" marks the hot letter.
struct TMenuItem {
    std::string name;
    std::string keyText;  // shown at the right of the item in a menu box
    uint16_t keyCode = kbNoKey;
    uint16_t command = 0;
    uint16_t helpCtx = hcNoContext;
    std::unique_ptr<TMenu> subMenu;

    bool IsLine() const { return name.empty(); }
    bool IsSubMenu() const { return subMenu != nullptr; }
};

// Items in menu order; lists are joined with "+" or passed as the "next" of a builder.
using TMenuItems = std::vector<TMenuItem>;

TMenuItems operator+(TMenuItems first, TMenuItems second);

struct TMenu {
    explicit TMenu(TMenuItems list) : items(std::move(list)) {}

    TMenuItems items;
    // The item shown as current when the menu opens: the one last used.
    size_t deflt = 0;
};

TMenuItems NewItem(TCpView name, TCpView keyText, uint16_t keyCode, uint16_t command, uint16_t helpCtx,
                   TMenuItems next = {});
TMenuItems NewSubMenu(TCpView name, uint16_t helpCtx, std::unique_ptr<TMenu> menu, TMenuItems next = {});
TMenuItems NewLine(TMenuItems next = {});
std::unique_ptr<TMenu> NewMenu(TMenuItems items);

}  // namespace tv
