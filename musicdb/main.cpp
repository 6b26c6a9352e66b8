// The music-database editor: started from its folder Musik/tonarchiv below the game folder.
#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include "musicdb/tonarchiv.h"
#include "oberflaeche/qtplugins.h"
#include "basis/installation.h"
#include "basis/aufruf.h"

int main(int argc, char** argv) {
    // The command line is answered before the toolkit starts, which needs a display.
    const plattform::Aufrufbeschreibung aufruf{
        "tonarchiv",
        "Bearbeitet das Tonarchiv der Welt von Morvandel im Spielordner, in dem es liegt.",
        {}};
    if (const auto antwort = plattform::aufruf_antwort(aufruf, plattform::eigene_argumente(argc, argv)))
        return plattform::aufruf_beenden(*antwort);
    oberflaeche::qt_plugins_festlegen();
    QApplication app(argc, argv);
    oberflaeche::qt_deutsch_laden();
    tonarchiv::Startoptionen o;
    // Installed, its folder is Musik/tonarchiv of the installed game folder.
    o.programmordner = plattform::programmort(QCoreApplication::applicationDirPath().toStdString(), 2).ordner;
    auto t = tonarchiv::tonarchiv_oeffnen(o);
    t->fenster->show();
    return app.exec();
}
