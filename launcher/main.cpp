// The launcher link in the game folder: starts the field editor and ends.
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QString>

#include "launcher/starter.h"
#include "oberflaeche/qtplugins.h"
#include "basis/aufruf.h"

int main(int argc, char** argv) {
    // The command line is answered before the toolkit starts, which needs a display.
    const plattform::Aufrufbeschreibung aufruf{
        "link",
        "Startet den Feld-Editor des Spielordners, in dem es liegt, und endet.",
        {}};
    if (const auto antwort = plattform::aufruf_antwort(aufruf, plattform::eigene_argumente(argc, argv)))
        return plattform::aufruf_beenden(*antwort);
    oberflaeche::qt_plugins_festlegen();
    QApplication app(argc, argv);
    oberflaeche::qt_deutsch_laden();
    starter::Dienste dienste;
    dienste.melden = [](const std::string& text) {
        QMessageBox::critical(nullptr, QStringLiteral("link"), QString::fromStdString(text));
    };
    return starter::link_ausfuehren(QCoreApplication::applicationDirPath().toStdString(), dienste);
}
