#include "store/editor_state.h"

namespace editor {

TEditorState Editor;

}  // namespace editor
