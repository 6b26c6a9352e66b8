// The field editor: started from its folder Spielfeld/editor below the game folder.
#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include "editor/editor.h"
#include "oberflaeche/qtplugins.h"
#include "basis/installation.h"
#include "platform/zeit/zeitgeber.h"

int main(int argc, char** argv) {
    oberflaeche::qt_plugins_festlegen();
    QApplication app(argc, argv);
    plattform::QtUhr uhr;
    editor::Startoptionen o;
    // Installed, its folder is Spielfeld/editor of the installed game folder.
    o.programmordner = plattform::programmort(QCoreApplication::applicationDirPath().toStdString(), 2).ordner;
    o.uhr = &uhr;
    auto e = editor::editor_oeffnen(o);
    e->fenster->show();
    return app.exec();
}
