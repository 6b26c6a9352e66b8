// The field: walking, obstacles, exits and doors, driven by real key events on small game folders.
#include <gtest/gtest.h>

#include "game/shell/spiel.h"
#include "game/tests/testwelt.h"

using formate::Richtung;
using spiel::Heldstellung;
using testwelt::Feldbau;
using testwelt::Spielfenster;
using testwelt::SpielTest;

namespace {

// ---------------------------------------------------------------- walking

TEST_F(SpielTest, VierTicksSindEineZelleMitDenBildern3232) {
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    f.druecken(Qt::Key_6);
    std::vector<Heldstellung> bilder;
    for (int i = 0; i < 4; ++i) {
        f.uhr.weiter(40);
        bilder.push_back(s.feld.heldstellung);
    }
    EXPECT_EQ(bilder, (std::vector<Heldstellung>{
                          {Richtung::Rechts, 3}, {Richtung::Rechts, 2}, {Richtung::Rechts, 3}, {Richtung::Rechts, 2}}));
    EXPECT_EQ(s.feld.Held->bild(), s.held.Rechts[2]);
    f.loslassen(Qt::Key_6);
    EXPECT_EQ(f.links(), 2000);
    EXPECT_EQ(s.feld.heldstellung, (Heldstellung{Richtung::Rechts, 1}));
    EXPECT_EQ(s.feld.Held->bild(), s.held.Rechts[1]);
    EXPECT_FALSE(s.feld.Timer_Bewegungsanimation->aktiv());
    EXPECT_EQ(s.z.Bewegung, 4);
}

TEST_F(SpielTest, AlleRichtungenMitZiffernblockPfeilenUndZiffern) {
    struct Fall {
        int taste;
        Qt::KeyboardModifiers m;
        QString text;
        double dl, dt;
        Richtung stand;  // he stands looking that way, frame 1
    };
    const Fall faelle[] = {
        {Qt::Key_8, Qt::KeypadModifier, "8", 0, -400, Richtung::Hoch},
        {Qt::Key_2, Qt::KeypadModifier, "2", 0, 400, Richtung::Runter},
        {Qt::Key_4, Qt::KeypadModifier, "4", -400, 0, Richtung::Links},
        {Qt::Key_6, Qt::KeypadModifier, "6", 400, 0, Richtung::Rechts},
        {Qt::Key_Up, Qt::KeypadModifier, "", 0, -400, Richtung::Hoch},     // Num Lock off
        {Qt::Key_Left, Qt::KeypadModifier, "", -400, 0, Richtung::Links},  // Num Lock off
        {Qt::Key_Down, Qt::NoModifier, "", 0, 400, Richtung::Runter},      // arrow keys
        {Qt::Key_Right, Qt::NoModifier, "", 400, 0, Richtung::Rechts},
        {Qt::Key_4, Qt::NoModifier, "4", -400, 0, Richtung::Links},  // main keyboard
        {Qt::Key_8, Qt::NoModifier, "8", 0, -400, Richtung::Hoch},
    };
    Spielfenster& f = starten();
    for (const Fall& fall : faelle) {
        f.auf_zelle(5, 10);
        f.druecken(fall.taste, fall.m, fall.text);
        f.uhr.weiter(160);
        f.loslassen(fall.taste, fall.m);
        EXPECT_EQ(f.links(), 1600 + fall.dl) << formate::richtungswort(fall.stand);
        EXPECT_EQ(f.oben(), 3200 + fall.dt) << formate::richtungswort(fall.stand);
        EXPECT_EQ(f.s().feld.heldstellung, (Heldstellung{fall.stand, 1}));
    }
}

TEST_F(SpielTest, KurzesTippenDrehtDenHeldenOhneSchritt) {
    Spielfenster& f = starten();
    f.druecken(Qt::Key_4);
    f.uhr.weiter(30);
    f.loslassen(Qt::Key_4);
    EXPECT_EQ(f.s().feld.heldstellung, (Heldstellung{Richtung::Links, 1}));
    EXPECT_EQ(f.s().feld.Held->bild(), f.s().held.Links[1]);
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
    EXPECT_TRUE(f.s().feld.Timer_Bewegungsanimation->aktiv());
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
        std::vector<Heldstellung> bilder;
        for (int i = 0; i < 12; ++i) {
            f.uhr.weiter(40);
            bilder.push_back(f.s().feld.heldstellung);
        }
        f.loslassen(fall.taste);
        EXPECT_EQ(f.links(), fall.links) << fall.name;
        EXPECT_EQ(f.oben(), fall.oben) << fall.name;
        // The frames go on alternating while he is held.
        EXPECT_NE(bilder[10], bilder[11]) << fall.name;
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

// Entered on its start cell (a loaded game, a new game), a field takes the door
// number its own number names, whatever the last field left: out of the
// sub-field by its door the hero stands below that door, and a main field's
// exits step to its neighbours.
TEST_F(SpielTest, AufDerStartzelleNenntDasFeldSeineTuer) {
    struct Fall {
        int feld;
        int tuer_vorher;
        int tuer;
    };
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    for (const Fall fall : {Fall{117, 0, 7}, Fall{117, 9, 7}, Fall{11, 7, 0}, Fall{1, 9, 0}}) {
        SCOPED_TRACE(fall.feld);
        s.feld.Tuernummer = static_cast<std::int16_t>(fall.tuer_vorher);
        f.betreten(fall.feld);
        EXPECT_EQ(s.feld.Tuernummer, fall.tuer);
    }
    // Out of 117 by its door (10, 12): below door 7 of field 11, at (20, 11).
    s.feld.Tuernummer = 0;
    f.betreten(117);
    f.auf_zelle(10, 13);
    ASSERT_TRUE(f.halten_bis(Qt::Key_8, [&] { return s.z.level != 117; }, 8));
    EXPECT_EQ(s.z.level, 11);
    EXPECT_FALSE(f.notiz_sichtbar());
    EXPECT_EQ(f.spalte(), 20);
    // Right out of 11: field 12.
    f.betreten(11);
    f.auf_zelle(27, 10);
    ASSERT_TRUE(f.halten_bis(Qt::Key_6, [&] { return s.z.level != 11; }, 40));
    EXPECT_EQ(s.z.level, 12);
}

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
    EXPECT_EQ(letztes_gutes_feld(s), u.von) << u.name;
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

}  // namespace
