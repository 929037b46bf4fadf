#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The sort order of vocabulary: keys without letter case and common accents, optionally
// without the leading articles of six languages.
namespace maint {

// Each character of the first string is replaced in a sort key by the capital at the same
// place of the second (code page 437).
struct TAccentTable {
    std::string_view from;
    std::string_view to;
};
extern const TAccentTable SortAccentTable;

struct TArticleRow {
    uint8_t count;
    std::array<std::string_view, 10> articles;  // upper case; most end in one blank
};
// Rows 1..6: German (the mother-tongue half), English, French, Italian, Spanish, Portuguese.
extern const std::array<TArticleRow, 6> ArticleTable;

// The key rules in force for the current sort; set again before every sort.
struct TSortRules {
    bool StripArticles = false;
    uint8_t SortLanguage = 1;  // row of ArticleTable, 1..6
};
extern TSortRules SortRules;

// The row of ArticleTable for a foreign language name (any case, trailing blanks ignored),
// or 0 when the language has no articles to strip.
uint8_t ArticleRowFor(std::string_view languageName);

// The half with every character of the accent table's first string replaced.
std::string FoldAccents(std::string_view half);
// The key without the leading articles of the current row, each tried once in table order,
// an article being removed only when no blank follows it.
std::string StripLeadingArticles(std::string key);
// The sort key of a raw record half (its filling blanks included), at most 100 characters.
std::string SortKey(std::string_view half);
// The same written to key (room for 100 characters); answers its length.
size_t WriteSortKey(std::string_view half, char* key);

}  // namespace maint
