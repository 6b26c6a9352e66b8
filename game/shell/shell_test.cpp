// The shell: start-up, keys and routing, the error notice; the real window offscreen with real key events.
#include <QCursor>
#include <QKeyEvent>
#include <QTest>
#include <cerrno>
#include <gtest/gtest.h>

#include "game/field/bewegung.h"
#include "game/music/musik.h"
#include "game/kern/tasten.h"
#include "game/tests/testwelt.h"
#include "oberflaeche/elemente.h"
#include "testhilfe/ausfall.h"

using testwelt::Feldbau;
using testwelt::nummerntext;
using testwelt::Ordner;
using testwelt::Spielfenster;
using testwelt::SpielTest;

namespace {

// ---------------------------------------------------------------- start-up

TEST_F(SpielTest, StartZeigtFeld1MitHeldAufStartzelleUndSeinerMusik) {
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    EXPECT_TRUE(f.meldungen.empty());
    EXPECT_EQ(f.beendet, 0);
    EXPECT_EQ(s.z.fenster(), spiel::Fenster::Start);
    EXPECT_EQ(s.z.level, 1);
    EXPECT_EQ(s.held.Name, "'noch kein Name'");
    EXPECT_EQ(s.held.Geschlecht, "M");
    EXPECT_EQ(s.held.HP, 0);
    EXPECT_EQ(f.links(), 1600);
    EXPECT_EQ(f.oben(), 3200);
    EXPECT_EQ(s.feld.heldstellung, (spiel::Heldstellung{formate::Richtung::Runter, 1}));
    EXPECT_FALSE(s.feld.Held->bild().isNull());
    EXPECT_EQ(f.tune(), "top-fld.mid");
    EXPECT_EQ(s.musik.Musiknummer, 1);
    EXPECT_FALSE(f.notiz_sichtbar());
    EXPECT_TRUE(spiel::sichtbar(s.feld.Fr_Spiel));
    for (QWidget* w : {static_cast<QWidget*>(s.titelmenue.Fr_Menue), static_cast<QWidget*>(s.titelmenue.Fr_Name),
                       static_cast<QWidget*>(s.intro.Fr_Intro), static_cast<QWidget*>(s.inventar.Fr_Inventar),
                       static_cast<QWidget*>(s.spielstaende.Fr_Spielstand), static_cast<QWidget*>(s.feld.Label1),
                       static_cast<QWidget*>(s.feld.Label2), static_cast<QWidget*>(s.schild.Fr_Schild),
                       static_cast<QWidget*>(s.dialog.Fr_Dialog), static_cast<QWidget*>(s.kampf.PicboxHaupt)})
        EXPECT_FALSE(spiel::sichtbar(w));
    // Person 1 stands with its feet on (10, 8).
    EXPECT_TRUE(spiel::sichtbar(s.personen.Person[1]));
    EXPECT_EQ(s.personen.Person[1]->Left(), 3600);
    EXPECT_EQ(s.personen.Person[1]->Top(), 2400);
    EXPECT_FALSE(spiel::sichtbar(s.personen.Person[2]));
    EXPECT_EQ(s.grund.Hauptfenster->cursor().shape(), Qt::BlankCursor);
    // The sex buttons carry the two heroes' pictures.
    EXPECT_EQ(s.titelmenue.OB_geschl[0]->bild(), s.held.Runter[1]);
    EXPECT_FALSE(s.titelmenue.OB_geschl[1]->bild().isNull());
    EXPECT_NE(s.titelmenue.OB_geschl[1]->bild(), s.titelmenue.OB_geschl[0]->bild());
    EXPECT_EQ(spiel::jukebox_nummer(s.jukebox), 1);
}

TEST_F(SpielTest, PanelsStehenMittigAufDemBildschirm) {
    struct Fall {
        QSize schirm;
        double links, oben;
    };
    const Fall faelle[] = {{{1024, 768}, 1680, 1260}, {{800, 600}, 0, 0}, {{1366, 768}, 4245, 1260},
                           {{1281, 601}, 3608, 8}, {{1283, 603}, 3622, 22}};  // 3622.5 and 22.5: halves to even
    for (const Fall& fall : faelle) {
        Spielfenster f(ordner.pfad(), fall.schirm);
        spiel::Spiel& s = f.s();
        for (spiel::Rahmen* r : {s.titelmenue.Fr_Menue, s.titelmenue.Fr_Name, s.intro.Fr_Intro, s.feld.Fr_Spiel, s.inventar.Fr_Inventar,
                                 s.spielstaende.Fr_Spielstand, s.notiz.Fr_Fehler}) {
            EXPECT_EQ(r->Left(), fall.links) << fall.schirm.width();
            EXPECT_EQ(r->Top(), fall.oben) << fall.schirm.width();
            EXPECT_EQ(r->Width(), 12000);
            EXPECT_EQ(r->Height(), 9000);
            EXPECT_EQ(r->x(), oberflaeche::twips_zu_pixel(fall.links));
            EXPECT_EQ(r->y(), oberflaeche::twips_zu_pixel(fall.oben));
            EXPECT_EQ(r->width(), 800);
        }
    }
}

TEST_F(SpielTest, BilderDerBildschirmeFuellenIhreElemente) {
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    for (spiel::Bildelement* b : {s.titelmenue.Bild_Start, s.intro.Bild_Intro, s.titelmenue.Bild_Name,
                                  s.inventar.Bild_Inventar, s.spielstaende.Bild_Spielstand}) {
        EXPECT_FALSE(b->bild().isNull());
        EXPECT_TRUE(b->gestreckt());
        EXPECT_EQ(b->Width(), 12000);
        EXPECT_EQ(b->Height(), 9000);
    }
    EXPECT_EQ(s.dialog.Bild_Textrahmen->Height(), 3000);
    EXPECT_FALSE(s.dialog.Bild_Textrahmen->bild().isNull());
    // The field picture: set to 12000 x 9200 by the start-up, then the size of the next field's picture.
    EXPECT_EQ(s.feld.Spielfeldhintergrund->Height(), 9200);
    f.betreten(11);
    EXPECT_EQ(s.feld.Spielfeldhintergrund->Width(), 12000);
    EXPECT_EQ(s.feld.Spielfeldhintergrund->Height(), 613 * 15);
    EXPECT_EQ(s.feld.Spielfeldhintergrund->Left(), 0);
    EXPECT_EQ(s.feld.Spielfeldhintergrund->Top(), 0);
}

TEST_F(SpielTest, ZeichenreihenfolgeDerPanelsUndDesFeldes) {
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    auto stapel = [](QWidget* eltern) {
        std::vector<QWidget*> w;
        for (QObject* o : eltern->children())
            if (auto* x = qobject_cast<QWidget*>(o)) w.push_back(x);
        return w;  // bottom first
    };
    const std::vector<QWidget*> panels = {s.inventar.Fr_Inventar, s.feld.Fr_Spiel,    s.intro.Fr_Intro,
                                          s.titelmenue.Fr_Name,   s.notiz.Fr_Fehler,  s.spielstaende.Fr_Spielstand,
                                          s.titelmenue.Fr_Menue,  s.beendenfrage.Fr_Frage, s.anzeige.L_Meldung};
    EXPECT_EQ(stapel(s.grund.Hauptfenster), panels);
    const auto& p = s.personen.Person;
    const std::vector<QWidget*> feld = {s.feld.Spielfeldhintergrund, p[1], s.feld.Label1, s.feld.Label2, p[2], p[3],
                                        p[4], s.feld.Held, s.piano.Anzeige, s.beendenfrage.L_Gespeichert,
                                        s.dialog.Fr_Dialog, s.schild.Fr_Schild, s.kampf.PicboxHaupt};
    EXPECT_EQ(stapel(s.feld.Fr_Spiel), feld);
}

// The program's start-up (spaeter_einrichten): field 1 first with its
// persons, hero and tune; the window's font and every other screen after the
// first picture, then as a start-up in one piece makes them.
TEST_F(SpielTest, ProgrammstartZeigtFeld1ZuerstDieAnderenBildschirmeNachDemErstenBild) {
    Spielfenster f(ordner.pfad(), QSize(1024, 768), 36000.0, false, true);
    spiel::Spiel& s = f.s();
    EXPECT_TRUE(f.meldungen.empty());
    EXPECT_FALSE(s.bildschirme_fertig);
    EXPECT_EQ(s.z.fenster(), spiel::Fenster::Start);
    EXPECT_TRUE(spiel::sichtbar(s.feld.Fr_Spiel));
    EXPECT_FALSE(s.feld.Spielfeldhintergrund->bild().isNull());
    EXPECT_FALSE(s.feld.Held->bild().isNull());
    EXPECT_TRUE(spiel::sichtbar(s.personen.Person[1]));
    {
        // The persons show what a start-up in one piece shows.
        Spielfenster ganz(ordner.pfad());
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(s.personen.Person[i]->bild(), ganz.s().personen.Person[i]->bild()) << i;
    }
    EXPECT_EQ(f.tune(), "top-fld.mid");
    // The hero stands; his walking pictures and face come later.
    EXPECT_TRUE(s.held.Rechts[2].isNull());
    EXPECT_TRUE(s.held.Gesichtsbild.isNull());
    EXPECT_EQ(s.feld.Fr_Spiel->Left(), 1680);
    EXPECT_EQ(s.feld.Fr_Spiel->Top(), 1260);
    for (const void* w : {static_cast<const void*>(s.notiz.Fr_Fehler), static_cast<const void*>(s.titelmenue.Fr_Menue),
                          static_cast<const void*>(s.intro.Fr_Intro), static_cast<const void*>(s.inventar.Fr_Inventar),
                          static_cast<const void*>(s.schild.Fr_Schild), static_cast<const void*>(s.dialog.Fr_Dialog),
                          static_cast<const void*>(s.piano.Anzeige), static_cast<const void*>(s.kampf.PicboxHaupt),
                          static_cast<const void*>(s.spielstaende.Fr_Spielstand),
                          static_cast<const void*>(s.beendenfrage.Fr_Frage)})
        EXPECT_EQ(w, nullptr);

    f.fenster().nach_dem_ersten_bild();
    EXPECT_TRUE(s.bildschirme_fertig);
    EXPECT_TRUE(f.meldungen.empty());
    for (spiel::Bildelement* b : {s.titelmenue.Bild_Start, s.intro.Bild_Intro, s.titelmenue.Bild_Name,
                                  s.inventar.Bild_Inventar, s.spielstaende.Bild_Spielstand, s.dialog.Bild_Textrahmen})
        EXPECT_FALSE(b->bild().isNull());
    EXPECT_EQ(s.titelmenue.OB_geschl[0]->bild(), s.held.Runter[1]);
    EXPECT_FALSE(s.titelmenue.OB_geschl[1]->bild().isNull());
    EXPECT_EQ(s.held.Rechts[2], testwelt::heldbild("M", 0, 2).convertToFormat(s.held.Rechts[2].format()));
    EXPECT_FALSE(s.held.Gesichtsbild.isNull());
    EXPECT_EQ(s.grund.schrift, oberflaeche::fensterschrift());
    EXPECT_EQ(s.grund.Hauptfenster->font(), oberflaeche::fensterschrift());
    EXPECT_EQ(s.feld.Label1->font(), oberflaeche::fensterschrift());
    EXPECT_EQ(s.feld.Label2->font(), oberflaeche::fensterschrift());
    for (spiel::Rahmen* r : {s.titelmenue.Fr_Menue, s.titelmenue.Fr_Name, s.intro.Fr_Intro, s.inventar.Fr_Inventar,
                             s.spielstaende.Fr_Spielstand, s.notiz.Fr_Fehler}) {
        EXPECT_EQ(r->Left(), 1680);
        EXPECT_EQ(r->Top(), 1260);
        EXPECT_FALSE(spiel::sichtbar(r));
    }
    auto stapel = [](QWidget* eltern) {
        std::vector<QWidget*> w;
        for (QObject* o : eltern->children())
            if (auto* x = qobject_cast<QWidget*>(o)) w.push_back(x);
        return w;  // bottom first
    };
    const std::vector<QWidget*> panels = {s.inventar.Fr_Inventar, s.feld.Fr_Spiel,    s.intro.Fr_Intro,
                                          s.titelmenue.Fr_Name,   s.notiz.Fr_Fehler,  s.spielstaende.Fr_Spielstand,
                                          s.titelmenue.Fr_Menue,  s.beendenfrage.Fr_Frage, s.anzeige.L_Meldung};
    EXPECT_EQ(stapel(s.grund.Hauptfenster), panels);
    const auto& p = s.personen.Person;
    const std::vector<QWidget*> feld = {s.feld.Spielfeldhintergrund, p[1], s.feld.Label1, s.feld.Label2, p[2], p[3],
                                        p[4], s.feld.Held, s.piano.Anzeige, s.beendenfrage.L_Gespeichert,
                                        s.dialog.Fr_Dialog, s.schild.Fr_Schild, s.kampf.PicboxHaupt};
    EXPECT_EQ(stapel(s.feld.Fr_Spiel), feld);
    // A second call changes nothing.
    spiel::Rahmen* menue = s.titelmenue.Fr_Menue;
    f.fenster().nach_dem_ersten_bild();
    EXPECT_EQ(s.titelmenue.Fr_Menue, menue);
}

// A key or click before the first picture finds every screen made.
TEST_F(SpielTest, ProgrammstartTasteVorDemErstenBildFindetAlleBildschirme) {
    struct Fall {
        const char* name;
        int taste;
        Qt::KeyboardModifiers m;
        const char* text;
        spiel::Fenster danach;
    };
    const Fall faelle[] = {
        {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", spiel::Fenster::Titelmenue},
        {"0", Qt::Key_0, Qt::KeypadModifier, "0", spiel::Fenster::Inventar},
        {"5", Qt::Key_5, Qt::KeypadModifier, "5", spiel::Fenster::Start},
        {"2", Qt::Key_2, Qt::KeypadModifier, "2", spiel::Fenster::Start},
    };
    for (const Fall& fall : faelle) {
        Spielfenster f(ordner.pfad(), QSize(1024, 768), 36000.0, false, true);
        f.tippen(fall.taste, fall.m, QString::fromLatin1(fall.text));
        EXPECT_TRUE(f.s().bildschirme_fertig) << fall.name;
        EXPECT_EQ(f.s().z.fenster(), fall.danach) << fall.name;
        EXPECT_TRUE(f.meldungen.empty()) << fall.name;
        f.fenster().nach_dem_ersten_bild();
        EXPECT_EQ(f.s().z.fenster(), fall.danach) << fall.name;
    }
    Spielfenster f(ordner.pfad(), QSize(1024, 768), 36000.0, false, true);
    QTest::mouseClick(&f.fenster(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(f.s().bildschirme_fertig);
    EXPECT_EQ(f.beendet, 1);  // nothing unsaved: the click outside the panels ends the game
}

// A failure while field 1 is entered shows the notice at once, in the window's
// font, with every screen made; a walking picture of the hero is read after
// the first picture and shows it then.
TEST_F(SpielTest, ProgrammstartFehlernotizVorOderNachDemErstenBild) {
    struct Fall {
        const char* datei;
        bool sofort;
    };
    for (const Fall fall : {Fall{"Musik/top-fld.mid", true}, Fall{"Spielfeld/1/feld1.fd", true},
                            Fall{"grafiken/personen/held/M/hoch2.ico", false}}) {
        const char* datei = fall.datei;
        Ordner o;
        testwelt::kleine_welt_schreiben(o);
        o.entfernen(datei);
        Spielfenster f(o.pfad(), QSize(1024, 768), 36000.0, false, true);
        EXPECT_EQ(f.s().bildschirme_fertig, fall.sofort) << datei;
        EXPECT_EQ(f.notiz_sichtbar(), fall.sofort) << datei;
        f.fenster().nach_dem_ersten_bild();
        EXPECT_TRUE(f.meldungen.empty()) << datei;
        EXPECT_TRUE(f.notiz_sichtbar()) << datei;
        EXPECT_EQ(f.fehlernummer(), nummerntext(53)) << datei;
        EXPECT_EQ(f.s().notiz.L_Fehler_Nr->font(), oberflaeche::fensterschrift()) << datei;
        EXPECT_EQ(f.s().notiz.Fr_Fehler->Left(), 1680) << datei;
        EXPECT_EQ(f.s().z.fenster(), spiel::Fenster::Start) << datei;
        EXPECT_EQ(f.s().z.level, 1) << datei;
    }
}

// A screen's picture that cannot be read ends the program's start-up after
// field 1 has been shown with its tune.
TEST_F(SpielTest, ProgrammstartFehlendesBildEndetNachDemErstenBild) {
    for (const char* datei : {"grafiken/inventar.gif", "grafiken/start.jpg", "grafiken/personen/held/W/runter1.ico"}) {
        Ordner o;
        testwelt::kleine_welt_schreiben(o);
        o.entfernen(datei);
        Spielfenster f(o.pfad(), QSize(1024, 768), 36000.0, false, true);
        EXPECT_TRUE(f.meldungen.empty()) << datei;
        EXPECT_EQ(f.beendet, 0) << datei;
        EXPECT_TRUE(spiel::sichtbar(f.s().feld.Fr_Spiel)) << datei;
        EXPECT_EQ(f.tune(), "top-fld.mid") << datei;
        f.fenster().nach_dem_ersten_bild();
        ASSERT_EQ(f.meldungen.size(), 1u) << datei;
        EXPECT_EQ(f.meldungen[0].first, testwelt::START_MELDUNG) << datei;
        EXPECT_EQ(f.beendet, 1) << datei;
    }
}

TEST_F(SpielTest, BildDesFeldesMitDemHeldenUndSchwarzemRand) {
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    f.fenster().resize(1024, 768);
    f.fenster().show();
    const QImage bild = f.fenster().grab().toImage();
    ASSERT_EQ(bild.size(), QSize(1024, 768));
    EXPECT_EQ(bild.pixelColor(5, 5), QColor(Qt::black));
    EXPECT_EQ(bild.pixelColor(1020, 760), QColor(Qt::black));
    // Inside the panel: the field picture (green), the hero's transparent
    // corner shows it, his body is drawn.
    const QColor feld = bild.pixelColor(112 + 5, 84 + 5);
    EXPECT_GT(feld.green(), 100);
    EXPECT_LT(feld.red(), 60);
    EXPECT_EQ(s.feld.Held->bild().pixelColor(0, 0).alpha(), 0);
    const int hx = 112 + oberflaeche::twips_zu_pixel(s.feld.Held->Left());
    const int hy = 84 + oberflaeche::twips_zu_pixel(s.feld.Held->Top());
    const QColor ecke = bild.pixelColor(hx, hy);
    EXPECT_NEAR(ecke.green(), feld.green(), 8);
    const QColor mitte = bild.pixelColor(hx + 13, hy + 26);
    EXPECT_GT(mitte.blue(), 150);
}

struct Startfehler {
    const char* name;
    const char* entfernen;
};

void PrintTo(const Startfehler& f, std::ostream* os) { *os << f.name; }

class StartfehlerTest : public SpielTest, public ::testing::WithParamInterface<Startfehler> {};

TEST_P(StartfehlerTest, EndetMitDerMeldungFehler) {
    ordner.entfernen(GetParam().entfernen);
    Spielfenster& f = starten();
    ASSERT_EQ(f.meldungen.size(), 1u);
    EXPECT_EQ(f.meldungen[0].second, QStringLiteral("Fehler!"));
    EXPECT_EQ(f.meldungen[0].first, testwelt::START_MELDUNG);
    EXPECT_EQ(f.beendet, 1);
    EXPECT_TRUE(f.s().beendet);
    // Without the standing picture the start-up ends while field 1 is
    // entered, before the hero's walking pictures are loaded.
    if (std::string(GetParam().name) == "held") {
        EXPECT_TRUE(f.s().held.Rechts[1].isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Schritte, StartfehlerTest,
    ::testing::Values(Startfehler{"inventar", "grafiken/inventar.gif"}, Startfehler{"start", "grafiken/start.jpg"},
                      Startfehler{"intro", "grafiken/Intro.jpg"}, Startfehler{"textrahmen", "grafiken/textrahmen.gif"},
                      Startfehler{"spielstand", "grafiken/spielstand.gif"},
                      Startfehler{"weiblich", "grafiken/personen/held/W/runter1.ico"},
                      Startfehler{"held", "grafiken/personen/held/M/runter1.ico"},
                      Startfehler{"feldordner", "Spielfeld/1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpielTest, FehlendesInventarbildEndetNachFeld1UndSeinerMusik) {
    ordner.entfernen("grafiken/inventar.gif");
    Spielfenster& f = starten();
    EXPECT_EQ(f.meldungen.size(), 1u);
    EXPECT_EQ(f.s().z.level, 1);
    EXPECT_EQ(f.tune(), "top-fld.mid");
    EXPECT_FALSE(f.s().feld.Spielfeldhintergrund->bild().isNull());
}

TEST_F(SpielTest, UnlesbaresFeldbildEndetDenStart) {
    ordner.schreiben("Spielfeld/1/feld1.jpg", std::vector<std::uint8_t>{1, 2, 3, 4});
    Spielfenster& f = starten();
    EXPECT_EQ(f.meldungen.size(), 1u);
    EXPECT_EQ(f.beendet, 1);
}

TEST_F(SpielTest, StartfehlerMitFehlernotizGehenWeiter) {
    struct Fall {
        const char* entfernen;
        int nummer;
    };
    for (const Fall& fall : {Fall{"Musik/top-fld.mid", 53}, Fall{"grafiken/personen/held/M/hoch2.ico", 53},
                             Fall{"Spielfeld/1/feld1.fd", 53}, Fall{"Spielfeld/1/feld1.jpg", 53}}) {
        Ordner o;
        testwelt::kleine_welt_schreiben(o);
        o.entfernen(fall.entfernen);
        Spielfenster f(o.pfad());
        EXPECT_TRUE(f.meldungen.empty()) << fall.entfernen;
        EXPECT_EQ(f.beendet, 0) << fall.entfernen;
        EXPECT_TRUE(f.notiz_sichtbar()) << fall.entfernen;
        EXPECT_EQ(f.fehlernummer(), nummerntext(fall.nummer)) << fall.entfernen;
        EXPECT_EQ(f.s().z.fenster(), spiel::Fenster::Start);
        EXPECT_EQ(f.s().z.level, 1) << fall.entfernen;
    }
}

TEST_F(SpielTest, FehlendesHeldbildLaedtBisDortUndZeigtDieNotiz) {
    ordner.entfernen("grafiken/personen/held/M/hoch2.ico");
    Spielfenster& f = starten();
    const spiel::Held& h = f.s().held;
    for (int i = 1; i <= 1; ++i) {
        EXPECT_FALSE(h.Rechts[i].isNull());
        EXPECT_FALSE(h.Links[i].isNull());
        EXPECT_FALSE(h.Hoch[i].isNull());
        EXPECT_FALSE(h.Runter[i].isNull());
    }
    EXPECT_FALSE(h.Rechts[2].isNull());
    EXPECT_FALSE(h.Links[2].isNull());
    EXPECT_TRUE(h.Hoch[2].isNull());
    EXPECT_TRUE(h.Runter[2].isNull());
    EXPECT_TRUE(h.Rechts[3].isNull());
    EXPECT_TRUE(h.Gesichtsbild.isNull());
    EXPECT_EQ(f.fehlernummer(), nummerntext(53));
}

TEST_F(SpielTest, HeldbilderUndWerte) {
    Spielfenster& f = starten();
    spiel::Held& h = f.s().held;
    EXPECT_EQ(h.Rechts[2], testwelt::heldbild("M", 0, 2).convertToFormat(h.Rechts[2].format()));
    EXPECT_EQ(h.Runter[3], testwelt::heldbild("M", 3, 3).convertToFormat(h.Runter[3].format()));
    EXPECT_FALSE(h.Gesichtsbild.isNull());
    h.Geschlecht = "W";
    spiel::heldbilder_laden(f.s().held, f.s().dienste);
    EXPECT_EQ(h.Links[1], testwelt::heldbild("W", 1, 1).convertToFormat(h.Links[1].format()));
    spiel::Startwerte(h);
    EXPECT_EQ(h.HP, 5);
    EXPECT_EQ(h.HPmax, 10);
    EXPECT_EQ(h.MP, 0);
    EXPECT_EQ(h.MPmax, 1);
    EXPECT_EQ(h.Staerke, 4);
    EXPECT_EQ(h.Schild, 1);
    spiel::held_auffrischen(h);
    EXPECT_EQ(h.HP, 10);
    EXPECT_EQ(h.MP, 1);
}

// ---------------------------------------------------------------- keys

TEST(Spieltasten, WerdenZuDenDreiEreignissen) {
    using spiel::Tastenereignis;
    struct Fall {
        int taste;
        Qt::KeyboardModifiers m;
        QString text;
        int code;
        int zeichen;  // -1: none
    };
    const Fall faelle[] = {
        {Qt::Key_8, Qt::KeypadModifier, "8", 104, '8'},    {Qt::Key_Up, Qt::KeypadModifier, "", 104, '8'},
        {Qt::Key_Down, Qt::KeypadModifier, "", 98, '2'},   {Qt::Key_Left, Qt::KeypadModifier, "", 100, '4'},
        {Qt::Key_Right, Qt::KeypadModifier, "", 102, '6'}, {Qt::Key_Clear, Qt::KeypadModifier, "", 101, '5'},
        {Qt::Key_Insert, Qt::KeypadModifier, "", 96, '0'}, {Qt::Key_5, Qt::KeypadModifier, "5", 101, '5'},
        {Qt::Key_0, Qt::NoModifier, "0", 96, '0'},         {Qt::Key_6, Qt::NoModifier, "6", 102, '6'},
        {Qt::Key_Up, Qt::NoModifier, "", 104, '8'},        {Qt::Key_Down, Qt::NoModifier, "", 98, '2'},
        {Qt::Key_Left, Qt::NoModifier, "", 100, '4'},      {Qt::Key_Right, Qt::NoModifier, "", 102, '6'},
        {Qt::Key_Return, Qt::NoModifier, "\r", 13, 13},    {Qt::Key_Enter, Qt::KeypadModifier, "\r", 13, 13},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", 27, 27},  {Qt::Key_D, Qt::NoModifier, "d", 68, 'd'},
        {Qt::Key_D, Qt::ShiftModifier, "D", 68, 'D'},      {Qt::Key_Shift, Qt::ShiftModifier, "", 16, -1},
        {Qt::Key_F1, Qt::NoModifier, "", 112, -1},
    };
    for (const Fall& fall : faelle) {
        const QKeyEvent druck(QEvent::KeyPress, fall.taste, fall.m, fall.text);
        const auto ereignisse = spiel::tasten_uebersetzen(druck);
        ASSERT_EQ(ereignisse.size(), fall.zeichen >= 0 ? 2u : 1u) << fall.taste;
        EXPECT_EQ(ereignisse[0].art, Tastenereignis::Runter);
        EXPECT_EQ(ereignisse[0].code, fall.code) << fall.taste;
        if (fall.zeichen >= 0) {
            EXPECT_EQ(ereignisse[1].art, Tastenereignis::Zeichen);
            EXPECT_EQ(ereignisse[1].code, fall.zeichen) << fall.taste;
        }
        const QKeyEvent los(QEvent::KeyRelease, fall.taste, fall.m, fall.text);
        const auto hoch = spiel::tasten_uebersetzen(los);
        ASSERT_EQ(hoch.size(), 1u);
        EXPECT_EQ(hoch[0].art, Tastenereignis::Hoch);
        EXPECT_EQ(hoch[0].code, fall.code);
        // A held key: repeated presses, and the repeat's releases give nothing.
        const QKeyEvent wdh_los(QEvent::KeyRelease, fall.taste, fall.m, fall.text, true);
        EXPECT_TRUE(spiel::tasten_uebersetzen(wdh_los).empty());
        const QKeyEvent wdh_druck(QEvent::KeyPress, fall.taste, fall.m, fall.text, true);
        EXPECT_EQ(spiel::tasten_uebersetzen(wdh_druck).size(), ereignisse.size());
    }
}

TEST_F(SpielTest, DebugmodusMitKleinemDSchaltetDieLabels) {
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    f.tippen(Qt::Key_D, Qt::ShiftModifier, "D");
    EXPECT_EQ(s.z.debugmode, 0);
    EXPECT_FALSE(spiel::sichtbar(s.feld.Label1));
    f.tippen(Qt::Key_D, Qt::NoModifier, "d");
    EXPECT_EQ(s.z.debugmode, -1);
    EXPECT_TRUE(spiel::sichtbar(s.feld.Label1));
    EXPECT_TRUE(spiel::sichtbar(s.feld.Label2));
    EXPECT_EQ(s.feld.Label1->text(), "Label1");
    // A tick while standing writes the labels: column, row, left, top; then the layers and the door.
    f.halten(Qt::Key_6, 1);
    EXPECT_EQ(s.feld.Label1->text(), "5 10 1600 3200");
    EXPECT_EQ(s.feld.Label2->text(), "1 0 0 0 0");
    f.tippen(Qt::Key_D, Qt::NoModifier, "d");
    EXPECT_EQ(s.z.debugmode, 0);
    EXPECT_FALSE(spiel::sichtbar(s.feld.Label1));
    EXPECT_EQ(s.feld.Label1->text(), "5 10 1600 3200");
    // On the title menu 'd' still toggles.
    f.tippen(Qt::Key_Escape, Qt::NoModifier, "\x1b");
    ASSERT_EQ(s.z.fenster(), spiel::Fenster::Titelmenue);
    f.tippen(Qt::Key_D, Qt::NoModifier, "d");
    EXPECT_EQ(s.z.debugmode, -1);
    EXPECT_TRUE(spiel::sichtbar(s.feld.Label1));
}

TEST_F(SpielTest, EscapeZeigtDasTitelmenueMitSeinerMusik) {
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    f.druecken(Qt::Key_6);
    f.uhr.weiter(80);
    s.jukebox.nummer = 12;  // as the jukebox would leave it
    for (spiel::Rahmen* r : std::initializer_list<spiel::Rahmen*>{s.kampf.PicboxHaupt, s.notiz.Fr_Fehler, s.inventar.Fr_Inventar,
                                                                  s.spielstaende.Fr_Spielstand})
        r->show();
    f.tippen(Qt::Key_Escape, Qt::NoModifier, "\x1b");
    EXPECT_EQ(s.z.fenster(), spiel::Fenster::Titelmenue);
    EXPECT_TRUE(spiel::sichtbar(s.titelmenue.Fr_Menue));
    for (spiel::Rahmen* r : std::initializer_list<spiel::Rahmen*>{s.feld.Fr_Spiel, s.kampf.PicboxHaupt, s.notiz.Fr_Fehler,
                                                                  s.inventar.Fr_Inventar, s.spielstaende.Fr_Spielstand})
        EXPECT_TRUE(r->isHidden());
    EXPECT_FALSE(s.feld.Timer_Bewegungsanimation->aktiv());
    EXPECT_EQ(f.tune(), "sf2-ken.mid");
    // Only closing the inventory takes the jukebox's number: Escape from the field does not.
    EXPECT_EQ(s.musik.Musiknummer, 1);
    const double links = f.links();
    f.uhr.weiter(200);
    f.loslassen(Qt::Key_6);
    EXPECT_EQ(f.links(), links);
}

TEST_F(SpielTest, EscapeImKampfWirktNurUeberDasFenster) {
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    f.fenster().show();
    spiel::bildschirm_wechseln(s, spiel::Fenster::Kampf);
    f.tippen(Qt::Key_Escape, Qt::NoModifier, "\x1b");
    EXPECT_EQ(s.z.fenster(), spiel::Fenster::Titelmenue);
    spiel::bildschirm_wechseln(s, spiel::Fenster::Kampf);
    f.druecken(Qt::Key_Escape, Qt::NoModifier, "\x1b", false, s.kampf.PicboxHaupt);
    f.loslassen(Qt::Key_Escape, Qt::NoModifier, false, s.kampf.PicboxHaupt);
    EXPECT_EQ(s.z.fenster(), spiel::Fenster::Kampf);
}

TEST_F(SpielTest, SchildfensterSchliesstErstNachDemWaechter) {
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    // The sign window as its opening leaves it.
    spiel::bildschirm_wechseln(s, spiel::Fenster::Schild);
    s.grund.Timer_Pause->starten();
    f.tippen(Qt::Key_5, Qt::KeypadModifier, "5");
    EXPECT_EQ(s.z.fenster(), spiel::Fenster::Schild);
    f.uhr.weiter(200);
    f.tippen(Qt::Key_5, Qt::KeypadModifier, "5");
    EXPECT_EQ(s.z.fenster(), spiel::Fenster::Spielfeld);
    EXPECT_FALSE(spiel::sichtbar(s.schild.Fr_Schild));
    EXPECT_TRUE(s.grund.Timer_Pause->aktiv());
    // Escape closes an open sign and shows the title menu.
    spiel::bildschirm_wechseln(s, spiel::Fenster::Schild);
    f.tippen(Qt::Key_Escape, Qt::NoModifier, "\x1b");
    EXPECT_FALSE(spiel::sichtbar(s.schild.Fr_Schild));
    EXPECT_TRUE(spiel::sichtbar(s.titelmenue.Fr_Menue));
    EXPECT_EQ(s.z.fenster(), spiel::Fenster::Titelmenue);
}

TEST_F(SpielTest, SpielstandkaestenGebenNurEscapeAnsFenster) {
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    spiel::menue_oeffnen(spiel::inventarumgebung(s));
    spiel::spielstaende_zeigen(s.spielstaende, s.dienste, spiel::Spielstandmodus::Speichern);
    spiel::spielstandkasten_taste_runter(s, 2, spiel::TASTE_NUM2);
    EXPECT_EQ(s.z.fenster(), spiel::Fenster::Spielstand);
    spiel::spielstandkasten_taste_runter(s, 2, spiel::TASTE_ESCAPE);
    EXPECT_EQ(s.z.fenster(), spiel::Fenster::Inventar);  // the slots' Escape: back to the menu they came from
    spiel::spielstandkasten_taste_runter(s, 2, spiel::TASTE_ESCAPE);
    EXPECT_EQ(s.z.fenster(), spiel::Fenster::Titelmenue);
    EXPECT_EQ(f.tune(), "sf2-ken.mid");
}

TEST_F(SpielTest, KlickNebenDiePanelsBeendetDasSpiel) {
    Spielfenster& f = starten();
    f.fenster().resize(1024, 768);
    f.fenster().show();
    QTest::mouseClick(f.s().feld.Fr_Spiel, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(f.beendet, 0);
    QTest::mouseClick(&f.fenster(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(f.beendet, 1);
}

TEST_F(SpielTest, MauszeigerKommtBeimSchliessenWieder) {
    Spielfenster& f = starten();
    f.fenster().show();
    EXPECT_EQ(f.fenster().cursor().shape(), Qt::BlankCursor);
    f.fenster().close();
    EXPECT_NE(f.fenster().cursor().shape(), Qt::BlankCursor);
}

// ---------------------------------------------------------------- error notice

TEST_F(SpielTest, VomGitterGelaufenZeigt9UndLaedtNeu) {
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    f.auf_zelle(3, 15);
    ASSERT_TRUE(f.halten_bis(Qt::Key_4, [&] { return f.notiz_sichtbar(); }));
    EXPECT_EQ(f.fehlernummer(), nummerntext(9));
    EXPECT_EQ(s.notiz.L_Fehler_Beschr[1]->text(), spiel::fehlerbeschreibung(9));
    EXPECT_TRUE(s.notiz.L_Fehler_Beschr[1]->text().startsWith("Index auserhalb"));
    EXPECT_FALSE(spiel::sichtbar(s.feld.Fr_Spiel));
    EXPECT_EQ(s.z.level, 1);
    EXPECT_EQ(s.z.fenster(), spiel::Fenster::Start);
    // Back on the start cell, moved once by the tick that failed.
    EXPECT_EQ(f.links(), 1600 - 100);
    EXPECT_EQ(f.oben(), 3200);
    f.tippen(Qt::Key_Escape, Qt::NoModifier, "\x1b");
    EXPECT_FALSE(f.notiz_sichtbar());
    EXPECT_TRUE(spiel::sichtbar(s.titelmenue.Fr_Menue));
    EXPECT_EQ(s.z.fenster(), spiel::Fenster::Titelmenue);
}

TEST_F(SpielTest, FehlendesNachbarfeldZeigt53) {
    ordner.entfernen("Spielfeld/12/feld12.fd");
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    f.betreten(11);
    f.auf_zelle(26, 10);
    ASSERT_TRUE(f.halten_bis(Qt::Key_6, [&] { return f.notiz_sichtbar(); }));
    EXPECT_EQ(f.fehlernummer(), nummerntext(53));
    EXPECT_EQ(s.notiz.L_Fehler_Beschr[1]->text(), QStringLiteral("Einige für das Spiel sehr wichtige Komponenten fehlen!") +
                                                   QChar(13) +
                                                   QStringLiteral("Bitte überprüfen Sie die Installation des Spiels!"));
    EXPECT_EQ(s.z.level, 11);
    EXPECT_EQ(s.feld.feld.Feldtyp[29][10], 3);  // field 11 in memory
    EXPECT_EQ(f.links(), 1600 + 100);
    EXPECT_EQ(f.oben(), 3200);
}

// A field file that is there but cannot be read is not a missing one: the
// notice shows the failure's own number and words.
TEST_F(SpielTest, UnlesbaresNachbarfeldZeigtSeineUrsache) {
    struct Fall {
        int fehlernummer;
        plattform::Dateischritt schritt;
        int nummer;
    };
    for (const Fall fall : {Fall{EACCES, plattform::Dateischritt::oeffnen, 70}, Fall{EIO, plattform::Dateischritt::lesen, 57}}) {
        SCOPED_TRACE(fall.nummer);
        Spielfenster f(ordner.pfad());
        spiel::Spiel& s = f.s();
        f.betreten(11);
        f.auf_zelle(26, 10);
        testhilfe::Dateiausfall ausfall("feld12.fd", fall.fehlernummer, {fall.schritt});
        ASSERT_TRUE(f.halten_bis(Qt::Key_6, [&] { return f.notiz_sichtbar(); }));
        EXPECT_EQ(f.fehlernummer(), nummerntext(fall.nummer));
        EXPECT_EQ(s.notiz.L_Fehler_Beschr[1]->text(),
                  QString::fromUtf8(plattform::fehler_beschreibung(plattform::Fehler::aus_nummer(fall.nummer))));
        EXPECT_FALSE(s.notiz.L_Fehler_Beschr[1]->text().isEmpty());
        EXPECT_EQ(s.z.level, 11);
    }
}

TEST_F(SpielTest, FehlendesNeuzuladendesFeldWiederholtSichNicht) {
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    // Before the first step: nothing to reload; the first number is shown.
    spiel::fehler_anzeigen(s, plattform::FEHLER_HINTER_DATEIENDE);
    EXPECT_EQ(f.fehlernummer(), nummerntext(62));
    EXPECT_EQ(s.notiz.L_Fehler_Beschr[1]->text(), QString());
    EXPECT_EQ(s.z.level, 1);
    EXPECT_EQ(f.links(), 1600);
    // The last good field itself has gone.
    f.betreten(11);
    f.halten(Qt::Key_6, 1);
    EXPECT_EQ(letztes_gutes_feld(s), 11);
    ordner.entfernen("Spielfeld/11");
    spiel::fehler_anzeigen(s, plattform::FEHLER_INDEX);
    EXPECT_EQ(f.fehlernummer(), nummerntext(9));
    EXPECT_EQ(s.z.level, 11);
    f.halten(Qt::Key_6, 2);  // the game goes on
    EXPECT_EQ(s.notiz.tiefe, 0);
}

TEST_F(SpielTest, UeberlaufDerFeldnummerZeigt6) {
    Feldbau f3276(5);
    f3276.start(5, 10).zelle(0, 6, 10, 6).zelle(1, 6, 10, 8);
    ordner.feld(3276, f3276);
    Spielfenster& f = starten();
    f.betreten(3276);
    ASSERT_TRUE(f.halten_bis(Qt::Key_6, [&] { return f.notiz_sichtbar(); }, 10));
    EXPECT_EQ(f.fehlernummer(), nummerntext(6));
    EXPECT_EQ(f.s().notiz.L_Fehler_Beschr[1]->text(), QString());
    EXPECT_EQ(f.s().z.level, 3276);
}

TEST_F(SpielTest, FeldOhneStartzelleEndetBeimNaechstenSchrittIn9) {
    Feldbau f14(5);
    ordner.feld(14, f14);
    Spielfenster& f = starten();
    f.betreten(14);
    EXPECT_EQ(f.links(), -400);
    EXPECT_EQ(f.oben(), -800);
    f.halten(Qt::Key_6, 1);
    EXPECT_TRUE(f.notiz_sichtbar());
    EXPECT_EQ(f.fehlernummer(), nummerntext(9));
}

}  // namespace
