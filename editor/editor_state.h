#pragma once

#include <cstdint>

namespace editor {

// The dictionary editor's state that other subsystems read.
struct TEditorState {
    bool EditorOpen = false;
    // The list shows the hit list held in the position list (NAME.$$$).
    bool HitListActive = false;
    // Entries of the list: the hit list's length, or the record count.
    uint16_t ListCount = 0;
    // Entries above the first visible one (0-based).
    int16_t TopIndex = 0;
    // 1-based row of the highlighted entry.
    uint8_t CursorRow = 1;
    // 1 = first half, 0 = second half, 2 = both.
    uint8_t HalfChoice = 1;
    // The record the program works on (the current question, the record being edited).
    int32_t CurrentRecord = 0;
};

extern TEditorState Editor;

}  // namespace editor
