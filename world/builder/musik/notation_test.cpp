#include "world/builder/musik/notation.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace welt::musik {
namespace {

struct Akkordfall {
    const char* ton;
    const char* modus;
    const char* zeichen;
    std::vector<int> toene;  // pitch classes, root first
};

TEST(Notation, AkkordeAufDerLeiterDerTonart) {
    const Akkordfall faelle[] = {
        {"C", "dur", "I", {0, 4, 7}},          {"C", "dur", "vi", {9, 0, 4}},
        {"D", "dur", "bVII", {0, 4, 7}},       {"A", "moll", "V7", {4, 8, 11, 2}},
        {"D", "harmonisch", "iio", {4, 7, 10}}, {"F", "lydisch", "II", {7, 11, 2}},
        {"B", "phrygisch", "II", {0, 4, 7}},   {"F#", "moll", "VI", {2, 6, 9}},
        {"Eb", "dur", "IVmaj7", {8, 0, 3, 7}}, {"G", "dur", "Vsus4", {2, 7, 9}},
        {"C", "harmonisch", "bII", {1, 5, 8}}, {"E", "dur", "#iv", {10, 1, 5}},
    };
    for (const auto& f : faelle) {
        const auto [t, tonart_fehler] = tonart_lesen(f.ton, f.modus);
        ASSERT_FALSE(tonart_fehler) << f.ton << " " << f.modus;
        const auto [a, akkord_fehler] = akkord_lesen(f.zeichen, t);
        ASSERT_FALSE(akkord_fehler) << f.zeichen;
        EXPECT_EQ(a.toene, f.toene) << f.ton << " " << f.modus << " " << f.zeichen;
        EXPECT_EQ(a.grundton, f.toene[0]);
    }
    const auto [c, fehler] = tonart_lesen("C", "dur");
    ASSERT_FALSE(fehler);
    for (const char* falsch : {"", "X", "IIII", "Iv", "I9", "bb", "vii+7"})
        EXPECT_TRUE(akkord_lesen(falsch, c).fehler) << falsch;
}

TEST(Notation, VorzeichenDerTonarten) {
    struct Fall {
        const char* ton;
        const char* modus;
        int vorzeichen;
        bool moll;
    };
    const Fall faelle[] = {{"C", "dur", 0, false},       {"F#", "moll", 3, true},   {"Bb", "dur", -2, false},
                           {"D", "dorisch", 0, false},   {"E", "lydisch", 5, false}, {"C#", "moll", 4, true},
                           {"Ab", "dur", -4, false},     {"B", "phrygisch", 1, false}, {"A", "mixolydisch", 2, false},
                           {"G", "harmonisch", -2, true}};
    for (const auto& f : faelle) {
        const auto [t, fehler] = tonart_lesen(f.ton, f.modus);
        ASSERT_FALSE(fehler);
        EXPECT_EQ(t.vorzeichen, f.vorzeichen) << f.ton << " " << f.modus;
        EXPECT_EQ(t.moll, f.moll) << f.ton << " " << f.modus;
    }
    EXPECT_TRUE(tonart_lesen("H", "dur").fehler);
    EXPECT_TRUE(tonart_lesen("C", "Dur").fehler);
}

constexpr const char* GUTES_STUECK =
    "# Kommentar\n"
    "stueck a.mid\r\n"
    "tempo 100   # Schlaege je Minute\n"
    "takt 6/8\n"
    "tonart F# moll\n"
    "samen 42\n"
    "melodie programm=73 lage=60-80 dichte=0.5\n"
    "harmonie programm=48 art=halte\n"
    "bass programm=32 art=schritt lage=30-50\n"
    "teil A = i | iv V\n"
    "teil A = #iii | i\n"
    "form A A\n";

TEST(Notation, LiestEinStueck) {
    const auto [noten, fehler] = noten_lesen(GUTES_STUECK, false);
    ASSERT_EQ(fehler, 0) << noten.meldung;
    const std::vector<Stueck>& v = noten.stuecke;
    ASSERT_EQ(v.size(), 1u);
    const Stueck& s = v[0];
    EXPECT_EQ(s.datei, "a.mid");
    EXPECT_EQ(s.zeile, 2);
    EXPECT_EQ(s.tempo, 100);
    EXPECT_EQ(s.tonart.grundton, 6);
    EXPECT_EQ(s.samen, 42u);
    EXPECT_EQ(s.melodie.tief, 60);
    EXPECT_EQ(s.melodie.hoch, 80);
    ASSERT_EQ(s.teile.at("A").size(), 4u);  // the second line appends
    EXPECT_EQ(s.teile.at("A")[1].akkorde.size(), 2u);
    EXPECT_EQ(takte_gesamt(s), 8);
    // 6/8: two dotted quarters a bar; 100 of them a minute.
    EXPECT_EQ(schlaege_je_takt(6, 8), 2);
    EXPECT_EQ(ticks_je_takt(6, 8, 480), 1440);
    EXPECT_EQ(mikrosekunden_je_viertel(s), 400000u);
}

TEST(Notation, FehlerNennenDieZeile) {
    struct Fall {
        std::string text;
        int zeile;
    };
    const std::string kopf = "stueck a.mid\ntonart C dur\nmelodie programm=1\nharmonie programm=1\nbass programm=1\n";
    const Fall faelle[] = {
        {kopf + "teil A = I | Q\nform A\n", 6},                // unknown chord
        {kopf + "teil A = I II III IV V\nform A\n", 6},      // more chords than beats
        {kopf + "teil A = I ||\nform A\n", 6},               // empty bar
        {kopf + "tanz 3\n", 6},                              // unknown word
        {kopf + "tempo 500\n", 6},                           // out of range
        {kopf + "takt 7/8\n", 6},
        {kopf + "melodie lage=80-60\n", 6},
        {kopf + "bass art=huepfend\n", 6},                   // a style the voice does not know
        {kopf + "schlagzeug art=halte\n", 6},
        {"tempo 90\n", 1},                                   // before any piece
        {"stueck a.mid\nteil A = I\n", 2},                   // chords before the key
        {kopf + "teil A = I\nform A B\n", 1},                // form names a missing section: at its "stueck"
    };
    for (const auto& f : faelle) {
        const auto [noten, fehler] = noten_lesen(f.text, false);
        EXPECT_EQ(fehler, 9) << f.text;
        EXPECT_NE(noten.meldung.find("Zeile " + std::to_string(f.zeile) + ":"), std::string::npos) << noten.meldung;
    }
    // A piano piece wants a piano.
    EXPECT_EQ(noten_lesen("stueck p.mid\ntonart C dur\nprogramm 40\nrechts\nlinks\nteil A = I\nform A\n", true).fehler,
              9);
    const auto piano = noten_lesen("stueck p.mid\ntonart C dur\nprogramm 6\nrechts\nlinks\nteil A = I\nform A\n", true);
    EXPECT_EQ(piano.fehler, 0) << piano.wert.meldung;
}

}  // namespace
}  // namespace welt::musik
