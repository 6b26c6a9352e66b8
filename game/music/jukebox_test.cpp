// The jukebox of the inventory menu: the key cursor and its limits, the player
// keys by the player's state, choosing tunes, the display lines from the
// music database and the position line, and the failures.
#include <gtest/gtest.h>

#include <cmath>

#include "formats/musikdb.h"
#include "formats/welt.h"
#include "game/music/jukebox.h"
#include "game/shell/spiel.h"
#include "game/tests/testwelt.h"

using testwelt::nummerntext;
using testwelt::Spielfenster;
using testwelt::SpielTest;

namespace {

constexpr int LANGES_STUECK = 9;  // its file plays 6100 seconds

class JukeboxTest : public SpielTest {
protected:
    void SetUp() override {
        SpielTest::SetUp();
        // Records 1 to 6 only: the numbers above lie beyond the end of the file.
        ordner.entfernen("Musik/musikdaten.dtb");
        eintrag(1, {"Erster Gang", "Morvandel", 185});
        eintrag(2, {"Am Brunnen", "Testheim", 59});
        eintrag(3, {"  Nebelwald   ", " Die Reise ", 600});
        eintrag(4, {"Schöne Grüße", "Lieder", 0});
        eintrag(5, {std::string(25, 'W'), std::string(25, 'M'), 3599});
        eintrag(6, {"Ruhe", "", 7});
        ordner.schreiben("Musik/" + std::string(formate::musikdatei(LANGES_STUECK)), testwelt::midi(6100));
    }
    void eintrag(int nr, const formate::Musikeintrag& e) {
        ASSERT_FALSE(formate::musikeintrag_schreiben(ordner.pfad() / "Musik" / "musikdaten.dtb", nr, e));
    }
    // The menu's jukebox page with tune nr, as the menu shows it.
    spiel::Spiel& zeigen(int nr) {
        spiel::Spiel& s = (fenster ? *fenster : starten()).s();
        s.feld.Fr_Spiel->hide();
        s.inventar.Fr_Inventar->show();
        s.jukebox.Fr_Jukebox->show();
        spiel::jukebox_anzeigen(s.jukebox, s.dienste, nr);
        s.jukebox.nummer = nr;
        return s;
    }
    static QStringList zeilen(const spiel::Spiel& s) {
        QStringList z;
        for (const auto* l : s.jukebox.L_Jukebox) z << l->text();
        return z;
    }
    // The key under the cursor; -1 unless exactly one red picture is visible.
    static int cursor(const spiel::Spiel& s) {
        int k = -1, sichtbare = 0;
        for (int i = 0; i < 7; ++i)
            if (spiel::sichtbar(s.jukebox.JB_TastenA[i])) k = i, ++sichtbare;
        return sichtbare == 1 ? k : -1;
    }
    static void tasten(spiel::Spiel& s, const std::string& zeichen) {
        for (char c : zeichen) spiel::jukebox_tasten(s.jukebox, s.ton, s.dienste, c);
    }
};

// The coverage of a picture, pixel by pixel.
std::vector<int> deckung(const QImage& bild) {
    std::vector<int> a;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) a.push_back(bild.pixelColor(x, y).alpha());
    return a;
}

TEST_F(JukeboxTest, TastenbilderUndStartzustand) {
    spiel::Spiel& s = starten().s();
    const spiel::Jukebox& j = s.jukebox;
    EXPECT_EQ(spiel::jukebox_nummer(s.jukebox), 1);
    EXPECT_EQ(cursor(s), 2);
    std::vector<std::vector<int>> formen;
    for (int k = 0; k < 7; ++k) {
        const QImage& schwarz = j.JB_Tasten[k]->bild();
        const QImage& rot = j.JB_TastenA[k]->bild();
        ASSERT_EQ(schwarz.size(), QSize(41, 41)) << k;
        EXPECT_TRUE(spiel::sichtbar(j.JB_Tasten[k])) << k;
        EXPECT_EQ(j.JB_TastenA[k]->geometry(), j.JB_Tasten[k]->geometry()) << k;
        // A transparent ground, the symbol in black and the same symbol in red.
        EXPECT_EQ(schwarz.pixelColor(0, 0).alpha(), 0) << k;
        EXPECT_EQ(schwarz.pixelColor(16, 20), QColor(Qt::black)) << k;
        EXPECT_EQ(rot.pixelColor(16, 20), QColor(255, 0, 0)) << k;
        EXPECT_EQ(deckung(rot), deckung(schwarz)) << k;
        formen.push_back(deckung(schwarz));
    }
    for (int a = 0; a < 7; ++a)
        for (int b = a + 1; b < 7; ++b) EXPECT_NE(formen[a], formen[b]) << a << " " << b;
}

TEST_F(JukeboxTest, CursorGrenzenBeimErstenUndLetztenStueck) {
    struct Fall {
        int nummer;
        int links, rechts;  // where the cursor stops going left and going right
    };
    for (const Fall& fall : {Fall{1, 1, 6}, Fall{19, 0, 5}, Fall{5, 0, 6}}) {
        spiel::Spiel& s = zeigen(fall.nummer);
        tasten(s, "4444444");
        EXPECT_EQ(cursor(s), fall.links) << fall.nummer;
        tasten(s, "6666666");
        EXPECT_EQ(cursor(s), fall.rechts) << fall.nummer;
        tasten(s, "44");
        EXPECT_EQ(cursor(s), fall.rechts - 2) << fall.nummer;
        EXPECT_EQ(spiel::jukebox_nummer(s.jukebox), fall.nummer);  // moving chooses nothing
    }
}

TEST_F(JukeboxTest, CursorAufTasteNullBeimErstenStueckBleibtStehen) {
    spiel::Spiel& s = zeigen(2);
    Spielfenster& f = *fenster;
    tasten(s, "44");
    ASSERT_EQ(cursor(s), 0);
    tasten(s, "5");  // previous tune: 1
    EXPECT_EQ(spiel::jukebox_nummer(s.jukebox), 1);
    EXPECT_EQ(f.tune(), "top-fld.mid");
    EXPECT_EQ(zeilen(s)[0], "Nr: 1");
    EXPECT_EQ(cursor(s), 0);
    f.uhr.weiter(500);
    const double vorher = s.ton.HMusik->position();
    ASSERT_GT(vorher, 0.3);
    tasten(s, "54");  // choosing it again does nothing, nor does the left key
    EXPECT_EQ(spiel::jukebox_nummer(s.jukebox), 1);
    EXPECT_EQ(cursor(s), 0);
    EXPECT_EQ(f.tune(), "top-fld.mid");
    EXPECT_DOUBLE_EQ(s.ton.HMusik->position(), vorher);
    EXPECT_FALSE(f.notiz_sichtbar());
    // Once it leaves key 0 the cursor cannot come back.
    tasten(s, "64");
    EXPECT_EQ(cursor(s), 1);
}

TEST_F(JukeboxTest, AbspielenStoppenPausierenNachDemZustandDesSpielers) {
    spiel::Spiel& s = zeigen(3);
    Spielfenster& f = *fenster;
    plattform::Midispieler& h = *s.ton.HMusik;
    ASSERT_EQ(f.tune(), "top-fld.mid");  // the field's tune plays on
    spiel::jukebox_funktion(s.jukebox, s.ton, s.dienste, 2);       // play while playing: nothing
    EXPECT_EQ(f.tune(), "top-fld.mid");
    spiel::jukebox_funktion(s.jukebox, s.ton, s.dienste, 3);
    EXPECT_EQ(h.zustand(), 0);
    spiel::jukebox_funktion(s.jukebox, s.ton, s.dienste, 2);  // after stop: the jukebox's tune from its beginning
    EXPECT_EQ(f.tune(), "ff6-dayafter.mid");
    EXPECT_LT(h.position(), 0.05);
    f.uhr.weiter(400);
    spiel::jukebox_funktion(s.jukebox, s.ton, s.dienste, 4);
    EXPECT_EQ(h.zustand(), 1);
    const double pause = h.position();
    EXPECT_GT(pause, 0.3);
    f.uhr.weiter(400);
    EXPECT_DOUBLE_EQ(h.position(), pause);
    spiel::jukebox_funktion(s.jukebox, s.ton, s.dienste, 2);  // after pause: it resumes where it paused
    EXPECT_EQ(f.tune(), "ff6-dayafter.mid");
    EXPECT_LT(std::abs(h.position() - pause), 0.02);
    f.uhr.weiter(300);
    EXPECT_GT(h.position(), pause + 0.2);
    EXPECT_FALSE(f.notiz_sichtbar());
}

TEST_F(JukeboxTest, ZurueckUndVorZweiSekunden) {
    struct Fall {
        double vorher;
        int taste;
        double nachher;
    };
    const Fall faelle[] = {{5.7, 1, 3}, {1.5, 1, 0}, {2.0, 1, 0}, {2.5, 1, 0}, {0, 1, 0},
                           {5.7, 5, 7}, {0, 5, 2},   {0.4, 5, 2}, {4000.9, 5, 4002}};
    spiel::Spiel& s = zeigen(LANGES_STUECK);
    spiel::musik_spielen(s.ton, s.dienste, formate::musikdatei(LANGES_STUECK));
    plattform::Midispieler& h = *s.ton.HMusik;
    for (const Fall& fall : faelle) {
        h.setze_position(fall.vorher);
        spiel::jukebox_funktion(s.jukebox, s.ton, s.dienste, fall.taste);
        EXPECT_DOUBLE_EQ(h.position(), fall.nachher) << fall.vorher << " key " << fall.taste;
    }
}

TEST_F(JukeboxTest, VorigesUndNaechstesStueckMitIhrenGrenzen) {
    spiel::Spiel& s = zeigen(18);
    Spielfenster& f = *fenster;
    spiel::jukebox_funktion(s.jukebox, s.ton, s.dienste, 6);
    EXPECT_EQ(spiel::jukebox_nummer(s.jukebox), 19);
    EXPECT_EQ(f.tune(), "sw-theme.mid");
    EXPECT_EQ(zeilen(s)[0], "Nr: 19");
    EXPECT_EQ(zeilen(s)[5], "Dateiname: sw-theme.mid");
    f.uhr.weiter(500);
    const double vorher = s.ton.HMusik->position();
    spiel::jukebox_funktion(s.jukebox, s.ton, s.dienste, 6);  // no tune after 19
    EXPECT_EQ(spiel::jukebox_nummer(s.jukebox), 19);
    EXPECT_EQ(f.tune(), "sw-theme.mid");
    EXPECT_DOUBLE_EQ(s.ton.HMusik->position(), vorher);
    spiel::jukebox_funktion(s.jukebox, s.ton, s.dienste, 0);
    EXPECT_EQ(spiel::jukebox_nummer(s.jukebox), 18);
    EXPECT_EQ(f.tune(), "sf2-ken.mid");
    EXPECT_EQ(zeilen(s)[0], "Nr: 18");
    // Number 0 (a field without a tune) has no previous tune; the next is tune 1.
    s.jukebox.nummer = 0;
    spiel::jukebox_funktion(s.jukebox, s.ton, s.dienste, 0);
    EXPECT_EQ(spiel::jukebox_nummer(s.jukebox), 0);
    EXPECT_EQ(f.tune(), "sf2-ken.mid");
    EXPECT_FALSE(f.notiz_sichtbar());
    spiel::jukebox_funktion(s.jukebox, s.ton, s.dienste, 6);
    EXPECT_EQ(spiel::jukebox_nummer(s.jukebox), 1);
    EXPECT_EQ(f.tune(), "top-fld.mid");
}

TEST_F(JukeboxTest, AnzeigeDerZeilen) {
    struct Fall {
        int nr;
        QString titel, aus, laenge, datei;
    };
    const Fall faelle[] = {
        {1, "Titel: Erster Gang", "aus: Morvandel", "Länge : 3:05", "Dateiname: top-fld.mid"},
        {2, "Titel: Am Brunnen", "aus: Testheim", "Länge : 0:59", "Dateiname: iot-town.mid"},
        {3, "Titel: Nebelwald", "aus: Die Reise", "Länge : 10:00", "Dateiname: ff6-dayafter.mid"},
        {4, "Titel: Schöne Grüße", "aus: Lieder", "Länge : 0:00", "Dateiname: ff6-esper2.mid"},
        {5, "Titel: " + QString(25, 'W'), "aus: " + QString(25, 'M'), "Länge : 59:59", "Dateiname: ff6-figaro2.mid"},
        {6, "Titel: Ruhe", "aus: ", "Länge : 0:07", "Dateiname: ff6-setzer2.mid"},
        // Beyond the end of the file: an empty record.
        {12, "Titel: ", "aus: ", "Länge : 0:00", "Dateiname: top-fld2.mid"},
        // Number 0 has no record and no tune.
        {0, "Titel: ", "aus: ", "Länge : 0:00", "Dateiname: "},
    };
    for (const Fall& fall : faelle) {
        spiel::Spiel& s = zeigen(fall.nr);
        const QStringList z = zeilen(s);
        EXPECT_EQ(z[0], "Nr: " + QString::number(fall.nr));
        EXPECT_EQ(z[1], fall.titel);
        EXPECT_EQ(z[2], fall.aus);
        EXPECT_EQ(z[3], fall.laenge);
        EXPECT_EQ(z[5], fall.datei);
        EXPECT_FALSE(fenster->notiz_sichtbar()) << fall.nr;
        // The longest title fits its line, drawn smaller where it must.
        const auto* titel = s.jukebox.L_Jukebox[1];
        EXPECT_LE(oberflaeche::textbreite(titel->text(), titel->gezeichnete_schrift()), titel->Width()) << fall.nr;
    }
}

// A negative length, which an old database may hold, shows as no length at all.
TEST_F(JukeboxTest, NegativeLaengeAlsNull) {
    const std::pair<std::int16_t, const char*> faelle[] = {
        {-75, "Länge : 0:00"}, {-1, "Länge : 0:00"}, {-32768, "Länge : 0:00"}, {75, "Länge : 1:15"}};
    for (const auto& [laenge, zeile] : faelle) {
        eintrag(4, {"Alt", "", laenge});
        EXPECT_EQ(zeilen(zeigen(4))[3], QString::fromUtf8(zeile)) << laenge;
    }
}

TEST_F(JukeboxTest, PositionszeileAuchUeber99Minuten) {
    const std::pair<double, const char*> faelle[] = {{0, "Position: 00:00"},      {65.7, "Position: 01:05"},
                                                     {59.99, "Position: 00:59"},   {600, "Position: 10:00"},
                                                     {6000.4, "Position: 100:00"}, {6099.5, "Position: 101:39"}};
    spiel::Spiel& s = zeigen(LANGES_STUECK);
    spiel::musik_spielen(s.ton, s.dienste, formate::musikdatei(LANGES_STUECK));
    for (const auto& [sekunden, text] : faelle) {
        s.ton.HMusik->setze_position(sekunden);
        spiel::jukebox_position_zeigen(s.jukebox, s.ton);
        EXPECT_EQ(s.jukebox.L_Jukebox[4]->text(), text) << sekunden;
    }
    // The line follows the player also while the panel is hidden.
    s.jukebox.Fr_Jukebox->hide();
    s.ton.HMusik->stoppen();
    spiel::jukebox_position_zeigen(s.jukebox, s.ton);
    EXPECT_EQ(s.jukebox.L_Jukebox[4]->text(), "Position: 00:00");
}

TEST_F(JukeboxTest, FehlendeDatenbankZeigt53UndSonstNichts) {
    spiel::Spiel& s = zeigen(2);
    Spielfenster& f = *fenster;
    const QStringList vorher = zeilen(s);
    ordner.entfernen("Musik/musikdaten.dtb");
    spiel::jukebox_anzeigen(s.jukebox, s.dienste, 3);
    EXPECT_TRUE(f.notiz_sichtbar());
    EXPECT_EQ(f.fehlernummer(), nummerntext(53));
    EXPECT_EQ(zeilen(s), vorher);
    EXPECT_EQ(spiel::jukebox_nummer(s.jukebox), 2);
}

}  // namespace
