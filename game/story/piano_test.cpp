// The piano: the pieces in turn on every piano, the watch that stops the
// piano when the hero turns away, the background tune going on where it
// paused, the caption while a piece plays, '0' at the piano, and a missing piece.
#include <functional>
#include <gtest/gtest.h>

#include "formats/welt.h"
#include "game/shell/spiel.h"
#include "game/tests/testwelt.h"

using testwelt::GeschichtenTest;
using testwelt::nummerntext;
using testwelt::Spielfenster;
using testwelt::SpielTest;

namespace {

using spiel::Fenster;

std::string stueck(const spiel::Spiel& s) { return s.ton.MusikPiano->datei().filename().string(); }

TEST_F(SpielTest, SchluesselwaechterStopptNachEinemIntervall) {
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    s.grund.Timer_Pause->starten();
    f.uhr.weiter(199);
    EXPECT_TRUE(s.grund.Timer_Pause->aktiv());
    f.uhr.weiter(1);
    EXPECT_FALSE(s.grund.Timer_Pause->aktiv());
    // While a piano tune plays and the hero faces up, the guard keeps watching;
    // a turn stops the piano and the background tune goes on.
    s.feld.heldstellung = {formate::Richtung::Hoch, 1};
    s.piano.piano_spielt = true;
    s.ton.HMusik->pausieren();
    s.grund.Timer_Pause->starten();
    f.uhr.weiter(600);
    EXPECT_TRUE(s.grund.Timer_Pause->aktiv());
    f.tippen(Qt::Key_4);
    f.uhr.weiter(200);
    EXPECT_FALSE(s.grund.Timer_Pause->aktiv());
    EXPECT_FALSE(s.piano.piano_spielt);
    EXPECT_EQ(s.ton.HMusik->zustand(), 2);
}

TEST_F(GeschichtenTest, StueckeDerReiheNachAufBeidenKlavieren) {
    Spielfenster& f = stehen(40, 20, 10, Qt::Key_8);
    spiel::Spiel& s = f.s();
    std::vector<std::string> gespielt;
    for (int i = 0; i < 20; ++i) {
        if (i == 10) {  // the second half on the piano of field 41
            f.betreten(41);
            f.auf_zelle(5, 10);
            f.tippen(Qt::Key_8);
        }
        f.tippen(Qt::Key_5);
        ASSERT_TRUE(s.piano.piano_spielt) << i;
        EXPECT_EQ(s.ton.MusikPiano->zustand(), 2);
        EXPECT_EQ(s.ton.HMusik->zustand(), 1);  // paused
        gespielt.push_back(stueck(s));
        f.uhr.weiter(200);
    }
    for (int i = 0; i < 19; ++i) EXPECT_EQ(gespielt[i], formate::PIANOSTUECKE[i]) << i;
    EXPECT_EQ(gespielt[19], "99.mid");
    EXPECT_FALSE(f.notiz_sichtbar());
}

TEST_F(GeschichtenTest, UmdrehenStopptDasKlavierUndDieMusikGehtWeiterWoSieStand) {
    Spielfenster& f = stehen(40, 20, 10, Qt::Key_8);
    spiel::Spiel& s = f.s();
    f.uhr.weiter(700);
    const double vorher = s.ton.HMusik->position();
    f.tippen(Qt::Key_5);
    const double pause = s.ton.HMusik->position();
    EXPECT_NEAR(pause, vorher, 0.05);
    f.uhr.weiter(600);  // the watch goes on while the hero faces the piano
    EXPECT_TRUE(s.grund.Timer_Pause->aktiv());
    EXPECT_EQ(s.ton.MusikPiano->zustand(), 2);
    f.tippen(Qt::Key_4);  // turns left
    EXPECT_TRUE(f.uhr.weiter_bis([&] { return !s.piano.piano_spielt; }, 200));
    EXPECT_EQ(s.ton.MusikPiano->zustand(), 0);
    EXPECT_EQ(s.ton.HMusik->zustand(), 2);
    EXPECT_NEAR(s.ton.HMusik->position(), pause, 0.25);
    EXPECT_FALSE(s.grund.Timer_Pause->aktiv());
}

TEST_F(GeschichtenTest, KlavierMitBlickNachLinksVerstummtBeimErstenTick) {
    Spielfenster& f = stehen(40, 20, 10, Qt::Key_4);
    spiel::Spiel& s = f.s();
    f.tippen(Qt::Key_5);
    EXPECT_TRUE(s.piano.piano_spielt);
    f.uhr.weiter(200);
    EXPECT_FALSE(s.piano.piano_spielt);
    EXPECT_EQ(s.ton.HMusik->zustand(), 2);
}

// While the piano plays, its caption names the piece and the keys; '5'
// plays the next piece, '0' opens the menu and ends the piece. The caption
// goes whichever way the piece ends.
TEST_F(GeschichtenTest, KlavierZeigtSeinStueckUndNullOeffnetDasMenue) {
    const QString anzahl = QString::number(formate::PIANOSTUECKE.size());
    const auto text = [&](int n) {
        return QStringLiteral("Stück %1 von ").arg(n) + anzahl + QChar(13) +
               QStringLiteral("5: nächstes Stück · 0: Menü");
    };
    struct Fall {
        const char* weg;
        std::function<void(Spielfenster&)> ende;
        Fenster danach;  // Start: still the free walk
    };
    const Fall faelle[] = {
        {"0", [](Spielfenster& f) { f.tippen(Qt::Key_0); }, Fenster::Inventar},
        {"Umdrehen", [](Spielfenster& f) { f.tippen(Qt::Key_4); f.uhr.weiter(200); }, Fenster::Start},
        {"Escape", [](Spielfenster& f) { f.tippen(Qt::Key_Escape, Qt::NoModifier); }, Fenster::Titelmenue},
        {"Ende des Stücks", [](Spielfenster& f) { f.uhr.weiter(2000); }, Fenster::Start},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.weg);
        Spielfenster& f = stehen(40, 20, 10, Qt::Key_8);
        spiel::Spiel& s = f.s();
        const spiel::Beschriftung* anzeige = s.piano.Anzeige;
        EXPECT_FALSE(spiel::sichtbar(anzeige));
        f.tippen(Qt::Key_5);
        ASSERT_TRUE(s.piano.piano_spielt);
        EXPECT_TRUE(spiel::sichtbar(anzeige));
        EXPECT_EQ(anzeige->text(), text(1));
        f.uhr.weiter(200);
        f.tippen(Qt::Key_5);
        EXPECT_EQ(anzeige->text(), text(2));
        EXPECT_EQ(stueck(s), formate::PIANOSTUECKE[1]);
        // On the field and whole: no line is drawn smaller than the caption's font.
        EXPECT_TRUE(s.feld.Fr_Spiel->rect().contains(anzeige->geometry()));
        EXPECT_EQ(anzeige->gezeichnete_schrift().pixelSize(), anzeige->font().pixelSize());
        fall.ende(f);
        EXPECT_EQ(s.z.fenster(), fall.danach);
        EXPECT_FALSE(spiel::sichtbar(anzeige));
        EXPECT_NE(s.ton.MusikPiano->zustand(), 2);
        if (fall.danach != Fenster::Titelmenue) {
            EXPECT_EQ(s.ton.HMusik->zustand(), 2);  // the field's tune goes on
        }
        if (fall.danach == Fenster::Inventar) {
            EXPECT_FALSE(s.piano.piano_spielt);
            f.uhr.weiter(200);
            f.tippen(Qt::Key_0);  // closes it, as elsewhere
            EXPECT_EQ(s.z.fenster(), Fenster::Spielfeld);
            EXPECT_FALSE(spiel::sichtbar(anzeige));
        }
        fenster.reset();
    }
}

TEST_F(GeschichtenTest, FehlendesStueckZeigtDieNotizUndDieMusikBleibtAngehalten) {
    ordner.entfernen("Musik/piano/99.mid");
    Spielfenster& f = stehen(40, 20, 10, Qt::Key_8);
    spiel::Spiel& s = f.s();
    f.tippen(Qt::Key_5);
    EXPECT_TRUE(f.notiz_sichtbar());
    EXPECT_EQ(f.fehlernummer(), nummerntext(53));
    EXPECT_FALSE(s.piano.piano_spielt);
    EXPECT_EQ(s.piano.pianostueck, 1);
    EXPECT_EQ(s.ton.HMusik->zustand(), 1);
}

}  // namespace
