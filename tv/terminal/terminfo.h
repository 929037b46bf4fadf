#pragma once

#include <string>
#include <string_view>

namespace tv {

// A string of the running terminal's description, or empty when it has none.
std::string Capability(const char* name);
// Whether the running terminal's description has the flag.
bool Flag(const char* name);

// Writes terminal modes (mouse reports, cursor shape, colours) straight to fd: the curses
// output buffer is empty between screen updates, so the order is kept. A closed terminal
// takes nothing, and there is nothing left to restore on it.
void Emit(int fd, std::string_view bytes);

}  // namespace tv
