// The save slots: saving from the inventory menu, loading from the title
// menu, the choice and the question, every bad file a slot may hold and a
// slot that cannot be read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "formats/spielstand.h"
#include "formats/welt.h"
#include "game/shell/spiel.h"
#include "game/tests/testwelt.h"
#include "basis/dateien.h"
#include "basis/fehler.h"
#include "testhilfe/ausfall.h"
#include "testhilfe/prozess.h"
#include "testhilfe/spielordner.h"

namespace fs = std::filesystem;
using testwelt::nummerntext;
using testwelt::Spielfenster;
using testwelt::SpielTest;

namespace {

using spiel::Fenster;

class SpielstandTest : public SpielTest {
protected:
    std::filesystem::path slot(int n) { return ordner.pfad() / spiel::spielstanddatei(n); }
    void z(Spielfenster& f, char c) { f.tippen(Qt::Key_0 + (c - '0'), Qt::KeypadModifier, QString(QChar(c))); }
    // The slot screen from the inventory menu (item 5 "Speichern" or 6 "Laden").
    void aus_dem_inventar(Spielfenster& f, int eintrag) {
        f.uhr.weiter(200);
        z(f, '0');
        ASSERT_EQ(f.s().z.fenster(), Fenster::Inventar);
        for (int k = 0; k < eintrag; ++k) z(f, '2');
        z(f, '5');
        ASSERT_EQ(f.s().z.fenster(), Fenster::Spielstand);
    }
    // The slot screen for loading from the title menu.
    void aus_dem_titelmenue(Spielfenster& f) {
        f.tippen(Qt::Key_Escape, Qt::NoModifier);
        while (spiel::markierter_menuepunkt(f.s().titelmenue) > 1) z(f, '8');
        if (spiel::markierter_menuepunkt(f.s().titelmenue) == 0) z(f, '2');
        z(f, '5');
        ASSERT_EQ(f.s().z.fenster(), Fenster::Spielstand);
    }
    // Moves the choice to slot n (from slot 1, 2, 3 or 4) and answers "Ja".
    void waehlen_und_ja(Spielfenster& f, int n) {
        const int von = spiel::gewaehlter_spielstand(f.s().spielstaende);
        if ((von - 1) / 2 != (n - 1) / 2) z(f, n > von ? '2' : '8');
        if ((spiel::gewaehlter_spielstand(f.s().spielstaende) - 1) % 2 != (n - 1) % 2)
            z(f, n % 2 == 0 ? '6' : '4');
        ASSERT_EQ(spiel::gewaehlter_spielstand(f.s().spielstaende), n);
        z(f, '5');
        z(f, '5');
    }
    void held(spiel::Spiel& s, const std::string& name, int hp, int mp) {
        spiel::Startwerte(s.held);
        s.held.Name = name;
        s.held.HP = static_cast<std::int16_t>(hp);
        s.held.MP = static_cast<std::int16_t>(mp);
    }
    // The window on the game folder as an installed one.
    Spielfenster& installiert_starten() {
        fenster = std::make_unique<Spielfenster>(ordner.pfad(), QSize(1024, 768), 36000.0, true);
        return *fenster;
    }
};

// A slot on field 12 with a name.
std::vector<std::uint8_t> satz(const std::string& name) {
    formate::Spielstand g;
    g.Name = name;
    g.Geschlecht = 'M';
    g.HP = 4;
    g.HPmax = 10;
    g.Feld = 12;
    g.Oben = 3200;
    g.Links = 1600;
    return formate::spielstand_zu_bytes(g);
}

// Sets an environment variable (nullptr: unsets it) for the time of a test.
class Umgebung {
public:
    Umgebung(const char* name, const char* wert) : name_(name) {
        if (const char* alt = std::getenv(name)) alt_ = alt;
        setzen(wert);
    }
    ~Umgebung() { setzen(alt_ ? alt_->c_str() : nullptr); }
    Umgebung(const Umgebung&) = delete;
    Umgebung& operator=(const Umgebung&) = delete;
    void setzen(const char* wert) {
        if (wert) ::setenv(name_.c_str(), wert, 1);
        else ::unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::optional<std::string> alt_;
};

TEST_F(SpielstandTest, SpeichernInPlatzDreiUndWiederZeigen) {
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    f.betreten(12);
    held(s, "Divav", 7, 1);
    aus_dem_inventar(f, 5);
    const spiel::Spielstaende& st = s.spielstaende;
    EXPECT_EQ(st.L_Save_Frage[0]->text(), QStringLiteral("Wo soll gespeichert werden?"));
    EXPECT_FALSE(spiel::sichtbar(st.L_Save_Frage[1]));
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(std::filesystem::exists(slot(n))) << n;  // created empty
    waehlen_und_ja(f, 3);
    EXPECT_EQ(s.z.fenster(), Fenster::Spielfeld);
    EXPECT_TRUE(spiel::sichtbar(s.feld.Fr_Spiel));
    const auto inhalt = [&] {
        auto [b, fehler] = plattform::datei_lesen(slot(3));
        EXPECT_FALSE(fehler);
        return b;
    }();
    ASSERT_EQ(inhalt.size(), 28u);
    EXPECT_EQ(inhalt[0], 5);
    EXPECT_EQ(inhalt[1], 0);
    // Shown again: name, points and the picture of field 12.
    aus_dem_inventar(f, 6);
    EXPECT_EQ(st.L_Save_HName[3]->text(), QStringLiteral("Divav"));
    EXPECT_EQ(st.L_Save_HStatus[3]->text(), QStringLiteral("7/10 HP 1/1 MP"));
    EXPECT_FALSE(st.Bild_Save_Level[3]->bild().isNull());
    EXPECT_EQ(st.L_Save_HName[1]->text(), QStringLiteral("leer"));
    EXPECT_FALSE(spiel::sichtbar(st.L_Save_HStatus[1]));  // no points of a hero who is not there
    EXPECT_EQ(spiel::gewaehlter_spielstand(st), 3);  // the choice stays
}

// Enter confirms as 5 does, sent where the keys go on the screen (the slot
// box that holds the focus): the inventory's "Speichern", the slot, the
// question's "Nein" and "Ja"; then the title menu's "Laden" and the loading.
TEST_F(SpielstandTest, EnterBestaetigtWieFuenf) {
    Spielfenster& f = starten();
    f.fenster().show();
    spiel::Spiel& s = f.s();
    f.betreten(12);
    held(s, "Divav", 7, 1);
    const spiel::Spielstaende& st = s.spielstaende;
    f.uhr.weiter(200);
    z(f, '0');
    ASSERT_EQ(s.z.fenster(), Fenster::Inventar);
    for (int k = 0; k < 5; ++k) z(f, '2');
    f.enter();  // "Speichern"
    ASSERT_EQ(s.z.fenster(), Fenster::Spielstand);
    EXPECT_EQ(spiel::spielstandmodus(st), spiel::Spielstandmodus::Speichern);
    f.enter();  // the question for slot 1
    EXPECT_TRUE(spiel::sichtbar(st.L_Save_Frage[1]));
    z(f, '6');
    f.enter();  // "Nein"
    EXPECT_FALSE(spiel::sichtbar(st.L_Save_Frage[1]));
    EXPECT_EQ(std::filesystem::file_size(slot(1)), 0u);
    f.enter();
    f.enter();  // "Ja"
    EXPECT_EQ(s.z.fenster(), Fenster::Spielfeld);
    EXPECT_EQ(std::filesystem::file_size(slot(1)), 28u);

    held(s, "Anders", 3, 0);
    f.tippen(Qt::Key_Escape, Qt::NoModifier);
    z(f, '2');
    f.enter();  // "Laden"
    ASSERT_EQ(s.z.fenster(), Fenster::Spielstand);
    EXPECT_EQ(spiel::spielstandmodus(st), spiel::Spielstandmodus::Laden);
    f.enter();
    f.enter();  // "Ja": the game of slot 1
    EXPECT_EQ(s.z.fenster(), Fenster::Spielfeld);
    EXPECT_EQ(s.held.Name, "Divav");
    EXPECT_EQ(s.held.HP, 7);
}

TEST_F(SpielstandTest, WahlUndFrage) {
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    aus_dem_inventar(f, 5);
    const spiel::Spielstaende& st = s.spielstaende;
    struct Zug {
        char taste;
        int nach;
    };
    // From slot 1: '2' to 3, '2' nothing, '6' to 4, '6' nothing, '8' to 2, '8' nothing, '4' to 1, '4' nothing.
    for (const Zug zug : {Zug{'2', 3}, Zug{'2', 3}, Zug{'6', 4}, Zug{'6', 4}, Zug{'8', 2}, Zug{'8', 2}, Zug{'4', 1},
                          Zug{'4', 1}, Zug{'6', 2}, Zug{'2', 4}}) {
        z(f, zug.taste);
        EXPECT_EQ(spiel::gewaehlter_spielstand(st), zug.nach) << zug.taste;
    }
    EXPECT_EQ(st.PB_Spielstand[4]->hintergrund(), QColor(0, 255, 0));
    EXPECT_EQ(st.PB_Spielstand[1]->hintergrund(), QColor(255, 255, 0));
    EXPECT_EQ(st.L_Save_HName[4]->farbe(), oberflaeche::MARKIERT);
    EXPECT_EQ(st.L_Save_HName[1]->farbe(), QColor(0, 0, 0));
    z(f, '5');  // the question, "Ja" marked
    EXPECT_TRUE(spiel::sichtbar(st.L_Save_Frage[1]));
    EXPECT_EQ(st.L_Save_Frage[1]->text(), QStringLiteral("Soll wirklich hier gespeichert werden?"));
    EXPECT_EQ(st.L_Save_Frage[2]->farbe(), oberflaeche::MARKIERT_HELL);
    EXPECT_EQ(st.L_Save_Frage[3]->farbe(), QColor(255, 255, 255));
    z(f, '8');
    z(f, '2');
    EXPECT_EQ(spiel::gewaehlter_spielstand(st), 4);  // no move while asking
    z(f, '6');
    EXPECT_EQ(st.L_Save_Frage[3]->farbe(), oberflaeche::MARKIERT_HELL);
    z(f, '4');
    z(f, '6');
    z(f, '5');  // "Nein": back to choosing, nothing written
    EXPECT_FALSE(spiel::sichtbar(st.L_Save_Frage[1]));
    EXPECT_EQ(std::filesystem::file_size(slot(4)), 0u);
    z(f, '0');  // back to the menu it came from
    EXPECT_EQ(s.z.fenster(), Fenster::Inventar);
    EXPECT_TRUE(spiel::sichtbar(s.inventar.Fr_Inventar));
}

TEST_F(SpielstandTest, LadenStelltDenHeldenGenauDorthinMitBlickNachUnten) {
    {
        Spielfenster& f = starten();
        spiel::Spiel& s = f.s();
        f.betreten(12);
        held(s, "Bartholo", 3, 0);  // eight characters
        s.held.Geschlecht = "W";
        spiel::heldbilder_laden(s.held, s.dienste);
        f.auf_zelle(9, 13);
        f.halten(Qt::Key_6, 2);  // half a cell on: left 3400
        aus_dem_inventar(f, 5);
        waehlen_und_ja(f, 2);
        fenster.reset();
    }
    // A new run: field 1, its tune; load slot 2 from the title menu.
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    aus_dem_titelmenue(f);
    EXPECT_EQ(s.spielstaende.L_Save_Frage[0]->text(), QStringLiteral("Von wo soll geladen werden?"));
    EXPECT_FALSE(spiel::sichtbar(s.titelmenue.Fr_Menue));
    waehlen_und_ja(f, 2);
    EXPECT_EQ(s.z.fenster(), Fenster::Spielfeld);
    EXPECT_EQ(s.z.level, 12);
    EXPECT_EQ(f.links(), 3400);
    EXPECT_EQ(f.oben(), 4400);
    EXPECT_EQ(s.feld.heldstellung, (spiel::Heldstellung{formate::Richtung::Runter, 1}));
    EXPECT_EQ(s.held.Name, "Bartholo");
    EXPECT_EQ(s.held.Geschlecht, "W");
    EXPECT_EQ(s.held.HP, 3);
    EXPECT_EQ(s.held.HPmax, 10);
    EXPECT_EQ(s.feld.Held->bild().pixelColor(10, 20), testwelt::heldbild("W", 3, 1).pixelColor(10, 20));
    EXPECT_EQ(f.tune(), "ff6-figaro2.mid");  // field 12's tune after the title tune
    EXPECT_FALSE(f.notiz_sichtbar());
}

// An empty slot chosen to load says so; the slots still lead back to where they were shown from.
TEST_F(SpielstandTest, LeererPlatzAusDemInventarUndNullFuehrtInsInventar) {
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    aus_dem_inventar(f, 6);
    waehlen_und_ja(f, 1);
    EXPECT_EQ(s.z.fenster(), Fenster::Spielstand);  // stays
    EXPECT_EQ(s.spielstaende.L_Save_Frage[1]->text(), QStringLiteral("Dieser Platz ist leer."));
    EXPECT_TRUE(spiel::sichtbar(s.spielstaende.L_Save_Frage[1]));
    EXPECT_FALSE(spiel::sichtbar(s.spielstaende.L_Save_Frage[2]));  // no "Ja": the slots can be chosen again
    z(f, '0');
    EXPECT_EQ(s.z.fenster(), Fenster::Inventar);
    EXPECT_TRUE(spiel::sichtbar(s.inventar.Fr_Inventar));
    EXPECT_FALSE(spiel::sichtbar(s.spielstaende.Fr_Spielstand));
}

// The menu's play time runs on while its slot screen is shown and stops when
// the menu closes: to the field by saving; Escape after an empty slot leads
// back to the menu (its time runs on), a second Escape to the title menu.
TEST_F(SpielstandTest, DieSpielzeitDesMenuesEndetMitIhm) {
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    const plattform::Zeitgeber& spielzeit = *s.inventar.Timer_Inventar;
    aus_dem_inventar(f, 5);
    EXPECT_TRUE(spielzeit.aktiv());
    waehlen_und_ja(f, 2);
    EXPECT_EQ(s.z.fenster(), Fenster::Spielfeld);
    EXPECT_FALSE(spielzeit.aktiv());
    aus_dem_inventar(f, 6);
    waehlen_und_ja(f, 1);  // empty: the slots stay
    EXPECT_TRUE(spielzeit.aktiv());
    f.tippen(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(s.z.fenster(), Fenster::Inventar);
    EXPECT_TRUE(spielzeit.aktiv());
    f.uhr.weiter(200);
    f.tippen(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(s.z.fenster(), Fenster::Titelmenue);
    EXPECT_FALSE(spielzeit.aktiv());
}

TEST_F(SpielstandTest, ImUnterfeldGespeichertUndMitUmlautenImNamen) {
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    f.betreten(11);
    f.auf_zelle(20, 11);
    ASSERT_TRUE(f.halten_bis(Qt::Key_8, [&] { return s.z.level == 117; }, 8));  // through door 7
    held(s, "Jörä", 5, 0);
    aus_dem_inventar(f, 5);
    waehlen_und_ja(f, 1);
    const auto [b, fehler] = plattform::datei_lesen(slot(1));
    ASSERT_FALSE(fehler);
    ASSERT_EQ(b.size(), 27u);
    EXPECT_EQ(b[3], 0xF6);  // ö in Windows-1252
    f.betreten(1);
    aus_dem_titelmenue(f);
    EXPECT_EQ(s.spielstaende.L_Save_HName[1]->text(), QStringLiteral("Jörä"));
    waehlen_und_ja(f, 1);
    EXPECT_EQ(s.z.level, 117);
    EXPECT_EQ(s.held.Name, "Jörä");
}

TEST_F(SpielstandTest, SchlechteDateienEndenSpielbar) {
    auto satz = [](const std::string& name, char geschlecht, int feld, int oben, int links) {
        formate::Spielstand g;
        g.Name = name;
        g.Geschlecht = geschlecht;
        g.HP = 4;
        g.HPmax = 10;
        g.Feld = static_cast<std::int16_t>(feld);
        g.Oben = static_cast<std::int16_t>(oben);
        g.Links = static_cast<std::int16_t>(links);
        return formate::spielstand_zu_bytes(g);
    };
    std::vector<std::uint8_t> kurz = satz("Divav", 'M', 12, 0, 0);
    kurz.resize(20);  // shorter than the record it announces
    std::vector<std::uint8_t> lang_name = {200, 0, 'A', 'B'};  // a name length beyond the file
    struct Fall {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool leer;         // reads as an empty slot: the screen again
        int notiz;         // 0: none
        int level;
    };
    const Fall faelle[] = {
        {"kurz", kurz, true, 0, 0},
        {"Namenslaenge", lang_name, true, 0, 0},
        {"Geschlecht X", satz("Xaver", 'X', 12, 3200, 1600), false, 0, 12},
        {"Feld fehlt", satz("Weg", 'M', 99, 3200, 1600), false, 53, 1},
        {"neben dem Gitter", satz("Weit", 'M', 12, 30000, 30000), false, 0, 12},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ordner.schreiben(spiel::spielstanddatei(1), fall.bytes);
        Spielfenster& f = starten();
        spiel::Spiel& s = f.s();
        aus_dem_titelmenue(f);
        waehlen_und_ja(f, 1);
        if (fall.leer) {
            EXPECT_EQ(s.z.fenster(), Fenster::Spielstand);
        } else {
            EXPECT_EQ(s.z.fenster(), Fenster::Spielfeld);
            EXPECT_EQ(f.notiz_sichtbar(), fall.notiz != 0);
            if (fall.notiz) {
                EXPECT_EQ(f.fehlernummer(), nummerntext(fall.notiz));
            }
            EXPECT_EQ(s.z.level, fall.level);
            EXPECT_EQ(s.held.Geschlecht, "M");
            // The next step is played: off the grid it ends in the notice 9.
            f.halten(Qt::Key_2, 1);
            if (std::string(fall.name) == "neben dem Gitter") {
                EXPECT_EQ(f.fehlernummer(), nummerntext(9));
            }
        }
        fenster.reset();
    }
}

TEST_F(SpielstandTest, NichtSchreibbarerPlatzWirdNichtAlsGespeichertGemeldet) {
    std::filesystem::create_directories(slot(2));  // where the file should be: it cannot be replaced
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    f.betreten(12);
    f.auf_zelle(9, 13);
    aus_dem_inventar(f, 5);
    // The folder shows as a slot that cannot be read; saving into it is asked about with "Nein" marked.
    EXPECT_EQ(s.spielstaende.L_Save_HName[2]->text(), QStringLiteral("nicht lesbar (Fehlernummer 75)"));
    z(f, '6');
    z(f, '5');
    z(f, '4');
    z(f, '5');
    EXPECT_EQ(s.z.fenster(), Fenster::Spielstand);  // stays on the slot screen
    EXPECT_TRUE(spiel::sichtbar(s.spielstaende.L_Save_Frage[1]));
    EXPECT_EQ(s.spielstaende.L_Save_Frage[1]->text(), QStringLiteral("Speichern fehlgeschlagen! Fehlernummer: 76"));
    EXPECT_FALSE(spiel::sichtbar(s.spielstaende.L_Save_Frage[2]));
    EXPECT_EQ(s.z.level, 12);  // nothing reloaded: the game to be saved is still there
    EXPECT_EQ(f.links(), 3200);
    // Another slot takes it.
    z(f, '4');
    z(f, '5');
    EXPECT_EQ(s.spielstaende.L_Save_Frage[1]->text(), QStringLiteral("Soll wirklich hier gespeichert werden?"));
    z(f, '5');
    EXPECT_EQ(s.z.fenster(), Fenster::Spielfeld);
    EXPECT_GT(std::filesystem::file_size(slot(1)), 0u);
}

TEST_F(SpielstandTest, FeldbildFehltLeereBoxOhneNotiz) {
    formate::Spielstand g;
    g.Name = "Ohne";
    g.Geschlecht = 'M';
    g.Feld = 21;
    ordner.schreiben(spiel::spielstanddatei(4), formate::spielstand_zu_bytes(g));
    ordner.entfernen("Spielfeld/21/feld21.jpg");
    Spielfenster& f = starten();
    aus_dem_titelmenue(f);
    EXPECT_TRUE(f.s().spielstaende.Bild_Save_Level[4]->bild().isNull());
    EXPECT_EQ(f.s().spielstaende.L_Save_HName[4]->text(), QStringLiteral("Ohne"));
    EXPECT_FALSE(f.notiz_sichtbar());
}

TEST_F(SpielstandTest, InstalliertSpeichertUndLaedtImOrdnerDesBenutzers) {
    testhilfe::TempOrdner daten;
    Umgebung xdg("XDG_DATA_HOME", daten.pfad().c_str());
    const fs::path benutzer = daten.pfad() / "morvandel";  // made when needed
    {
        Spielfenster& f = installiert_starten();
        spiel::Spiel& s = f.s();
        EXPECT_EQ(s.spielstaende.ordner, benutzer);
        f.betreten(12);
        held(s, "Divav", 7, 1);
        aus_dem_inventar(f, 5);
        for (int n = 1; n <= 4; ++n) {
            EXPECT_TRUE(fs::exists(benutzer / spiel::spielstanddatei(n))) << n;  // created empty
            EXPECT_FALSE(fs::exists(slot(n))) << n;
        }
        waehlen_und_ja(f, 3);
        EXPECT_EQ(s.z.fenster(), Fenster::Spielfeld);
        EXPECT_EQ(fs::file_size(benutzer / "save03.sav"), 28u);
        fenster.reset();
    }
    Spielfenster& f = installiert_starten();
    spiel::Spiel& s = f.s();
    aus_dem_titelmenue(f);
    EXPECT_EQ(s.spielstaende.L_Save_HName[3]->text(), QStringLiteral("Divav"));
    waehlen_und_ja(f, 3);
    EXPECT_EQ(s.z.level, 12);
    EXPECT_EQ(s.held.Name, "Divav");
    EXPECT_FALSE(fs::exists(slot(3)));
}

TEST_F(SpielstandTest, DieSpielstaendeDesSpielordnersGeltenBisDerBenutzerEigeneHat) {
    testhilfe::TempOrdner daten;
    Umgebung xdg("XDG_DATA_HOME", daten.pfad().c_str());
    const fs::path benutzer = daten.pfad() / "morvandel";
    ordner.schreiben(spiel::spielstanddatei(1), satz("Alt"));
    ordner.schreiben(spiel::spielstanddatei(2), satz("Mitgeliefert"));
    daten.schreiben("morvandel/save01.sav", satz("Eigen"));
    Spielfenster& f = installiert_starten();
    spiel::Spiel& s = f.s();
    aus_dem_titelmenue(f);
    const spiel::Spielstaende& st = s.spielstaende;
    EXPECT_EQ(st.L_Save_HName[1]->text(), QStringLiteral("Eigen"));         // the user's own first
    EXPECT_EQ(st.L_Save_HName[2]->text(), QStringLiteral("Mitgeliefert"));  // else the game folder's
    EXPECT_FALSE(fs::exists(benutzer / "save02.sav"));  // no empty file hides the game folder's
    EXPECT_TRUE(fs::exists(benutzer / "save03.sav"));   // a slot that neither has: in the user's folder
    EXPECT_FALSE(fs::exists(slot(3)));
    waehlen_und_ja(f, 2);
    EXPECT_EQ(s.held.Name, "Mitgeliefert");
    EXPECT_EQ(s.z.level, 12);
    // Saved again into slot 2: the user's folder takes it, the game folder's file stays.
    held(s, "Neu", 5, 0);
    aus_dem_inventar(f, 5);
    waehlen_und_ja(f, 2);
    EXPECT_EQ(s.z.fenster(), Fenster::Spielfeld);
    const auto [mitgeliefert, fehler] = plattform::datei_lesen(slot(2));
    ASSERT_FALSE(fehler);
    EXPECT_EQ(mitgeliefert, satz("Mitgeliefert"));
    aus_dem_inventar(f, 6);
    EXPECT_EQ(st.L_Save_HName[2]->text(), QStringLiteral("Neu"));
    EXPECT_EQ(st.L_Save_HName[1]->text(), QStringLiteral("Eigen"));
}

// A save killed before its rename: the next start removes its temporary file
// from the folder the slots are written to, and keeps one whose writer runs.
TEST_F(SpielstandTest, DerStartEntferntWasEinGetoetetesSpeichernLiess) {
    testhilfe::TempOrdner daten;
    Umgebung xdg("XDG_DATA_HOME", daten.pfad().c_str());
    const pid_t tot = testhilfe::beendeter_prozess();
    for (const bool installiert : {false, true}) {
        SCOPED_TRACE(installiert ? "installiert" : "im Spielordner");
        const fs::path slotordner = installiert ? daten.pfad() / "morvandel" : ordner.pfad();
        fs::create_directories(slotordner);
        const fs::path liegengeblieben = slotordner / testhilfe::tempname("save01.sav", tot);
        const fs::path im_schreiben = slotordner / testhilfe::tempname("save02.sav", ::getpid());
        for (const fs::path& p : {liegengeblieben, im_schreiben}) ASSERT_FALSE(plattform::datei_ersetzen(p, {}));
        if (installiert) installiert_starten();
        else starten();
        EXPECT_FALSE(fs::exists(liegengeblieben));
        EXPECT_TRUE(fs::exists(im_schreiben));
        fenster.reset();
    }
}

TEST(Spielstandordner, InstalliertOderNichtSchreibbarDerOrdnerDesBenutzers) {
    testhilfe::TempOrdner heim, daten, spielordner;
    const std::string xdg = daten.pfad().string();
    const fs::path lokal = heim.pfad() / ".local/share/morvandel";
    struct Fall {
        const char* name;
        const char* xdg;  // nullptr: unset
        bool mit_heim;
        bool installiert;
        fs::path erwartet;  // empty: the game folder
    };
    const Fall faelle[] = {
        {"installiert", xdg.c_str(), true, true, daten.pfad() / "morvandel"},
        {"XDG_DATA_HOME fehlt", nullptr, true, true, lokal},
        {"XDG_DATA_HOME leer", "", true, true, lokal},
        {"XDG_DATA_HOME relativ", "daten", true, true, lokal},
        {"ohne HOME", nullptr, false, true, {}},
        {"schreibbarer Spielordner", xdg.c_str(), true, false, {}},
    };
    Umgebung x("XDG_DATA_HOME", nullptr);
    Umgebung h("HOME", nullptr);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        x.setzen(f.xdg);
        h.setzen(f.mit_heim ? heim.pfad().c_str() : nullptr);
        EXPECT_EQ(spiel::spielstandordner_waehlen(spielordner.pfad(), f.installiert), f.erwartet);
    }
    // A game folder in which no slot file can be made (the system refuses to create one there).
    x.setzen(xdg.c_str());
    testhilfe::Dateiausfall ausfall("save01.sav", EACCES, {plattform::Dateischritt::anlegen});
    EXPECT_EQ(spiel::spielstandordner_waehlen(spielordner.pfad(), false), daten.pfad() / "morvandel");
    EXPECT_EQ(ausfall.getroffen(), 1);
    EXPECT_TRUE(fs::is_empty(spielordner.pfad()));  // found out without writing there
}

using testhilfe::LESEFEHLER;
using testhilfe::Lesefehler;

// Makes slot file `datei` unreadable as `l` says; the injected failure lives in `ausfall`.
void platz_unlesbar(const fs::path& datei, const Lesefehler& l, std::optional<testhilfe::Dateiausfall>& ausfall) {
    ASSERT_TRUE(testhilfe::unlesbar_machen(datei, l, ausfall)) << datei;
}

QString worte(int nummer) {
    return QString::fromUtf8(plattform::fehler_beschreibung(plattform::Fehler::aus_nummer(nummer)));
}

// A slot that cannot be read shows so with its cause, never as an empty
// slot; it is neither loaded nor written over on being shown, and saving
// into it asks first with "Nein" marked: only "Ja" writes.
TEST_F(SpielstandTest, UnlesbarerPlatzZeigtSeinenGrundUndWirdNurMitJaUeberschrieben) {
    for (const Lesefehler& l : LESEFEHLER) {
        for (const bool speichern : {false, true}) {
            SCOPED_TRACE(std::string(l.name) + (speichern ? ", speichern" : ", laden"));
            fs::remove_all(slot(2));
            if (l.fehlernummer) ordner.schreiben(spiel::spielstanddatei(2), satz("Alt"));
            std::optional<testhilfe::Dateiausfall> ausfall;
            platz_unlesbar(slot(2), l, ausfall);
            Spielfenster& f = starten();
            spiel::Spiel& s = f.s();
            const spiel::Spielstaende& st = s.spielstaende;
            if (speichern) {
                f.betreten(12);
                held(s, "Neu", 5, 0);
                aus_dem_inventar(f, 5);
            } else {
                aus_dem_titelmenue(f);
            }
            EXPECT_EQ(st.L_Save_HName[2]->text(), QStringLiteral("nicht lesbar (Fehlernummer %1)").arg(l.nummer));
            EXPECT_EQ(st.L_Save_HStatus[2]->text(), worte(l.nummer));
            EXPECT_TRUE(st.Bild_Save_Level[2]->bild().isNull());
            EXPECT_EQ(st.L_Save_HName[1]->text(), QStringLiteral("leer"));  // the others empty as before
            if (!speichern) {
                waehlen_und_ja(f, 2);
                EXPECT_EQ(s.z.fenster(), Fenster::Spielstand);  // nothing loaded
                EXPECT_EQ(s.z.level, 1);
                EXPECT_EQ(st.L_Save_Frage[1]->text(),
                          QStringLiteral("Spielstand 2 ist nicht lesbar (Fehlernummer %1) und kann nicht geladen werden.")
                              .arg(l.nummer));
                EXPECT_TRUE(spiel::sichtbar(st.L_Save_Frage[1]));
                EXPECT_FALSE(spiel::sichtbar(st.L_Save_Frage[2]));
            } else {
                z(f, '6');
                z(f, '5');
                EXPECT_EQ(st.L_Save_Frage[1]->text(),
                          QStringLiteral("Spielstand 2 ist nicht lesbar (Fehlernummer %1). Trotzdem hier speichern?")
                              .arg(l.nummer));
                EXPECT_EQ(st.L_Save_Frage[3]->farbe(), oberflaeche::MARKIERT_HELL);  // "Nein" marked
                z(f, '5');
                EXPECT_FALSE(spiel::sichtbar(st.L_Save_Frage[1]));
                EXPECT_EQ(s.z.fenster(), Fenster::Spielstand);
            }
            // Shown and chosen, the slot's file is as it was.
            if (l.fehlernummer) {
                ausfall.reset();
                const auto [b, fehler] = plattform::datei_lesen(slot(2));
                ASSERT_FALSE(fehler);
                EXPECT_EQ(b, satz("Alt"));
                platz_unlesbar(slot(2), l, ausfall);
            } else {
                EXPECT_TRUE(l.ordner ? fs::is_directory(slot(2)) : fs::is_fifo(slot(2)));
            }
            if (speichern) {
                // Agreed: written (a folder in its place cannot be replaced, and says so).
                z(f, '5');
                z(f, '4');
                z(f, '5');
                ausfall.reset();
                if (l.ordner) {
                    EXPECT_EQ(s.z.fenster(), Fenster::Spielstand);
                    EXPECT_EQ(st.L_Save_Frage[1]->text(), QStringLiteral("Speichern fehlgeschlagen! Fehlernummer: 76"));
                    EXPECT_TRUE(fs::is_directory(slot(2)));
                } else {
                    EXPECT_EQ(s.z.fenster(), Fenster::Spielfeld);
                    const auto [g, fehler] = formate::spielstand_lesen(slot(2));
                    ASSERT_FALSE(fehler);
                    EXPECT_EQ(g.Name, "Neu");
                }
            }
            fenster.reset();
        }
    }
}

// A slot that was read when the screen was shown and cannot be read when
// the game is saved into it is not written over: the screen shows it as
// unreadable and asks again.
TEST_F(SpielstandTest, ErstBeimSpeichernUnlesbarerPlatzFragtErneut) {
    ordner.schreiben(spiel::spielstanddatei(2), satz("Alt"));
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    const spiel::Spielstaende& st = s.spielstaende;
    f.betreten(12);
    held(s, "Neu", 5, 0);
    aus_dem_inventar(f, 5);
    EXPECT_EQ(st.L_Save_HName[2]->text(), QStringLiteral("Alt"));
    {
        testhilfe::Dateiausfall ausfall("save02.sav", EIO, {plattform::Dateischritt::lesen});
        waehlen_und_ja(f, 2);
        EXPECT_GT(ausfall.getroffen(), 0);
        EXPECT_EQ(s.z.fenster(), Fenster::Spielstand);
        EXPECT_EQ(st.L_Save_HName[2]->text(), QStringLiteral("nicht lesbar (Fehlernummer 57)"));
        EXPECT_EQ(st.L_Save_HStatus[2]->text(), worte(57));
        EXPECT_EQ(st.L_Save_Frage[1]->text(),
                  QStringLiteral("Spielstand 2 ist nicht lesbar (Fehlernummer 57). Trotzdem hier speichern?"));
        EXPECT_EQ(st.L_Save_Frage[3]->farbe(), oberflaeche::MARKIERT_HELL);  // "Nein" marked
    }
    const auto [b, fehler] = plattform::datei_lesen(slot(2));
    ASSERT_FALSE(fehler);
    EXPECT_EQ(b, satz("Alt"));
    z(f, '4');
    z(f, '5');  // "Ja": written
    EXPECT_EQ(s.z.fenster(), Fenster::Spielfeld);
    const auto [g, g_fehler] = formate::spielstand_lesen(slot(2));
    ASSERT_FALSE(g_fehler);
    EXPECT_EQ(g.Name, "Neu");
}

// Anything of a slot's name in the user's folder is the slot, also when it
// cannot be read: the game folder's file never shows in its stead.
TEST_F(SpielstandTest, UnlesbarerEigenerPlatzVerdecktDenDesSpielordners) {
    testhilfe::TempOrdner daten;
    Umgebung xdg("XDG_DATA_HOME", daten.pfad().c_str());
    ordner.schreiben(spiel::spielstanddatei(2), satz("Mitgeliefert"));
    fs::create_directories(daten.pfad() / "morvandel");
    ASSERT_EQ(::mkfifo((daten.pfad() / "morvandel" / "save02.sav").c_str(), 0644), 0);
    Spielfenster& f = installiert_starten();
    aus_dem_titelmenue(f);
    EXPECT_EQ(f.s().spielstaende.L_Save_HName[2]->text(), QStringLiteral("nicht lesbar (Fehlernummer 54)"));
}

// After a save the field says where the game went, for two seconds of the clock.
TEST_F(SpielstandTest, GespeichertAufPlatzStehtZweiSekundenAufDemFeld) {
    for (int n : {1, 4}) {
        SCOPED_TRACE(n);
        Spielfenster& f = starten();
        spiel::Spiel& s = f.s();
        f.betreten(12);
        held(s, "Divav", 7, 1);
        aus_dem_inventar(f, 5);
        waehlen_und_ja(f, n);
        ASSERT_EQ(s.z.fenster(), Fenster::Spielfeld);
        const spiel::Beschriftung* l = s.beendenfrage.L_Gespeichert;
        EXPECT_EQ(l->parentWidget(), s.feld.Fr_Spiel);
        EXPECT_TRUE(spiel::sichtbar(l));
        EXPECT_EQ(l->text(), QStringLiteral("Gespeichert auf Platz %1").arg(n));
        f.uhr.weiter(1990);
        EXPECT_TRUE(spiel::sichtbar(l));
        f.uhr.weiter(20);
        EXPECT_FALSE(spiel::sichtbar(l));
    }
}

// '0' and Escape lead back to the screen the slots were shown from, also while the question is shown.
// Each slot box shows a whole field's picture: the boxes let them go when the
// slots are left, whichever way, and show them again when the slots come back.
TEST_F(SpielstandTest, VerlasseneSpielstaendeHaltenKeineFeldbilder) {
    enum class Weg { Null, Escape, Speichern, Laden };
    struct Fall {
        const char* name;
        bool aus_dem_inventar;
        Weg weg;
        Fenster ziel;
    };
    const Fall faelle[] = {
        {"0 zum Inventar", true, Weg::Null, Fenster::Inventar},
        {"Escape zum Titelmenü", false, Weg::Escape, Fenster::Titelmenue},
        {"gespeichert", true, Weg::Speichern, Fenster::Spielfeld},
        {"geladen", false, Weg::Laden, Fenster::Spielfeld},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fenster.reset();
        for (int n = 1; n <= 4; ++n) ordner.schreiben(spiel::spielstanddatei(n), satz("Divav"));
        Spielfenster& f = starten();
        spiel::Spiel& s = f.s();
        const spiel::Spielstaende& st = s.spielstaende;
        f.betreten(12);
        held(s, "Divav", 7, 1);
        if (fall.aus_dem_inventar) aus_dem_inventar(f, fall.weg == Weg::Speichern ? 5 : 6);
        else aus_dem_titelmenue(f);
        for (int n = 1; n <= 4; ++n) EXPECT_FALSE(st.Bild_Save_Level[static_cast<std::size_t>(n)]->bild().isNull()) << n;
        switch (fall.weg) {
        case Weg::Null: z(f, '0'); break;
        case Weg::Escape: f.tippen(Qt::Key_Escape, Qt::NoModifier); break;
        case Weg::Speichern:
        case Weg::Laden: waehlen_und_ja(f, 2); break;
        }
        ASSERT_EQ(s.z.fenster(), fall.ziel);
        for (int n = 1; n <= 4; ++n) EXPECT_TRUE(st.Bild_Save_Level[static_cast<std::size_t>(n)]->bild().isNull()) << n;
        // Shown again: every slot with its field's picture.
        switch (fall.ziel) {
        case Fenster::Titelmenue:
            while (spiel::markierter_menuepunkt(s.titelmenue) > 1) z(f, '8');
            if (spiel::markierter_menuepunkt(s.titelmenue) == 0) z(f, '2');
            z(f, '5');
            break;
        case Fenster::Inventar: z(f, '5'); break;  // "Laden" is still marked
        default: aus_dem_inventar(f, 6); break;
        }
        ASSERT_EQ(s.z.fenster(), Fenster::Spielstand);
        for (int n = 1; n <= 4; ++n) EXPECT_FALSE(st.Bild_Save_Level[static_cast<std::size_t>(n)]->bild().isNull()) << n;
    }
}

TEST_F(SpielstandTest, NullUndEscapeFuehrenZurueckWoherDieSpielstaendeKamen) {
    struct Fall {
        bool aus_dem_inventar, escape, frage;
        Fenster ziel;
    };
    const Fall faelle[] = {
        {true, false, false, Fenster::Inventar},  {true, true, false, Fenster::Inventar},
        {true, true, true, Fenster::Inventar},    {false, false, false, Fenster::Titelmenue},
        {false, true, false, Fenster::Titelmenue}, {false, true, true, Fenster::Titelmenue},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(testing::Message() << fall.aus_dem_inventar << fall.escape << fall.frage);
        Spielfenster& f = starten();
        spiel::Spiel& s = f.s();
        if (fall.aus_dem_inventar) aus_dem_inventar(f, 5);
        else aus_dem_titelmenue(f);
        if (fall.frage) z(f, '5');
        if (fall.escape) f.tippen(Qt::Key_Escape, Qt::NoModifier);
        else z(f, '0');
        EXPECT_EQ(s.z.fenster(), fall.ziel);
        EXPECT_FALSE(spiel::sichtbar(s.spielstaende.Fr_Spielstand));
    }
}

}  // namespace
