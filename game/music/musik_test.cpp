// Background music: the tune of each field and the ends of both players.
#include <gtest/gtest.h>

#include "testhilfe/ausfall.h"
#include "game/shell/hauptfenster.h"
#include "game/shell/spiel.h"
#include "game/tests/testwelt.h"
#include "platform/medien/medien_intern.h"

using testwelt::Feldbau;
using testwelt::nummerntext;
using testwelt::Spielfenster;
using testwelt::SpielTest;

namespace {

// ---------------------------------------------------------------- music

TEST(Musiktabelle, NummerZuDateiname) {
    const std::pair<int, const char*> faelle[] = {{1, "top-fld.mid"},      {2, "iot-town.mid"},   {7, "ff6-zozo3.mid"},
                                                  {11, "top-emergency.mid"}, {15, "ct_Chrono3.mid"}, {18, "sf2-ken.mid"},
                                                  {19, "sw-theme.mid"},     {0, ""},               {20, ""},
                                                  {-1, ""},                 {255, ""}};
    for (const auto& [nummer, name] : faelle) EXPECT_EQ(formate::musikdatei(nummer), name) << nummer;
}

TEST_F(SpielTest, GleicheMusiknummerSpieltOhneNeustartWeiter) {
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    f.betreten(11);
    EXPECT_EQ(f.tune(), "ff6-figaro2.mid");
    f.auf_zelle(26, 10);
    f.uhr.weiter(300);
    const double vorher = s.ton.HMusik->position();
    ASSERT_GT(vorher, 0.2);
    ASSERT_TRUE(f.halten_bis(Qt::Key_6, [&] { return s.z.level == 12; }));
    EXPECT_EQ(f.tune(), "ff6-figaro2.mid");
    EXPECT_GT(s.ton.HMusik->position(), vorher + 0.3);
    // A field with another number starts its tune.
    f.betreten(10);
    EXPECT_EQ(f.tune(), "ff6-setzer2.mid");
    EXPECT_LT(s.ton.HMusik->position(), 0.1);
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
    s.ton.HMusik->pausieren();
    const double pause = s.ton.HMusik->position();
    s.ton.MusikPiano->setze_datei(ordner.pfad() / "Musik/piano/99.mid");
    s.ton.MusikPiano->spielen();
    f.uhr.weiter(1000);
    EXPECT_EQ(s.ton.HMusik->zustand(), 2);
    EXPECT_GE(s.ton.HMusik->position(), pause);
    EXPECT_LT(s.ton.HMusik->position(), pause + 0.6);
}


// The SoundFont loads beside the start-up: the field is shown first, the
// tune of field 1 starts from its beginning once the synthesizer is there,
// and a field entered before that plays its own tune instead.
TEST_F(SpielTest, DieMusikBeginntSobaldDerSynthesizerDaIst) {
    for (const bool feldwechsel : {false, true}) {
        SCOPED_TRACE(feldwechsel ? "Feldwechsel beim Laden" : "Feld 1");
        plattform::VirtuelleUhr uhr;
        spiel::Startoptionen o;
        o.spielordner = ordner.pfad();
        o.uhr = &uhr;
        o.medien.stumm = true;
        o.medien.soundfont_laden = plattform::MedienEinstellungen::Laden::auf_abruf;
        o.meldung = [](const QString&, const QString&) {};
        o.beenden = [] {};
        o.bildschirm = QSize(1024, 768);
        spiel::Hauptfenster fenster(o);
        spiel::Spiel& s = fenster.spiel();
        plattform::Medien& medien = *s.ton.medien;
        if (medien.soundfont_bereit()) TESTHILFE_FEHLT("keine SoundFont zu laden");
        EXPECT_TRUE(spiel::sichtbar(s.feld.Fr_Spiel));
        uhr.weiter(1000);
        EXPECT_EQ(s.ton.HMusik->zustand(), 2);
        EXPECT_EQ(s.ton.HMusik->datei().filename(), "top-fld.mid");
        EXPECT_DOUBLE_EQ(s.ton.HMusik->position(), 0.0);
        if (feldwechsel) {
            s.z.level = 11;
            s.z.levelwechsel_ueber = 1;
            ASSERT_EQ(spiel::feld_betreten(s), 0);
            uhr.weiter(500);
            EXPECT_DOUBLE_EQ(s.ton.HMusik->position(), 0.0);
        }
        medien.soundfont_abwarten();
        uhr.weiter(300);
        EXPECT_EQ(s.ton.HMusik->zustand(), 2);
        EXPECT_EQ(s.ton.HMusik->datei().filename(), feldwechsel ? "ff6-figaro2.mid" : "top-fld.mid");
        EXPECT_NEAR(s.ton.HMusik->position(), 0.3, 0.02);
        EXPECT_EQ(s.musik.Musiknummer, feldwechsel ? 5 : 1);
    }
}

// The program's start-up (spaeter_einrichten): FluidSynth is not opened nor
// the SoundFont loaded before the first picture, however long that takes;
// field 1's tune waits at its start and begins once the SoundFont is there.
TEST_F(SpielTest, DieSoundFontLaedtErstNachDemErstenBild) {
    Spielfenster f(ordner.pfad(), QSize(1024, 768), 36000.0, false, true, [](spiel::Startoptionen& o) {
        o.medien.soundfont_laden = plattform::MedienEinstellungen::Laden::nebenher;
    });
    if (plattform::medien_intern::soundfont_suchen({}).empty()) TESTHILFE_FEHLT("keine SoundFont zu laden");
    plattform::Medien& medien = *f.s().ton.medien;
    f.uhr.weiter(2000);
    EXPECT_FALSE(medien.intern().lader.joinable());
    EXPECT_FALSE(medien.soundfont_bereit());
    EXPECT_EQ(f.s().ton.HMusik->zustand(), 2);
    EXPECT_EQ(f.s().ton.HMusik->datei().filename(), "top-fld.mid");
    EXPECT_DOUBLE_EQ(f.s().ton.HMusik->position(), 0.0);
    f.fenster().nach_dem_ersten_bild();
    EXPECT_TRUE(medien.intern().lader.joinable());
    medien.soundfont_abwarten();
    EXPECT_TRUE(medien.hat_soundfont());
    f.uhr.weiter(300);
    EXPECT_NEAR(f.s().ton.HMusik->position(), 0.3, 0.02);
}

// Without a usable FluidSynth the game plays on: field 1 with its tune, which
// keeps its time in silence, no message box, and one line on stderr.
TEST_F(SpielTest, OhneFluidSynthLaeuftDasSpielStummWeiter) {
    plattform::medien_intern::fluid_soname_vortaeuschen("libgibtesnicht.so.3");
    testing::internal::CaptureStderr();
    {
        Spielfenster f(ordner.pfad());
        const std::string meldung = testing::internal::GetCapturedStderr();
        plattform::medien_intern::fluid_soname_vortaeuschen(nullptr);
        EXPECT_NE(meldung.find("Morvandel: FluidSynth nicht ladbar (libgibtesnicht.so.3"), std::string::npos) << meldung;
        EXPECT_TRUE(f.meldungen.empty());
        EXPECT_TRUE(spiel::sichtbar(f.s().feld.Fr_Spiel));
        EXPECT_FALSE(f.s().ton.medien->hat_soundfont());
        EXPECT_EQ(f.s().ton.HMusik->zustand(), 2);
        EXPECT_EQ(f.s().ton.HMusik->datei().filename(), "top-fld.mid");
        f.uhr.weiter(700);
        EXPECT_NEAR(f.s().ton.HMusik->position(), 0.7, 0.02);
    }
}

}  // namespace
