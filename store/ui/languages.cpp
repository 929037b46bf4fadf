/*
 * Fills the shared language list and announces the focused name to the dialog around the list box.
 * A TLanguageListFill has to outlive the dialog that shows the names, because its destructor
 * empties LanguageList.
 */
#include "store/ui/languages.h"

#include <algorithm>

#include "screen/commands.h"
#include "settings/languages.h"
#include "tv/group.h"
#include "tv/keys.h"

namespace store {

tv::TCollection LanguageList;

namespace {

constexpr size_t kForeignLanguages = 14;
// The entry at index 14, the first one after the 14 foreign languages.
constexpr std::string_view kReplacement = settings::NameLang[kForeignLanguages];

// Runs fn with the list box's announcements switched off.
template <class Fn>
void Quietly(bool& quiet, Fn fn) {
    quiet = true;
    fn();
    quiet = false;
}

}  // namespace

std::vector<std::string> NewFileLanguages(std::string_view motherTongue) {
    std::vector<std::string> names(settings::NameLang.begin(), settings::NameLang.begin() + kForeignLanguages);
    const auto own = std::find(names.begin(), names.end(), motherTongue);
    // One name goes and one comes, so the list has 14 entries either way. An unlisted mother
    // tongue leaves the table order unchanged.
    if (own != names.end()) {
        names.erase(own);
        names.insert(names.begin(), std::string(kReplacement));
    }
    return names;
}

TLanguageListFill::TLanguageListFill(const std::vector<std::string>& names) {
    LanguageList.FreeAll();
    for (const std::string& name : names) LanguageList.Insert(name);
}

TLanguageListFill::~TLanguageListFill() { LanguageList.FreeAll(); }

TLanguageListBox::TLanguageListBox(const tv::TRect& bounds, tv::TScrollBar* aVScrollBar)
    : tv::TListBox(bounds, 1, aVScrollBar) {}

void TLanguageListBox::FocusItem(int item) {
    tv::TListBox::FocusItem(item);
    if (quiet_ || owner == nullptr || item < 0 || item >= range) return;
    // The broadcast carries the address of this local string, so a receiver has to copy the text
    // before Message returns.
    std::string text = GetText(item, 255);
    tv::Message(owner, tv::evBroadcast, screen::cmItemFocused, &text);
}

void TLanguageListBox::HandleEvent(tv::TEvent& event) {
    tv::TListBox::HandleEvent(event);
    if (event.what == tv::evKeyDown && event.keyDown.keyCode == tv::kbEnter && owner != nullptr) {
        owner->SelectNext(true);
        ClearEvent(event);
    }
}

void TLanguageListBox::SetData(const void* record) {
    Quietly(quiet_, [&] { tv::TListBox::SetData(record); });
}

// The base class may focus an item while it takes the new list; quiet_ is raised around that call.
void TLanguageListBox::NewList(tv::TCollection* list) {
    Quietly(quiet_, [&] { tv::TListBox::NewList(list); });
}

}  // namespace store
