// Compiled by the tests only: with LEGAL every text is a screen text ("..."_cp) and the file
// compiles; with one of STATIC_TEXT, MESSAGE_WINDOW or MENU_ITEM that text is a plain UTF-8
// literal, which the screen does not take.
#include <memory>

#include "screen/message.h"
#include "tv/controls/statictext.h"
#include "tv/cp437.h"
#include "tv/geometry.h"
#include "tv/menus/menu.h"

using tv::operator""_cp;

#if defined(STATIC_TEXT)
#define STATIC_TEXT_TEXT "Wenden Sie sich der nächsten Sprache zu..."
#else
#define STATIC_TEXT_TEXT "Wenden Sie sich der nächsten Sprache zu..."_cp
#endif
#if defined(MESSAGE_WINDOW)
#define MESSAGE_WINDOW_TEXT "Möchten Sie »LEXOMAT« wirklich verlassen?"
#else
#define MESSAGE_WINDOW_TEXT "Möchten Sie »LEXOMAT« wirklich verlassen?"_cp
#endif
#if defined(MENU_ITEM)
#define MENU_ITEM_TEXT "Datei ö~f~fnen"
#else
#define MENU_ITEM_TEXT "Datei ö~f~fnen"_cp
#endif

int main() {
    const tv::TRect bounds(0, 0, 40, 5);
    auto text = std::make_unique<tv::TStaticText>(bounds, STATIC_TEXT_TEXT);
    const auto items = tv::NewItem(MENU_ITEM_TEXT, "Alt-O"_cp, tv::kbAltO, 107, 0);
    const uint16_t answer = screen::MessageWindow(bounds, MESSAGE_WINDOW_TEXT, screen::mfConfirmation, 0, 0);
    return answer == 0 && items.empty() && text == nullptr;
}
