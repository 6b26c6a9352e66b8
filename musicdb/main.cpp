// The music-database editor: started from its folder Musik/tonarchiv below the game folder.
#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include "musicdb/tonarchiv.h"
#include "oberflaeche/qtplugins.h"
#include "basis/installation.h"

int main(int argc, char** argv) {
    oberflaeche::qt_plugins_festlegen();
    QApplication app(argc, argv);
    tonarchiv::Startoptionen o;
    // Installed, its folder is Musik/tonarchiv of the installed game folder.
    o.programmordner = plattform::programmort(QCoreApplication::applicationDirPath().toStdString(), 2).ordner;
    auto t = tonarchiv::tonarchiv_oeffnen(o);
    t->fenster->show();
    return app.exec();
}
