#pragma once
// Where Qt takes its plugins from: only from the plugin folder of the Qt the
// programs were built with. A world is unpacked into the game folder, so
// nothing there (a plugin folder beside a program, a qt.conf) may bring code
// into a program.
#include <QString>

namespace oberflaeche {

// Qt's own plugin folder, fixed when the programs were built.
const char* qt_pluginordner();

// Called by every program before it makes its application object: from then
// on Qt loads its plugins (platform, themes, picture formats, styles, ...)
// only from qt_pluginordner(), never from the program's folder, from a folder
// that a qt.conf beside the program or QT_PLUGIN_PATH names. Every path Qt
// takes from a qt.conf comes from the one built into the program.
void qt_plugins_festlegen();

// Called by every program right after it made its application object: Qt's
// own texts (Ja, Nein, Abbrechen, the file dialogs) in German and the German
// locale, whatever the system's language. The translation comes only from
// Qt's own translation folder (or `ordner`, for tests), never from a folder of
// the program or a world. Without it the program runs with English buttons
// and says so once on stderr; false then.
bool qt_deutsch_laden();
bool qt_deutsch_laden(const QString& ordner);

}  // namespace oberflaeche
