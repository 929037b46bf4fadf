/*
 * Joins two German entries and NameLang's "Englisch" to "Suaheli" into the mother-tongue list.
 */
#include "settings/languages.h"

namespace settings {

std::vector<std::string_view> MotherTongueNames() {
    std::vector<std::string_view> names = {"Deutsch", "Deutsch (CH)"};
    names.insert(names.end(), NameLang.begin(), NameLang.begin() + 12);
    return names;
}

}  // namespace settings
