#include "oberflaeche/qtplugins.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace oberflaeche {

namespace {

void nur_qts_ordner() { QCoreApplication::setLibraryPaths({QString::fromUtf8(qt_pluginordner())}); }

// The folder of the running program, as Qt names it (the canonical folder of
// /proc/self/exe).
std::optional<std::string> programmordner() {
    std::error_code f;
    const auto programm = std::filesystem::canonical("/proc/self/exe", f);
    if (f) return std::nullopt;
    return programm.parent_path().string();
}

}  // namespace

const char* qt_pluginordner() { return MORVANDEL_QT_PLUGINORDNER; }

void qt_plugins_festlegen() {
    // Qt reads a qt.conf from its resources before one beside the program:
    // the one built in (qt.conf.in, Qt's own paths) is therefore the only
    // one it reads, and its plugin folder is Qt's.
    // While the application object is made, and the platform plugin and its
    // theme are loaded, Qt makes its list of plugin folders anew from
    // QT_PLUGIN_PATH, that plugin folder and the program's folder, and keeps
    // of the list set here only what it left out of the list it knew when it
    // was set. That list is made of QT_PLUGIN_PATH and Qt's folder alone, so
    // the program's folder joins QT_PLUGIN_PATH for this one call; then it is
    // left out again, as all of QT_PLUGIN_PATH is.
    const char* umgebung = std::getenv("QT_PLUGIN_PATH");
    const std::optional<std::string> vorher = umgebung ? std::optional<std::string>(umgebung) : std::nullopt;
    if (const auto ordner = programmordner()) {
        const std::string liste = *ordner + (vorher ? ":" + *vorher : std::string());
        setenv("QT_PLUGIN_PATH", liste.c_str(), 1);
    }
    nur_qts_ordner();
    if (vorher)
        setenv("QT_PLUGIN_PATH", vorher->c_str(), 1);
    else
        unsetenv("QT_PLUGIN_PATH");
    // Once the object is made, the list is Qt's folder alone again, also for
    // a program's folder that QT_PLUGIN_PATH cannot name (one with ':').
    qAddPreRoutine(nur_qts_ordner);
}

}  // namespace oberflaeche
