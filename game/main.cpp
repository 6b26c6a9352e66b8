// The game morvandel: one window, full screen or in a window of the desktop, started in the game folder.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/shell/einstellungen.h"
#include "game/kern/messpunkte.h"
#include "game/shell/hauptfenster.h"
#include "game/shell/startargumente.h"
#include "oberflaeche/qtplugins.h"
#include "basis/aufruf.h"
#include "basis/installation.h"
#include "platform/medien/medien_intern.h"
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
        if (e->type() == QEvent::Paint && schritt_) {
            spiel::messpunkt("erstes-bild");
            QTimer::singleShot(0, this, [this] { ausfuehren(); });
        }
        return false;
    }

private:
    void ausfuehren() {
        if (auto s = std::exchange(schritt_, {})) s();
    }
    std::function<void()> schritt_;
};

}  // namespace

// For the benchmarks: marks the first block of the music that is not silent.
void ersten_klang_melden(plattform::Medien& medien) {
    plattform::Medien::Intern& m = medien.intern();
    m.sperren();
    m.abhoeren = [gemeldet = false](const float* lr, int frames, std::int64_t) mutable {
        for (int i = 0; !gemeldet && i < 2 * frames; ++i) {
            if (std::fabs(lr[i]) > 1e-4f) {
                gemeldet = true;
                spiel::messpunkt("klingt");
            }
        }
    };
    m.entsperren();
}

int main(int argc, char** argv) {
    spiel::messpunkt("main");
    // The command line is answered before the toolkit starts, which needs a display.
    const std::vector<std::string> eigene = plattform::eigene_argumente(argc, argv);
    const spiel::Startargumente argumente = spiel::argumente_lesen(eigene);
    if (const auto antwort = plattform::aufruf_antwort(spiel::aufrufbeschreibung(), eigene, argumente.unbekannt))
        return plattform::aufruf_beenden(*antwort);
    // Installed, the game folder lies apart from the program. The field and the slot of
    // --feld and --spielstand are checked against it as a wrong value is, before the toolkit starts.
    std::error_code programm_fehler;
    std::filesystem::path programm = std::filesystem::canonical("/proc/self/exe", programm_fehler);
    if (programm_fehler) programm = std::filesystem::absolute(argv[0], programm_fehler);
    const plattform::Programmort ort = plattform::programmort(programm.parent_path(), 0);
    const spiel::Testortpruefung testort =
        spiel::testort_pruefen(argumente, ort.ordner, spiel::spielstandordner_waehlen(ort.ordner, ort.installiert));
    if (const auto antwort = plattform::aufruf_antwort(spiel::aufrufbeschreibung(), eigene, testort.falsch))
        return plattform::aufruf_beenden(*antwort);
    oberflaeche::qt_plugins_festlegen();
    QApplication app(argc, argv);
    oberflaeche::qt_deutsch_laden();
    spiel::messpunkt("qapplication");
    // The corner of --ort must lie on a screen; the screens are known now.
    std::vector<QRect> schirme;
    for (const QScreen* q : QGuiApplication::screens()) schirme.push_back(q->geometry());
    if (const auto falsch = spiel::ort_auf_schirm(argumente, schirme))
        return plattform::aufruf_beenden(*plattform::aufruf_antwort(spiel::aufrufbeschreibung(), eigene, {*falsch}));
    plattform::QtUhr uhr;
    spiel::Startoptionen optionen;
    // What the last run kept; the command line wins over it, and a scale it gives is kept for the next.
    const std::filesystem::path einstellungen = spiel::einstellungsdatei();
    const spiel::Startwahl wahl = spiel::startwahl(argumente, spiel::einstellungen_lesen(einstellungen));
    // The scale fits the whole screen; a window fits the room the desktop leaves for windows, with
    // its frame (measured once the window is shown, see spiel::anzeige_zeigen).
    // The screen of --ort's corner, else the primary one.
    QScreen* schirm = argumente.ort ? QGuiApplication::screenAt(*argumente.ort) : nullptr;
    if (!schirm) schirm = QGuiApplication::primaryScreen();
    const QSize ganz = schirm ? schirm->geometry().size() : QSize(spiel::SPIELFLAECHE_BREITE, spiel::SPIELFLAECHE_HOEHE);
    const QRect frei = schirm ? schirm->availableGeometry() : QRect(QPoint(0, 0), ganz);
    std::string hinweis;
    if (const plattform::Fehler f = spiel::anzeige_vorbereiten(optionen, wahl, einstellungen, ganz, frei, &hinweis))
        std::fprintf(stderr, "Morvandel: Einstellung nicht gespeichert in %s: %s\n", einstellungen.c_str(),
                     plattform::fehler_beschreibung(f));
    if (!hinweis.empty()) std::fprintf(stderr, "%s\n", hinweis.c_str());
    optionen.spielordner = ort.ordner;
    optionen.testort = testort.ort;
    optionen.ort = argumente.ort;
    optionen.installiert = ort.installiert;
    optionen.uhr = &uhr;
    // The field is shown first: the SoundFont loads beside the start-up, and
    // the name box, the game controllers and the audio device are made once the field is on the screen.
    optionen.medien.soundfont_laden = plattform::MedienEinstellungen::Laden::nebenher;
    // FluidR3_GM where it is installed; otherwise the usual discovery (TimGM6mb).
    optionen.medien.soundfont = spiel::soundfont_waehlen();
    optionen.spaeter_einrichten = true;
    int ergebnis = 0;
    {
        spiel::Hauptfenster fenster(optionen);
        if (fenster.spiel().beendet) return 0;
        if (argumente.ort && schirm) fenster.setScreen(schirm);
        spiel::messpunkt("feld1");
        if (spiel::messpunkte_an()) ersten_klang_melden(*fenster.spiel().ton.medien);
        NachDemErstenBild geraete([&fenster] {
            fenster.nach_dem_ersten_bild();
            spiel::messpunkt("eingerichtet");
        });
        fenster.installEventFilter(&geraete);
        spiel::anzeige_zeigen(fenster.spiel());
        spiel::messpunkt("gezeigt");
        ergebnis = app.exec();
        fenster.removeEventFilter(&geraete);
    }
    return ergebnis;
}
