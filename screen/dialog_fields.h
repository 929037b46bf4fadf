#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tv/controls/label.h"
#include "tv/cp437.h"
#include "tv/group.h"

// Helpers for building dialogs and filling their data records.
namespace screen {

// Copies text into a text field of a dialog record: cut to the field, the rest zeros.
template <size_t N>
void PutText(char (&field)[N], std::string_view text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// The text of a text field of a dialog record, up to its first zero.
template <size_t N>
std::string Text(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

// The item texts of a cluster.
inline std::vector<tv::TCpText> ClusterItems(std::initializer_list<tv::TCpView> texts) {
    return {texts.begin(), texts.end()};
}

// Inserts a control followed by its label; returns the control.
template <class V>
V* InsertLabelled(tv::TGroup& dialog, std::unique_ptr<V> control, const tv::TRect& labelBounds, tv::TCpView label) {
    V* raw = dialog.Insert(std::move(control));
    dialog.Insert(std::make_unique<tv::TLabel>(labelBounds, label, raw));
    return raw;
}

}  // namespace screen
