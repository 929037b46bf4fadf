#pragma once

#include <string_view>

#include "tv/event.h"
#include "tv/view.h"

namespace tv {

// The hot letter of a text ("~J~a" -> 'J'), upper case; 0 when the text has none.
char HotKey(std::string_view text);

// The event is the hot key of hot: Alt+hot always, the plain letter when plainToo
// (controls take the plain letter only where no focused control wants letters).
bool IsHotKey(const TEvent& event, char hot, bool plainToo);

// The view's owner is passing a focused event round in its post-process phase.
bool InPostProcess(const TView& view);

}  // namespace tv
