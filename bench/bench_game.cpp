// Figures of the game window, offscreen:
//   startup-ratio       start-up to the first shown field, divided by a bare
//                       full-screen window showing one JPEG, in the same run
//   tick-us             cost of one movement tick (handler and repaint)
//   tick-period-ms      mean period of the real 40 ms movement timer while music plays
//   tick-jitter-p99-ms  99th percentile of the deviation of that period from 40 ms
//   fight-step-us       one opening or closing step of the fight box, laid out and the window painted
//   fight-open-ms       from the encounter to the box fully open on the real timers (21 steps of
//                       one display frame each: 336 ms)
//   intro-frame-ms      one step of the intro at the scale of a 1920 × 1080 screen: the text (with its
//                       outline) moved and the window drawn (grabbed)
//   startup-real-ms     the real program morvandel with its SoundFont under Xvfb: from exec to
//                       field 1 painted on the screen
//   startup-real-ratio  that, divided by a bare Qt full-screen window showing the same JPEG
//                       (bench_leerfenster), started and watched the same way right after it:
//                       the median of 15 such pairs
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/combat/kampf.h"
#include "game/field/bewegung.h"
#include "game/shell/hauptfenster.h"
#include "game/shell/startargumente.h"
#include "game/tests/testwelt.h"
#include "platform/zeit/zeitgeber.h"
#include "testhilfe/anzeige.h"

namespace fs = std::filesystem;

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The game folder: the shipped world when it is complete, else a small one.
struct Ordnerwahl {
    std::unique_ptr<testwelt::Ordner> eigen;
    fs::path pfad;
};

Ordnerwahl ordner_waehlen() {
    Ordnerwahl w;
    std::string fehlt;
    if (testwelt::welt_vollstaendig(fehlt)) {
        w.pfad = MORVANDEL_SPIELORDNER;
        return w;
    }
    std::fprintf(stderr, "bench_game: shipped world incomplete (%s), using a small world\n", fehlt.c_str());
    w.eigen = std::make_unique<testwelt::Ordner>();
    w.eigen->grundausstattung();
    testwelt::Feldbau f1(1);
    f1.start(5, 10);
    w.eigen->feld(1, f1);
    w.pfad = w.eigen->pfad();
    return w;
}

// A window on the folder with silent media and no message box.
spiel::Startoptionen stumm(const fs::path& ordner, plattform::Uhr& uhr) {
    spiel::Startoptionen o;
    o.spielordner = ordner;
    o.uhr = &uhr;
    o.medien.stumm = true;
    o.meldung = [](const QString&, const QString&) {};
    o.beenden = [] {};
    return o;
}

double start_ms(const fs::path& ordner) {
    plattform::QtUhr uhr;
    QElapsedTimer t;
    t.start();
    spiel::Hauptfenster fenster(stumm(ordner, uhr));
    fenster.showFullScreen();
    QCoreApplication::processEvents();
    fenster.repaint();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

double nackt_ms(const QString& jpeg) {
    QElapsedTimer t;
    t.start();
    QLabel fenster;
    fenster.setStyleSheet(QStringLiteral("background: black"));
    fenster.setAlignment(Qt::AlignCenter);
    fenster.setPixmap(QPixmap::fromImage(QImage(jpeg)));  // decoded each time, no pixmap cache
    fenster.showFullScreen();
    QCoreApplication::processEvents();
    fenster.repaint();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// From exec to the first grab of the screen that shows `bild` centred (0 when it never does).
double zeigt_ms(testhilfe::XAnzeige& x, const std::vector<std::string>& programm, const fs::path& ordner,
                const QImage& bild) {
    const QRect teil(200, 150, 400, 300);  // of the picture, away from the hero
    const QImage vorlage = bild.copy(teil);
    const QRect auf_schirm = teil.translated((1024 - bild.width()) / 2, (768 - bild.height()) / 2);
    const auto anfang = std::chrono::steady_clock::now();
    testhilfe::Prozess p(programm, ordner, x.umgebung());
    const bool gezeigt = testhilfe::warten_bis(
        [&] { return testhilfe::gleichheit(x.bild(auf_schirm), vorlage, 12) > 0.95; }, std::chrono::seconds(20),
        std::chrono::milliseconds(1));
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - anfang).count();
    if (!gezeigt) {
        const QString datei = QDir::temp().filePath(QStringLiteral("bench_game-start.png"));
        x.bild().save(datei);
        std::fprintf(stderr, "bench_game: %s never showed field 1; last screen %s\n", programm[0].c_str(),
                     datei.toLocal8Bit().constData());
    }
    p.beenden();
    // The next start begins on a black screen again.
    testhilfe::warten_bis([&] { return testhilfe::mittelfarbe(x.bild(auf_schirm)).value() < 8; },
                          std::chrono::seconds(10));
    return gezeigt ? ms : 0.0;
}

// The real program against the bare window, alternating, median of each.
void start_echt(const fs::path& spielordner) {
    const fs::path spiel = spielordner / "morvandel";
    const fs::path leer = fs::path(MORVANDEL_BENCHORDNER) / "bench_leerfenster";
    if (!fs::exists(spiel) || !fs::exists(leer)) {
        std::printf("startup-real-ms: skipped (morvandel or bench_leerfenster missing)\n");
        return;
    }
    if (!testhilfe::programm_vorhanden("Xvfb")) {
        std::printf("startup-real-ms: skipped (Xvfb missing; scripts/install-deps installs it)\n");
        return;
    }
    testhilfe::XAnzeige x(1024, 768);
    if (!x.bereit()) {
        std::printf("startup-real-ms: skipped (%s)\n", x.fehler().c_str());
        return;
    }
    const fs::path jpeg = spielordner / "Spielfeld" / "1" / "feld1.jpg";
    const QImage bild = QImage(QString::fromStdString(jpeg.string())).convertToFormat(QImage::Format_RGB32);
    const std::vector<std::string> echt{spiel.string(), "--skalierung", "1"}, nackt{leer.string(), jpeg.string()};
    zeigt_ms(x, echt, spielordner, bild);  // warm caches (fonts, plugins, SoundFont)
    zeigt_ms(x, nackt, spielordner, bild);
    // Pairs of starts, one right after the other: the ratio of each pair is
    // measured under the same load, and the median of the pairs' ratios is
    // the figure.
    std::vector<double> spiel_zeiten, nackt_zeiten, verhaeltnisse;
    for (int i = 0; i < 15; ++i) {
        spiel_zeiten.push_back(zeigt_ms(x, echt, spielordner, bild));
        nackt_zeiten.push_back(zeigt_ms(x, nackt, spielordner, bild));
        if (spiel_zeiten.back() == 0.0 || nackt_zeiten.back() == 0.0) {
            std::printf("startup-real-ms: skipped (field 1 never appeared on the screen)\n");
            return;
        }
        verhaeltnisse.push_back(spiel_zeiten.back() / nackt_zeiten.back());
    }
    std::fprintf(stderr, "bench_game: real start-up %.1f ms, bare window %.1f ms (medians of %zu)\n",
                 median(spiel_zeiten), median(nackt_zeiten), spiel_zeiten.size());
    std::printf("startup-real-ms: %.1f ms\n", median(spiel_zeiten));
    std::printf("startup-real-ratio: %.2f x\n", median(verhaeltnisse));
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    Ordnerwahl ordner = ordner_waehlen();

    // Start-up against the bare window, alternating, median of each.
    {
        const QString jpeg = QString::fromStdString((ordner.pfad / "Spielfeld" / "1" / "feld1.jpg").string());
        start_ms(ordner.pfad);  // warm caches (fonts, plugins, SoundFont)
        nackt_ms(jpeg);
        std::vector<double> spiel_zeiten, nackt_zeiten;
        for (int i = 0; i < 7; ++i) {
            spiel_zeiten.push_back(start_ms(ordner.pfad));
            nackt_zeiten.push_back(nackt_ms(jpeg));
        }
        std::fprintf(stderr, "bench_game: start-up %.2f ms, bare window %.2f ms (medians)\n", median(spiel_zeiten),
                     median(nackt_zeiten));
        std::printf("startup-ratio: %.2f x\n", median(spiel_zeiten) / median(nackt_zeiten));
    }

    // Cost of one tick: the hero walks to and fro on field 1, the window repaints.
    {
        plattform::VirtuelleUhr uhr;
        spiel::Hauptfenster fenster(stumm(ordner.pfad, uhr));
        fenster.showFullScreen();
        QCoreApplication::processEvents();
        spiel::Spiel& s = fenster.spiel();
        const int n = 4000;
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < n; ++i) {
            s.z.Bewegung = (i / 4) % 2 == 0 ? 3 : 2;  // a cell down, a cell up
            spiel::bewegung_tick(s);
            QCoreApplication::processEvents();
        }
        std::printf("tick-us: %.1f us\n", static_cast<double>(t.nsecsElapsed()) / 1e3 / n);
    }

    // The real 40 ms timer while the background tune plays.
    {
        plattform::QtUhr uhr;
        spiel::Startoptionen o;
        o.spielordner = ordner.pfad;
        o.uhr = &uhr;
        o.meldung = [](const QString&, const QString&) {};
        o.beenden = [] {};
        spiel::Hauptfenster fenster(o);
        fenster.showFullScreen();
        spiel::Spiel& s = fenster.spiel();
        std::vector<double> zeiten;
        QElapsedTimer t;
        t.start();
        auto tick = s.feld.Timer_Bewegungsanimation->beim_tick;
        s.feld.Timer_Bewegungsanimation->beim_tick = [&] {
            zeiten.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
            s.z.Bewegung = (zeiten.size() / 4) % 2 == 0 ? 3 : 2;
            tick();
            if (zeiten.size() >= 126) QCoreApplication::quit();
        };
        s.feld.Timer_Bewegungsanimation->starten();
        app.exec();
        std::vector<double> perioden, abweichungen;
        for (std::size_t i = 2; i < zeiten.size(); ++i) {  // the first period starts with the timer
            perioden.push_back(zeiten[i] - zeiten[i - 1]);
            abweichungen.push_back(std::abs(zeiten[i] - zeiten[i - 1] - 40.0));
        }
        double summe = 0;
        for (double p : perioden) summe += p;
        std::sort(abweichungen.begin(), abweichungen.end());
        const double p99 = abweichungen[static_cast<std::size_t>(std::ceil(0.99 * abweichungen.size())) - 1];
        std::printf("tick-period-ms: %.2f ms\n", summe / static_cast<double>(perioden.size()));
        std::printf("tick-jitter-p99-ms: %.2f ms\n", p99);
        std::fprintf(stderr, "bench_game: music %s, audio device %s\n", s.ton.HMusik->zustand() == 2 ? "playing" : "silent",
                     s.ton.medien->hat_geraet() ? "yes" : "none (clocked silent output)");
    }

    // One step of the fight box: opened and closed again and again on the virtual clock.
    {
        plattform::VirtuelleUhr uhr;
        spiel::Hauptfenster fenster(stumm(ordner.pfad, uhr));
        fenster.showFullScreen();
        QCoreApplication::processEvents();
        spiel::Spiel& s = fenster.spiel();
        spiel::Startwerte(s.held);
        spiel::heldposition_berechnen(s.feld);
        double summe_ns = 0;
        int schritte = 0;
        auto schritt = [&] {
            QElapsedTimer t;
            t.start();
            uhr.weiter(plattform::BILDTAKT_MS);
            fenster.repaint();
            summe_ns += static_cast<double>(t.nsecsElapsed());
            ++schritte;
        };
        for (int kampf = 0; kampf < 20; ++kampf) {
            s.kampf.Monsterkarte[s.feld.HeldSpalte][s.feld.HeldZeile] = 1;
            spiel::kampf_beginnen(spiel::kampfumgebung(s));
            for (int i = 0; i < 21; ++i) schritt();
            uhr.weiter(320);
            spiel::box_schliessen(s.kampf);
            for (int i = 0; i < 20; ++i) schritt();
        }
        std::printf("fight-step-us: %.1f us\n", summe_ns / 1e3 / schritte);
    }

    // The opening on the real timers, from the encounter to the box fully open.
    {
        plattform::QtUhr uhr;
        spiel::Hauptfenster fenster(stumm(ordner.pfad, uhr));
        fenster.showFullScreen();
        QCoreApplication::processEvents();
        spiel::Spiel& s = fenster.spiel();
        spiel::Startwerte(s.held);
        spiel::heldposition_berechnen(s.feld);
        std::vector<double> dauern;
        QElapsedTimer t;
        auto schritt = s.kampf.TmOeffnen->beim_tick;
        s.kampf.TmOeffnen->beim_tick = [&] {
            schritt();
            if (s.kampf.Zoomstufe == 21) {
                dauern.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
                QCoreApplication::quit();
            }
        };
        for (int kampf = 0; kampf < 7; ++kampf) {
            s.kampf.Monsterkarte[s.feld.HeldSpalte][s.feld.HeldZeile] = 1;
            t.start();
            spiel::kampf_beginnen(spiel::kampfumgebung(s));
            app.exec();
            s.kampf.TmErscheinen->stoppen();
            spiel::bildschirm_wechseln(s, spiel::Fenster::Spielfeld);
        }
        std::printf("fight-open-ms: %.1f ms\n", median(dauern));
    }

    // One intro step: its text, outlined, moves up and the whole window is painted.
    {
        testwelt::Spielfenster f(ordner.pfad, QSize(1920, 1080), 36000.0, false,
                                 spiel::darstellung_waehlen(std::nullopt, 1920, 1080, nullptr));
        f.fenster().show();
        f.tippen(Qt::Key_Escape, Qt::NoModifier);
        f.tippen(Qt::Key_5);
        for (int i = 0; i < 2; ++i) {
            QWidget* ziel = f.fenster().focusWidget();
            f.druecken(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), false, ziel);
            f.loslassen(Qt::Key_Return, Qt::NoModifier, false, ziel);
        }
        if (f.s().z.fenster() == spiel::Fenster::Intro) {
            f.uhr.weiter(80 * 100);  // the text in the middle of the screen
            const int n = 100;
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < n; ++i) {
                f.uhr.weiter(80);
                (void)f.fenster().grab();
            }
            std::printf("intro-frame-ms: %.2f ms\n", static_cast<double>(t.nsecsElapsed()) / 1e6 / n);
        } else {
            std::printf("intro-frame-ms: skipped (the intro did not open)\n");
        }
    }

    // Only the shipped world's folder holds the real program.
    if (ordner.eigen)
        std::printf("startup-real-ms: skipped (no complete game folder)\n");
    else
        start_echt(ordner.pfad);
    return 0;
}
