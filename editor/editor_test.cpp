// The field editor driven by real mouse and key events on small game folders.
#include <gtest/gtest.h>

#include "editor/editor.h"
