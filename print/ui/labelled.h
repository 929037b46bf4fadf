#pragma once

#include <memory>
#include <string_view>

#include "tv/controls/label.h"
#include "tv/group.h"

namespace print {

// Inserts a control followed by its label; returns the control.
template <class V>
V* InsertLabelled(tv::TGroup& dialog, std::unique_ptr<V> control, const tv::TRect& labelBounds,
                  std::string_view label) {
    V* raw = dialog.Insert(std::move(control));
    dialog.Insert(std::make_unique<tv::TLabel>(labelBounds, label, raw));
    return raw;
}

}  // namespace print
