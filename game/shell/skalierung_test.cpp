// Large screens: the command line, the factor rule, and the real window at a
// factor offscreen: the game area centred in the black border, text at the
// shown size, keys, focus and mouse clicks as at factor 1.
#include <QKeyEvent>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

#include "game/shell/startargumente.h"
#include "game/tests/testwelt.h"
#include "testhilfe/ausfall.h"
#include "testhilfe/spielordner.h"

using testwelt::SpielTest;

namespace {

// ---------------------------------------------------------------- command line

TEST(Startargumente, WerdenGelesen) {
    struct Fall {
        std::vector<std::string> argumente;
        std::optional<int> skalierung;
        bool fenster;
        std::vector<std::string> unbekannt;
    };
    const Fall faelle[] = {
        {{}, std::nullopt, false, {}},
        {{"--fenster"}, std::nullopt, true, {}},
        {{"--skalierung", "2"}, 2, false, {}},
        {{"--skalierung=3"}, 3, false, {}},
        {{"--skalierung", "1", "--fenster"}, 1, true, {}},
        {{"--fenster", "--skalierung", "12"}, 12, true, {}},
        {{"--skalierung", "2", "--skalierung", "3"}, 3, false, {}},
        // Whole numbers of at least 1 only; the bad value is named with its option.
        {{"--skalierung", "0"}, std::nullopt, false, {"--skalierung 0"}},
        {{"--skalierung", "-2"}, std::nullopt, false, {"--skalierung -2"}},
        {{"--skalierung", "+2"}, std::nullopt, false, {"--skalierung +2"}},
        {{"--skalierung", "1.5"}, std::nullopt, false, {"--skalierung 1.5"}},
        {{"--skalierung", "zwei"}, std::nullopt, false, {"--skalierung zwei"}},
        {{"--skalierung", "99999999999"}, std::nullopt, false, {"--skalierung 99999999999"}},
        {{"--skalierung="}, std::nullopt, false, {"--skalierung="}},
        {{"--skalierung=2x"}, std::nullopt, false, {"--skalierung=2x"}},
        // A missing value: the next option stays an option.
        {{"--skalierung"}, std::nullopt, false, {"--skalierung"}},
        {{"--skalierung", "--fenster"}, std::nullopt, true, {"--skalierung"}},
        {{"--Fenster", "-x", "datei"}, std::nullopt, false, {"--Fenster", "-x", "datei"}},
        {{"--skalierung", "2", "--vollbild=ja"}, 2, false, {"--vollbild=ja"}},
    };
    for (const Fall& fall : faelle) {
        const spiel::Startargumente a = spiel::argumente_lesen(fall.argumente);
        const std::string name = ::testing::PrintToString(fall.argumente);
        EXPECT_EQ(a.skalierung, fall.skalierung) << name;
        EXPECT_EQ(a.fenster, fall.fenster) << name;
        EXPECT_EQ(a.unbekannt, fall.unbekannt) << name;
    }
    // A wrong call names what was not understood on one line, then the usage, and ends with 2.
    const auto antwort = plattform::aufruf_antwort(spiel::aufrufbeschreibung(), {"--x", "--skalierung", "0"},
                                                   {"--x", "--skalierung 0"});
    ASSERT_TRUE(antwort);
    EXPECT_EQ(antwort->status, 2);
    EXPECT_EQ(antwort->fehler.rfind("morvandel: nicht verstanden: --x --skalierung 0\n"
                                    "Aufruf: morvandel [--skalierung N] [--fenster] [--vollbild] [--feld N] [--zelle C,R] "
                                    "[--spielstand K] [--ort X,Y] [--help] [--version]\n",
                                    0),
              0u)
        << antwort->fehler;
}

// FluidR3_GM where it lies and is an SF2 file; otherwise no wish, and the
// media layer's discovery takes the system's default (TimGM6mb).
TEST(SoundFontWahl, FluidR3WoEsEineSoundFontIstSonstDieSuche) {
    const std::string sf2 = std::string("RIFF\x04\0\0\0sfbk", 12) + std::string("LIST\0\0\0\0INFO", 12);
    const std::filesystem::path r3 = "usr/share/sounds/sf2/FluidR3_GM.sf2", tim = "usr/share/sounds/sf2/TimGM6mb.sf2",
                                standard = "usr/share/sounds/sf2/default-GM.sf2";
    struct Fall {
        const char* name;
        std::vector<std::pair<std::filesystem::path, std::string>> dateien;
        bool r3_ist_ordner = false;
        int r3_fehler = 0;  // errno of opening FluidR3_GM.sf2
        bool gewaehlt = false;
    };
    const Fall faelle[] = {
        {"nichts", {}},
        {"nur TimGM6mb", {{tim, sf2}, {standard, sf2}}},
        {"FluidR3", {{r3, sf2}}, false, 0, true},
        {"beide, default-GM ist TimGM6mb", {{tim, sf2}, {standard, sf2}, {r3, sf2}}, false, 0, true},
        {"FluidR3 keine SoundFont", {{tim, sf2}, {r3, "RIFF\x04\0\0\0WAVEfmt "}}},
        {"FluidR3 zu kurz", {{tim, sf2}, {r3, "RIFF"}}},
        {"FluidR3 leer", {{tim, sf2}, {r3, ""}}},
        {"FluidR3 ein Ordner", {{tim, sf2}}, true},
        {"FluidR3 nicht lesbar", {{tim, sf2}, {r3, sf2}}, false, EACCES},
        {"FluidR3 Ein-/Ausgabefehler", {{tim, sf2}, {r3, sf2}}, false, EIO},
    };
    for (const Fall& fall : faelle) {
        testhilfe::TempOrdner wurzel;
        for (const auto& [pfad, inhalt] : fall.dateien) wurzel.schreiben(pfad, inhalt);
        if (fall.r3_ist_ordner) std::filesystem::create_directories(wurzel.pfad() / r3);
        std::optional<testhilfe::Dateiausfall> ausfall;
        if (fall.r3_fehler) ausfall.emplace("FluidR3_GM.sf2", fall.r3_fehler);
        EXPECT_EQ(spiel::soundfont_waehlen(wurzel.pfad()), fall.gewaehlt ? wurzel.pfad() / r3 : std::filesystem::path{})
            << fall.name;
        if (ausfall) {
            EXPECT_GT(ausfall->getroffen(), 0) << fall.name;
        }
    }
}

TEST(Skalierung, GroessterFaktorDerPasst) {
    struct Fall {
        int breite, hoehe;
        double faktor;
    };
    const Fall faelle[] = {{800, 600, 1.0},     {1024, 768, 1.28}, {1920, 1080, 1.8}, {3840, 2160, 3.6},
                           {1280, 1024, 1.6},   {1366, 768, 1.28}, {2560, 1080, 1.8}, {1600, 1200, 2.0},
                           {640, 480, 0.8},     {0, 0, 1.0},       {-5, 600, 1.0}};
    for (const Fall& fall : faelle) {
        EXPECT_DOUBLE_EQ(spiel::skalierung_passend(fall.breite, fall.hoehe), fall.faktor) << fall.breite;
        const oberflaeche::Darstellung d = spiel::darstellung_waehlen(std::nullopt, fall.breite, fall.hoehe);
        EXPECT_DOUBLE_EQ(d.faktor, fall.faktor) << fall.breite;
        EXPECT_TRUE(d.glatt);
    }
}

TEST(Skalierung, ErzwungenerFaktorGanzeUngeglaetteteOderDerGroessteGanzeDerPasst) {
    struct Fall {
        int n, breite, hoehe;
        double faktor;
        bool hinweis;
    };
    const Fall faelle[] = {
        {1, 1024, 768, 1, false},  {1, 1920, 1080, 1, false}, {2, 1600, 1200, 2, false}, {3, 3840, 2160, 3, false},
        {2, 1920, 1080, 1, true},  {4, 3840, 2160, 3, true},  {50, 1600, 1200, 2, true},
        {1, 640, 480, 1, false},   // never below 1: the logical pixels
        {2, 640, 480, 1, true},
    };
    for (const Fall& fall : faelle) {
        std::string hinweis;
        const oberflaeche::Darstellung d = spiel::darstellung_waehlen(fall.n, fall.breite, fall.hoehe, &hinweis);
        EXPECT_DOUBLE_EQ(d.faktor, fall.faktor) << fall.n << " " << fall.breite;
        EXPECT_FALSE(d.glatt);
        EXPECT_EQ(!hinweis.empty(), fall.hinweis) << fall.n << " " << fall.breite << ": " << hinweis;
    }
    std::string hinweis;
    spiel::darstellung_waehlen(2, 1920, 1080, &hinweis);
    EXPECT_EQ(hinweis, "morvandel: Skalierung 2 passt nicht auf den Bildschirm (1920 × 1080), es gilt 1");
}

// ---------------------------------------------------------------- the window at a factor

// The game's window on a screen, shown at a Darstellung, with the virtual clock.
class Grossfenster {
public:
    Grossfenster(const std::filesystem::path& ordner, QSize schirm, oberflaeche::Darstellung d) {
        spiel::Startoptionen o;
        o.spielordner = ordner;
        o.uhr = &uhr;
        o.zufall = &zufall;
        o.medien.stumm = true;
        o.meldung = [this](const QString&, const QString&) { ++meldungen; };
        o.beenden = [this] { ++beendet; };
        o.bildschirm = schirm;
        o.darstellung = d;
        fenster = std::make_unique<spiel::Hauptfenster>(o);
        fenster->show();
    }
    spiel::Spiel& s() { return fenster->spiel(); }
    // A key to the element that holds the focus, as on the screen.
    void taste(int qt, const QString& text, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* ziel = fenster->focusWidget() ? fenster->focusWidget() : fenster.get();
        QKeyEvent runter(QEvent::KeyPress, qt, m, text);
        QCoreApplication::sendEvent(ziel, &runter);
        QKeyEvent hoch(QEvent::KeyRelease, qt, m, QString());
        QCoreApplication::sendEvent(ziel, &hoch);
    }
    void ziffer(int d) { taste(Qt::Key_0 + d, QString::number(d), Qt::KeypadModifier); }
    // Holds a keypad digit for `ticks` movement ticks.
    void halten(int d, int ticks) {
        QKeyEvent runter(QEvent::KeyPress, Qt::Key_0 + d, Qt::KeypadModifier, QString::number(d));
        QCoreApplication::sendEvent(fenster.get(), &runter);
        uhr.weiter(40LL * ticks);
        QKeyEvent hoch(QEvent::KeyRelease, Qt::Key_0 + d, Qt::KeypadModifier, QString());
        QCoreApplication::sendEvent(fenster.get(), &hoch);
    }
    // A click at a point of the window, delivered by the toolkit to the element under it.
    void klicken(QPoint p) { QTest::mouseClick(fenster->windowHandle(), Qt::LeftButton, {}, p); }
    QPoint mitte(const QWidget* element) { return element->mapTo(fenster.get(), element->rect().center()); }
    QImage bild() { return fenster->grab().toImage(); }

    plattform::VirtuelleUhr uhr;
    plattform::SkriptZufall zufall;
    int beendet = 0;
    int meldungen = 0;
    std::unique_ptr<spiel::Hauptfenster> fenster;
};

const QSize HD(1920, 1080);

oberflaeche::Darstellung passend(QSize schirm) {
    return spiel::darstellung_waehlen(std::nullopt, schirm.width(), schirm.height());
}

TEST_F(SpielTest, SpielflaecheFuelltDenBildschirmMittigImSchwarzenRand) {
    struct Fall {
        QSize schirm;
        QRect flaeche;
        double links, oben;
    };
    const Fall faelle[] = {{HD, {240, 0, 1440, 1080}, 2000, 0},
                           {{1024, 768}, {0, 0, 1024, 768}, 0, 0},
                           {{3840, 2160}, {480, 0, 2880, 2160}, 2000, 0},
                           {{1280, 1024}, {0, 32, 1280, 960}, 0, 300}};
    for (const Fall& fall : faelle) {
        Grossfenster f(ordner.pfad(), fall.schirm, passend(fall.schirm));
        spiel::Spiel& s = f.s();
        EXPECT_EQ(f.meldungen, 0);
        for (spiel::Rahmen* r : {s.titelmenue.Fr_Menue, s.titelmenue.Fr_Name, s.intro.Fr_Intro, s.feld.Fr_Spiel,
                                 s.inventar.Fr_Inventar, s.spielstaende.Fr_Spielstand, s.notiz.Fr_Fehler}) {
            EXPECT_EQ(r->Left(), fall.links) << fall.schirm.width();
            EXPECT_EQ(r->Top(), fall.oben) << fall.schirm.width();
            EXPECT_EQ(r->Width(), 12000);
            EXPECT_EQ(r->geometry(), fall.flaeche) << fall.schirm.width();
        }
        if (fall.schirm != HD) continue;
        const QImage bild = f.bild();
        ASSERT_EQ(bild.size(), HD);
        for (const QPoint p : {QPoint(0, 0), QPoint(239, 540), QPoint(1680, 540), QPoint(1919, 1079)})
            EXPECT_EQ(bild.pixelColor(p), QColor(Qt::black)) << p.x();
        // The field picture (green) fills the area to its edges.
        for (const QPoint p : {QPoint(240, 0), QPoint(1679, 1079)}) {
            EXPECT_GT(bild.pixelColor(p).green(), 100) << p.x();
            EXPECT_LT(bild.pixelColor(p).red(), 60) << p.x();
        }
    }
}

// The box around the dark pixels of a picture: the glyphs of a label on its picture.
QRect tintenkasten(const QImage& bild, QColor grund) {
    QRect kasten;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            if (std::abs(c.red() - grund.red()) + std::abs(c.green() - grund.green()) + std::abs(c.blue() - grund.blue()) > 150)
                kasten |= QRect(x, y, 1, 1);
        }
    return kasten;
}

TEST_F(SpielTest, TextDesTitelmenuesInDerGezeigtenGroesse) {
    QRect kaesten[2];
    int pixel[2] = {};
    const oberflaeche::Darstellung darstellungen[2] = {{}, passend(HD)};
    for (int i = 0; i < 2; ++i) {
        Grossfenster f(ordner.pfad(), i == 0 ? QSize(1024, 768) : HD, darstellungen[i]);
        f.taste(Qt::Key_Escape, QStringLiteral("\x1b"));
        ASSERT_EQ(f.s().z.fenster(), spiel::Fenster::Titelmenue);
        spiel::Beschriftung* l = f.s().titelmenue.L_Menu[1];  // "Laden", blue
        pixel[i] = l->height();
        // Drawn over the menu's picture: the window's picture where the label lies.
        const QRect ort(l->mapTo(f.fenster.get(), QPoint(0, 0)), l->size());
        const QImage mit = f.bild().copy(ort);
        l->hide();
        const QImage ohne = f.bild().copy(ort);
        QImage unterschied = mit;
        for (int y = 0; y < mit.height(); ++y)
            for (int x = 0; x < mit.width(); ++x)
                unterschied.setPixelColor(x, y, mit.pixelColor(x, y) == ohne.pixelColor(x, y) ? Qt::white : Qt::black);
        kaesten[i] = tintenkasten(unterschied, Qt::white);
    }
    ASSERT_GT(kaesten[0].height(), 10);
    EXPECT_NEAR(pixel[1] / double(pixel[0]), 1.8, 0.05);
    EXPECT_NEAR(kaesten[1].width() / double(kaesten[0].width()), 1.8, 0.1);
    EXPECT_NEAR(kaesten[1].height() / double(kaesten[0].height()), 1.8, 0.15);
}

TEST_F(SpielTest, TastenBewegenDenHeldenInTwipsWieBeimFaktor1) {
    Grossfenster klein(ordner.pfad(), QSize(1024, 768), {});
    Grossfenster gross(ordner.pfad(), HD, passend(HD));
    for (Grossfenster* f : {&klein, &gross}) {
        f->halten(6, 5);
        f->halten(2, 3);
    }
    const spiel::Bildelement* a = klein.s().feld.Held;
    const spiel::Bildelement* b = gross.s().feld.Held;
    EXPECT_EQ(b->Left(), a->Left());
    EXPECT_EQ(b->Top(), a->Top());
    EXPECT_NE(std::make_pair(b->Left(), b->Top()), std::make_pair(1600.0, 3200.0));  // he walked
    EXPECT_EQ(b->x(), oberflaeche::twips_zu_pixel(b->Left(), 1.8));
    EXPECT_EQ(b->width(), oberflaeche::twips_zu_pixel(b->Width(), 1.8));
}

TEST_F(SpielTest, KlickAufDenRandBeendetKlickAufDieFlaecheNicht) {
    struct Fall {
        QPoint wo;
        int beendet;
    };
    const Fall faelle[] = {{{245, 540}, 0}, {{1675, 5}, 0}, {{960, 1075}, 0},
                           {{235, 540}, 1}, {{1685, 540}, 1}, {{1900, 10}, 1}};
    for (const Fall& fall : faelle) {
        Grossfenster f(ordner.pfad(), HD, passend(HD));
        f.klicken(fall.wo);
        EXPECT_EQ(f.beendet, fall.beendet) << fall.wo.x() << "," << fall.wo.y();
    }
}

TEST_F(SpielTest, NamensfeldNimmtTippenUndDieGeschlechterDenKlick) {
    Grossfenster f(ordner.pfad(), HD, passend(HD));
    spiel::Spiel& s = f.s();
    const spiel::Titelmenue& t = s.titelmenue;
    // The active window, so that the focus moves with the click as on the screen.
    f.fenster->activateWindow();
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.fenster->isActiveWindow());
    f.taste(Qt::Key_Escape, QStringLiteral("\x1b"));
    while (spiel::markierter_menuepunkt(t) > 0) f.ziffer(8);
    f.ziffer(5);
    ASSERT_EQ(s.z.fenster(), spiel::Fenster::Name);
    EXPECT_EQ(f.fenster->focusWidget(), t.T_Name);
    EXPECT_EQ(t.T_Name->font().pixelSize(), std::lround(s.grund.schrift.pixelSize() * 1.8));
    for (const char* z : {"K", "i", "m"}) f.taste(0, QString::fromLatin1(z));
    EXPECT_EQ(t.T_Name->text(), QStringLiteral("Kim"));
    // The heroine's button, clicked where it is shown.
    f.klicken(f.mitte(t.OB_geschl[1]));
    EXPECT_EQ(f.beendet, 0);
    EXPECT_TRUE(t.OB_geschl[1]->isChecked());
    EXPECT_FALSE(t.OB_geschl[0]->isChecked());
    EXPECT_EQ(f.fenster->focusWidget(), t.OB_geschl[1]);
    f.taste(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(s.z.fenster(), spiel::Fenster::Intro);
    EXPECT_EQ(s.held.Name, "Kim");
    EXPECT_EQ(s.held.Geschlecht, "W");
}

}  // namespace
