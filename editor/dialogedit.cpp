#include "editor/editor.h"

namespace editor {

void dialogedit_oeffnen(Editor&) {}

}  // namespace editor
