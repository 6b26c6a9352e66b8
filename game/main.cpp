// The game morvandel: one full-screen window, started in the game folder.
#include <QApplication>
#include <QCoreApplication>

#include "game/shell/hauptfenster.h"
#include "platform/zeit/zeitgeber.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    plattform::QtUhr uhr;
    spiel::Startoptionen optionen;
    optionen.spielordner = QCoreApplication::applicationDirPath().toStdString();
    optionen.uhr = &uhr;
    int ergebnis = 0;
    {
        spiel::Hauptfenster fenster(optionen);
        if (fenster.spiel().beendet) return 0;
        fenster.showFullScreen();
        fenster.activateWindow();
        fenster.setFocus();
        ergebnis = app.exec();
    }
    return ergebnis;
}
