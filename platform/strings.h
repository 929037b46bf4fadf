#pragma once

#include <string>
#include <string_view>

// The program's string helpers. All text is code page 437 bytes.
namespace platform {

// Without trailing / leading blanks; an all-blank string becomes empty.
std::string TrimRight(std::string_view s);
std::string TrimLeft(std::string_view s);
// Upper case of a-z and of the code page 437 letters ü é ä å ç æ ö ñ; other bytes unchanged.
char UpCaseChar(char c);
std::string UpStr(std::string_view s);
// Upper case of a-z only: for names on disk, whose other bytes may be UTF-8.
std::string AsciiUpStr(std::string_view s);
// s filled with blanks to width characters, in front when alignRight, else behind; a string
// of width or more characters comes back unchanged.
std::string PadStr(std::string_view s, size_t width, bool alignRight);
// What ends a text cut to fit its room.
inline constexpr std::string_view kCutMark = "[..]";
// s in at most width characters: a longer one keeps its first width - 4 characters and
// ends in "[..]".
std::string ClipStr(std::string_view s, size_t width);
// ClipStr filled with blanks to exactly width characters (PadStr): cut texts and counts
// in columns.
std::string ClipPadStr(std::string_view s, size_t width, bool alignRight);
// Every "ß" replaced by "SS" when upper, else by "ss".
std::string ExpandSharpS(std::string_view s, bool upper);

}  // namespace platform
