#include "editor/editor_state.h"

namespace editor {

TEditorState Editor;

}  // namespace editor
