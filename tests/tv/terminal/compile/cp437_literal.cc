// Compiled by the tests only: with LEGAL the texts convert; without, "€" (not in code page
// 437) makes the literal ill-formed.
#include "tv/cp437.h"

using tv::operator""_cp;

#ifdef LEGAL
constexpr std::string_view kText = "Größe: ½ ≡ ░"_cp;
#else
constexpr std::string_view kText = "Preis: 5 €"_cp;
#endif

int main() { return static_cast<int>(kText.size()) == 0; }
