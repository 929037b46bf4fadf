#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "tv/cp437.h"

namespace settings {

// The language names the program offers (code page 437): the foreign languages of new
// files, the two technical kinds, and "Deutsch" as the replacement entry last.
inline constexpr std::array<std::string_view, 15> NameLang = [] {
    using tv::operator""_cp;
    return std::array<std::string_view, 15>{
        "Englisch",          "Französisch"_cp, "Latein",       "Spanisch",    "Italienisch",
        "Niederländisch"_cp, "Portugiesisch",  "Dänisch"_cp,   "Schwedisch",  "Norwegisch",
        "Japanisch",         "Suaheli",        "Fachausdruck", "Fachbegriff", "Deutsch",
    };
}();

// The entries of the mother-tongue list: "Deutsch", "Deutsch (CH)" and the first twelve
// of NameLang.
std::vector<std::string_view> MotherTongueNames();

}  // namespace settings
