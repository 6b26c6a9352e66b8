// Painting in the field editor: the rules of a stroke (line, rectangle,
// fill, the digits of a layer); strokes of real mouse events on the window,
// each one step of the undo; the counting clicks while painting is off; the
// digit chosen by key and by the legend; the grid's outline, opacity and
// combined view in its pixels; and a row of obstacles painted with one drag
// in the real editor on a copy of the shipped world.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QShortcut>
#include <QSlider>
#include <QUndoStack>
#include <algorithm>
#include <fstream>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <iterator>
#include <set>

#include "editor/editor.h"
#include "editor/malen.h"
#include "editor/raster.h"
#include "editor/testfenster.h"
#include "formats/welt.h"
#include "oberflaeche/elemente.h"
#include "testhilfe/anzeige.h"
#include "testhilfe/ausfall.h"
#include "testhilfe/spielordner.h"

using editortest::Fenster;
using editortest::Ordner;
namespace fs = std::filesystem;

namespace {

using Zelle = std::pair<int, int>;  // column, row
int nummer(Zelle z) { return Fenster::zelle(z.first, z.second); }
Zelle zelle_von(int n) { return {(n - 1) % 32, (n - 1) / 32}; }

std::vector<Zelle> zellen(const std::vector<int>& nummern) {
    std::vector<Zelle> z;
    for (const int n : nummern) z.push_back(zelle_von(n));
    return z;
}

// ---------------------------------------------------------------- the rules

TEST(MalenRegeln, Strecke) {
    struct Fall {
        const char* name;
        Zelle von, bis;
        std::vector<Zelle> erwartet;
    };
    const Fall faelle[] = {
        {"eine Zelle", {5, 5}, {5, 5}, {{5, 5}}},
        {"Reihe nach rechts", {2, 3}, {6, 3}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}},
        {"Reihe nach links", {6, 3}, {3, 3}, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
        {"Spalte nach oben", {0, 24}, {0, 21}, {{0, 24}, {0, 23}, {0, 22}, {0, 21}}},
        {"schräg", {1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"flach", {0, 0}, {4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(zellen(editor::strecke(nummer(f.von), nummer(f.bis))), f.erwartet);
    }
    // A jump of any length and slope leaves no gap: each cell touches the one
    // before by a side or a corner, and the line takes the fewest cells that can.
    for (const auto& [von, bis] : std::vector<std::pair<Zelle, Zelle>>{
             {{0, 0}, {31, 24}}, {{31, 0}, {0, 24}}, {{3, 20}, {29, 2}}, {{10, 2}, {12, 23}}, {{30, 7}, {1, 9}}}) {
        SCOPED_TRACE(testing::PrintToString(von) + " to " + testing::PrintToString(bis));
        const std::vector<Zelle> z = zellen(editor::strecke(nummer(von), nummer(bis)));
        ASSERT_FALSE(z.empty());
        EXPECT_EQ(z.front(), von);
        EXPECT_EQ(z.back(), bis);
        EXPECT_EQ(z.size(), static_cast<std::size_t>(
                                std::max(std::abs(bis.first - von.first), std::abs(bis.second - von.second)) + 1));
        for (std::size_t i = 1; i < z.size(); ++i)
            EXPECT_TRUE(std::abs(z[i].first - z[i - 1].first) <= 1 && std::abs(z[i].second - z[i - 1].second) <= 1)
                << "a gap before cell " << i;
    }
}

TEST(MalenRegeln, Rechteck) {
    EXPECT_EQ(zellen(editor::rechteckzellen(nummer({3, 2}), nummer({1, 3}))),
              (std::vector<Zelle>{{1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(zellen(editor::rechteckzellen(nummer({7, 7}), nummer({7, 7}))), (std::vector<Zelle>{{7, 7}}));
    EXPECT_EQ(editor::rechteckzellen(1, editor::ZELLEN).size(), static_cast<std::size_t>(editor::ZELLEN));
}

// The cells joined by sides through the start's digit: a cell touching only
// by a corner, or beyond another digit, stays out; the grid's edges end it.
TEST(MalenRegeln, ZusammenhaengendeZellen) {
    formate::Layer l{};
    const auto setzen = [&l](Zelle z, int d) {
        l[static_cast<std::size_t>(z.second)][static_cast<std::size_t>(z.first)] = static_cast<std::uint8_t>(d);
    };
    for (const Zelle& z : std::vector<Zelle>{{1, 1}, {2, 1}, {2, 2}, {2, 3}, {3, 3}}) setzen(z, 5);
    setzen({4, 4}, 5);  // by a corner only
    setzen({0, 0}, 5);  // by a corner only
    const auto sortiert = [](std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return zellen(v);
    };
    const std::vector<int> funf = editor::zusammenhaengende(l, nummer({2, 2}));
    EXPECT_EQ(funf.front(), nummer({2, 2}));
    EXPECT_EQ(sortiert(funf), (std::vector<Zelle>{{1, 1}, {2, 1}, {2, 2}, {2, 3}, {3, 3}}));
    EXPECT_EQ(sortiert(editor::zusammenhaengende(l, nummer({4, 4}))), (std::vector<Zelle>{{4, 4}}));
    // The zeros: every cell but the seven fives, all joined around them.
    EXPECT_EQ(editor::zusammenhaengende(l, nummer({31, 24})).size(), static_cast<std::size_t>(editor::ZELLEN - 7));
}

// The digits the legend names: all ten on the ground and the events, the
// named persons (8 has no name), the monster areas 0 to 5; none with all hidden.
TEST(MalenRegeln, ZiffernDerEbenen) {
    struct Fall {
        int ebene;
        std::vector<int> erlaubt;
    };
    const Fall faelle[] = {{1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                           {2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                           {3, {0, 1, 2, 3, 4, 5, 6, 7, 9}},
                           {4, {0, 1, 2, 3, 4, 5}},
                           {5, {}}};
    for (const Fall& f : faelle) {
        std::vector<int> erlaubt;
        for (int d = -1; d <= 10; ++d)
            if (editor::ziffer_erlaubt(f.ebene, d)) erlaubt.push_back(d);
        EXPECT_EQ(erlaubt, f.erlaubt) << "layer " << f.ebene;
    }
}

// ---------------------------------------------------------------- the window

QPoint mitte(editor::Editor& e, Zelle z) { return e.raster->rechteck(nummer(z)).center(); }

// A drag of the left button through the points (the first the press, the last the release).
void ziehen(editor::Editor& e, const std::vector<QPoint>& punkte, Qt::KeyboardModifiers tasten = Qt::NoModifier) {
    QTest::mousePress(e.raster, Qt::LeftButton, tasten, punkte.front());
    for (std::size_t i = 1; i < punkte.size(); ++i) QTest::mouseMove(e.raster, punkte[i]);
    QTest::mouseRelease(e.raster, Qt::LeftButton, tasten, punkte.back());
}

std::vector<QPoint> punkte(editor::Editor& e, const std::vector<Zelle>& z) {
    std::vector<QPoint> p;
    for (const Zelle& c : z) p.push_back(mitte(e, c));
    return p;
}

// The window shown and active, so that its keys reach the window's shortcuts.
void zeigen(editor::Editor& e) {
    e.fenster->show();
    e.fenster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e.fenster));
}

// The grid shows what the document holds on the shown layer.
void raster_wie_dokument(editor::Editor& e) {
    for (int n = 1; n <= editor::ZELLEN; ++n)
        ASSERT_EQ(e.raster->ziffer(n), editor::zelle(e.dok, e.ebene, n)) << "cell " << n;
}

formate::Felddatei grund() {
    formate::Felddatei f;
    // A block of fives with one more five by its corner, and a seven.
    for (int r = 10; r <= 12; ++r)
        for (int c = 3; c <= 6; ++c) f.layer[0][static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = 5;
    f.layer[0][13][7] = 5;
    f.layer[0][11][10] = 7;
    f.Musiknummer = 1;
    return f;
}

// Each stroke on the ground layer with the digit 9 (typed): the cells of the
// layer after it, the grid showing the same, one step of the undo, and
// Ctrl+Z taking the whole stroke back.
TEST(Malen, StricheSindJeEinSchritt) {
    Ordner ordner;
    ordner.feld(1, grund());
    Fenster f(ordner);
    editor::Editor& e = f.e();
    zeigen(e);
    f.druecken(e.malen.Cm_Malen);
    ASSERT_TRUE(e.malen.Cm_Malen->isChecked());
    QTest::keyClick(e.fenster, Qt::Key_9);
    ASSERT_EQ(e.malen.ziffer, 9);
    struct Fall {
        const char* name;
        std::vector<QPoint> weg;  // in the grid's pixels
        std::vector<Zelle> erwartet;
        Qt::KeyboardModifiers tasten = Qt::NoModifier;
        bool fuellen = false;
        std::vector<Zelle> verborgen = {};
    };
    const QPoint rechts_draussen(e.raster->width() + 40, mitte(e, {0, 20}).y());
    const std::vector<Fall> faelle{
        {"Klick", punkte(e, {{4, 4}}), {{4, 4}}},
        {"Reihe Zelle für Zelle",
         punkte(e, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}),
         {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}},
        {"schnell schräg und gerade mit Sprüngen",
         punkte(e, {{2, 14}, {7, 19}, {7, 22}}),
         {{2, 14}, {3, 15}, {4, 16}, {5, 17}, {6, 18}, {7, 19}, {7, 20}, {7, 21}, {7, 22}}},
        {"eine Reihe in einem Sprung über den Rand hinaus",
         {mitte(e, {27, 20}), rechts_draussen},
         {{27, 20}, {28, 20}, {29, 20}, {30, 20}, {31, 20}}},
        {"Umschalt: das Rechteck bis zur Maus, das größere davor zurückgenommen",
         punkte(e, {{20, 3}, {22, 5}, {25, 7}, {23, 4}}),
         {{20, 3}, {21, 3}, {22, 3}, {23, 3}, {20, 4}, {21, 4}, {22, 4}, {23, 4}},
         Qt::ShiftModifier},
        {"Füllen: die Fünfen, die sich an den Seiten berühren",
         punkte(e, {{4, 11}, {12, 11}}),
         {{3, 10}, {4, 10}, {5, 10}, {6, 10}, {3, 11}, {4, 11}, {5, 11}, {6, 11}, {3, 12}, {4, 12}, {5, 12}, {6, 12}},
         Qt::NoModifier,
         true},
        {"eine verborgene Zelle bleibt", punkte(e, {{12, 8}, {16, 8}}), {{12, 8}, {13, 8}, {15, 8}, {16, 8}},
         Qt::NoModifier, false, {{14, 8}}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        if (fall.fuellen) f.druecken(e.malen.Cm_Fuellen);
        for (const Zelle& z : fall.verborgen) editor::zelle_verbergen(e, nummer(z), true);
        const formate::Layer vorher = e.dok.felddaten[0];
        const int schritte = e.dok.stapel->index();
        ziehen(e, fall.weg, fall.tasten);
        formate::Layer erwartet = vorher;
        for (const Zelle& z : fall.erwartet)
            erwartet[static_cast<std::size_t>(z.second)][static_cast<std::size_t>(z.first)] = 9;
        EXPECT_EQ(e.dok.felddaten[0], erwartet);
        for (const Zelle& z : fall.verborgen) EXPECT_TRUE(editor::zelle_verborgen(e, nummer(z)));
        for (const Zelle& z : fall.verborgen) editor::zelle_verbergen(e, nummer(z), false);
        raster_wie_dokument(e);
        EXPECT_EQ(e.dok.stapel->index(), schritte + 1);
        EXPECT_TRUE(e.fenster->windowTitle().endsWith(QStringLiteral(" *")));
        QTest::keyClick(e.fenster, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(e.dok.felddaten[0], vorher) << "Ctrl+Z takes the whole stroke back";
        raster_wie_dokument(e);
        if (fall.fuellen) f.druecken(e.malen.Cm_Fuellen);
    }
    // A stroke that changes nothing (nines on nines) is no step.
    ziehen(e, punkte(e, {{1, 1}, {3, 1}}));
    const int schritte = e.dok.stapel->index();
    ziehen(e, punkte(e, {{1, 1}, {3, 1}}));
    EXPECT_EQ(e.dok.stapel->index(), schritte);
}

// Painting is off by default, and off again the clicks count as before:
// left up, right down, and a drag changes only the cell pressed.
TEST(Malen, AusZaehlenDieKlicks) {
    Ordner ordner;
    ordner.feld(1, grund());
    Fenster f(ordner);
    editor::Editor& e = f.e();
    zeigen(e);
    for (int runde = 0; runde < 2; ++runde) {
        SCOPED_TRACE(runde == 0 ? "from the start" : "after painting");
        EXPECT_FALSE(e.malen.Cm_Malen->isChecked());
        EXPECT_FALSE(e.malen.Cm_Fuellen->isEnabled());
        const formate::Layer vorher = e.dok.felddaten[0];
        f.klicken(nummer({3, 10}));
        f.klicken(nummer({10, 11}), Qt::RightButton);
        ziehen(e, punkte(e, {{1, 5}, {2, 5}, {3, 5}}));
        formate::Layer erwartet = vorher;
        erwartet[10][3] = static_cast<std::uint8_t>(vorher[10][3] + 1);
        erwartet[11][10] = static_cast<std::uint8_t>(vorher[11][10] - 1);
        erwartet[5][1] = static_cast<std::uint8_t>(vorher[5][1] + 1);
        EXPECT_EQ(e.dok.felddaten[0], erwartet);
        // A digit key goes where it went before: nothing is chosen.
        QTest::keyClick(e.fenster, Qt::Key_4);
        EXPECT_EQ(e.malen.ziffer, runde == 0 ? -1 : 9);
        f.druecken(e.malen.Cm_Malen);
        QTest::keyClick(e.fenster, Qt::Key_9);
        ziehen(e, punkte(e, {{1, 20}, {3, 20}}));
        EXPECT_EQ(e.dok.felddaten[0][20][2], 9);
        f.druecken(e.malen.Cm_Malen);
    }
}

// The digit: typed (0 to 9, the keypad's too) or its legend line clicked,
// the line marked; one the shown layer does not have is refused and named
// on the status line; a stroke before any digit paints nothing and says
// why; with all digits hidden nothing is painted.
TEST(Malen, ZifferWaehlen) {
    Ordner ordner;
    ordner.feld(1, grund());
    Fenster f(ordner);
    editor::Editor& e = f.e();
    zeigen(e);
    f.druecken(e.malen.Cm_Malen);
    const QLabel* status = e.fenster->findChild<QLabel*>(QStringLiteral("Status"));
    ASSERT_NE(status, nullptr);
    const formate::Layer vorher = e.dok.felddaten[0];
    ziehen(e, punkte(e, {{2, 2}, {5, 2}}));
    EXPECT_EQ(e.dok.felddaten[0], vorher);
    EXPECT_EQ(status->text(),
              QStringLiteral("Zum Malen erst eine Ziffer wählen: eine Zeile der Legende anklicken oder 0–9 tippen."));
    // The line marked: its background is the mark's colour.
    const auto markiert = [&](int d) {
        const QImage b = e.L_Legende[static_cast<std::size_t>(d)]->grab().toImage();
        return b.pixelColor(1, 1) == QColor(255, 228, 120);
    };
    struct Fall {
        int ebene;
        const char* wie;  // "taste", "ziffernblock" or "legende"
        int d;
        bool angenommen;
        const char* status;
    };
    const Fall faelle[] = {
        {1, "taste", 0, true, "Malen mit 0 = Leer"},
        {1, "taste", 7, true, "Malen mit 7 = Türraus"},
        {1, "ziffernblock", 9, true, "Malen mit 9 = Hinderniss"},
        {1, "legende", 6, true, "Malen mit 6 = Türrein"},
        {2, "legende", 4, true, "Malen mit 4 = Heilung"},
        {3, "taste", 8, false, "Die Ziffer 8 gibt es auf der Ebene „Personentyp“ nicht."},
        {3, "legende", 8, false, "Die Ziffer 8 gibt es auf der Ebene „Personentyp“ nicht."},
        {3, "taste", 9, true, "Malen mit 9 = BossMonster"},
        {4, "taste", 5, true, "Malen mit 5 = M. in hohem Gras"},
        {4, "taste", 6, false, "Die Ziffer 6 gibt es auf der Ebene „Monster Ja/Nein“ nicht."},
        {5, "taste", 1, false, "Die Ziffer 1 gibt es auf der Ebene „Alle Zahlen ausbl.“ nicht."},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.ebene) + " " + fall.wie + " " + std::to_string(fall.d));
        f.druecken(e.OB_Feld[static_cast<std::size_t>(fall.ebene)]);
        ASSERT_EQ(e.ebene, fall.ebene);
        const int vorher_ziffer = e.malen.ziffer;
        const std::string wie = fall.wie;
        if (wie == "legende") {
            QTest::mouseClick(e.L_Legende[static_cast<std::size_t>(fall.d)], Qt::LeftButton);
        } else {
            QTest::keyClick(e.fenster, static_cast<Qt::Key>(Qt::Key_0 + fall.d),
                            wie == "ziffernblock" ? Qt::KeypadModifier : Qt::NoModifier);
        }
        EXPECT_EQ(e.malen.ziffer, fall.angenommen ? fall.d : vorher_ziffer);
        EXPECT_EQ(status->text(), QString::fromUtf8(fall.status));
        // Marked only where the shown layer has the digit chosen (none with all hidden).
        for (int d = 0; d < 10; ++d)
            EXPECT_EQ(markiert(d), d == e.malen.ziffer && fall.ebene != 5) << "legend line " << d;
    }
    // The digit the monster layer lacks (9, chosen on the persons' layer) paints nothing there.
    f.druecken(e.OB_Feld[3]);
    QTest::keyClick(e.fenster, Qt::Key_9);
    EXPECT_TRUE(markiert(9));
    f.druecken(e.OB_Feld[4]);
    EXPECT_FALSE(markiert(9)) << "the monster layer has no 9";
    const editor::Felddaten davor = e.dok.felddaten;
    const int schritte = e.dok.stapel->index();
    ziehen(e, punkte(e, {{2, 2}, {5, 2}}));
    EXPECT_EQ(status->text(), QStringLiteral("Die Ziffer 9 gibt es auf der Ebene „Monster Ja/Nein“ nicht: nichts gemalt."));
    // All digits hidden: nothing at all.
    f.druecken(e.OB_Feld[1]);
    QTest::keyClick(e.fenster, Qt::Key_9);
    f.druecken(e.OB_Feld[5]);
    ziehen(e, punkte(e, {{2, 2}, {5, 2}}));
    f.klicken(nummer({8, 8}));
    EXPECT_EQ(e.dok.felddaten, davor);
    EXPECT_EQ(e.dok.stapel->index(), schritte);
}

// ---------------------------------------------------------------- the grid's pixels

// The cell's pixels inside its lines.
QImage zellbild(editor::Editor& e, Zelle z) {
    return e.raster->grab(e.raster->rechteck(nummer(z)).adjusted(2, 2, -2, -2)).toImage().convertToFormat(
        QImage::Format_RGB32);
}

int zaehlen(const QImage& b, const std::function<bool(QColor)>& passt) {
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) n += passt(b.pixelColor(x, y)) ? 1 : 0;
    return n;
}

bool dunkel(QColor c) { return c.red() + c.green() + c.blue() < 150; }

QImage einfarbig(QColor farbe) {
    QImage b(800, 613, QImage::Format_ARGB32_Premultiplied);
    b.fill(farbe);
    return b;
}

// A white zero on a white picture reads by its dark outline; a yellow digit
// on a light picture too.
TEST(MalenRaster, ZiffernMitDunklemUmriss) {
    Ordner ordner;
    formate::Felddatei d;
    d.layer[0][5][5] = 3;
    ordner.feld(1, d);
    Fenster f(ordner);
    editor::Editor& e = f.e();
    e.fenster->show();
    e.raster->setze_bild(einfarbig(Qt::white));
    const QImage null = zellbild(e, {4, 5}), drei = zellbild(e, {5, 5});
    EXPECT_GT(zaehlen(null, dunkel), 10) << "no dark outline around the white 0";
    EXPECT_GT(zaehlen(null, [](QColor c) { return c == Qt::white; }), 10);
    EXPECT_GT(zaehlen(drei, dunkel), 10) << "no dark outline around the yellow 3";
    EXPECT_GT(zaehlen(drei, [](QColor c) { return c.red() > 230 && c.green() > 230 && c.blue() < 40; }), 5);
    // The outline lies round the digit: none in the cell's lower part, below the glyph.
    const QImage unten = null.copy(0, null.height() - 3, null.width(), 3);
    EXPECT_EQ(zaehlen(unten, dunkel), 0);
}

// The slider "Raster" (real keys) makes lines and digits fainter; the value
// is remembered in the settings file and read by the next window.
TEST(MalenRaster, DeckkraftDesRasters) {
    Ordner ordner;
    formate::Felddatei d;
    d.layer[0][5][5] = 3;
    ordner.feld(1, d);
    {
        Fenster f(ordner);
        editor::Editor& e = f.e();
        e.fenster->show();
        e.raster->setze_bild(einfarbig(QColor(40, 120, 40)));
        const auto gelb = [](QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() < 80; };
        EXPECT_EQ(e.malen.Sl_Raster->value(), 100);
        const QImage voll = zellbild(e, {5, 5});
        EXPECT_GT(zaehlen(voll, gelb), 5);
        QTest::keyClick(e.malen.Sl_Raster, Qt::Key_End);
        for (int i = 0; i < 7; ++i) QTest::keyClick(e.malen.Sl_Raster, Qt::Key_PageDown);
        ASSERT_EQ(e.malen.Sl_Raster->value(), 30);
        EXPECT_EQ(e.raster->deckkraft(), 30);
        const QImage schwach = zellbild(e, {5, 5});
        EXPECT_EQ(zaehlen(schwach, gelb), 0) << "the digit at 30 % is as bright as at 100 %";
        EXPECT_GT(zaehlen(schwach, [](QColor c) { return c.red() > 90 && c.blue() < 80; }), 5) << "the digit is gone";
        // The grid's lines fade as well: at 0 % the cell's line pixel is the picture's green.
        QTest::keyClick(e.malen.Sl_Raster, Qt::Key_Home);
        const QRect r = e.raster->rechteck(Fenster::zelle(5, 5));
        const QImage linie = e.raster->grab(QRect(r.x(), r.center().y(), 1, 1)).toImage();
        EXPECT_EQ(linie.pixelColor(0, 0), QColor(40, 120, 40));
        QTest::keyClick(e.malen.Sl_Raster, Qt::Key_End);
        for (int i = 0; i < 7; ++i) QTest::keyClick(e.malen.Sl_Raster, Qt::Key_PageDown);
        QSettings s(QString::fromStdString(editor::einstellungsdatei().string()), QSettings::IniFormat);
        EXPECT_EQ(s.value(QString::fromLatin1(editor::DECKKRAFT_SCHLUESSEL)).toInt(), 30);
    }
    Fenster f(ordner);
    EXPECT_EQ(f.e().malen.Sl_Raster->value(), 30);
    EXPECT_EQ(f.e().raster->deckkraft(), 30);
}

// A GIF in one colour (the toolkit reads GIF but does not write it).
void gif_schreiben(const fs::path& datei, QColor farbe, int breite, int hoehe) {
    fs::create_directories(datei.parent_path());
    int fehler = 0;
    GifFileType* gif = EGifOpenFileName(datei.c_str(), false, &fehler);
    ASSERT_NE(gif, nullptr);
    ColorMapObject* palette = GifMakeMapObject(256, nullptr);
    for (int i = 0; i < 256; ++i) palette->Colors[i] = {0, 0, 0};
    palette->Colors[0] = {static_cast<GifByteType>(farbe.red()), static_cast<GifByteType>(farbe.green()),
                          static_cast<GifByteType>(farbe.blue())};
    bool gut = EGifPutScreenDesc(gif, breite, hoehe, 8, 0, palette) == GIF_OK &&
               EGifPutImageDesc(gif, 0, 0, breite, hoehe, false, nullptr) == GIF_OK;
    std::vector<GifByteType> zeile(static_cast<std::size_t>(breite), 0);
    for (int y = 0; gut && y < hoehe; ++y) gut = EGifPutLine(gif, zeile.data(), breite) == GIF_OK;
    GifFreeMapObject(palette);
    ASSERT_EQ(EGifCloseFile(gif, &fehler), GIF_OK);
    ASSERT_TRUE(gut);
}

// "Bilder": over the field's picture the world's picture of a sign and a
// person's face, the editor's own shapes where the world has none (healing,
// piano, an exit, a door); the shown layer's digits on top; off again the
// plain picture.
TEST(MalenRaster, BildansichtZeigtDieBilderDerWelt) {
    Ordner ordner;
    gif_schreiben(ordner.pfad() / "grafiken" / "infoschild(klein).gif", QColor(255, 0, 255), 40, 30);
    gif_schreiben(ordner.pfad() / "grafiken" / "personen" / "Mann" / "gesicht.gif", QColor(0, 255, 255), 32, 32);
    formate::Felddatei d;
    d.layer[1][5][5] = formate::Eventtyp::Schild2;
    d.layer[2][6][6] = 5;  // Mann
    d.layer[1][7][7] = formate::Eventtyp::Heilung;
    d.layer[1][8][8] = formate::Eventtyp::Piano;
    d.layer[0][9][9] = formate::Feldtyp::WechselRechts;
    d.layer[0][10][10] = formate::Feldtyp::TuerRein;
    d.layer[1][10][10] = formate::Eventtyp::Tuer2;
    ordner.feld(1, d);
    Fenster f(ordner);
    editor::Editor& e = f.e();
    e.fenster->show();
    const QColor gruen(40, 120, 40);
    e.raster->setze_bild(einfarbig(gruen));
    const auto farbe = [](QColor soll) {
        return [soll](QColor c) {
            return std::abs(c.red() - soll.red()) < 30 && std::abs(c.green() - soll.green()) < 30 &&
                   std::abs(c.blue() - soll.blue()) < 30;
        };
    };
    const auto anders = [&](QColor c) { return !farbe(gruen)(c) && !dunkel(c); };
    const QImage ohne = zellbild(e, {7, 7});
    EXPECT_EQ(zaehlen(zellbild(e, {5, 5}), farbe(QColor(255, 0, 255))), 0);
    f.druecken(e.malen.Cm_Bilder);
    ASSERT_TRUE(e.raster->bildansicht());
    const QImage schild = zellbild(e, {5, 5}), gesicht = zellbild(e, {6, 6});
    const int flaeche = schild.width() * schild.height();
    EXPECT_GT(zaehlen(schild, farbe(QColor(255, 0, 255))), flaeche / 3) << "the sign's picture";
    EXPECT_GT(zaehlen(gesicht, farbe(QColor(0, 255, 255))), flaeche / 3) << "the face";
    for (const Zelle& z : std::vector<Zelle>{{7, 7}, {8, 8}, {9, 9}, {10, 10}})
        EXPECT_GT(zaehlen(zellbild(e, z), anders), flaeche / 5) << "no shape on " << z.first << "," << z.second;
    EXPECT_GT(zaehlen(zellbild(e, {7, 7}), farbe(QColor(220, 0, 0))), 4) << "the healing's red cross";
    // The digit of the shown layer (the ground: 0) on top of the sign's picture, in white.
    EXPECT_GT(zaehlen(schild, [](QColor c) { return c == Qt::white; }), 5);
    f.druecken(e.malen.Cm_Bilder);
    EXPECT_FALSE(e.raster->bildansicht());
    EXPECT_EQ(zellbild(e, {7, 7}), ohne);
    // An edit of a layer shows in the view at once.
    f.druecken(e.malen.Cm_Bilder);
    f.druecken(e.OB_Feld[2]);
    f.klicken(nummer({12, 12}));  // 0 -> sign 1
    EXPECT_GT(zaehlen(zellbild(e, {12, 12}), farbe(QColor(255, 0, 255))), flaeche / 3);
}

// ---------------------------------------------------------------- the real editor

// The real editor on a copy of the shipped world on a display of its own:
// "Malen", the obstacle's legend line, one drag along row 5 of field 1 from
// column 4 to column 20 (the mouse jumps there in one move), "Alles
// Speichern": the field file's ground layer holds the row of nines, and
// nothing else of the file changed.
TEST(MalenEchterEditor, EineReiheHindernisseMitEinemZug) {
    if (!testhilfe::programm_vorhanden("Xvfb") || !testhilfe::programm_vorhanden("xdotool"))
        TESTHILFE_FEHLT("Xvfb or xdotool is missing");
    const fs::path welt(MORVANDEL_SPIELORDNER);
    if (!fs::exists(welt / "Spielfeld/editor/editor")) TESTHILFE_FEHLT("the editor is not built");
    testhilfe::TempOrdner temp;
    const fs::path spielordner = temp.pfad() / "Morvandel";
    testhilfe::ordner_kopieren(welt, spielordner);
    const fs::path datei = spielordner / "Spielfeld/1/feld1.fd";
    const plattform::Ergebnis<formate::Felddatei> vorher = formate::feld_lesen(datei);
    ASSERT_FALSE(vorher.fehler);
    fs::create_directories(temp.pfad() / "laufzeit");
    testhilfe::XAnzeige x;
    ASSERT_TRUE(x.bereit()) << x.fehler();
    std::vector<std::string> umgebung = x.umgebung();
    umgebung.push_back("XDG_RUNTIME_DIR=" + (temp.pfad() / "laufzeit").string());
#ifdef MORVANDEL_ASAN_PROGRAMME
    umgebung.push_back(MORVANDEL_ASAN_PROGRAMME);
#endif
    const fs::path programm = spielordner / "Spielfeld/editor/editor";
    testhilfe::Prozess editor({programm.string()}, programm.parent_path(), umgebung);
    ASSERT_TRUE(editor.gestartet());
    const auto frist = std::chrono::seconds(60);
    // The window stands on the black screen at its fixed size: its place is the
    // box of the lit pixels once that box has the window's size and two grabs agree.
    const QSize groesse(oberflaeche::twips_zu_pixel(15030), oberflaeche::twips_zu_pixel(10410));
    QRect fenster;
    ASSERT_TRUE(x.fenster_finden(groesse, fenster, frist, std::chrono::milliseconds(100)))
        << "the editor's window: lit pixels in " << fenster.width() << "x" << fenster.height();
    const QPoint o = fenster.topLeft();
    const auto px = [](double twips) { return oberflaeche::twips_zu_pixel(twips); };
    const auto zelle = [&](int c, int r) { return o + QPoint(px(c * 400 + 200), px(r * 400 + 200)); };
    const auto maus = [&](QPoint p) { return x.xdotool({"mousemove", std::to_string(p.x()), std::to_string(p.y())}); };
    const auto klicken = [&](QPoint p) { return maus(p) && x.xdotool({"click", "1"}); };
    const auto aendert_sich = [&](QRect bereich) {
        const QImage alt = x.bild(bereich);
        return [&x, alt, bereich] {
            return testhilfe::warten_bis([&] { return testhilfe::gleichheit(x.bild(bereich), alt, 8) < 0.9; },
                                         std::chrono::seconds(20));
        };
    };
    // "Malen" in the navigation panel, then the legend's line "9 = Hinderniss" (marked when chosen).
    const QRect malen(o + QPoint(px(12840), px(360)), QSize(px(705), px(375)));
    auto gedrueckt = aendert_sich(malen);
    ASSERT_TRUE(klicken(malen.center()));
    ASSERT_TRUE(gedrueckt()) << "the button Malen";
    const QRect zeile9(o + QPoint(px(12840 + 120), px(1680 + 120 + 240 * 9)), QSize(px(1935), px(255)));
    auto markiert = aendert_sich(zeile9);
    ASSERT_TRUE(klicken(zeile9.center()));
    ASSERT_TRUE(markiert()) << "the legend line of 9";
    // One drag: press on (4, 5), one move to (20, 5), release.
    const QRect reihe(zelle(4, 5) - QPoint(14, 14), zelle(20, 5) + QPoint(14, 14));
    auto gemalt = aendert_sich(reihe);
    ASSERT_TRUE(maus(zelle(4, 5)));
    ASSERT_TRUE(x.xdotool({"mousedown", "1"}));
    ASSERT_TRUE(maus(zelle(20, 5)));
    ASSERT_TRUE(x.xdotool({"mouseup", "1"}));
    ASSERT_TRUE(gemalt()) << "the row in the grid";
    ASSERT_TRUE(klicken(o + QPoint(px(12840 + 1087), px(8160 + 187)))) << "Alles Speichern";
    formate::Felddatei erwartet = vorher.wert;
    for (int c = 4; c <= 20; ++c) erwartet.layer[0][5][static_cast<std::size_t>(c)] = formate::Feldtyp::Hindernis;
    plattform::Ergebnis<formate::Felddatei> gelesen;
    EXPECT_TRUE(testhilfe::warten_bis(
        [&] {
            gelesen = formate::feld_lesen(datei);
            return !gelesen.fehler && gelesen.wert.layer == erwartet.layer;
        },
        std::chrono::seconds(20)))
        << "row 5 of the ground layer: " << testing::PrintToString(gelesen.wert.layer[0][5]);
    EXPECT_EQ(gelesen.wert.Musiknummer, vorher.wert.Musiknummer);
    EXPECT_EQ(gelesen.wert.Monsterlevel, vorher.wert.Monsterlevel);
    ASSERT_TRUE(klicken(o + QPoint(px(12840 + 1087), px(9480 + 187)))) << "Beenden";
    ASSERT_TRUE(editor.warten_auf_ende(frist)) << "the editor did not end";
    EXPECT_EQ(editor.status(), 0);
}

}  // namespace
