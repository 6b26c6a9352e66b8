// The field editor: started from its folder Spielfeld/editor below the game folder.
#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include "editor/editor.h"
#include "editor/sperre.h"
#include "oberflaeche/qtplugins.h"
#include "basis/installation.h"
#include "platform/zeit/zeitgeber.h"
#include "basis/aufruf.h"

int main(int argc, char** argv) {
    // The command line is answered before the toolkit starts, which needs a display.
    const plattform::Aufrufbeschreibung aufruf{
        "editor",
        "Feld-Editor der Welt von Morvandel; bearbeitet die Welt des Spielordners, in dem er liegt.",
        {}};
    if (const auto antwort = plattform::aufruf_antwort(aufruf, plattform::eigene_argumente(argc, argv)))
        return plattform::aufruf_beenden(*antwort);
    oberflaeche::qt_plugins_festlegen();
    QApplication app(argc, argv);
    oberflaeche::qt_deutsch_laden();
    plattform::QtUhr uhr;
    editor::Startoptionen o;
    // Installed, its folder is Spielfeld/editor of the installed game folder.
    o.programmordner = plattform::programmort(QCoreApplication::applicationDirPath().toStdString(), 2).ordner;
    o.uhr = &uhr;
    // One editor per game folder: a second one asks what to do.
    editor::Startwahl wahl = editor::start_waehlen(o.programmordner.parent_path().parent_path());
    if (wahl.beenden) return 0;
    o.nur_lesen = wahl.nur_lesen;
    auto e = editor::editor_oeffnen(o);
    if (wahl.sperre) wahl.sperre->fenster = e->fenster;
    e->fenster->show();
    return app.exec();
}
