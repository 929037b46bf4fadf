#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Searching the open file: the wildcard rule, the matching rule and the hit list.
namespace editor {

enum class TSearchMode : uint8_t {
    StartsWith = 1,
    EndsWith = 2,
    Contains = 3,
};

// The term of the last new search: upper case, without its wildcard stars; empty = none.
struct TSearchState {
    std::string SearchTerm;
    TSearchMode SearchMode = TSearchMode::Contains;
};

extern TSearchState Search;

// Takes the stars off a term: "abc" contains, "*abc" ends with, "abc*" starts with,
// "*abc*" contains; a star inside the term is an ordinary character.
TSearchMode ParseWildcards(std::string& term);

// A term or a raw record half as the search compares it: upper case, and with the Swiss
// mother tongue every "ß" as "SS".
std::string PrepareForMatching(std::string_view text);

// half: a prepared raw half, with the blanks that fill it.
bool MatchesTerm(std::string_view half, std::string_view term, TSearchMode mode);

// Writes the numbers of the records whose chosen half (Editor.HalfChoice: 1 first, 0
// second, 2 either) matches the prepared term into a new position list, in ascending order,
// and answers how many there are. DatFile is open.
uint32_t BuildHitList(std::string_view term, TSearchMode mode);

// The first list position after start whose record matches in either half; 0 when none.
uint32_t FindNextEntry(uint32_t start, std::string_view term, TSearchMode mode);

}  // namespace editor
