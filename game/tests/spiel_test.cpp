// The game window driven by real key events on small game folders.
#include <QCursor>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "game/field/bewegung.h"
#include "game/music/musik.h"
#include "game/shell/tasten.h"
#include "game/tests/testwelt.h"

using testwelt::Feldbau;
using testwelt::Ordner;
using testwelt::Spielfenster;

namespace {

const QString START_MELDUNG = QStringLiteral("Bitte Überprüfen Sie ob das Spiel") + QChar(13) +
                              QStringLiteral("richtig Instaliert ist") + QChar(13) + QChar(13) +
                              QStringLiteral("Einige wichtige Komponenten fehlen!");

// The world of these tests:
//  1: obstacles and a hole in the frame; its lower exit leads to 11.
// 11: exits on all four sides, doors 7, 8 and 9 in row 10.
// 10, 12, 21: the neighbours of 11; 117, 118, 119 behind its doors;
// 127 right of 117 (behind door 7 of 12).
void welt_schreiben(Ordner& o) {
    o.grundausstattung();
    Feldbau f1(1);
    f1.start(5, 10)
        .zelle(0, 2, 5, 9)    // left of (3, 5)
        .zelle(0, 8, 5, 9)    // right of (7, 5)
        .zelle(0, 12, 3, 9)   // above (12, 4)
        .zelle(0, 16, 7, 9)   // below (16, 6)
        .zelle(0, 10, 8, 8)   // a person's obstacle cell
        .zelle(2, 10, 8, 1)   // person 1 stands there
        .zelle(0, 0, 15, 0)   // a hole in the frame
        .rechteck(0, 14, 22, 16, 24, 4);
    o.feld(1, f1, QColor(30, 120, 30));

    Feldbau f11(5);
    f11.start(5, 10)
        .rechteck(0, 29, 8, 31, 12, 3)
        .rechteck(0, 0, 8, 2, 12, 5)
        .rechteck(0, 14, 0, 16, 2, 2)
        .rechteck(0, 14, 22, 16, 24, 4)
        .zelle(0, 20, 10, 6).zelle(1, 20, 10, 7)
        .zelle(0, 22, 10, 6).zelle(1, 22, 10, 8)
        .zelle(0, 24, 10, 6).zelle(1, 24, 10, 9);
    o.feld(11, f11);

    Feldbau f12(5);
    f12.start(15, 15).rechteck(0, 0, 8, 2, 12, 5).zelle(0, 20, 10, 6).zelle(1, 20, 10, 7);
    o.feld(12, f12);
    Feldbau f10(6);
    f10.start(15, 15).rechteck(0, 29, 8, 31, 12, 3);
    o.feld(10, f10);
    Feldbau f21(5);
    f21.start(15, 15).rechteck(0, 14, 0, 16, 2, 2);
    o.feld(21, f21);

    Feldbau f117(5);
    f117.start(15, 15).zelle(0, 9, 12, 7).zelle(0, 10, 12, 7).rechteck(0, 29, 8, 31, 12, 3);
    o.feld(117, f117);
    Feldbau f118(5);
    f118.start(15, 15).zelle(0, 12, 14, 7);
    o.feld(118, f118);
    Feldbau f119(5);
    f119.start(15, 15).zelle(0, 6, 6, 7);
    o.feld(119, f119);
    Feldbau f127(5);
    f127.start(15, 15).rechteck(0, 0, 8, 2, 12, 5).zelle(0, 10, 12, 7);
    o.feld(127, f127);
}

class SpielTest : public ::testing::Test {
protected:
    void SetUp() override { welt_schreiben(ordner); }
    Spielfenster& starten(QSize bildschirm = QSize(1024, 768)) {
        fenster = std::make_unique<Spielfenster>(ordner.pfad(), bildschirm);
        return *fenster;
    }
    Ordner ordner;
    std::unique_ptr<Spielfenster> fenster;
};

QString nummerntext(int n) { return QStringLiteral("Fehlernummer: ") + (n >= 0 ? QStringLiteral(" ") : QString()) + QString::number(n); }

// ---------------------------------------------------------------- start-up

TEST_F(SpielTest, StartZeigtFeld1MitHeldAufStartzelleUndSeinerMusik) {
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    EXPECT_TRUE(f.meldungen.empty());
    EXPECT_EQ(f.beendet, 0);
    EXPECT_EQ(s.z.fenster, 0);
    EXPECT_EQ(s.z.level, 1);
    EXPECT_EQ(s.held.Name, "'noch kein Name'");
    EXPECT_EQ(s.held.Geschlecht, "M");
    EXPECT_EQ(s.held.HP, 0);
    EXPECT_EQ(f.links(), 1600);
    EXPECT_EQ(f.oben(), 3200);
    EXPECT_EQ(s.el.Held->Tag, "runter1");
    EXPECT_FALSE(s.el.Held->bild().isNull());
    EXPECT_EQ(f.tune(), "top-fld.mid");
    EXPECT_EQ(s.musik.Musiknummer, 1);
    EXPECT_FALSE(f.notiz_sichtbar());
    EXPECT_TRUE(spiel::sichtbar(s.el.Fr_Spiel));
    for (QWidget* w : {static_cast<QWidget*>(s.el.Fr_Menue), static_cast<QWidget*>(s.el.Fr_Name),
                       static_cast<QWidget*>(s.el.Fr_Intro), static_cast<QWidget*>(s.el.Fr_Inventar),
                       static_cast<QWidget*>(s.el.Fr_Spielstand), static_cast<QWidget*>(s.el.Label1),
                       static_cast<QWidget*>(s.el.Label2), static_cast<QWidget*>(s.el.Fr_Schild),
                       static_cast<QWidget*>(s.el.Fr_Dialog), static_cast<QWidget*>(s.el.PicboxHaupt)})
        EXPECT_FALSE(spiel::sichtbar(w));
    // Person 1 stands with its feet on (10, 8).
    EXPECT_TRUE(spiel::sichtbar(s.el.Person[1]));
    EXPECT_EQ(s.el.Person[1]->Left(), 3600);
    EXPECT_EQ(s.el.Person[1]->Top(), 2400);
    EXPECT_FALSE(spiel::sichtbar(s.el.Person[2]));
    EXPECT_EQ(s.el.Hauptfenster->cursor().shape(), Qt::BlankCursor);
    // The sex buttons carry the two heroes' pictures.
    EXPECT_EQ(s.el.OB_geschl[0]->bild(), s.held.Runter[1]);
    EXPECT_FALSE(s.el.OB_geschl[1]->bild().isNull());
    EXPECT_NE(s.el.OB_geschl[1]->bild(), s.el.OB_geschl[0]->bild());
    EXPECT_EQ(s.el.Fr_Jukebox->Tag, "1");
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
        for (spiel::Rahmen* r : {s.el.Fr_Menue, s.el.Fr_Name, s.el.Fr_Intro, s.el.Fr_Spiel, s.el.Fr_Inventar,
                                 s.el.Fr_Spielstand, s.el.Fr_Fehler}) {
            EXPECT_EQ(r->Left(), fall.links) << fall.schirm.width();
            EXPECT_EQ(r->Top(), fall.oben) << fall.schirm.width();
            EXPECT_EQ(r->Width(), 12000);
            EXPECT_EQ(r->Height(), 9000);
            EXPECT_EQ(r->x(), spiel::twips_zu_pixel(fall.links));
            EXPECT_EQ(r->y(), spiel::twips_zu_pixel(fall.oben));
            EXPECT_EQ(r->width(), 800);
        }
    }
}

TEST_F(SpielTest, BilderDerBildschirmeFuellenIhreElemente) {
    Spielfenster& f = starten();
    spiel::Fensterelemente& el = f.s().el;
    for (spiel::Bildelement* b : {el.Bild_Start, el.Bild_Intro, el.Bild_Name, el.Bild_Inventar, el.Bild_Spielstand}) {
        EXPECT_FALSE(b->bild().isNull());
        EXPECT_TRUE(b->gestreckt());
        EXPECT_EQ(b->Width(), 12000);
        EXPECT_EQ(b->Height(), 9000);
    }
    EXPECT_EQ(el.Bild_Textrahmen->Height(), 3000);
    EXPECT_FALSE(el.Bild_Textrahmen->bild().isNull());
    // The field picture: set to 12000 x 9200 by the start-up, then the size of the next field's picture.
    EXPECT_EQ(el.Spielfeldhintergrund->Height(), 9200);
    f.betreten(11);
    EXPECT_EQ(el.Spielfeldhintergrund->Width(), 12000);
    EXPECT_EQ(el.Spielfeldhintergrund->Height(), 613 * 15);
    EXPECT_EQ(el.Spielfeldhintergrund->Left(), 0);
    EXPECT_EQ(el.Spielfeldhintergrund->Top(), 0);
}

TEST_F(SpielTest, ZeichenreihenfolgeDerPanelsUndDesFeldes) {
    Spielfenster& f = starten();
    spiel::Fensterelemente& el = f.s().el;
    auto stapel = [](QWidget* eltern) {
        std::vector<QWidget*> w;
        for (QObject* o : eltern->children())
            if (auto* x = qobject_cast<QWidget*>(o)) w.push_back(x);
        return w;  // bottom first
    };
    const std::vector<QWidget*> panels = {el.Fr_Inventar, el.Fr_Spiel,      el.Fr_Intro, el.Fr_Name,
                                          el.Fr_Fehler,   el.Fr_Spielstand, el.Fr_Menue};
    EXPECT_EQ(stapel(el.Hauptfenster), panels);
    const std::vector<QWidget*> feld = {el.Spielfeldhintergrund, el.Person[1], el.Label1,    el.Label2,
                                        el.Person[2],            el.Person[3], el.Person[4], el.Held,
                                        el.Fr_Dialog,            el.Fr_Schild, el.PicboxHaupt};
    EXPECT_EQ(stapel(el.Fr_Spiel), feld);
}

TEST_F(SpielTest, BildDesFeldesMitDemHeldenUndSchwarzemRand) {
    Spielfenster& f = starten();
    spiel::Fensterelemente& el = f.s().el;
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
    EXPECT_EQ(el.Held->bild().pixelColor(0, 0).alpha(), 0);
    const int hx = 112 + spiel::twips_zu_pixel(el.Held->Left());
    const int hy = 84 + spiel::twips_zu_pixel(el.Held->Top());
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
    EXPECT_EQ(f.meldungen[0].first, START_MELDUNG);
    EXPECT_EQ(f.beendet, 1);
    EXPECT_TRUE(f.s().beendet);
    // Without the standing picture the start-up ends in the field loading of
    // step 6, before the hero's pictures of step 7 are loaded.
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
    EXPECT_FALSE(f.s().el.Spielfeldhintergrund->bild().isNull());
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
        welt_schreiben(o);
        o.entfernen(fall.entfernen);
        Spielfenster f(o.pfad());
        EXPECT_TRUE(f.meldungen.empty()) << fall.entfernen;
        EXPECT_EQ(f.beendet, 0) << fall.entfernen;
        EXPECT_TRUE(f.notiz_sichtbar()) << fall.entfernen;
        EXPECT_EQ(f.fehlernummer(), nummerntext(fall.nummer)) << fall.entfernen;
        EXPECT_EQ(f.s().z.fenster, 0);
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
    spiel::heldbilder_laden(f.s());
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
    EXPECT_FALSE(spiel::sichtbar(s.el.Label1));
    f.tippen(Qt::Key_D, Qt::NoModifier, "d");
    EXPECT_EQ(s.z.debugmode, -1);
    EXPECT_TRUE(spiel::sichtbar(s.el.Label1));
    EXPECT_TRUE(spiel::sichtbar(s.el.Label2));
    EXPECT_EQ(s.el.Label1->text(), "Label1");
    // A tick while standing writes the labels: column, row, left, top; then the layers and the door.
    f.halten(Qt::Key_6, 1);
    EXPECT_EQ(s.el.Label1->text(), "5 10 1600 3200");
    EXPECT_EQ(s.el.Label2->text(), "1 0 0 0 0");
    f.tippen(Qt::Key_D, Qt::NoModifier, "d");
    EXPECT_EQ(s.z.debugmode, 0);
    EXPECT_FALSE(spiel::sichtbar(s.el.Label1));
    EXPECT_EQ(s.el.Label1->text(), "5 10 1600 3200");
    // On the title menu 'd' still toggles.
    f.tippen(Qt::Key_Escape, Qt::NoModifier, "\x1b");
    ASSERT_EQ(s.z.fenster, 1);
    f.tippen(Qt::Key_D, Qt::NoModifier, "d");
    EXPECT_EQ(s.z.debugmode, -1);
    EXPECT_TRUE(spiel::sichtbar(s.el.Label1));
}

TEST_F(SpielTest, EscapeZeigtDasTitelmenueMitSeinerMusik) {
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    f.druecken(Qt::Key_6);
    f.uhr.weiter(80);
    s.el.Fr_Jukebox->Tag = "12";  // as the jukebox would leave it
    for (spiel::Rahmen* r : std::initializer_list<spiel::Rahmen*>{s.el.PicboxHaupt, s.el.Fr_Fehler, s.el.Fr_Inventar,
                                                                  s.el.Fr_Spielstand})
        r->show();
    f.tippen(Qt::Key_Escape, Qt::NoModifier, "\x1b");
    EXPECT_EQ(s.z.fenster, 1);
    EXPECT_TRUE(spiel::sichtbar(s.el.Fr_Menue));
    for (spiel::Rahmen* r : std::initializer_list<spiel::Rahmen*>{s.el.Fr_Spiel, s.el.PicboxHaupt, s.el.Fr_Fehler,
                                                                  s.el.Fr_Inventar, s.el.Fr_Spielstand})
        EXPECT_TRUE(r->isHidden());
    EXPECT_FALSE(s.Timer_Bewegungsanimation->aktiv());
    EXPECT_EQ(f.tune(), "sf2-ken.mid");
    // Closing the inventory took the jukebox's number.
    EXPECT_EQ(s.musik.Musiknummer, 12);
    const double links = f.links();
    f.uhr.weiter(200);
    f.loslassen(Qt::Key_6);
    EXPECT_EQ(f.links(), links);
}

TEST_F(SpielTest, EscapeImKampfWirktNurUeberDasFenster) {
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    f.fenster().show();
    s.z.fenster = 8;
    s.el.PicboxHaupt->show();
    f.tippen(Qt::Key_Escape, Qt::NoModifier, "\x1b");
    EXPECT_EQ(s.z.fenster, 1);
    s.z.fenster = 8;
    f.druecken(Qt::Key_Escape, Qt::NoModifier, "\x1b", false, s.el.PicboxHaupt);
    f.loslassen(Qt::Key_Escape, Qt::NoModifier, false, s.el.PicboxHaupt);
    EXPECT_EQ(s.z.fenster, 8);
}

TEST_F(SpielTest, SchildfensterSchliesstErstNachDemWaechter) {
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    // The sign window as its opening leaves it.
    s.z.fenster = 7;
    s.el.Fr_Schild->show();
    s.Timer_Pause->starten();
    f.tippen(Qt::Key_5, Qt::KeypadModifier, "5");
    EXPECT_EQ(s.z.fenster, 7);
    f.uhr.weiter(200);
    f.tippen(Qt::Key_5, Qt::KeypadModifier, "5");
    EXPECT_EQ(s.z.fenster, 4);
    EXPECT_FALSE(spiel::sichtbar(s.el.Fr_Schild));
    EXPECT_TRUE(s.Timer_Pause->aktiv());
    // Escape closes an open sign and shows the title menu.
    s.z.fenster = 7;
    s.el.Fr_Schild->show();
    f.tippen(Qt::Key_Escape, Qt::NoModifier, "\x1b");
    EXPECT_FALSE(spiel::sichtbar(s.el.Fr_Schild));
    EXPECT_TRUE(spiel::sichtbar(s.el.Fr_Menue));
    EXPECT_EQ(s.z.fenster, 1);
}

TEST_F(SpielTest, SpielstandkaestenGebenNurEscapeAnsFenster) {
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    s.z.fenster = 11;
    spiel::spielstandkasten_taste_runter(s, 2, spiel::TASTE_NUM2);
    EXPECT_EQ(s.z.fenster, 11);
    spiel::spielstandkasten_taste_runter(s, 2, spiel::TASTE_ESCAPE);
    EXPECT_EQ(s.z.fenster, 1);
    EXPECT_EQ(f.tune(), "sf2-ken.mid");
}

TEST_F(SpielTest, KlickNebenDiePanelsBeendetDasSpiel) {
    Spielfenster& f = starten();
    f.fenster().resize(1024, 768);
    f.fenster().show();
    QTest::mouseClick(f.s().el.Fr_Spiel, Qt::LeftButton, {}, QPoint(50, 50));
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

// ---------------------------------------------------------------- walking

TEST_F(SpielTest, VierTicksSindEineZelleMitDenBildern3232) {
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    f.druecken(Qt::Key_6);
    std::vector<std::string> tags;
    for (int i = 0; i < 4; ++i) {
        f.uhr.weiter(40);
        tags.push_back(s.el.Held->Tag);
    }
    EXPECT_EQ(tags, (std::vector<std::string>{"rechts3", "rechts2", "rechts3", "rechts2"}));
    EXPECT_EQ(s.el.Held->bild(), s.held.Rechts[2]);
    f.loslassen(Qt::Key_6);
    EXPECT_EQ(f.links(), 2000);
    EXPECT_EQ(s.el.Held->Tag, "rechts1");
    EXPECT_EQ(s.el.Held->bild(), s.held.Rechts[1]);
    EXPECT_FALSE(s.Timer_Bewegungsanimation->aktiv());
    EXPECT_EQ(s.z.Bewegung, 4);
}

TEST_F(SpielTest, AlleRichtungenMitZiffernblockPfeilenUndZiffern) {
    struct Fall {
        int taste;
        Qt::KeyboardModifiers m;
        QString text;
        double dl, dt;
        const char* stand;
    };
    const Fall faelle[] = {
        {Qt::Key_8, Qt::KeypadModifier, "8", 0, -400, "hoch1"},
        {Qt::Key_2, Qt::KeypadModifier, "2", 0, 400, "runter1"},
        {Qt::Key_4, Qt::KeypadModifier, "4", -400, 0, "links1"},
        {Qt::Key_6, Qt::KeypadModifier, "6", 400, 0, "rechts1"},
        {Qt::Key_Up, Qt::KeypadModifier, "", 0, -400, "hoch1"},     // Num Lock off
        {Qt::Key_Left, Qt::KeypadModifier, "", -400, 0, "links1"},  // Num Lock off
        {Qt::Key_Down, Qt::NoModifier, "", 0, 400, "runter1"},      // arrow keys
        {Qt::Key_Right, Qt::NoModifier, "", 400, 0, "rechts1"},
        {Qt::Key_4, Qt::NoModifier, "4", -400, 0, "links1"},  // main keyboard
        {Qt::Key_8, Qt::NoModifier, "8", 0, -400, "hoch1"},
    };
    Spielfenster& f = starten();
    for (const Fall& fall : faelle) {
        f.auf_zelle(5, 10);
        f.druecken(fall.taste, fall.m, fall.text);
        f.uhr.weiter(160);
        f.loslassen(fall.taste, fall.m);
        EXPECT_EQ(f.links(), 1600 + fall.dl) << fall.stand;
        EXPECT_EQ(f.oben(), 3200 + fall.dt) << fall.stand;
        EXPECT_EQ(f.s().el.Held->Tag, fall.stand);
    }
}

TEST_F(SpielTest, KurzesTippenDrehtDenHeldenOhneSchritt) {
    Spielfenster& f = starten();
    f.druecken(Qt::Key_4);
    f.uhr.weiter(30);
    f.loslassen(Qt::Key_4);
    EXPECT_EQ(f.s().el.Held->Tag, "links1");
    EXPECT_EQ(f.s().el.Held->bild(), f.s().held.Links[1]);
    EXPECT_EQ(f.links(), 1600);
    f.uhr.weiter(200);
    EXPECT_EQ(f.links(), 1600);
}

TEST_F(SpielTest, GehaltenTasteMitWiederholungLaeuftOhnePause) {
    Spielfenster& f = starten();
    f.druecken(Qt::Key_6);
    f.uhr.weiter(100);
    for (int i = 0; i < 3; ++i) {
        f.loslassen(Qt::Key_6, Qt::KeypadModifier, true);
        f.druecken(Qt::Key_6, Qt::KeypadModifier, "6", true);
        f.uhr.weiter(20);
    }
    f.loslassen(Qt::Key_6);
    EXPECT_EQ(f.links(), 1600 + 4 * 100);
}

TEST_F(SpielTest, LoslassenEinerAnderenTasteHaeltBisZurWiederholung) {
    Spielfenster& f = starten();
    f.druecken(Qt::Key_8);
    f.uhr.weiter(80);
    EXPECT_EQ(f.oben(), 3000);
    f.tippen(Qt::Key_5, Qt::KeypadModifier, "5");
    f.uhr.weiter(120);
    EXPECT_EQ(f.oben(), 3000);
    EXPECT_TRUE(f.s().Timer_Bewegungsanimation->aktiv());
    f.druecken(Qt::Key_8, Qt::KeypadModifier, "8", true);
    f.uhr.weiter(40);
    EXPECT_EQ(f.oben(), 2900);
    f.loslassen(Qt::Key_8);
}

TEST_F(SpielTest, HindernisseHaltenNachEinemViertelschritt) {
    struct Fall {
        const char* name;
        int c, r;
        int taste;
        double links, oben;  // where the hero stops
    };
    const Fall faelle[] = {
        {"links zur 9", 3, 5, Qt::Key_4, 700, 1200},
        {"rechts zur 9", 7, 5, Qt::Key_6, 2500, 1200},
        {"hoch zur 9", 12, 4, Qt::Key_8, 4400, 700},
        {"runter zur 9", 16, 6, Qt::Key_2, 6000, 1700},
        {"rechts zum Kopf der Person", 8, 7, Qt::Key_6, 3300, 2000},
        {"runter zur Person", 10, 5, Qt::Key_2, 3600, 1700},
    };
    Spielfenster& f = starten();
    for (const Fall& fall : faelle) {
        f.auf_zelle(fall.c, fall.r);
        f.druecken(fall.taste);
        std::vector<std::string> tags;
        for (int i = 0; i < 12; ++i) {
            f.uhr.weiter(40);
            tags.push_back(f.s().el.Held->Tag);
        }
        f.loslassen(fall.taste);
        EXPECT_EQ(f.links(), fall.links) << fall.name;
        EXPECT_EQ(f.oben(), fall.oben) << fall.name;
        // The frames go on alternating while he is held.
        EXPECT_NE(tags[10], tags[11]) << fall.name;
        EXPECT_FALSE(f.notiz_sichtbar()) << fall.name;
    }
}

TEST_F(SpielTest, ImDebugmodusDurchWaende) {
    Spielfenster& f = starten();
    f.tippen(Qt::Key_D, Qt::NoModifier, "d");
    f.auf_zelle(3, 5);
    f.halten(Qt::Key_4, 8);
    EXPECT_EQ(f.links(), 0);
    f.auf_zelle(16, 6);
    f.halten(Qt::Key_2, 8);
    EXPECT_EQ(f.oben(), 2400);
    EXPECT_FALSE(f.notiz_sichtbar());
}

// ---------------------------------------------------------------- exits and doors

struct Uebergang {
    const char* name;
    int von;          // field
    int c, r;         // the hero's cell there
    int taste;
    int nach;         // field reached
    int ueber;
    int ac, ar;       // arrival cell
    int tuer;         // Tuernummer afterwards
};

void PrintTo(const Uebergang& u, std::ostream* os) { *os << u.name; }

class UebergangTest : public SpielTest, public ::testing::WithParamInterface<Uebergang> {};

TEST_P(UebergangTest, KommtAufDerRichtigenZelleAn) {
    const Uebergang& u = GetParam();
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    if (u.von > 100) {
        // Into the sub-field through the door first.
        f.betreten(u.von / 10);
        s.feld.Tuernummer = static_cast<std::int16_t>(u.von % 10);
    }
    f.betreten(u.von);
    f.auf_zelle(u.c, u.r);
    const bool gut = f.halten_bis(u.taste, [&] { return s.z.level != u.von; });
    ASSERT_TRUE(gut) << u.name;
    EXPECT_EQ(s.z.level, u.nach) << u.name;
    EXPECT_EQ(s.z.levelwechsel_ueber, u.ueber) << u.name;
    EXPECT_EQ(s.feld.Tuernummer, u.tuer) << u.name;
    EXPECT_EQ(letztes_gutes_feld(s), std::to_string(u.von)) << u.name;
    // The tick that changed the field moves the newly placed hero once.
    double dl = 0, dt = 0;
    switch (u.taste) {
    case Qt::Key_4: dl = -100; break;
    case Qt::Key_6: dl = 100; break;
    case Qt::Key_8: dt = -100; break;
    default: dt = 100; break;
    }
    EXPECT_EQ(f.links(), (u.ac - 1) * 400 + dl) << u.name;
    EXPECT_EQ(f.oben(), (u.ar - 2) * 400 + dt) << u.name;
    EXPECT_FALSE(f.notiz_sichtbar()) << u.name;
}

INSTANTIATE_TEST_SUITE_P(
    Welt, UebergangTest,
    ::testing::Values(
        Uebergang{"rechts", 11, 26, 10, Qt::Key_6, 12, 3, 2, 10, 0},
        Uebergang{"links", 11, 5, 10, Qt::Key_4, 10, 5, 29, 10, 0},
        Uebergang{"hoch", 11, 15, 5, Qt::Key_8, 1, 2, 15, 22, 0},
        Uebergang{"runter", 11, 15, 19, Qt::Key_2, 21, 4, 15, 2, 0},
        Uebergang{"zurueck_links", 12, 5, 10, Qt::Key_4, 11, 5, 29, 10, 0},
        Uebergang{"zurueck_rechts", 10, 26, 10, Qt::Key_6, 11, 3, 2, 10, 0},
        Uebergang{"zurueck_runter", 1, 15, 19, Qt::Key_2, 11, 4, 15, 2, 0},
        Uebergang{"zurueck_hoch", 21, 15, 5, Qt::Key_8, 11, 2, 15, 22, 0},
        Uebergang{"tuer7", 11, 20, 12, Qt::Key_8, 117, 6, 9, 11, 7},
        Uebergang{"tuer8", 11, 22, 12, Qt::Key_8, 118, 6, 11, 13, 8},
        Uebergang{"tuer9", 11, 24, 12, Qt::Key_8, 119, 6, 5, 5, 9},
        Uebergang{"raus7", 117, 9, 10, Qt::Key_2, 11, 7, 20, 11, 0},
        Uebergang{"raus8", 118, 12, 12, Qt::Key_2, 11, 7, 22, 11, 0},
        Uebergang{"raus9", 119, 6, 4, Qt::Key_2, 11, 7, 24, 11, 0},
        Uebergang{"unterfeld_rechts", 117, 26, 10, Qt::Key_6, 127, 3, 2, 10, 7},
        Uebergang{"raus_aus_127", 127, 10, 10, Qt::Key_2, 12, 7, 20, 11, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpielTest, DurchDieWeltUndZurueckMitTastenAllein) {
    // From field 1 down into 11, through door 7 and out, right into 12 and back.
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    ASSERT_TRUE(f.halten_bis(Qt::Key_6, [&] { return f.spalte() == 15; }));
    ASSERT_TRUE(f.halten_bis(Qt::Key_2, [&] { return s.z.level == 11; }));
    EXPECT_EQ(f.spalte(), 15);
    ASSERT_TRUE(f.halten_bis(Qt::Key_2, [&] { return f.zeile() == 12; }));
    ASSERT_TRUE(f.halten_bis(Qt::Key_6, [&] { return f.spalte() == 20; }));
    ASSERT_TRUE(f.halten_bis(Qt::Key_8, [&] { return s.z.level == 117; }));
    EXPECT_EQ(s.feld.Tuernummer, 7);
    ASSERT_TRUE(f.halten_bis(Qt::Key_2, [&] { return s.z.level == 11; }));
    EXPECT_EQ(s.feld.Tuernummer, 0);
    EXPECT_EQ(f.spalte(), 20);
    ASSERT_TRUE(f.halten_bis(Qt::Key_2, [&] { return f.zeile() == 12; }));
    ASSERT_TRUE(f.halten_bis(Qt::Key_6, [&] { return s.z.level == 12; }));
    ASSERT_TRUE(f.halten_bis(Qt::Key_4, [&] { return s.z.level == 11; }));
    EXPECT_EQ(f.zeile(), 12);
    EXPECT_FALSE(f.notiz_sichtbar());
}

TEST_F(SpielTest, ZweiZellenTieferStreifenWechseltNie) {
    Feldbau f13(5);
    f13.start(5, 10).rechteck(0, 30, 8, 31, 12, 3);
    ordner.feld(13, f13);
    Spielfenster& f = starten();
    f.betreten(13);
    ASSERT_TRUE(f.halten_bis(Qt::Key_6, [&] { return f.spalte() == 31; }));
    EXPECT_EQ(f.s().z.level, 13);
    EXPECT_FALSE(f.notiz_sichtbar());
}

// ---------------------------------------------------------------- error notice

TEST_F(SpielTest, VomGitterGelaufenZeigt9UndLaedtNeu) {
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    f.auf_zelle(3, 15);
    ASSERT_TRUE(f.halten_bis(Qt::Key_4, [&] { return f.notiz_sichtbar(); }));
    EXPECT_EQ(f.fehlernummer(), nummerntext(9));
    EXPECT_EQ(s.el.L_Fehler_Beschr[1]->text(), spiel::fehlerbeschreibung(9));
    EXPECT_TRUE(s.el.L_Fehler_Beschr[1]->text().startsWith("Index auserhalb"));
    EXPECT_FALSE(spiel::sichtbar(s.el.Fr_Spiel));
    EXPECT_EQ(s.z.level, 1);
    EXPECT_EQ(s.z.fenster, 0);
    // Back on the start cell, moved once by the tick that failed.
    EXPECT_EQ(f.links(), 1600 - 100);
    EXPECT_EQ(f.oben(), 3200);
    f.tippen(Qt::Key_Escape, Qt::NoModifier, "\x1b");
    EXPECT_FALSE(f.notiz_sichtbar());
    EXPECT_TRUE(spiel::sichtbar(s.el.Fr_Menue));
    EXPECT_EQ(s.z.fenster, 1);
}

TEST_F(SpielTest, FehlendesNachbarfeldZeigt53) {
    ordner.entfernen("Spielfeld/12/feld12.fd");
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    f.betreten(11);
    f.auf_zelle(26, 10);
    ASSERT_TRUE(f.halten_bis(Qt::Key_6, [&] { return f.notiz_sichtbar(); }));
    EXPECT_EQ(f.fehlernummer(), nummerntext(53));
    EXPECT_EQ(s.el.L_Fehler_Beschr[1]->text(), QStringLiteral("Einige für das Spiel sehr wichtige Komponenten fehlen!") +
                                                   QChar(13) +
                                                   QStringLiteral("Bitte überprüfen Sie die Installation des Spiels!"));
    EXPECT_EQ(s.z.level, 11);
    EXPECT_EQ(s.feld.feld.Feldtyp[29][10], 3);  // field 11 in memory
    EXPECT_EQ(f.links(), 1600 + 100);
    EXPECT_EQ(f.oben(), 3200);
}

TEST_F(SpielTest, FehlendesNeuzuladendesFeldWiederholtSichNicht) {
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    // Before the first step: nothing to reload; the first number is shown.
    spiel::fehler_anzeigen(s, 62);
    EXPECT_EQ(f.fehlernummer(), nummerntext(62));
    EXPECT_EQ(s.el.L_Fehler_Beschr[1]->text(), QString());
    EXPECT_EQ(s.z.level, 1);
    EXPECT_EQ(f.links(), 1600);
    // The last good field itself has gone.
    f.betreten(11);
    f.halten(Qt::Key_6, 1);
    EXPECT_EQ(letztes_gutes_feld(s), "11");
    ordner.entfernen("Spielfeld/11");
    spiel::fehler_anzeigen(s, 9);
    EXPECT_EQ(f.fehlernummer(), nummerntext(9));
    EXPECT_EQ(s.z.level, 11);
    f.halten(Qt::Key_6, 2);  // the game goes on
    EXPECT_EQ(s.fehler_tiefe, 0);
}

TEST_F(SpielTest, UeberlaufDerFeldnummerZeigt6) {
    Feldbau f3276(5);
    f3276.start(5, 10).zelle(0, 6, 10, 6).zelle(1, 6, 10, 8);
    ordner.feld(3276, f3276);
    Spielfenster& f = starten();
    f.betreten(3276);
    ASSERT_TRUE(f.halten_bis(Qt::Key_6, [&] { return f.notiz_sichtbar(); }, 10));
    EXPECT_EQ(f.fehlernummer(), nummerntext(6));
    EXPECT_EQ(f.s().el.L_Fehler_Beschr[1]->text(), QString());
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

// ---------------------------------------------------------------- music

TEST(Musiktabelle, NummerZuDateiname) {
    const std::pair<int, const char*> faelle[] = {{1, "top-fld.mid"},      {2, "iot-town.mid"},   {7, "ff6-zozo3.mid"},
                                                  {11, "top-emergency.mid"}, {15, "ct_Chrono3.mid"}, {18, "sf2-ken.mid"},
                                                  {19, "sw-theme.mid"},     {0, ""},               {20, ""},
                                                  {-1, ""},                 {255, ""}};
    for (const auto& [nummer, name] : faelle) EXPECT_EQ(spiel::musikdatei(nummer), name) << nummer;
}

TEST_F(SpielTest, GleicheMusiknummerSpieltOhneNeustartWeiter) {
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    f.betreten(11);
    EXPECT_EQ(f.tune(), "ff6-figaro2.mid");
    f.auf_zelle(26, 10);
    f.uhr.weiter(300);
    const double vorher = s.HMusik->position();
    ASSERT_GT(vorher, 0.2);
    ASSERT_TRUE(f.halten_bis(Qt::Key_6, [&] { return s.z.level == 12; }));
    EXPECT_EQ(f.tune(), "ff6-figaro2.mid");
    EXPECT_GT(s.HMusik->position(), vorher + 0.3);
    // A field with another number starts its tune.
    f.betreten(10);
    EXPECT_EQ(f.tune(), "ff6-setzer2.mid");
    EXPECT_LT(s.HMusik->position(), 0.1);
    EXPECT_EQ(s.musik.Musiknummer, 6);
    EXPECT_EQ(s.musik.letzte_musiknummer, 5);
}

TEST_F(SpielTest, FeldOhneMusiknummerStopptDieMusikMit53) {
    for (int nummer : {0, 20}) {
        Feldbau f15(nummer);
        f15.start(5, 10);
        ordner.feld(15, f15);
        Spielfenster f(ordner.pfad());
        f.betreten(15);
        EXPECT_EQ(f.tune(), "") << nummer;
        EXPECT_TRUE(f.notiz_sichtbar()) << nummer;
        EXPECT_EQ(f.fehlernummer(), nummerntext(53));
    }
}

TEST_F(SpielTest, EndeDerStueckeBeiderSpieler) {
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    // The background tune repeats on every screen but the intro.
    f.uhr.weiter(2500);
    EXPECT_EQ(f.tune(), "top-fld.mid");
    // The end of a piano tune resumes the paused background tune.
    ordner.schreiben("Musik/piano/99.mid", testwelt::midi(0.5));
    s.HMusik->pausieren();
    const double pause = s.HMusik->position();
    s.MusikPiano->setze_datei(ordner.pfad() / "Musik/piano/99.mid");
    s.MusikPiano->spielen();
    f.uhr.weiter(1000);
    EXPECT_EQ(s.HMusik->zustand(), 2);
    EXPECT_GE(s.HMusik->position(), pause);
    EXPECT_LT(s.HMusik->position(), pause + 0.6);
}

TEST_F(SpielTest, SchluesselwaechterStopptNachEinemIntervall) {
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    s.Timer_Pause->starten();
    f.uhr.weiter(199);
    EXPECT_TRUE(s.Timer_Pause->aktiv());
    f.uhr.weiter(1);
    EXPECT_FALSE(s.Timer_Pause->aktiv());
    // While a piano tune plays and the hero faces up, the guard keeps watching;
    // a turn stops the piano and the background tune goes on.
    s.el.Held->Tag = "hoch1";
    s.piano.piano_spielt = true;
    s.HMusik->pausieren();
    s.Timer_Pause->starten();
    f.uhr.weiter(600);
    EXPECT_TRUE(s.Timer_Pause->aktiv());
    f.tippen(Qt::Key_4);
    f.uhr.weiter(200);
    EXPECT_FALSE(s.Timer_Pause->aktiv());
    EXPECT_FALSE(s.piano.piano_spielt);
    EXPECT_EQ(s.HMusik->zustand(), 2);
}

TEST_F(SpielTest, PersonenStehenAufIhrerLetztenZelle) {
    // Scan order: rows 1 to 24, columns 1 to 33; the last cell of a code counts.
    Feldbau f7(1);
    f7.start(15, 15)
        .zelle(2, 5, 10, 2).zelle(2, 20, 12, 2)   // person 2: the later row
        .zelle(2, 3, 4, 1).zelle(2, 10, 4, 1)     // person 1: the later column
        .zelle(2, 1, 2, 3)                        // person 3: feet on (1, 2), image at 0, 0: hidden
        .zelle(2, 12, 0, 4);                      // row 0 is not searched: person 4 is nowhere
    ordner.feld(7, f7);
    Spielfenster& f = starten();
    f.betreten(7);
    spiel::Spiel& s = f.s();
    struct Fall {
        int code;
        double links, oben;
        bool sichtbar;
    };
    const Fall faelle[] = {{1, 9 * 400, 2 * 400, true},
                           {2, 19 * 400, 10 * 400, true},
                           {3, 0, 0, false},
                           {4, 0, 0, false}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.code);
        EXPECT_EQ(s.el.Person[fall.code]->Left(), fall.links);
        EXPECT_EQ(s.el.Person[fall.code]->Top(), fall.oben);
        EXPECT_EQ(!s.el.Person[fall.code]->isHidden(), fall.sichtbar);
    }
}

}  // namespace
