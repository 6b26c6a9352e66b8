// The game morvandel: one full-screen window, started in the game folder.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <functional>
#include <utility>

#include "game/shell/hauptfenster.h"
#include "platform/basis/installation.h"
#include "platform/zeit/zeitgeber.h"

namespace {

// Runs a step once, after the window's first picture is on the screen (or a
// second after the start, if the window is never painted).
class NachDemErstenBild : public QObject {
public:
    explicit NachDemErstenBild(std::function<void()> schritt) : schritt_(std::move(schritt)) {
        QTimer::singleShot(1000, this, [this] { ausfuehren(); });
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && schritt_) QTimer::singleShot(0, this, [this] { ausfuehren(); });
        return false;
    }

private:
    void ausfuehren() {
        if (auto s = std::exchange(schritt_, {})) s();
    }
    std::function<void()> schritt_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    plattform::QtUhr uhr;
    spiel::Startoptionen optionen;
    // Installed, the game folder lies apart from the program.
    const plattform::Programmort ort = plattform::programmort(QCoreApplication::applicationDirPath().toStdString(), 0);
    optionen.spielordner = ort.ordner;
    optionen.installiert = ort.installiert;
    optionen.uhr = &uhr;
    // The field is shown first: the SoundFont loads beside the start-up, and
    // the game controllers and the audio device are opened once the field is on the screen.
    optionen.medien.soundfont_laden = plattform::MedienEinstellungen::Laden::nebenher;
    optionen.geraete_spaeter = true;
    int ergebnis = 0;
    {
        spiel::Hauptfenster fenster(optionen);
        if (fenster.spiel().beendet) return 0;
        NachDemErstenBild geraete([&fenster] { fenster.geraete_oeffnen(); });
        fenster.installEventFilter(&geraete);
        fenster.showFullScreen();
        fenster.activateWindow();
        fenster.setFocus();
        ergebnis = app.exec();
        fenster.removeEventFilter(&geraete);
    }
    return ergebnis;
}
