// Figures of the field editor, offscreen, on a field of the shipped world:
//   open-ratio       start to the first shown grid, divided by a bare Qt window of the
//                    same size showing one JPEG, in the same run (medians)
//   layer-switch-ms  showing another layer of the 800 cells, painted
//   click-us         a click on a cell to its repaint
//   paint-stroke-ms  painting: a drag over 100 cells, each step (the press, a move to
//                    the next cell, the release with its undo step) to its repaint
//                    (median; -max-ms the slowest step, -bildansicht-ms with the combined view)
//   worldmap-open-ms a click on "Weltkarte" to the first paint of the shipped world's map (median of 5)
//   check-ms         a click on "Prüfen" to the painted list: the field checked with the world's rules
//                    in the shipped world read from disk (median of 9)
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QSlider>

#include "editor/befunde.h"
#include "editor/editor.h"
#include "editor/malen.h"
#include "editor/raster.h"
#include "editor/weltkarte.h"
#include "oberflaeche/elemente.h"
#include "platform/zeit/zeitgeber.h"

namespace fs = std::filesystem;

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

editor::Startoptionen optionen(plattform::Uhr& uhr) {
    editor::Startoptionen o;
    o.programmordner = fs::path(MORVANDEL_SPIELORDNER) / "Spielfeld" / "editor";
    o.uhr = &uhr;
    o.medien.stumm = true;
    o.fragen = [](const QString&) { return editor::Antwort::Nein; };
    o.meldung = [](const QString&, const QString&) {};
    o.beenden = [] {};
    return o;
}

// On the program's clock, so that the picture decoded beside the window's thread arrives as in the program.
std::vector<double> bild_zeiten;  // until the field picture is behind the grid as well

double oeffnen_ms(plattform::Uhr& uhr) {
    QElapsedTimer t;
    t.start();
    auto e = editor::editor_oeffnen(optionen(uhr));
    e->fenster->show();
    QCoreApplication::processEvents();
    e->fenster->repaint();
    const double gitter = static_cast<double>(t.nsecsElapsed()) / 1e6;
    editor::bild_abwarten(*e);
    e->raster->repaint();
    bild_zeiten.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    return gitter;
}

// The steps of painting strokes of 100 cells: a snake over rows 2 to 5,
// columns 3 to 27, with the left button held; each step the mouse event as
// the window system delivers it and the repaint it causes. Each stroke is
// undone before the next.
std::vector<double> strich_zeiten(editor::Editor& e, int striche) {
    std::vector<QPoint> weg;
    for (int r = 2; r <= 5; ++r)
        for (int k = 0; k < 25; ++k) {
            const int c = r % 2 == 0 ? 3 + k : 27 - k;
            weg.push_back(e.raster->rechteck(r * 32 + c + 1).center());
        }
    std::vector<double> zeiten;
    const auto schritt = [&](QEvent::Type art, QPoint p, Qt::MouseButtons gehalten) {
        QElapsedTimer t;
        t.start();
        QMouseEvent m(art, p, e.raster->mapToGlobal(p), art == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      gehalten, Qt::NoModifier);
        QCoreApplication::sendEvent(e.raster, &m);
        QCoreApplication::processEvents();  // the repaint the step asked for
        zeiten.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    };
    for (int s = 0; s < striche; ++s) {
        schritt(QEvent::MouseButtonPress, weg.front(), Qt::LeftButton);
        for (std::size_t i = 1; i < weg.size(); ++i) schritt(QEvent::MouseMove, weg[i], Qt::LeftButton);
        schritt(QEvent::MouseButtonRelease, weg.back(), Qt::NoButton);
        editor::rueckgaengig_machen(e.dok);
        QCoreApplication::processEvents();
    }
    return zeiten;
}

double nackt_ms(const QString& jpeg) {
    QElapsedTimer t;
    t.start();
    QLabel fenster;
    fenster.setFixedSize(oberflaeche::twips_zu_pixel(15030), oberflaeche::twips_zu_pixel(10410));
    fenster.setPixmap(QPixmap::fromImage(QImage(jpeg)));
    fenster.show();
    QCoreApplication::processEvents();
    fenster.repaint();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    plattform::QtUhr uhr;
    {
        auto probe = editor::editor_oeffnen(optionen(uhr));
        std::fprintf(stderr, "bench_editor: field %d of the shipped world\n", probe->dok.level);
    }
    const QString jpeg = QString::fromStdString((fs::path(MORVANDEL_SPIELORDNER) / "Spielfeld" / "11" / "feld11.jpg").string());
    oeffnen_ms(uhr);  // warm caches
    nackt_ms(jpeg);
    std::vector<double> editor_zeiten, nackt_zeiten;
    for (int i = 0; i < 7; ++i) {
        editor_zeiten.push_back(oeffnen_ms(uhr));
        nackt_zeiten.push_back(nackt_ms(jpeg));
    }
    std::fprintf(stderr, "bench_editor: open %.2f ms (the picture behind it after %.2f ms), bare window %.2f ms (medians)\n",
                 median(editor_zeiten), median(bild_zeiten), median(nackt_zeiten));
    std::printf("open-ratio: %.2f x\n", median(editor_zeiten) / median(nackt_zeiten));

    auto e = editor::editor_oeffnen(optionen(uhr));
    e->fenster->show();
    QCoreApplication::processEvents();
    editor::bild_abwarten(*e);
    if (e->raster->bild().isNull()) std::fprintf(stderr, "bench_editor: the field picture did not arrive\n");
    {
        std::vector<double> zeiten;
        for (int i = 0; i < 40; ++i) {
            QElapsedTimer t;
            t.start();
            editor::ebene_zeigen(*e, 1 + i % 4);
            e->raster->repaint();
            zeiten.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        }
        std::printf("layer-switch-ms: %.2f ms\n", median(zeiten));
    }
    {
        editor::ebene_zeigen(*e, 1);
        std::vector<double> zeiten;
        for (int i = 0; i < 400; ++i) {
            const int n = 1 + (i * 37) % editor::ZELLEN;
            const QPoint mitte = e->raster->rechteck(n).center();
            QElapsedTimer t;
            t.start();
            QMouseEvent druck(QEvent::MouseButtonPress, mitte, e->raster->mapToGlobal(mitte), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(e->raster, &druck);
            e->raster->repaint(e->raster->rechteck(n));
            zeiten.push_back(static_cast<double>(t.nsecsElapsed()) / 1e3);
        }
        std::printf("click-us: %.1f us\n", median(zeiten));
    }
    {
        std::vector<double> zeiten;
        std::size_t probleme = 0;
        QPushButton* knopf = e->Cm_Pruefen;
        const QPoint mitte(knopf->width() / 2, knopf->height() / 2);
        for (int i = 0; i < 9; ++i) {
            QElapsedTimer t;
            t.start();
            for (const QEvent::Type art : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent ev(art, mitte, knopf->mapToGlobal(mitte), Qt::LeftButton,
                               art == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(knopf, &ev);
            }
            if (!e->pruefliste) {
                std::fprintf(stderr, "bench_editor: the click opened no check\n");
                return 1;
            }
            e->pruefliste->repaint();
            zeiten.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
            probleme = e->pruefliste->befunde().size();
        }
        std::fprintf(stderr, "bench_editor: the check names %zu problems (the clicks above edited the field)\n", probleme);
        std::printf("check-ms: %.2f ms\n", median(zeiten));
    }
    {
        editor::ebene_zeigen(*e, 1);
        e->malen.Cm_Malen->click();
        editor::ziffer_waehlen(*e, 9);
        QCoreApplication::processEvents();
        std::vector<double> zeiten = strich_zeiten(*e, 10);
        std::printf("paint-stroke-ms: %.3f ms\n", median(zeiten));
        std::printf("paint-stroke-max-ms: %.3f ms\n", *std::max_element(zeiten.begin(), zeiten.end()));
        std::fprintf(stderr, "bench_editor: %zu paint steps, goal at most 16 ms each (one frame)\n", zeiten.size());
        e->malen.Cm_Bilder->click();
        QCoreApplication::processEvents();
        zeiten = strich_zeiten(*e, 10);
        std::printf("paint-stroke-bildansicht-ms: %.3f ms\n", median(zeiten));
        std::fprintf(stderr, "bench_editor: with the combined view the slowest step took %.3f ms\n",
                     *std::max_element(zeiten.begin(), zeiten.end()));
    }
    e.reset();
    {
        // Each run in an editor of its own: the map is made, read and painted from the click on.
        std::vector<double> zeiten;
        std::size_t felder = 0, pfeile = 0;
        for (int i = 0; i < 5; ++i) {
            auto ed = editor::editor_oeffnen(optionen(uhr));
            ed->fenster->show();
            QCoreApplication::processEvents();
            editor::bild_abwarten(*ed);
            QPushButton* knopf = ed->Cm_Weltkarte;
            const QPoint mitte(knopf->width() / 2, knopf->height() / 2);
            QElapsedTimer t;
            t.start();
            for (const QEvent::Type art : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent ev(art, mitte, knopf->mapToGlobal(mitte), Qt::LeftButton,
                               art == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(knopf, &ev);
            }
            QCoreApplication::processEvents();
            if (!ed->weltkarte) {
                std::fprintf(stderr, "bench_editor: the click opened no map\n");
                return 1;
            }
            if (ed->weltkarte->gemalt == 0) ed->weltkarte->fenster->repaint();
            zeiten.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
            if (ed->weltkarte->gemalt == 0) std::fprintf(stderr, "bench_editor: the map was not painted\n");
            felder = ed->weltkarte->karte.felder.size();
            pfeile = ed->weltkarte->karte.pfeile.size();
        }
        std::fprintf(stderr, "bench_editor: %zu fields and %zu arrows on the map\n", felder, pfeile);
        std::printf("worldmap-open-ms: %.1f ms\n", median(zeiten));
    }
    return 0;
}
