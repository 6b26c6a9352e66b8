#include "editor/editor.h"

namespace editor {

void musikwahl_oeffnen(Editor&) {}

}  // namespace editor
