#include "editor/editor.h"

namespace editor {

void schildedit_oeffnen(Editor&) {}

}  // namespace editor
