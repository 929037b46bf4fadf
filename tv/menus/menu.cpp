/*
 * Builds menu trees from nested calls: each builder makes one entry and puts it in front of the
 * list passed as next, so the innermost call supplies the last entry. Submenus are owned through
 * unique_ptr, so entries are moved from list to list and cannot be copied.
 */
#include "tv/menus/menu.h"

#include <iterator>

namespace tv {

namespace {

TMenuItems Prepend(TMenuItem item, TMenuItems next) {
    TMenuItems items;
    items.reserve(next.size() + 1);
    items.push_back(std::move(item));
    std::move(next.begin(), next.end(), std::back_inserter(items));
    return items;
}

}  // namespace

TMenuItems operator+(TMenuItems first, TMenuItems second) {
    std::move(second.begin(), second.end(), std::back_inserter(first));
    return first;
}

TMenuItems NewItem(TCpView name, TCpView keyText, uint16_t keyCode, uint16_t command, uint16_t helpCtx,
                   TMenuItems next) {
    TMenuItem item;
    item.name = name.Bytes();
    item.keyText = keyText.Bytes();
    item.keyCode = keyCode;
    item.command = command;
    item.helpCtx = helpCtx;
    return Prepend(std::move(item), std::move(next));
}

TMenuItems NewSubMenu(TCpView name, uint16_t helpCtx, std::unique_ptr<TMenu> menu, TMenuItems next) {
    TMenuItem item;
    item.name = name.Bytes();
    item.helpCtx = helpCtx;
    item.subMenu = std::move(menu);
    return Prepend(std::move(item), std::move(next));
}

// A default entry has an empty name, which is what IsLine tests.
TMenuItems NewLine(TMenuItems next) { return Prepend(TMenuItem{}, std::move(next)); }

std::unique_ptr<TMenu> NewMenu(TMenuItems items) { return std::make_unique<TMenu>(std::move(items)); }

}  // namespace tv
