// The title menu, a new game with name and sex, the intro and the inventory
// menu with the play time: the real window offscreen, real key and text
// input, the virtual clock.
#include <QApplication>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>

#include "formats/musikdb.h"
#include "formats/spielstand.h"
#include "formats/welt.h"
#include "game/shell/spiel.h"
#include "game/tests/testwelt.h"

using testwelt::nummerntext;
using testwelt::Spielfenster;
using testwelt::SpielTest;

namespace {

using spiel::Fenster;

const QColor ROT = oberflaeche::MARKIERT, BLAU(0, 0, 255), SCHWARZ(0, 0, 0);

std::vector<std::string> introzeilen(int anzahl) {
    std::vector<std::string> z;
    for (int n = 1; n <= anzahl; ++n) z.push_back("Zeile " + std::to_string(n));
    z[4] = "Da kam ";
    return z;
}

class MenueTest : public SpielTest {
protected:
    void SetUp() override {
        SpielTest::SetUp();
        ordner.textzeilen("Spielfeld/Introtext.dat", introzeilen(19));
    }
    Spielfenster& zeigen() {
        Spielfenster& f = starten();
        f.fenster().show();
        return f;
    }
    QString intro_zeile(const spiel::Spiel& s, int n) {
        return s.intro.Introtext->text().split(QChar(13)).value(n - 1);
    }
    // Escape, "Neues Spiel": the name screen with the focus in the name box.
    void neues_spiel(Spielfenster& f) {
        f.escape();
        while (spiel::markierter_menuepunkt(f.s().titelmenue) > 0) f.ziffer(8);
        f.ziffer(5);
        ASSERT_EQ(f.s().z.fenster(), Fenster::Name);
    }
};

// ---------------------------------------------------------------- title menu

TEST_F(MenueTest, TitelmenueRaenderEnterUndDieMarkeBleibt) {
    Spielfenster& f = zeigen();
    spiel::Spiel& s = f.s();
    f.escape();
    const auto& m = s.titelmenue.L_Menu;
    EXPECT_EQ(m[0]->farbe(), ROT);
    EXPECT_EQ(m[1]->farbe(), BLAU);
    EXPECT_EQ(m[0]->text(), QStringLiteral("Neues Spiel"));
    EXPECT_EQ(s.titelmenue.L_Version->text(), QStringLiteral("Version: 0.99b"));
    f.ziffer(8);  // nothing above the first
    EXPECT_EQ(spiel::markierter_menuepunkt(s.titelmenue), 0);
    for (int i = 0; i < 4; ++i) f.ziffer(2);  // nothing below the last
    EXPECT_EQ(spiel::markierter_menuepunkt(s.titelmenue), 3);
    EXPECT_EQ(m[3]->farbe(), ROT);
    EXPECT_EQ(m[2]->farbe(), BLAU);
    f.ziffer(8);
    f.tippen(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_EQ(s.z.fenster(), Fenster::Titelmenue);
    // "Zurück": the free walk that Escape left, the title tune playing on; Escape shows "Zurück" still marked.
    f.ziffer(5);
    EXPECT_EQ(s.z.fenster(), Fenster::Start);
    EXPECT_TRUE(spiel::sichtbar(s.feld.Fr_Spiel));
    EXPECT_FALSE(spiel::sichtbar(s.titelmenue.Fr_Menue));
    EXPECT_EQ(f.tune(), "sf2-ken.mid");
    f.escape();
    EXPECT_EQ(spiel::markierter_menuepunkt(s.titelmenue), 2);
    f.ziffer(2);
    f.ziffer(5);  // "Ende"
    EXPECT_EQ(f.beendet, 1);
}

// Enter chooses the marked item as 5 does, each of the four.
TEST_F(MenueTest, EnterWaehltWieFuenf) {
    struct Fall {
        int punkt;
        Fenster danach;
        int beendet;
    };
    const Fall faelle[] = {
        {0, Fenster::Name, 0},
        {1, Fenster::Spielstand, 0},
        {2, Fenster::Start, 0},  // "Zurück" to the free walk that Escape left
        {3, Fenster::Titelmenue, 1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.punkt);
        Spielfenster& f = zeigen();
        f.escape();
        for (int i = 0; i < fall.punkt; ++i) f.ziffer(2);
        f.enter();
        EXPECT_EQ(f.s().z.fenster(), fall.danach);
        EXPECT_EQ(f.beendet, fall.beendet);
        fenster.reset();
    }
}

TEST_F(MenueTest, LadenZeigtDieSpielstaendeUndNullFuehrtZurueck) {
    Spielfenster& f = zeigen();
    spiel::Spiel& s = f.s();
    f.escape();
    f.ziffer(2);
    f.ziffer(5);
    EXPECT_EQ(s.z.fenster(), Fenster::Spielstand);
    EXPECT_EQ(spiel::spielstandmodus(s.spielstaende), spiel::Spielstandmodus::Laden);
    EXPECT_FALSE(spiel::sichtbar(s.titelmenue.Fr_Menue));
    f.ziffer(0);
    EXPECT_EQ(s.z.fenster(), Fenster::Titelmenue);
    EXPECT_TRUE(spiel::sichtbar(s.titelmenue.Fr_Menue));
}

// ---------------------------------------------------------------- new game

TEST_F(MenueTest, ErstesNeuesSpielHeisstDivavEnterEnterGibtEinenHelden) {
    Spielfenster& f = zeigen();
    spiel::Spiel& s = f.s();
    neues_spiel(f);
    const spiel::Titelmenue& t = s.titelmenue;
    EXPECT_TRUE(spiel::sichtbar(t.Fr_Name));
    EXPECT_EQ(t.T_Name->text(), QStringLiteral("Divav"));
    EXPECT_EQ(t.T_Name->selectedText(), QStringLiteral("Divav"));
    EXPECT_TRUE(t.T_Name->fokussiert);
    EXPECT_TRUE(t.T_Name->isEnabled());
    EXPECT_FALSE(t.OB_geschl[0]->bild().isNull());
    f.enter();
    EXPECT_FALSE(t.T_Name->fokussiert);
    EXPECT_EQ(f.fenster().focusWidget(), t.OB_geschl[0]);
    f.enter();
    EXPECT_EQ(s.z.fenster(), Fenster::Intro);
    EXPECT_EQ(s.held.Name, "Divav");
    EXPECT_EQ(s.held.Geschlecht, "M");
    EXPECT_FALSE(t.T_Name->isEnabled());
    EXPECT_FALSE(spiel::sichtbar(t.Fr_Name));
    EXPECT_TRUE(spiel::sichtbar(s.intro.Fr_Intro));
    EXPECT_EQ(intro_zeile(s, 5), QStringLiteral("Da kam ein junger Held"));
    EXPECT_EQ(intro_zeile(s, 6), QStringLiteral("namens Divav"));
}

// Escape on the name screen leads back to the title menu, from the name box
// and from a sex button alike; "Neues Spiel" opens the screen again.
TEST_F(MenueTest, EscapeVomNamenZumTitelmenue) {
    Spielfenster& f = zeigen();
    spiel::Spiel& s = f.s();
    const spiel::Titelmenue& t = s.titelmenue;
    const std::string name = s.held.Name;
    for (const bool knopf : {false, true}) {
        SCOPED_TRACE(knopf ? "Knopf" : "Namensfeld");
        neues_spiel(f);
        if (knopf) f.enter();
        ASSERT_EQ(f.fenster().focusWidget(), knopf ? static_cast<QWidget*>(t.OB_geschl[0]) : t.T_Name);
        f.taste(Qt::Key_Escape, QStringLiteral("\x1b"));
        EXPECT_EQ(s.z.fenster(), Fenster::Titelmenue);
        EXPECT_TRUE(spiel::sichtbar(t.Fr_Menue));
        EXPECT_FALSE(spiel::sichtbar(t.Fr_Name));
        EXPECT_FALSE(t.T_Name->isEnabled());
        EXPECT_EQ(t.T_Name->text(), QStringLiteral("Divav"));  // the text stays
        EXPECT_EQ(s.held.Name, name);  // no hero was made
    }
    // neues_spiel begins with Escape: from the title menu that stays the title menu.
    neues_spiel(f);
    EXPECT_TRUE(t.T_Name->fokussiert);
}

TEST_F(MenueTest, EnterSechsEnterGibtEineHeldinMitUmlautenImNamen) {
    Spielfenster& f = zeigen();
    spiel::Spiel& s = f.s();
    neues_spiel(f);
    for (const QString& z : {QStringLiteral("J"), QStringLiteral("ö"), QStringLiteral("r"), QStringLiteral("ä")})
        f.taste(0, z);
    EXPECT_EQ(s.titelmenue.T_Name->text(), QStringLiteral("Jörä"));  // typing replaced the selected text
    f.taste(0, QStringLiteral("→"));  // no character of the hero record: refused
    f.enter();
    f.ziffer(6);
    EXPECT_TRUE(s.titelmenue.OB_geschl[1]->isChecked());
    f.enter();
    EXPECT_EQ(s.held.Name, "Jörä");
    EXPECT_EQ(s.held.Geschlecht, "W");
    EXPECT_EQ(intro_zeile(s, 5), QStringLiteral("Da kam eine junge Heldin"));
    EXPECT_EQ(intro_zeile(s, 6), QStringLiteral("namens Jörä"));
    // The heroine's pictures were loaded.
    EXPECT_EQ(s.held.Runter[1].pixelColor(10, 20), testwelt::heldbild("W", 3, 1).pixelColor(10, 20));
}

TEST_F(MenueTest, ZweitesNeuesSpielZeigtDenLetztenNamenUndAchtZeichenHoechstens) {
    Spielfenster& f = zeigen();
    spiel::Spiel& s = f.s();
    neues_spiel(f);
    for (char c : std::string("Bartholomaeus")) f.taste(0, QString(QChar(c)));
    EXPECT_EQ(s.titelmenue.T_Name->text(), QStringLiteral("Bartholo"));
    f.enter();
    f.enter();
    f.ziffer(5);
    neues_spiel(f);
    EXPECT_EQ(s.titelmenue.T_Name->text(), QStringLiteral("Bartholo"));
}

// ---------------------------------------------------------------- intro

TEST_F(MenueTest, IntroSteigtMitDerMusikUndEndetAufFeld11) {
    ordner.textzeilen("Spielfeld/Introtext.dat", introzeilen(25));
    Spielfenster& f = zeigen();
    spiel::Spiel& s = f.s();
    neues_spiel(f);
    f.enter();
    f.enter();
    const spiel::Beschriftung* text = s.intro.Introtext;
    EXPECT_EQ(text->text().count(QChar(13)), 19);  // lines 1 to 19 of 25
    EXPECT_EQ(intro_zeile(s, 19), QStringLiteral("Zeile 19"));
    EXPECT_EQ(f.tune(), "sw-theme.mid");
    EXPECT_EQ(text->Top(), 9800);
    f.uhr.weiter(800);
    EXPECT_EQ(text->Top(), 9800 - 500);
    EXPECT_EQ(text->Top() + text->Height(), 10805);
    f.tippen(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));  // other keys do nothing
    EXPECT_EQ(s.z.fenster(), Fenster::Intro);
    f.enter();
    EXPECT_EQ(s.z.fenster(), Fenster::Spielfeld);
    EXPECT_EQ(s.z.level, 11);
    EXPECT_EQ(s.held.HP, 5);
    EXPECT_EQ(s.held.HPmax, 10);
    EXPECT_EQ(f.tune(), "ff6-figaro2.mid");  // field 11's tune from its beginning
    EXPECT_EQ(text->Top(), 9800);
    EXPECT_FALSE(s.intro.Timer_Intro->aktiv());
}

TEST_F(MenueTest, IntroEndetMitDemEndeSeinerMusik) {
    Spielfenster& f = zeigen();
    spiel::Spiel& s = f.s();
    neues_spiel(f);
    f.enter();
    f.enter();
    ASSERT_TRUE(f.uhr.weiter_bis([&] { return s.z.fenster() != Fenster::Intro; }, 5000, 40));
    EXPECT_EQ(s.z.level, 11);
    EXPECT_EQ(s.held.HP, 5);
}

// The intro's foot says how to go on, and the line stays readable while the
// text rises behind it. The intro ends as soon as its last line has left the
// top, however long its tune; a tune that ends first ends it then.
TEST_F(MenueTest, IntroSagtWieEsWeitergehtUndEndetMitDemText) {
    const auto rot = [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 90 && qBlue(p) < 90; };
    // The rows of `bild` above `bis` that hold red.
    const auto rote_zeilen = [&](const QImage& bild, int bis) {
        std::vector<int> y;
        for (int r = 0; r < bis; ++r)
            for (int x = 0; x < bild.width(); ++x)
                if (rot(bild.pixel(x, r))) {
                    y.push_back(r);
                    break;
                }
        return y;
    };
    struct Fall {
        double sekunden;  // the intro tune's length
        bool durch_den_text;
    };
    for (const Fall fall : {Fall{600, true}, Fall{2, false}}) {
        SCOPED_TRACE(fall.sekunden);
        const std::string tune = "Musik/" + std::string(formate::musikdatei(formate::INTROMUSIK));
        ordner.schreiben(tune, testwelt::midi(fall.sekunden));
        Spielfenster& f = zeigen();
        spiel::Spiel& s = f.s();
        neues_spiel(f);
        f.enter();
        f.enter();
        ASSERT_EQ(s.z.fenster(), Fenster::Intro);
        const spiel::Intro& i = s.intro;
        EXPECT_TRUE(spiel::sichtbar(i.Hinweis));
        EXPECT_EQ(i.Hinweis->text(), QStringLiteral("5 oder Enter: weiter"));
        const QRect fuss = i.Hinweis->geometry();
        EXPECT_GE(fuss.top(), 540);
        EXPECT_LE(fuss.bottom(), 599);
        const QImage anfang = i.Fr_Intro->grab().toImage();
        EXPECT_FALSE(rote_zeilen(anfang.copy(fuss), fuss.height()).empty()) << "the hint is drawn";
        EXPECT_TRUE(rote_zeilen(anfang, fuss.top()).empty()) << "no text above it yet";
        const std::int64_t beginn = f.uhr.jetzt_ms();
        std::deque<QImage> bilder;    // the last pictures of the intro, the newest last
        double unten = 0;             // the text's bottom in the last picture, in twips
        bool ueber_dem_fuss = false;  // the text has passed the hint line
        while (s.z.fenster() == Fenster::Intro && f.uhr.jetzt_ms() - beginn < 700000) {
            bilder.push_back(i.Fr_Intro->grab().toImage());
            if (bilder.size() > 13) bilder.pop_front();
            const QImage& zuletzt = bilder.back();
            unten = i.Introtext->Top() + spiel::introtext_hoehe(i);
            if (i.Introtext->Top() < i.Hinweis->Top() && unten > 9000) {
                ueber_dem_fuss = true;
                EXPECT_TRUE(zuletzt.copy(fuss) == anfang.copy(fuss)) << "the hint under the rising text";
            }
            f.uhr.weiter(80);
        }
        const std::int64_t dauer = f.uhr.jetzt_ms() - beginn;
        EXPECT_EQ(s.z.fenster(), Fenster::Spielfeld);
        EXPECT_EQ(s.z.level, 11);
        ASSERT_EQ(bilder.size(), 13u);
        if (fall.durch_den_text) {
            EXPECT_TRUE(ueber_dem_fuss);
            EXPECT_LT(dauer, 100000);  // long before the tune's end
            // A second before the end only the last line is left, leaving at the
            // top; in the last picture at most a sliver of it.
            const std::vector<int> vorher = rote_zeilen(bilder.front(), fuss.top());
            ASSERT_FALSE(vorher.empty());
            EXPECT_EQ(vorher.front(), 0);
            EXPECT_LT(vorher.back(), 60);
            const std::vector<int> zuletzt = rote_zeilen(bilder.back(), fuss.top());
            EXPECT_TRUE(zuletzt.empty() || zuletzt.back() < 10);
            EXPECT_GT(unten, 0);
            EXPECT_LE(unten, 50);  // the next step took it out
        } else {
            EXPECT_LT(dauer, 3000);  // at the tune's end, the text still low on the screen
            EXPECT_GT(unten, 9000);
        }
        fenster.reset();
    }
}

// Escape ends the intro: the game begins on field 11 with the starting values,
// the intro's text rises no more, and the intro tune's end changes nothing.
TEST_F(MenueTest, EscapeBeendetDasIntro) {
    Spielfenster& f = zeigen();
    spiel::Spiel& s = f.s();
    neues_spiel(f);
    f.enter();
    f.enter();
    f.escape();
    EXPECT_EQ(s.z.fenster(), Fenster::Titelmenue);
    EXPECT_EQ(s.held.HP, 5);
    EXPECT_EQ(s.z.level, 11);
    EXPECT_FALSE(s.intro.Timer_Intro->aktiv());
    EXPECT_EQ(f.tune(), "sf2-ken.mid");
    f.uhr.weiter(5000);
    EXPECT_EQ(s.z.fenster(), Fenster::Titelmenue);
}

TEST_F(MenueTest, FehlendeUndZuLangeIntrodatei) {
    struct Fall {
        int zeilen;  // 0: no file
        int fehler;
    };
    for (const Fall fall : {Fall{0, 53}, Fall{256, 6}}) {
        SCOPED_TRACE(fall.zeilen);
        if (fall.zeilen == 0) ordner.entfernen("Spielfeld/Introtext.dat");
        else ordner.textzeilen("Spielfeld/Introtext.dat", introzeilen(fall.zeilen));
        Spielfenster& f = zeigen();
        spiel::Spiel& s = f.s();
        neues_spiel(f);
        f.enter();
        f.enter();
        EXPECT_TRUE(f.notiz_sichtbar());
        EXPECT_EQ(f.fehlernummer(), nummerntext(fall.fehler));
        EXPECT_FALSE(s.intro.Timer_Intro->aktiv());
        EXPECT_EQ(s.z.fenster(), Fenster::Intro);
        f.ziffer(5);  // ends it all the same
        EXPECT_EQ(s.z.level, 11);
        EXPECT_EQ(s.held.HP, 5);
        fenster.reset();
    }
}

// ---------------------------------------------------------------- inventory menu

TEST_F(MenueTest, InventarEigenschaftenTastenhilfeUndRaender) {
    Spielfenster& f = zeigen();
    spiel::Spiel& s = f.s();
    neues_spiel(f);
    f.enter();
    f.enter();
    f.enter();  // the intro ends
    f.uhr.weiter(200);
    f.tippen(Qt::Key_0);
    ASSERT_EQ(s.z.fenster(), Fenster::Inventar);
    const spiel::Inventar& i = s.inventar;
    EXPECT_EQ(i.Inv_Ausw[0]->farbe(), ROT);
    EXPECT_EQ(i.Inv_Zeile[0]->text(), QStringLiteral("Name: Divav"));
    EXPECT_EQ(i.Inv_Zeile[1]->text(), QStringLiteral("Geschlecht: Männlich"));
    EXPECT_EQ(i.Inv_Zeile[6]->text(), QStringLiteral("HP:  5/10"));
    EXPECT_EQ(i.Inv_Zeile[7]->text(), QStringLiteral("MP:  0/1"));
    EXPECT_EQ(i.Inv_Zeile[9]->text(), QStringLiteral("Stärke: 4"));
    EXPECT_EQ(i.Inv_Zeile[10]->text(), QStringLiteral("Schild: 1"));
    EXPECT_TRUE(spiel::sichtbar(i.Bild_HeldGesicht));
    EXPECT_FALSE(i.Bild_HeldGesicht->bild().isNull());
    f.tippen(Qt::Key_8);  // nothing above the first
    EXPECT_EQ(spiel::markierter_eintrag(i), 0);
    f.tippen(Qt::Key_2);
    EXPECT_FALSE(spiel::sichtbar(i.Bild_HeldGesicht));
    EXPECT_EQ(i.Inv_Zeile[0]->text(), QString());
    f.tippen(Qt::Key_2);
    f.tippen(Qt::Key_2);
    EXPECT_EQ(i.Inv_Zeile[0]->text(), QStringLiteral("Ziffernblock oder Ziffernreihe:"));
    EXPECT_EQ(i.Inv_Zeile[4]->text(), QStringLiteral("'5' oder Enter = Aktion / Bestätigen /"));
    EXPECT_EQ(i.Inv_Zeile[6]->text(), QStringLiteral("'0' = Dialog verlassen / Inventar"));
    EXPECT_EQ(i.Inv_Zeile[8]->text(), QStringLiteral("'Esc' = Zum Hauptmenü"));
    EXPECT_EQ(i.Inv_Besch[0]->text(), QStringLiteral("Gamepad: Steuerkreuz oder linker Stick"));
    EXPECT_EQ(i.Inv_Besch[2]->text(), QStringLiteral("Start = 'Esc'"));
    for (int k = 0; k < 8; ++k) f.tippen(Qt::Key_2);  // nothing below the last
    EXPECT_EQ(spiel::markierter_eintrag(i), 8);
    f.tippen(Qt::Key_5);  // "Zurück" closes at once
    EXPECT_EQ(s.z.fenster(), Fenster::Spielfeld);
    EXPECT_TRUE(spiel::sichtbar(s.feld.Fr_Spiel));
}

// The key help names every key the game takes (the keypad, the main row's
// digits, the arrow keys, Enter, Escape, d, F11, M and the gamepad), and
// each line is drawn whole in the help's font or a size it fits in.
TEST_F(MenueTest, TastenhilfeNenntJedeTaste) {
    Spielfenster& f = zeigen();
    spiel::Spiel& s = f.s();
    f.uhr.weiter(200);
    f.tippen(Qt::Key_0);
    ASSERT_EQ(s.z.fenster(), Fenster::Inventar);
    for (int k = 0; k < 3; ++k) f.tippen(Qt::Key_2);
    ASSERT_EQ(spiel::markierter_eintrag(s.inventar), static_cast<int>(spiel::Menueeintrag::Tasten));
    QString seite;
    std::vector<const spiel::Beschriftung*> zeilen(s.inventar.Inv_Zeile.begin(), s.inventar.Inv_Zeile.end());
    zeilen.insert(zeilen.end(), s.inventar.Inv_Besch.begin(), s.inventar.Inv_Besch.end());
    for (const spiel::Beschriftung* z : zeilen) {
        seite += z->text() + QChar(10);
        EXPECT_LE(oberflaeche::textbreite(z->text(), z->gezeichnete_schrift()), z->Width()) << z->text().toStdString();
        EXPECT_GE(z->gezeichnete_schrift().pixelSize(), 20) << z->text().toStdString();  // still readable
    }
    for (const char* wort : {"Ziffernblock", "Ziffernreihe", "Pfeiltasten", "'8' Hoch", "'2' Runter", "'4' Links",
                             "'6' Rechts", "'5' oder Enter", "'0' = Dialog verlassen", "Inventar", "'Esc'", "'F11'",
                             "'M'", "'d' = Debugmodus", "Gamepad", "Steuerkreuz", "linker Stick", "A = '5'",
                             "B = '0'", "Start = 'Esc'"})
        EXPECT_TRUE(seite.contains(QString::fromUtf8(wort))) << wort;
    EXPECT_FALSE(seite.contains(QStringLiteral("Num muss leuchten")));  // the keypad works either way
}

TEST_F(MenueTest, NullSchliesstErstNachDemWaechterUndDieMusiknummerWirdEins) {
    Spielfenster& f = zeigen();
    spiel::Spiel& s = f.s();
    f.druecken(Qt::Key_0);  // key down opens, its character must not close
    EXPECT_EQ(s.z.fenster(), Fenster::Inventar);
    f.loslassen(Qt::Key_0);
    EXPECT_EQ(s.z.fenster(), Fenster::Inventar);
    f.uhr.weiter(199);
    f.tippen(Qt::Key_0);
    EXPECT_EQ(s.z.fenster(), Fenster::Inventar);
    f.uhr.weiter(1);
    f.druecken(Qt::Key_0);
    EXPECT_EQ(s.z.fenster(), Fenster::Spielfeld);
    f.loslassen(Qt::Key_0);  // its key up finds the guard running: no reopening
    EXPECT_EQ(s.z.fenster(), Fenster::Spielfeld);
    EXPECT_EQ(s.musik.Musiknummer, 1);  // the jukebox page was never shown
    // '4' and '6' do nothing unless "Jukebox" is marked; "Spiel Beenden" ends the program.
    f.uhr.weiter(200);
    f.tippen(Qt::Key_0);
    f.tippen(Qt::Key_6);
    f.tippen(Qt::Key_4);
    EXPECT_EQ(spiel::markierter_eintrag(s.inventar), 0);
    for (int k = 0; k < 7; ++k) f.tippen(Qt::Key_2);
    f.tippen(Qt::Key_5);
    EXPECT_EQ(f.beendet, 1);
}

TEST_F(MenueTest, SpielzeitAbProgrammstartUeberMitternacht) {
    struct Fall {
        double mitternacht;  // seconds since midnight at the start
        long long ms;
        const char* zeit;
    };
    const Fall faelle[] = {{36000, 59600, "01:00"},     {36000, 59400, "00:59"},   {36000, 65000, "01:05"},
                           {36000, 6000000, "100:00"},  {86390, 30000, "00:30"}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.zeit);
        testwelt::Spielfenster f(ordner.pfad(), QSize(1024, 768), fall.mitternacht);
        // Long plays are put into the start time; short ones run on the clock.
        if (fall.ms > 100000) f.s().z.SpielStartZeit -= static_cast<float>((fall.ms - 100) / 1000.0);
        else f.uhr.weiter(fall.ms - 100);
        f.tippen(Qt::Key_0);
        EXPECT_EQ(f.s().inventar.Inv_Spielzeit->text(), QStringLiteral("Zeit"));
        f.uhr.weiter(100);
        EXPECT_EQ(f.s().inventar.Inv_Spielzeit->text(), QString::fromUtf8(fall.zeit));
    }
    EXPECT_EQ(spiel::spielzeit_text(0), QStringLiteral("00:00"));
}

TEST_F(MenueTest, JukeboxUeberDasMenueUndDieMusiknummerDanach) {
    for (int nr = 1; nr <= 19; ++nr)
        ASSERT_FALSE(formate::musikeintrag_schreiben(ordner.pfad() / "Musik" / "musikdaten.dtb", nr,
                                                     {"Stueck " + std::to_string(nr), "Werk", static_cast<std::int16_t>(60 + nr)}));
    Spielfenster& f = zeigen();
    spiel::Spiel& s = f.s();
    f.tippen(Qt::Key_0);
    for (int k = 0; k < 4; ++k) f.tippen(Qt::Key_2);
    ASSERT_EQ(spiel::markierter_eintrag(s.inventar), 4);
    EXPECT_TRUE(spiel::sichtbar(s.jukebox.Fr_Jukebox));
    EXPECT_EQ(spiel::jukebox_nummer(s.jukebox), 1);  // field 1's tune
    EXPECT_EQ(s.jukebox.L_Jukebox[1]->text(), QStringLiteral("Titel: Stueck 1"));
    // '6' twice: the cursor from "play" over "stop" to "pause"; '5' pauses the tune.
    f.tippen(Qt::Key_6);
    f.tippen(Qt::Key_6);
    f.tippen(Qt::Key_5);
    EXPECT_EQ(s.ton.HMusik->zustand(), 1);
    // Over to "next" and on to tune 3, whose line and position the tick writes.
    for (int k = 0; k < 3; ++k) f.tippen(Qt::Key_6);
    f.tippen(Qt::Key_5);
    f.tippen(Qt::Key_5);
    EXPECT_EQ(spiel::jukebox_nummer(s.jukebox), 3);
    EXPECT_EQ(f.tune(), "ff6-dayafter.mid");
    f.uhr.weiter(1100);
    EXPECT_EQ(s.jukebox.L_Jukebox[4]->text(), QStringLiteral("Position: 00:01"));
    // Leaving the menu makes tune 3 the current one: the next field with it plays on.
    f.tippen(Qt::Key_8);
    f.tippen(Qt::Key_0);
    EXPECT_EQ(s.z.fenster(), spiel::Fenster::Spielfeld);
    EXPECT_EQ(s.musik.Musiknummer, 3);
    EXPECT_FALSE(spiel::sichtbar(s.jukebox.Fr_Jukebox));
}

// ---------------------------------------------------------------- held keys

// What a held key could run through: the screen and, on the name screen,
// where the focus is and the name; on the slot screen the question's line.
std::string stand(Spielfenster& f) {
    const spiel::Spiel& s = f.s();
    switch (s.z.fenster()) {
    case Fenster::Titelmenue: return "Titelmenue " + std::to_string(spiel::markierter_menuepunkt(s.titelmenue));
    case Fenster::Name:
        return std::string("Name ") + (f.fenster().focusWidget() == s.titelmenue.T_Name ? "Kasten " : "Knopf ") +
               s.titelmenue.T_Name->text().toStdString();
    case Fenster::Intro: return "Intro";
    case Fenster::Spielfeld: return "Spielfeld";
    case Fenster::Spielstand:
        return "Spielstand " + (spiel::sichtbar(s.spielstaende.L_Save_Frage[1])
                                    ? s.spielstaende.L_Save_Frage[1]->text().toStdString()
                                    : std::string("ohne Frage"));
    default: return "Fenster " + std::to_string(static_cast<int>(s.z.fenster()));
    }
}

// A key held down confirms once: its auto-repeats (a release and a press,
// both marked as repeats, as the keyboard sends them) neither run on through
// the next screen nor answer a question or move the focus on; released and
// pressed again it acts as before.
TEST_F(MenueTest, EineGehalteneTasteBestaetigtEinmal) {
    enum class Anfang { Titelmenue, Namensfeld, Geschlecht, Laden };
    struct Fall {
        const char* name;
        Anfang anfang;
        int qt;
        const char* text;
        std::string gedrueckt;  // after the first press, and after all its repeats
        std::string wieder;     // after a new press
    };
    const Fall faelle[] = {
        {"Enter auf \"Neues Spiel\"", Anfang::Titelmenue, Qt::Key_Return, "\r", "Name Kasten Divav", "Name Knopf Divav"},
        {"5 auf \"Neues Spiel\"", Anfang::Titelmenue, Qt::Key_5, "5", "Name Kasten Divav", "Name Kasten 5"},
        {"Enter im Namensfeld", Anfang::Namensfeld, Qt::Key_Return, "\r", "Name Knopf Divav", "Intro"},
        {"Enter auf dem Geschlecht", Anfang::Geschlecht, Qt::Key_Return, "\r", "Intro", "Spielfeld"},
        {"5 auf einem Spielstand", Anfang::Laden, Qt::Key_5, "5", "Spielstand Soll wirklich von hier geladen werden?",
         "Spielstand Dieser Platz ist leer."},
        {"Enter auf einem Spielstand", Anfang::Laden, Qt::Key_Return, "\r",
         "Spielstand Soll wirklich von hier geladen werden?", "Spielstand Dieser Platz ist leer."},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Spielfenster& f = zeigen();
        switch (fall.anfang) {
        case Anfang::Titelmenue: f.escape(); break;
        case Anfang::Namensfeld: neues_spiel(f); break;
        case Anfang::Geschlecht:
            neues_spiel(f);
            f.enter();
            break;
        case Anfang::Laden:
            f.escape();
            f.ziffer(2);
            f.ziffer(5);
            break;
        }
        const Qt::KeyboardModifiers m = fall.qt == Qt::Key_5 ? Qt::KeypadModifier : Qt::NoModifier;
        const QString text = QString::fromLatin1(fall.text);
        // Each event to the element that holds the focus at that moment.
        auto ziel = [&f] { return f.fenster().focusWidget(); };
        f.druecken(fall.qt, m, text, false, ziel());
        EXPECT_EQ(stand(f), fall.gedrueckt);
        for (int i = 0; i < 30; ++i) {
            f.uhr.weiter(40);
            f.loslassen(fall.qt, m, true, ziel());
            f.druecken(fall.qt, m, text, true, ziel());
        }
        f.uhr.weiter(400);
        EXPECT_EQ(stand(f), fall.gedrueckt) << "after the repeats";
        f.loslassen(fall.qt, m, false, ziel());
        f.druecken(fall.qt, m, text, false, ziel());
        f.loslassen(fall.qt, m, false, ziel());
        EXPECT_EQ(stand(f), fall.wieder) << "pressed again";
        fenster.reset();
    }
}

// The window loses the focus while keys are held (the hero walking, Enter
// held into the intro): their releases go elsewhere. Afterwards no key
// counts as held: the hero stands, and Enter ends the intro at its next press.
TEST_F(MenueTest, FokusVerlorenLaesstJedeTasteLos) {
    struct Fall {
        const char* name;
        std::function<void(QWidget*)> verlieren;
    };
    const Fall faelle[] = {
        {"Fenster nicht mehr aktiv",
         [](QWidget* w) {
             QEvent e(QEvent::WindowDeactivate);
             QCoreApplication::sendEvent(w, &e);
         }},
        {"Fokus an ein anderes Fenster",
         [](QWidget* w) {
             QFocusEvent e(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
             QCoreApplication::sendEvent(w, &e);
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Spielfenster& f = zeigen();
        spiel::Spiel& s = f.s();
        // Walking right on field 1 along the free row 10, then the focus lost.
        const double start = f.links();
        f.druecken(Qt::Key_6);
        f.uhr.weiter(200);
        ASSERT_GT(f.links(), start);
        fall.verlieren(&f.fenster());
        EXPECT_TRUE(s.grund.tasten_unten.empty());
        const double steht = f.links();
        f.uhr.weiter(1000);
        EXPECT_EQ(f.links(), steht) << "the hero walks on without the key";
        // Enter held from the name screen into the intro, then the focus lost.
        neues_spiel(f);
        f.enter();
        f.druecken(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), false, f.fenster().focusWidget());
        ASSERT_EQ(s.z.fenster(), Fenster::Intro);
        f.druecken(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true, f.fenster().focusWidget());
        EXPECT_EQ(s.z.fenster(), Fenster::Intro);
        fall.verlieren(&f.fenster());
        EXPECT_TRUE(s.grund.tasten_unten.empty());
        EXPECT_TRUE(s.grund.tasten_gesperrt.empty());
        f.enter();
        EXPECT_EQ(s.z.fenster(), Fenster::Spielfeld) << "Enter after the focus came back";
        fenster.reset();
    }
}

// ---------------------------------------------------------------- ending with progress not saved

class BeendenTest : public MenueTest {
protected:
    // How the game was begun before the way out is taken.
    enum class Anfang { FreierGang, NeuesSpiel, Geladen };
    // The hero's game: begun (or the free walk), then a step, then saved into slot 2.
    void vorbereiten(Spielfenster& f, Anfang anfang, bool schritt, bool speichern) {
        spiel::Spiel& s = f.s();
        if (anfang == Anfang::NeuesSpiel) {
            neues_spiel(f);
            f.enter();
            f.enter();
            f.escape();  // the intro ends: the game on field 11
            zurueck(f);
        } else if (anfang == Anfang::Geladen) {
            formate::Spielstand g;
            g.Name = "Ada";
            g.Geschlecht = 'W';
            g.HP = g.HPmax = 10;
            g.Feld = 12;
            g.Oben = 3200;
            g.Links = 1600;
            ordner.schreiben(spiel::spielstanddatei(1), formate::spielstand_zu_bytes(g));
            f.escape();
            while (spiel::markierter_menuepunkt(s.titelmenue) != 1)
                f.ziffer(spiel::markierter_menuepunkt(s.titelmenue) > 1 ? 8 : 2);
            f.ziffer(5);
            f.ziffer(5);
            f.ziffer(5);
            ASSERT_EQ(s.z.fenster(), Fenster::Spielfeld);
            ASSERT_EQ(s.held.Name, "Ada");
        }
        if (schritt) {
            const double vorher = f.links();
            f.halten(Qt::Key_6, 4);
            ASSERT_NE(f.links(), vorher);
        }
        if (speichern) {
            f.uhr.weiter(200);
            f.ziffer(0);
            for (int k = 0; k < 5; ++k) f.ziffer(2);
            f.ziffer(5);
            f.ziffer(6);
            f.ziffer(5);
            f.ziffer(5);
            ASSERT_EQ(s.z.fenster(), Fenster::Spielfeld);
        }
    }
    void zurueck(Spielfenster& f) {
        while (spiel::markierter_menuepunkt(f.s().titelmenue) != 2)
            f.ziffer(spiel::markierter_menuepunkt(f.s().titelmenue) > 2 ? 8 : 2);
        f.ziffer(5);
    }
    // The three ways out: "Ende" in the title menu, "Spiel Beenden" in the inventory, a click beside the game area.
    enum class Weg { Ende, SpielBeenden, Klick };
    void hinaus(Spielfenster& f, Weg weg) {
        spiel::Spiel& s = f.s();
        switch (weg) {
        case Weg::Ende:
            f.escape();
            while (spiel::markierter_menuepunkt(s.titelmenue) < 3) f.ziffer(2);
            f.ziffer(5);
            break;
        case Weg::SpielBeenden:
            f.uhr.weiter(200);
            f.ziffer(0);
            ASSERT_EQ(s.z.fenster(), Fenster::Inventar);
            for (int k = 0; k < 7; ++k) f.ziffer(2);
            f.ziffer(5);
            break;
        case Weg::Klick: QTest::mouseClick(&f.fenster(), Qt::LeftButton, {}, QPoint(5, 5)); break;
        }
    }
    bool gefragt(Spielfenster& f) { return spiel::beendenfrage_offen(f.s()); }
};

// The question comes only while a begun or loaded game holds a step that no save holds.
TEST_F(BeendenTest, FragtNurWennSeitDemSpeichernEtwasGeschah) {
    struct Fall {
        const char* name;
        Anfang anfang;
        bool schritt, speichern, fragt;
    };
    const Fall faelle[] = {
        {"freier Gang nach dem Start", Anfang::FreierGang, true, false, false},
        {"neues Spiel ohne Schritt", Anfang::NeuesSpiel, false, false, false},
        {"neues Spiel mit Schritt", Anfang::NeuesSpiel, true, false, true},
        {"neues Spiel, Schritt, gespeichert", Anfang::NeuesSpiel, true, true, false},
        {"geladen ohne Schritt", Anfang::Geladen, false, false, false},
        {"geladen mit Schritt", Anfang::Geladen, true, false, true},
    };
    for (const Fall& fall : faelle) {
        for (Weg weg : {Weg::Ende, Weg::SpielBeenden, Weg::Klick}) {
            SCOPED_TRACE(testing::Message() << fall.name << ", Weg " << static_cast<int>(weg));
            Spielfenster& f = zeigen();
            f.fenster().resize(1024, 768);
            vorbereiten(f, fall.anfang, fall.schritt, fall.speichern);
            hinaus(f, weg);
            EXPECT_EQ(f.beendet, fall.fragt ? 0 : 1);
            EXPECT_EQ(gefragt(f), fall.fragt);
        }
    }
}

// The question in the game's window: its words, "Nein" marked; '4'/'6' move
// the mark, '5' and Enter take it, '0' and Escape say no and leave the screen as it was.
TEST_F(BeendenTest, JaBeendetNeinLaesstDasSpiel) {
    struct Fall {
        const char* tasten;  // 'E' Enter, 'X' Escape
        bool beendet;
    };
    const Fall faelle[] = {{"0", false}, {"X", false}, {"5", false}, {"E", false}, {"465", false},
                           {"45", true}, {"4E", true}, {"645", true}, {"40", false}, {"4X", false}};
    for (const Fall& fall : faelle) {
        for (Weg weg : {Weg::Ende, Weg::SpielBeenden, Weg::Klick}) {
            SCOPED_TRACE(testing::Message() << fall.tasten << ", Weg " << static_cast<int>(weg));
            Spielfenster& f = zeigen();
            f.fenster().resize(1024, 768);
            spiel::Spiel& s = f.s();
            vorbereiten(f, Anfang::NeuesSpiel, true, false);
            hinaus(f, weg);
            ASSERT_TRUE(gefragt(f));
            const spiel::Beendenfrage& b = s.beendenfrage;
            EXPECT_EQ(b.L_Frage[0]->text(), QStringLiteral("Spiel beenden?"));
            EXPECT_EQ(b.L_Frage[1]->text(), QStringLiteral("Was seit dem letzten Speichern geschah, geht verloren."));
            EXPECT_EQ(b.L_Frage[2]->text(), QStringLiteral("Ja"));
            EXPECT_EQ(b.L_Frage[3]->farbe(), oberflaeche::MARKIERT_HELL);  // "Nein" marked
            // In the game area, over the screen it was asked from.
            EXPECT_EQ(b.Fr_Frage->parentWidget(), &f.fenster());
            EXPECT_TRUE(s.feld.Fr_Spiel->geometry().contains(b.Fr_Frage->geometry()));
            const Fenster screen = s.z.fenster();
            for (const char* t = fall.tasten; *t; ++t) {
                if (*t == 'E') f.enter();
                else if (*t == 'X') f.taste(Qt::Key_Escape, QStringLiteral("\x1b"));
                else f.ziffer(*t - '0');
            }
            EXPECT_EQ(f.beendet, fall.beendet ? 1 : 0);
            EXPECT_FALSE(gefragt(f));
            if (!fall.beendet) {
                EXPECT_EQ(s.z.fenster(), screen);
            }
        }
    }
}

}  // namespace
