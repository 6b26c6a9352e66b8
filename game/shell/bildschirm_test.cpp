// The screens entered and left in one place: Escape from every screen, then
// the title menu's "Zurück", with real key events on the small world, the
// story's fields and a fight field, the virtual clock and the scripted dice.
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/shell/spiel.h"
#include "game/tests/testwelt.h"

using testwelt::Feldbau;
using testwelt::GeschichtenTest;
using testwelt::Spielfenster;

namespace {

using spiel::Fenster;

// What a player sees and what runs: the panels shown, the timers running
// (without the key guard), the screen, the hero's place.
struct Anblick {
    Fenster fenster;
    std::set<std::string> tafeln;
    std::set<std::string> uhren;
    double links, oben;
};

Anblick anblick(Spielfenster& f) {
    const spiel::Spiel& s = f.s();
    Anblick a{s.z.fenster(), {}, {}, f.links(), f.oben()};
    const std::map<std::string, const QWidget*> tafeln = {
        {"Titelmenue", s.titelmenue.Fr_Menue}, {"Name", s.titelmenue.Fr_Name},
        {"Intro", s.intro.Fr_Intro},           {"Spielfeld", s.feld.Fr_Spiel},
        {"Dialog", s.dialog.Fr_Dialog},        {"Schild", s.schild.Fr_Schild},
        {"Kampf", s.kampf.PicboxHaupt},        {"Inventar", s.inventar.Fr_Inventar},
        {"Spielstand", s.spielstaende.Fr_Spielstand}, {"Fehlernotiz", s.notiz.Fr_Fehler}};
    for (const auto& [name, w] : tafeln)
        if (spiel::sichtbar(w)) a.tafeln.insert(name);
    const spiel::Kampf& k = s.kampf;
    const std::map<std::string, const plattform::Zeitgeber*> uhren = {
        {"Bewegung", s.feld.Timer_Bewegungsanimation.get()},
        {"Intro", s.intro.Timer_Intro.get()},
        {"Inventar", s.inventar.Timer_Inventar.get()},
        {"Oeffnen", k.TmOeffnen.get()},
        {"Erscheinen", k.TmErscheinen.get()},
        {"Verzoegerung", k.TmVerzoegerung.get()},
        {"Action", k.TmAction.get()},
        {"Schliessen", k.TmSchliessen.get()}};
    for (const auto& [name, z] : uhren)
        if (z->aktiv()) a.uhren.insert(name);
    return a;
}

class BildschirmTest : public GeschichtenTest {
protected:
    void SetUp() override {
        GeschichtenTest::SetUp();
        ordner.kampfausstattung();
        Feldbau f(1);
        f.start(5, 10).rechteck(3, 6, 10, 12, 10, 1);
        f.f.Monsterlevel = 2;
        ordner.feld(50, f);
        std::vector<std::string> intro;
        for (int i = 1; i <= 19; ++i) intro.push_back("Zeile " + std::to_string(i));
        ordner.textzeilen("Spielfeld/Introtext.dat", intro);
    }
    Spielfenster& zeigen() {
        Spielfenster& f = starten();
        f.fenster().show();
        return f;
    }
    // Item p of the title menu (0 "Neues Spiel", 1 "Laden", 2 "Zurück", 3 "Ende").
    static void titelpunkt(Spielfenster& f, int p) {
        ASSERT_EQ(f.s().z.fenster(), Fenster::Titelmenue);  // else the marks below would never move
        while (spiel::markierter_menuepunkt(f.s().titelmenue) > p) f.ziffer(8);
        while (spiel::markierter_menuepunkt(f.s().titelmenue) < p) f.ziffer(2);
        f.ziffer(5);
    }
    // A new game through the title menu, the name screen and the intro: the field screen on field 11.
    static void neues_spiel(Spielfenster& f) {
        f.escape();
        titelpunkt(f, 0);
        f.enter();
        f.enter();
        ASSERT_EQ(f.s().z.fenster(), Fenster::Intro);
        f.ziffer(5);
        ASSERT_EQ(f.s().z.fenster(), Fenster::Spielfeld);
    }
    // Field n with the hero on (c, r), turned by a tap of `richtung`, on the field screen.
    static void stehen(Spielfenster& f, int n, int c, int r, int richtung) {
        f.betreten(n);
        f.auf_zelle(c, r);
        f.tippen(richtung);
        f.uhr.weiter(200);  // past the key guard
    }
    // Walks right into the monster on (6, 10) of field 50.
    static void in_den_kampf(Spielfenster& f) {
        f.betreten(50);
        spiel::Startwerte(f.s().held);
        f.s().kampf.Monsterkarte[6][10] = 1;
        f.druecken(Qt::Key_6);
        for (int i = 0; i < 6 && f.s().z.fenster() != Fenster::Kampf; ++i) f.uhr.weiter(40);
        f.loslassen(Qt::Key_6);
        ASSERT_EQ(f.s().z.fenster(), Fenster::Kampf);
    }
    static void kampf_offen(Spielfenster& f) {
        in_den_kampf(f);
        f.uhr.weiter(21 * 16 + 320);
    }
    // The inventory from the field, past its key guard.
    static void inventar(Spielfenster& f) {
        f.ziffer(0);
        ASSERT_EQ(f.s().z.fenster(), Fenster::Inventar);
        f.uhr.weiter(200);
    }
};

// What "Zurück" after Escape shows.
enum class Danach {
    WieEsWar,  // the screen that was left, as it stood
    Feld,      // the field alone: Escape ended what was shown
    VorDemMenue,  // a screen of the title menu: the game shown before the menu
};

// Every screen Escape can leave: the title menu with nothing of that screen
// shown or running behind it, also after a while; then "Zurück".
TEST_F(BildschirmTest, EscapeUndZurueckVonJedemBildschirm) {
    struct Fall {
        const char* name;
        std::function<void(Spielfenster&)> hin;
        Danach danach;
        std::function<void(Spielfenster&)> pruefen = {};  // after "Zurück"
    };
    const Fall faelle[] = {
        {"freies Laufen nach dem Start", [](Spielfenster& f) { f.halten(Qt::Key_6, 3); }, Danach::WieEsWar},
        {"Spielfeld nach ein paar Schritten",
         [](Spielfenster& f) {
             neues_spiel(f);
             f.halten(Qt::Key_2, 3);
         },
         Danach::WieEsWar},
        {"Namensschirm",
         [](Spielfenster& f) {
             f.escape();
             titelpunkt(f, 0);
             f.enter();  // the focus on the sex buttons: Escape reaches the window
             ASSERT_EQ(f.s().z.fenster(), Fenster::Name);
         },
         Danach::VorDemMenue,
         [](Spielfenster& f) { EXPECT_FALSE(f.s().titelmenue.T_Name->isEnabled()); }},
        {"Intro",
         [](Spielfenster& f) {
             f.escape();
             titelpunkt(f, 0);
             f.enter();
             f.enter();
             ASSERT_EQ(f.s().z.fenster(), Fenster::Intro);
             f.uhr.weiter(400);
         },
         Danach::Feld,
         [](Spielfenster& f) {
             // The intro stays ended: the game began on field 11 with the starting values.
             EXPECT_EQ(f.s().z.level, 11);
             EXPECT_EQ(f.s().held.HP, 5);
         }},
        {"Dialog",
         [](Spielfenster& f) {
             neues_spiel(f);
             stehen(f, 40, 5, 15, Qt::Key_8);
             f.ziffer(5);
             ASSERT_EQ(f.s().z.fenster(), Fenster::Dialog);
         },
         Danach::Feld},
        {"Schild",
         [](Spielfenster& f) {
             neues_spiel(f);
             stehen(f, 40, 6, 10, Qt::Key_8);
             f.ziffer(5);
             ASSERT_EQ(f.s().z.fenster(), Fenster::Schild);
         },
         Danach::Feld},
        {"Klavier",
         [](Spielfenster& f) {
             neues_spiel(f);
             stehen(f, 40, 20, 10, Qt::Key_8);
             f.ziffer(5);
             ASSERT_TRUE(f.s().piano.piano_spielt);
         },
         Danach::Feld,
         [](Spielfenster& f) {
             EXPECT_FALSE(f.s().piano.piano_spielt);
             EXPECT_EQ(f.s().ton.MusikPiano->zustand(), 0);
         }},
        {"Inventar mit der Jukebox",
         [](Spielfenster& f) {
             neues_spiel(f);
             inventar(f);
             for (int i = 0; i < 4; ++i) f.ziffer(2);
             ASSERT_TRUE(spiel::sichtbar(f.s().jukebox.Fr_Jukebox));
         },
         Danach::Feld,
         [](Spielfenster& f) { EXPECT_FALSE(spiel::sichtbar(f.s().jukebox.Fr_Jukebox)); }},
        {"Spielstände aus dem Inventar",
         [](Spielfenster& f) {
             neues_spiel(f);
             inventar(f);
             for (int i = 0; i < 5; ++i) f.ziffer(2);
             f.ziffer(5);
             ASSERT_EQ(f.s().z.fenster(), Fenster::Spielstand);
             // The slots' own Escape leads back to the inventory; from there Escape shows the menu.
             f.escape();
             ASSERT_EQ(f.s().z.fenster(), Fenster::Inventar);
             ASSERT_FALSE(spiel::sichtbar(f.s().spielstaende.Fr_Spielstand));
         },
         Danach::Feld},
        {"Spielstände aus dem Titelmenü",
         [](Spielfenster& f) {
             neues_spiel(f);
             f.escape();
             titelpunkt(f, 1);
             ASSERT_EQ(f.s().z.fenster(), Fenster::Spielstand);
         },
         Danach::VorDemMenue},
        {"Fehlernotiz auf dem Spielfeld",
         [](Spielfenster& f) {
             neues_spiel(f);
             spiel::fehler_anzeigen(f.s(), plattform::FEHLER_INDEX);
             ASSERT_TRUE(f.notiz_sichtbar());
         },
         Danach::Feld},
        {"Kampf, die Box geht auf", [](Spielfenster& f) { in_den_kampf(f); f.uhr.weiter(100); },
         Danach::WieEsWar},
        {"Kampf, Items markiert",
         [](Spielfenster& f) {
             kampf_offen(f);
             f.ziffer(6);
         },
         Danach::WieEsWar,
         [](Spielfenster& f) { EXPECT_EQ(f.s().kampf.markiert, spiel::Kampfbefehl::Items); }},
        {"Kampf, ein Zug läuft",
         [](Spielfenster& f) {
             kampf_offen(f);
             f.zufall.wuerfe({1, 1, 6, 6});  // the hero misses: the monster moves next
             f.ziffer(5);
             f.uhr.weiter(100);
             ASSERT_TRUE(f.s().kampf.TmVerzoegerung->aktiv());
         },
         Danach::WieEsWar,
         [](Spielfenster& f) {
             // The turn goes on: the monster's move, then the menu again.
             EXPECT_TRUE(f.uhr.weiter_bis([&] { return f.s().kampf.markiert == spiel::Kampfbefehl::Kampf; }, 3000));
             EXPECT_EQ(f.s().z.fenster(), Fenster::Kampf);
         }},
        {"Kampf, die Box schließt nach der Flucht",
         [](Spielfenster& f) {
             kampf_offen(f);
             f.ziffer(6);
             f.ziffer(2);
             f.ziffer(5);
             ASSERT_TRUE(f.uhr.weiter_bis([&] { return f.s().kampf.TmSchliessen->aktiv(); }, 2000));
         },
         Danach::WieEsWar,
         [](Spielfenster& f) {
             // The fight ends as it would have: the field, the monster gone from the cell.
             EXPECT_TRUE(f.uhr.weiter_bis([&] { return f.s().z.fenster() == Fenster::Spielfeld; }, 2000));
             EXPECT_FALSE(spiel::sichtbar(f.s().kampf.PicboxHaupt));
             EXPECT_EQ(f.s().kampf.Monsterkarte[6][10], 0);
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fenster.reset();
        Spielfenster& f = zeigen();
        spiel::Spiel& s = f.s();
        // The game as it stands before the menu is shown (a menu screen: the game before it).
        fall.hin(f);
        if (HasFatalFailure()) return;
        const Anblick vorher = anblick(f);
        const spiel::Kampfanzeige werte = s.kampf.angezeigt;
        const Fenster spiel_vor_dem_menue = s.z.zurueck_zu;

        f.escape();
        for (int i = 0; i < 2; ++i) {
            const Anblick titel = anblick(f);
            EXPECT_EQ(titel.fenster, Fenster::Titelmenue);
            EXPECT_EQ(titel.tafeln, (std::set<std::string>{"Titelmenue"}));
            EXPECT_TRUE(titel.uhren.empty()) << *titel.uhren.begin();
            EXPECT_EQ(f.tune(), "sf2-ken.mid");
            f.uhr.weiter(3000);  // nothing of the screen left goes on behind the menu
        }

        titelpunkt(f, 2);
        const Anblick danach = anblick(f);
        switch (fall.danach) {
        case Danach::WieEsWar: {
            EXPECT_EQ(danach.fenster, vorher.fenster);
            EXPECT_EQ(danach.tafeln, vorher.tafeln);
            EXPECT_EQ(danach.uhren, vorher.uhren);
            EXPECT_EQ(danach.links, vorher.links);
            EXPECT_EQ(danach.oben, vorher.oben);
            if (vorher.fenster == Fenster::Kampf) {
                EXPECT_EQ(s.kampf.angezeigt.HP, werte.HP);
                EXPECT_EQ(s.kampf.angezeigt.MonsterHP, werte.MonsterHP);
                EXPECT_EQ(s.kampf.Label_HP->text(), QString::number(werte.HP));
            }
            break;
        }
        case Danach::Feld:
            EXPECT_EQ(danach.fenster, Fenster::Spielfeld);
            EXPECT_EQ(danach.tafeln, (std::set<std::string>{"Spielfeld"}));
            EXPECT_TRUE(danach.uhren.empty()) << *danach.uhren.begin();
            break;
        case Danach::VorDemMenue:
            EXPECT_EQ(danach.fenster, spiel_vor_dem_menue);
            EXPECT_EQ(danach.tafeln, (std::set<std::string>{"Spielfeld"}));
            EXPECT_TRUE(danach.uhren.empty()) << *danach.uhren.begin();
            break;
        }
        if (fall.pruefen) fall.pruefen(f);
        // The field takes the keys again.
        if (s.z.fenster() == Fenster::Spielfeld || s.z.fenster() == Fenster::Start) {
            f.uhr.weiter(200);
            const double links = f.links();
            f.halten(Qt::Key_4, 3);
            EXPECT_NE(f.links(), links);
        }
    }
}

// A fight left by Escape and not taken up again is given up when a new game
// begins or a game is loaded: nothing of it is shown or runs on the new field,
// and the next fight begins with a fresh menu, "Kampf" alone marked and no
// spells shown, whatever was marked when the player left the last one.
TEST_F(BildschirmTest, EinVerlassenerKampfEndetMitNeuemOderGeladenemSpiel) {
    for (const bool laden : {false, true}) {
        SCOPED_TRACE(laden ? "Laden" : "Neues Spiel");
        fenster.reset();
        Spielfenster& f = zeigen();
        spiel::Spiel& s = f.s();
        if (laden) {  // a game saved on slot 1 from field 50
            neues_spiel(f);
            f.betreten(50);
            f.auf_zelle(4, 10);
            inventar(f);
            for (int i = 0; i < 5; ++i) f.ziffer(2);
            f.ziffer(5);
            f.ziffer(5);
            f.ziffer(5);
            ASSERT_EQ(s.z.fenster(), Fenster::Spielfeld);
        }
        kampf_offen(f);
        for (int d : {2, 5, 2}) f.ziffer(d);  // "Wasser" marked among the spells
        f.escape();
        if (laden) {
            titelpunkt(f, 1);
            f.ziffer(5);
            f.ziffer(5);
            ASSERT_EQ(s.z.fenster(), Fenster::Spielfeld);
            EXPECT_EQ(s.z.level, 50);
        } else {
            titelpunkt(f, 0);
            f.enter();
            f.enter();
            ASSERT_EQ(s.z.fenster(), Fenster::Intro);
        }
        const Anblick a = anblick(f);
        EXPECT_EQ(a.tafeln.count("Kampf"), 0u);
        for (const char* uhr : {"Oeffnen", "Erscheinen", "Verzoegerung", "Action", "Schliessen"})
            EXPECT_EQ(a.uhren.count(uhr), 0u) << uhr;
        EXPECT_FALSE(s.kampf.angehalten);
        f.uhr.weiter(3000);
        EXPECT_NE(s.z.fenster(), Fenster::Kampf);
        EXPECT_FALSE(spiel::sichtbar(s.kampf.PicboxHaupt));

        if (!laden) f.ziffer(5);  // the intro ends
        kampf_offen(f);
        const spiel::Kampf& k = s.kampf;
        EXPECT_EQ(k.markiert, spiel::Kampfbefehl::Kampf);
        const QColor rot = oberflaeche::MARKIERT;
        EXPECT_EQ(k.Label_Kampf->farbe(), rot);
        for (const spiel::Beschriftung* l : {k.Label_Items, k.Label_Magie, k.Label_Flucht, k.Label_Feuer, k.Label_Wasser})
            EXPECT_NE(l->farbe(), rot) << l->text().toStdString();
        EXPECT_TRUE(spiel::sichtbar(k.Label_Items));
        EXPECT_FALSE(spiel::sichtbar(k.Label_Wasser));
    }
}

// Escape on the title menu itself changes nothing: the tune plays on from where it was.
TEST_F(BildschirmTest, EscapeImTitelmenueBleibtDort) {
    Spielfenster& f = zeigen();
    spiel::Spiel& s = f.s();
    f.escape();
    f.uhr.weiter(500);
    const double position = s.ton.HMusik->position();
    f.escape();
    EXPECT_EQ(s.z.fenster(), Fenster::Titelmenue);
    EXPECT_GE(s.ton.HMusik->position(), position);
    titelpunkt(f, 2);
    EXPECT_EQ(s.z.fenster(), Fenster::Start);
}

// The question before the end ("Spiel beenden?", here by a click beside the
// game area while a game holds a step no save holds) holds the game: while it
// is shown no timer of the game runs, nothing moves however long it stands,
// and after "Nein" the same timers run and the game goes on as it stood.
TEST_F(BildschirmTest, DieBeendenfrageHaeltDasSpielAn) {
    struct Fall {
        const char* name;
        std::function<void(Spielfenster&)> hin;
        std::function<void(Spielfenster&)> weiter;  // after "Nein": the game goes on
    };
    auto intro_oben = [](Spielfenster& f) { return f.s().intro.Introtext->Top(); };
    const Fall faelle[] = {
        {"Intro",
         [](Spielfenster& f) {
             f.escape();
             titelpunkt(f, 0);
             f.enter();
             f.enter();
             ASSERT_EQ(f.s().z.fenster(), Fenster::Intro);
             f.uhr.weiter(400);
         },
         [intro_oben](Spielfenster& f) {
             const double oben = intro_oben(f);
             f.uhr.weiter(400);
             EXPECT_NE(intro_oben(f), oben) << "the intro's text rises on";
         }},
        {"Kampf, die Box geht auf", [](Spielfenster& f) { in_den_kampf(f); f.uhr.weiter(100); },
         [](Spielfenster& f) {
             EXPECT_TRUE(f.uhr.weiter_bis([&] { return !f.s().kampf.TmOeffnen->aktiv(); }, 2000));
             EXPECT_TRUE(spiel::sichtbar(f.s().kampf.Label_Kampf));
         }},
        {"Kampf, ein Zug läuft",
         [](Spielfenster& f) {
             kampf_offen(f);
             f.zufall.wuerfe({1, 1, 6, 6});  // the hero misses: the monster moves next
             f.ziffer(5);
             f.uhr.weiter(100);
             ASSERT_TRUE(f.s().kampf.TmVerzoegerung->aktiv());
         },
         [](Spielfenster& f) {
             EXPECT_TRUE(f.uhr.weiter_bis([&] { return f.s().kampf.markiert == spiel::Kampfbefehl::Kampf; }, 3000));
             EXPECT_EQ(f.s().z.fenster(), Fenster::Kampf);
         }},
        {"Kampf, die Box schließt nach der Flucht",
         [](Spielfenster& f) {
             kampf_offen(f);
             f.ziffer(6);
             f.ziffer(2);
             f.ziffer(5);
             ASSERT_TRUE(f.uhr.weiter_bis([&] { return f.s().kampf.TmSchliessen->aktiv(); }, 2000));
         },
         [](Spielfenster& f) {
             EXPECT_TRUE(f.uhr.weiter_bis([&] { return f.s().z.fenster() == Fenster::Spielfeld; }, 2000));
             EXPECT_FALSE(spiel::sichtbar(f.s().kampf.PicboxHaupt));
         }},
        {"Inventar",
         [](Spielfenster& f) {
             inventar(f);
             ASSERT_TRUE(f.s().inventar.Timer_Inventar->aktiv());
         },
         [](Spielfenster& f) {
             f.uhr.weiter(200);
             EXPECT_EQ(f.s().z.fenster(), Fenster::Inventar);
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fenster.reset();
        Spielfenster& f = zeigen();
        f.fenster().resize(1024, 768);
        spiel::Spiel& s = f.s();
        // A game with a step that no save holds.
        neues_spiel(f);
        f.halten(Qt::Key_2, 3);
        f.uhr.weiter(200);
        fall.hin(f);
        if (HasFatalFailure()) return;
        const Anblick vorher = anblick(f);
        ASSERT_FALSE(vorher.uhren.empty());
        const spiel::Kampfanzeige werte = s.kampf.angezeigt;
        const int zoom = s.kampf.Zoomstufe;
        const QString info = s.kampf.Txb_Info->text();
        const double oben = intro_oben(f);

        const int musik = s.ton.HMusik->zustand();
        QTest::mouseClick(&f.fenster(), Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(spiel::beendenfrage_offen(s));
        for (int i = 0; i < 2; ++i) {
            const Anblick gefragt = anblick(f);
            EXPECT_TRUE(gefragt.uhren.empty()) << *gefragt.uhren.begin();
            EXPECT_FALSE(s.grund.Timer_Pause->aktiv());
            EXPECT_EQ(gefragt.fenster, vorher.fenster);
            EXPECT_EQ(gefragt.tafeln, vorher.tafeln);
            EXPECT_EQ(gefragt.links, vorher.links);
            EXPECT_EQ(gefragt.oben, vorher.oben);
            EXPECT_EQ(s.kampf.angezeigt.HP, werte.HP);
            EXPECT_EQ(s.kampf.angezeigt.MonsterHP, werte.MonsterHP);
            EXPECT_EQ(s.kampf.Zoomstufe, zoom);
            EXPECT_EQ(s.kampf.Txb_Info->text(), info);
            EXPECT_EQ(intro_oben(f), oben);
            // The tune too: the end of the intro's tune would end the intro.
            EXPECT_NE(s.ton.HMusik->zustand(), 2);
            f.uhr.weiter(i == 0 ? 5000 : 60000);
        }
        f.ziffer(5);  // "Nein"
        EXPECT_FALSE(spiel::beendenfrage_offen(s));
        EXPECT_EQ(f.beendet, 0);
        const Anblick danach = anblick(f);
        EXPECT_EQ(danach.fenster, vorher.fenster);
        EXPECT_EQ(danach.tafeln, vorher.tafeln);
        EXPECT_EQ(danach.uhren, vorher.uhren);
        EXPECT_EQ(s.ton.HMusik->zustand(), musik);
        fall.weiter(f);
    }
}

}  // namespace
