// The elements shown at a factor: places in twips, pixels at the factor,
// text drawn at the shown size, pictures smoothed or to the nearest pixel.
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>

#include "oberflaeche/elemente.h"
#include "platform/schrift/schrift.h"

namespace {

using oberflaeche::Darstellung;

// A top-level window shown at a factor, offscreen.
struct Fenster {
    explicit Fenster(Darstellung d, QSize groesse = QSize(800, 600)) {
        oberflaeche::darstellung_setzen(&w, d);
        w.resize(groesse);
        w.show();
    }
    QWidget w;
};

// How dark a pixel is on white: 0 white, 1 black.
double dunkel(QColor c) { return 1.0 - c.lightnessF(); }

struct Tinte {
    QRect kasten;       // the box around every inked pixel
    double summe = 0;   // the ink, in black pixels
    int zwischen = 0;   // pixels neither clearly ink nor clearly ground
    int getroffen = 0;  // pixels with any ink
};

Tinte tinte(const QImage& bild) {
    Tinte t;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const double d = dunkel(bild.pixelColor(x, y));
            if (d < 0.1) continue;
            t.kasten |= QRect(x, y, 1, 1);
            t.summe += d;
            ++t.getroffen;
            if (d < 0.9) ++t.zwischen;
        }
    return t;
}

// A black label on white, 300 × 40 logical pixels, drawn at a factor.
QImage beschriftung_zeichnen(double faktor) {
    Fenster f({faktor, true});
    auto* l = new oberflaeche::Beschriftung(&f.w, QStringLiteral("Neues Spiel"), oberflaeche::fensterschrift());
    l->setze(0, 0, 4500, 600);
    l->setze_transparent(false, Qt::white);
    l->setze_farbe(Qt::black);
    return l->grab().toImage();
}

TEST(Darstellung, PlaetzeBleibenInTwipsUndWerdenMitDemFaktorZuPixeln) {
    struct Fall {
        double faktor;
        QRect panel, kind;
        double twips_von_1920;
    };
    const Fall faelle[] = {
        {1.0, {133, 0, 800, 600}, {10, 10, 200, 40}, 28800},
        {1.8, {240, 0, 1440, 1080}, {18, 18, 360, 72}, 16000},
        {1.28, {171, 0, 1024, 768}, {13, 13, 256, 51}, 22500},
        {3.6, {480, 0, 2880, 2160}, {36, 36, 720, 144}, 8000},
    };
    for (const Fall& fall : faelle) {
        Fenster f({fall.faktor, true}, QSize(1920, 1080));
        auto* panel = new oberflaeche::Rahmen(&f.w, Qt::green);
        panel->setze(2000, 0, 12000, 9000);
        auto* kind = new oberflaeche::Beschriftung(panel, QStringLiteral("x"), oberflaeche::fensterschrift());
        kind->setze(150, 150, 3000, 600);
        EXPECT_EQ(panel->geometry(), fall.panel) << fall.faktor;
        EXPECT_EQ(kind->geometry(), fall.kind) << fall.faktor;
        EXPECT_EQ(panel->Left(), 2000);
        EXPECT_EQ(kind->Width(), 3000);
        EXPECT_DOUBLE_EQ(oberflaeche::pixel_zu_twips(kind, 1920), fall.twips_von_1920) << fall.faktor;
        EXPECT_DOUBLE_EQ(oberflaeche::darstellung(kind).faktor, fall.faktor);
    }
    // A window without a Darstellung shows the logical pixels.
    QWidget ohne;
    EXPECT_DOUBLE_EQ(oberflaeche::darstellung(&ohne).faktor, 1.0);
    EXPECT_TRUE(oberflaeche::darstellung(&ohne).glatt);
}

TEST(Darstellung, TextWirdInDerGezeigtenGroesseGezeichnetNichtVergroessert) {
    const QImage klein = beschriftung_zeichnen(1.0);
    const QImage gross = beschriftung_zeichnen(1.8);
    ASSERT_EQ(klein.size(), QSize(300, 40));
    ASSERT_EQ(gross.size(), QSize(540, 72));
    const Tinte k = tinte(klein), g = tinte(gross);
    ASSERT_GT(k.getroffen, 100);
    // The same text, 1.8 times as wide and high, with 1.8² times the ink.
    EXPECT_NEAR(g.kasten.width() / double(k.kasten.width()), 1.8, 0.1);
    EXPECT_NEAR(g.kasten.height() / double(k.kasten.height()), 1.8, 0.15);
    EXPECT_NEAR(g.summe / k.summe, 1.8 * 1.8, 0.5);
    // Drawn at its size, its edges stay as sharp as at factor 1; the small
    // text enlarged as a picture would blur them over about two pixels.
    const QImage vergroessert = klein.scaled(gross.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const Tinte v = tinte(vergroessert);
    const double anteil_gross = g.zwischen / double(g.getroffen);
    const double anteil_vergroessert = v.zwischen / double(v.getroffen);
    EXPECT_LT(anteil_gross, 0.75 * anteil_vergroessert) << anteil_gross << " " << anteil_vergroessert;
}

// A 4 × 4 checkerboard of black and white.
QImage schachbrett() {
    QImage b(4, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) b.setPixelColor(x, y, (x + y) % 2 ? Qt::white : Qt::black);
    return b;
}

// The number of pixels that are neither black nor white.
int graue(const QImage& b) {
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const QColor c = b.pixelColor(x, y);
            if (c != QColor(Qt::black) && c != QColor(Qt::white)) ++n;
        }
    return n;
}

TEST(Darstellung, BilderGeglaettetOderAufGanzePixel) {
    struct Fall {
        Darstellung d;
        bool gestreckt;
        int seite;       // pixels on screen
        bool grau;       // smoothed: grey between the squares
    };
    const Fall faelle[] = {
        {{1.0, true}, true, 4, false},   {{1.0, false}, false, 4, false}, {{1.8, true}, true, 7, true},
        {{1.8, true}, false, 7, true},   {{2.0, false}, true, 8, false},  {{3.0, false}, false, 12, false},
        {{2.0, true}, true, 8, true},
    };
    for (const Fall& fall : faelle) {
        Fenster f(fall.d);
        auto* b = new oberflaeche::Bildelement(&f.w, fall.gestreckt);
        if (fall.gestreckt) b->setze(0, 0, 60, 60);
        b->setze_bild(schachbrett());
        // Not stretched, the element takes the picture's size in logical pixels.
        EXPECT_EQ(b->Width(), 60);
        const QImage bild = b->grab().toImage();
        ASSERT_EQ(bild.size(), QSize(fall.seite, fall.seite)) << fall.d.faktor;
        EXPECT_EQ(graue(bild) > 0, fall.grau) << fall.d.faktor << " " << fall.gestreckt;
        if (fall.grau) continue;
        // Unsmoothed, every picture pixel is a block of whole pixels.
        const int n = fall.seite / 4;
        for (int y = 0; y < fall.seite; ++y)
            for (int x = 0; x < fall.seite; ++x)
                ASSERT_EQ(bild.pixelColor(x, y), schachbrett().pixelColor(x / n, y / n)) << x << "," << y;
    }
}

TEST(Darstellung, GezeichneteFormenUndSchriftDerTextfelderInDerGezeigtenGroesse) {
    const QImage eins = oberflaeche::malflaeche(1.0, 17, 10);
    EXPECT_EQ(eins.size(), QSize(17, 10));
    EXPECT_DOUBLE_EQ(eins.devicePixelRatio(), 1.0);
    EXPECT_EQ(eins.pixelColor(3, 3).alpha(), 0);
    const QImage gross = oberflaeche::malflaeche(1.8, 41, 41);
    EXPECT_EQ(gross.size(), QSize(74, 74));
    EXPECT_DOUBLE_EQ(gross.devicePixelRatio(), 1.8);
    // A shape painted in logical pixels covers the shown ones.
    QImage flaeche = oberflaeche::malflaeche(2.0, 10, 10);
    {
        QPainter p(&flaeche);
        p.fillRect(QRectF(5, 0, 5, 10), Qt::black);
    }
    EXPECT_EQ(flaeche.pixelColor(9, 5).alpha(), 0);
    EXPECT_EQ(flaeche.pixelColor(10, 5), QColor(Qt::black));
    // A drawn picture keeps its size in twips when shown.
    Fenster f({2.0, true});
    auto* b = new oberflaeche::Bildelement(&f.w, false);
    b->setze_bild(flaeche);
    EXPECT_EQ(b->Width(), 150);
    EXPECT_EQ(b->width(), 20);

    // A text box draws its text itself: in its font at the shown size.
    const QFont schrift = oberflaeche::fensterschrift();
    for (const double faktor : {1.0, 1.8, 3.6}) {
        Fenster g({faktor, true});
        auto* t = new oberflaeche::Textfeld(&g.w, QStringLiteral("Divav"), schrift, 8);
        EXPECT_EQ(t->font().pixelSize(), std::lround(schrift.pixelSize() * faktor)) << faktor;
    }
}

}  // namespace

namespace {

// The contrast of the standard's examples, and the text colour chosen for a picture.
TEST(Lesbarkeit, KontrastUndTextfarbeAufEinemBild) {
    EXPECT_NEAR(oberflaeche::kontrast(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(oberflaeche::kontrast(Qt::white, QColor(0x76, 0x76, 0x76)), 4.54, 0.01);
    EXPECT_NEAR(oberflaeche::kontrast(QColor(255, 0, 0), Qt::white), 4.0, 0.01);
    EXPECT_GE(oberflaeche::kontrast(oberflaeche::TIEFROT, QColor(192, 192, 192)), oberflaeche::KONTRAST_TEXT);
    EXPECT_GE(oberflaeche::kontrast(oberflaeche::ROT, oberflaeche::UMRISS), oberflaeche::KONTRAST_TEXT);

    struct Fall {
        const char* bild;
        QColor oben, unten;  // the upper and the lower part of the picture
        int unten_zeilen;    // rows of 100 in the lower colour
        QRectF anteil;
        QColor farbe;
        bool umriss;
    };
    const QColor hell(235, 225, 200), dunkel(60, 40, 30), mittel(150, 110, 70);
    const QRectF ganz(0, 0, 1, 1);
    const Fall faelle[] = {
        {"hell", hell, hell, 0, ganz, Qt::black, false},
        {"dunkel", dunkel, dunkel, 0, ganz, Qt::white, false},
        {"mittel: Schwarz liest noch", mittel, mittel, 0, ganz, Qt::black, false},
        {"hell und dunkel", hell, dunkel, 50, ganz, Qt::white, true},
        {"hell, ein dunkler Rand von einem Hundertstel", hell, dunkel, 1, ganz, Qt::black, false},
        {"hell, ein dunkler Rand von zwei Hundertsteln", hell, dunkel, 2, ganz, Qt::white, true},
        {"der dunkle Teil liegt nicht hinter dem Text", hell, dunkel, 50, QRectF(0, 0, 1, 0.5), Qt::black, false},
    };
    for (const Fall& fall : faelle) {
        QImage bild(100, 100, QImage::Format_RGB32);
        bild.fill(fall.oben);
        for (int y = 100 - fall.unten_zeilen; y < 100; ++y)
            for (int x = 0; x < 100; ++x) bild.setPixelColor(x, y, fall.unten);
        const oberflaeche::Textfarbe t = oberflaeche::textfarbe_auf(bild, fall.anteil);
        EXPECT_EQ(t.farbe, fall.farbe) << fall.bild;
        EXPECT_EQ(t.umriss.isValid(), fall.umriss) << fall.bild;
        if (fall.umriss) {
            EXPECT_EQ(t.umriss, oberflaeche::UMRISS) << fall.bild;
        }
    }
}

}  // namespace
