#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace settings {

// The item texts of a cluster from code page 437 literals.
inline std::vector<std::string> ClusterItems(std::initializer_list<std::string_view> texts) {
    return {texts.begin(), texts.end()};
}

}  // namespace settings
