/*
 * Looks up terminfo strings and flags and writes raw bytes to a descriptor, repeating after
 * partial or interrupted writes.
 */
#include "tv/terminal/terminfo.h"

#include <unistd.h>

#include <cerrno>

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

namespace tv {

std::string Capability(const char* name) {
    char* s = tigetstr(const_cast<char*>(name));
    // tigetstr gives -1 for a name that is no string capability, null for one absent.
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
    return s;
}

bool Flag(const char* name) { return tigetflag(const_cast<char*>(name)) > 0; }

void Emit(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

}  // namespace tv
