/*
 * Builds the bytes by which vocabulary is compared. WriteSortKey does the work: it folds accents
 * and upper-cases through a table made on first use, drops leading articles, and then cuts to the
 * key length; SortKey wraps it in a string. SortRules is shared state read for each key, so it
 * must not change between the keys of one sort.
 */
#include "maint/sort_keys.h"

#include <algorithm>
#include <cstring>

#include "platform/strings.h"
#include "tv/cp437.h"

namespace maint {

using tv::operator""_cp;

// Both strings must have the same length, one byte per character, because the position found in
// the first is used as index into the second.
const TAccentTable SortAccentTable = {
    "âäàåÄÅáÇçéêëèÉïîìíñÑôöòÖóφüûùÜú"_cp,
    "AAAAAAACCEEEEEIIIINNOOOOOOUUUUU"_cp,
};

// Each count must match the entries given: ArticlePrefix reads the first character of the counted
// articles, which an empty one does not have.
const std::array<TArticleRow, 6> ArticleTable = {{
    {9, {"DER ", "DIE ", "DAS ", "DEN ", "EIN ", "EINE ", "EINEN ", "EINER ", "EINEM "}},
    {4, {"A ", "AN ", "TO ", "THE "}},
    {7, {"L'", "L`", "LE ", "LA ", "UN ", "LES ", "UNE "}},
    {10, {"I ", "L'", "L`", "IL ", "LA ", "LE ", "LO ", "GLI ", "UNA ", "UNO "}},
    {8, {"L'", "L`", "EL ", "LA ", "UN ", "LOS ", "LAS ", "UNA "}},
    {6, {"A ", "O ", "UM ", "AS ", "OS ", "UMA "}},
}};

TSortRules SortRules;

namespace {

constexpr size_t kMaxKeyLength = 100;

using TCharMap = std::array<char, 256>;

// Each byte as the accent table replaces it; with upper, also upper-cased.
TCharMap BuildCharMap(bool upper) {
    TCharMap map{};
    for (size_t b = 0; b < map.size(); ++b) {
        char c = static_cast<char>(b);
        if (const size_t at = SortAccentTable.from.find(c); at != std::string_view::npos) {
            c = SortAccentTable.to[at];
        }
        map[b] = upper ? platform::UpCaseChar(c) : c;
    }
    return map;
}

std::string Mapped(std::string_view text, const TCharMap& map) {
    std::string mapped(text.size(), ' ');
    for (size_t i = 0; i < text.size(); ++i) {
        mapped[i] = map[static_cast<uint8_t>(text[i])];
    }
    return mapped;
}

// Unaccented letters keep their case here: é becomes E, but e stays e.
const TCharMap& FoldMap() {
    static const TCharMap map = BuildCharMap(false);
    return map;
}

// Folding and upper-casing in one pass, for the many keys of a sort.
const TCharMap& KeyMap() {
    static const TCharMap map = BuildCharMap(true);
    return map;
}

}  // namespace

uint8_t ArticleRowFor(std::string_view languageName) {
    // The names stand in the order of rows 2 to 6, so place 0 gives row 2; row 1 has no name here.
    static constexpr std::array<std::string_view, 5> kLanguages = {"ENGLISCH", "FRANZÖSISCH"_cp, "ITALIENISCH",
                                                                   "SPANISCH", "PORTUGIESISCH"};
    const std::string name = platform::TrimRight(platform::UpStr(languageName));
    for (size_t i = 0; i < kLanguages.size(); ++i) {
        if (name == kLanguages[i]) {
            return static_cast<uint8_t>(i + 2);
        }
    }
    return 0;
}

std::string FoldAccents(std::string_view half) { return Mapped(half, FoldMap()); }

namespace {

// How many leading characters the articles of the current row take from key.
size_t ArticlePrefix(std::string_view key) {
    if (!SortRules.StripArticles) {
        return 0;
    }
    // SortLanguage must be at least 1 here; the 0 that ArticleRowFor can answer is no row.
    const TArticleRow& row = ArticleTable[SortRules.SortLanguage - 1];
    // Most keys begin with no article's first letter.
    if (key.empty() || std::none_of(row.articles.begin(), row.articles.begin() + row.count,
                                    [&](std::string_view article) { return article[0] == key[0]; })) {
        return 0;
    }
    size_t removed = 0;
    // In the English row TO THE HOUSE loses TO and then THE, while THE TO DO keeps its TO, since
    // TO is tried before THE.
    for (uint8_t i = 0; i < row.count; ++i) {
        const std::string_view article = row.articles[i];
        const std::string_view rest = key.substr(removed);
        // A key that is only an article and blanks keeps it; so does one that ends with it.
        if (rest.starts_with(article) && rest.size() > article.size() && rest[article.size()] != ' ') {
            removed += article.size();
        }
    }
    return removed;
}

}  // namespace

std::string StripLeadingArticles(std::string key) { return key.erase(0, ArticlePrefix(key)); }

std::string SortKey(std::string_view half) {
    std::string key(std::min(half.size(), kMaxKeyLength), ' ');
    key.resize(WriteSortKey(half, key.data()));
    return key;
}

size_t WriteSortKey(std::string_view half, char* key) {
    const TCharMap& map = KeyMap();
    std::array<char, 256> mapped;
    const size_t size = std::min(half.size(), mapped.size());
    for (size_t i = 0; i < size; ++i) {
        mapped[i] = map[static_cast<uint8_t>(half[i])];
    }
    const size_t skip = ArticlePrefix(std::string_view(mapped.data(), size));
    // Cutting after the articles are removed keeps the key full: a half of 120 characters that
    // loses 4 still gives 100.
    const size_t length = std::min(size - skip, kMaxKeyLength);
    std::memcpy(key, mapped.data() + skip, length);
    return length;
}

}  // namespace maint
