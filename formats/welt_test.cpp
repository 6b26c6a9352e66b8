// The rules of the world on small fields built in the test.
#include "formats/welt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using formate::Spielfeld;
using Zellort = std::pair<int, int>;

struct Zelle {
    int c, r, wert;
};

void setzen(formate::Schicht<std::int32_t>& schicht, const std::vector<Zelle>& zellen) {
    for (const Zelle& z : zellen) schicht[z.c][z.r] = z.wert;
}

Spielfeld feld_mit(const std::vector<Zelle>& feldtyp, const std::vector<Zelle>& eventtyp = {},
                   const std::vector<Zelle>& personentyp = {}) {
    Spielfeld f;
    setzen(f.Feldtyp, feldtyp);
    setzen(f.Eventtyp, eventtyp);
    setzen(f.Personentyp, personentyp);
    return f;
}

// The cells from (c0, r0) to (c1, r1), all holding `code`.
std::vector<Zelle> streifen(int c0, int c1, int r0, int r1, int code) {
    std::vector<Zelle> z;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) z.push_back({c, r, code});
    return z;
}

std::vector<Zelle> und(std::initializer_list<std::vector<Zelle>> teile) {
    std::vector<Zelle> z;
    for (const auto& t : teile) z.insert(z.end(), t.begin(), t.end());
    return z;
}

int belegt(const formate::Schicht<std::int32_t>& schicht) {
    int n = 0;
    for (const auto& spalte : schicht)
        for (std::int32_t wert : spalte) n += wert != 0;
    return n;
}

// ---------------------------------------------------------------- the field in memory

TEST(WeltSpielfeld, DateiZeileSpalteWirdSpalteZeile) {
    formate::Felddatei d;
    d.layer[0][2][31] = 9;  // row 2, column 31: the last column of the file
    d.layer[1][3][0] = 7;
    d.layer[2][24][5] = 4;
    d.layer[3][0][1] = 5;
    d.Monsterlevel = 12;
    const Spielfeld f = formate::spielfeld_aus_datei(d);
    EXPECT_EQ(f.Feldtyp[31][2], 9);
    EXPECT_EQ(f.Eventtyp[0][3], 7);
    EXPECT_EQ(f.Personentyp[5][24], 4);
    EXPECT_EQ(f.Monstergebiet[1][0], 5);
    EXPECT_EQ(f.Monsterlevel, 12);
    EXPECT_EQ(belegt(f.Feldtyp) + belegt(f.Eventtyp) + belegt(f.Personentyp), 3);
    const auto [wert, fehler] = formate::zelle_lesen(f.Feldtyp, 33, 24);
    EXPECT_EQ(fehler.nummer(), 0);  // columns 32 and 33 are in memory, holding 0
    EXPECT_EQ(wert, 0);
}

// ---------------------------------------------------------------- exits

TEST(WeltAusgang, DreiZellenMitDemCodeDerRichtung) {
    using namespace formate;
    // The strip codes of the four exits.
    const int H = Feldtyp::WechselHoch, R = Feldtyp::WechselRechts, U = Feldtyp::WechselRunter,
              L = Feldtyp::WechselLinks;
    struct Fall {
        const char* name;
        int ueber;
        std::vector<Zelle> zellen;
        int c, r;
        bool ja;
        int fehler;
    };
    const std::vector<Fall> faelle = {
        {"hoch: darunter, darauf, darueber", UEBER_HOCH, streifen(5, 5, 3, 5, H), 5, 4, true, 0},
        {"hoch: die Zelle darunter fehlt", UEBER_HOCH, streifen(5, 5, 3, 4, H), 5, 4, false, 0},
        {"hoch: ein waagerechter Streifen", UEBER_HOCH, streifen(4, 6, 4, 4, H), 5, 4, false, 0},
        {"hoch: der Code von runter", UEBER_HOCH, streifen(5, 5, 3, 5, U), 5, 4, false, 0},
        {"rechts: links, darauf, rechts", UEBER_RECHTS, streifen(29, 31, 10, 10, R), 30, 10, true, 0},
        {"rechts: die Zelle rechts fehlt", UEBER_RECHTS, streifen(29, 30, 10, 10, R), 30, 10, false, 0},
        {"rechts: ein senkrechter Streifen", UEBER_RECHTS, streifen(30, 30, 9, 11, R), 30, 10, false, 0},
        {"runter: darueber, darauf, darunter", UEBER_RUNTER, streifen(8, 8, 22, 24, U), 8, 23, true, 0},
        {"runter: der Code von hoch", UEBER_RUNTER, streifen(8, 8, 22, 24, H), 8, 23, false, 0},
        {"links: rechts, darauf, links", UEBER_LINKS, streifen(0, 2, 6, 6, L), 1, 6, true, 0},
        {"links: die Zelle links fehlt", UEBER_LINKS, streifen(1, 2, 6, 6, L), 1, 6, false, 0},
        {"rechts in Spalte 32 liest Spalte 33", UEBER_RECHTS, streifen(31, 33, 6, 6, R), 32, 6, true, 0},
        // Reads outside the grid: 9, even when a cell read before does not match.
        {"runter in Zeile 24 liest Zeile 25", UEBER_RUNTER, streifen(8, 8, 23, 24, U), 8, 24, false, 9},
        {"hoch in Zeile 0 liest Zeile -1", UEBER_HOCH, {}, 5, 0, false, 9},
        {"links in Spalte 0 liest Spalte -1", UEBER_LINKS, streifen(0, 1, 6, 6, L), 0, 6, false, 9},
        {"rechts in Spalte 33 liest Spalte 34", UEBER_RECHTS, {}, 33, 6, false, 9},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const Spielfeld f = feld_mit(fall.zellen);
        const auto [ja, fehler] = ausgang_test(f, fall.ueber, fall.c, fall.r);
        EXPECT_EQ(fehler.nummer(), fall.fehler);
        EXPECT_EQ(ja, fall.ja);
    }
}

// ---------------------------------------------------------------- field numbers

TEST(WeltFeldnummer, NachbarfeldMitSchrittUndUeberlauf) {
    using namespace formate;
    struct Fall {
        std::int16_t level;
        int ueber, tuer;
        int ziel;  // 0: no field after a failure
        int fehler;
    };
    const std::vector<Fall> faelle = {
        {12, UEBER_HOCH, 0, 2, 0},          {12, UEBER_RECHTS, 0, 13, 0},
        {12, UEBER_RUNTER, 0, 22, 0},       {12, UEBER_LINKS, 0, 11, 0},
        // Inside a sub-field every step is ten times as long.
        {117, UEBER_HOCH, 7, 17, 0},        {117, UEBER_RECHTS, 7, 127, 0},
        {117, UEBER_RUNTER, 7, 217, 0},     {117, UEBER_LINKS, 7, 107, 0},
        {32667, UEBER_RUNTER, 9, 32767, 0}, {32668, UEBER_RUNTER, 9, 0, 6},
        {32767, UEBER_RECHTS, 0, 0, 6},     {-32768, UEBER_LINKS, 0, 0, 6},
        {-32668, UEBER_HOCH, 8, -32768, 0}, {-32669, UEBER_HOCH, 8, 0, 6},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(testing::Message() << fall.level << " ueber " << fall.ueber << " Tuer " << fall.tuer);
        const auto [ziel, fehler] = nachbarfeld(fall.level, fall.ueber, fall.tuer);
        EXPECT_EQ(fehler.nummer(), fall.fehler);
        EXPECT_EQ(ziel, fall.ziel);
    }
}

TEST(WeltFeldnummer, UnterfeldUndHauptfeld) {
    using namespace formate;
    struct Unter {
        std::int16_t level;
        int tuer, ziel, fehler;
    };
    for (const Unter& u : std::vector<Unter>{{11, 7, 117, 0},
                                             {11, 9, 119, 0},
                                             {3276, 7, 32767, 0},
                                             {3276, 8, 0, 6},
                                             {-3277, 9, -32761, 0},
                                             {-3277, 0, 0, 6}}) {
        SCOPED_TRACE(testing::Message() << u.level << " Tuer " << u.tuer);
        const auto [ziel, fehler] = unterfeld(u.level, u.tuer);
        EXPECT_EQ(fehler.nummer(), u.fehler);
        EXPECT_EQ(ziel, u.ziel);
    }
    // Division rounded down, also below 0.
    const std::vector<std::pair<int, int>> haupt = {{117, 11}, {119, 11}, {11, 1},   {9, 0},      {0, 0},
                                                    {-1, -1},  {-10, -1}, {-11, -2}, {-32768, -3277}, {32767, 3276}};
    for (const auto& [level, erwartet] : haupt)
        EXPECT_EQ(hauptfeld(static_cast<std::int16_t>(level)), erwartet) << level;
    // The door out of a sub-field leads back to the field of the door into it.
    for (int level = -40; level <= 40; ++level)
        for (int tuer = Eventtyp::Tuer1; tuer <= Eventtyp::Tuer3; ++tuer) {
            const auto [unter, fehler] = unterfeld(static_cast<std::int16_t>(level), tuer);
            ASSERT_EQ(fehler.nummer(), 0);
            EXPECT_EQ(hauptfeld(unter), level) << "Tuer " << tuer;
        }
}

// Where an exit or a door leads, with the door number the hero has there; after a failure the
// parts reached so far (the door number read from a door's cell counts even when its sub-field
// overflows).
TEST(WeltFeldnummer, UebergangDurchAusgangUndTuer) {
    using namespace formate;
    const Spielfeld feld = feld_mit({}, {{10, 5, Eventtyp::Tuer2}, {33, 24, Eventtyp::Tuer3}});
    struct Fall {
        const char* was;
        std::int16_t level;
        int tuer, ueber, c, r;
        int ziel, tuer_danach, fehler;
    };
    const std::vector<Fall> faelle = {
        {"Ausgang rechts", 12, 0, UEBER_RECHTS, 31, 12, 13, 0, 0},
        {"Ausgang hoch im Unterfeld", 117, 7, UEBER_HOCH, 15, 1, 17, 7, 0},
        {"Ausgang ueber den Bereich", 32767, 0, UEBER_RECHTS, 31, 12, 32767, 0, 6},
        {"Tuer hinein", 11, 0, UEBER_TUER_REIN, 10, 5, 118, Eventtyp::Tuer2, 0},
        {"Tuer hinein in der letzten Zelle", 11, 0, UEBER_TUER_REIN, 33, 24, 119, Eventtyp::Tuer3, 0},
        {"Tuer ohne Ziel", 11, 0, UEBER_TUER_REIN, 3, 3, 110, 0, 0},
        {"Unterfeld ueber den Bereich", 3277, 0, UEBER_TUER_REIN, 10, 5, 3277, Eventtyp::Tuer2, 6},
        {"Tuerzelle ausserhalb", 11, 0, UEBER_TUER_REIN, 34, 5, 11, 0, 9},
        {"Tuer hinaus", 118, 8, UEBER_TUER_RAUS, 10, 5, 11, 0, 0},
        {"Start ist kein Uebergang", 11, 0, UEBER_START, 10, 5, 11, 0, 9},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        const auto [u, fehler] = uebergang(feld, fall.level, fall.tuer, fall.ueber, fall.c, fall.r);
        EXPECT_EQ(fehler.nummer(), fall.fehler);
        EXPECT_EQ(u.level, fall.ziel);
        EXPECT_EQ(u.tuernummer, fall.tuer_danach);
    }
}

// ---------------------------------------------------------------- arrival

TEST(WeltAnkunft, JedeArtDesBetretens) {
    using namespace formate;
    // One field with every kind of arrival cell; the hero comes from (13, 11).
    const Spielfeld voll = feld_mit(und({streifen(10, 12, 22, 23, Feldtyp::WechselRunter),
                                         streifen(1, 2, 10, 12, Feldtyp::WechselLinks),
                                         streifen(14, 16, 1, 2, Feldtyp::WechselHoch),
                                         streifen(29, 30, 14, 16, Feldtyp::WechselRechts),
                                         {{6, 7, Feldtyp::Start},
                                          {15, 20, Feldtyp::TuerRaus},
                                          {20, 5, Feldtyp::TuerRein},
                                          {21, 6, Feldtyp::TuerRein}}}),
                                    {{20, 5, Eventtyp::Tuer2}, {21, 6, Eventtyp::Tuer1}});
    const Spielfeld leer;
    struct Fall {
        const char* name;
        int ueber, tuer;
        Zellort ankunft;
    };
    const std::vector<Fall> faelle = {
        {"Start", UEBER_START, 0, {6, 7}},
        {"von unten: zwei Zeilen ueber dem Streifen runter", UEBER_HOCH, 0, {13, 21}},
        {"von links: auf dem Streifen links", UEBER_RECHTS, 0, {2, 11}},
        {"von oben: auf dem Streifen hoch", UEBER_RUNTER, 0, {13, 2}},
        {"von rechts: zwei Spalten links vom Streifen rechts", UEBER_LINKS, 0, {28, 11}},
        {"durch eine Tuer hinein: links ueber der Tuer hinaus", UEBER_TUER_REIN, 8, {14, 19}},
        {"hinaus durch Tuer 8: unter ihr", UEBER_TUER_RAUS, 8, {20, 6}},
        {"hinaus durch Tuer 7: unter ihr", UEBER_TUER_RAUS, 7, {21, 7}},
        {"hinaus durch Tuer 9, die es nicht gibt", UEBER_TUER_RAUS, 9, {0, 0}},
        {"ueber 0", 0, 0, {0, 0}},
        {"ueber 8", 8, 0, {0, 0}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(ankunftszelle(voll, fall.ueber, 13, 11, fall.tuer), fall.ankunft);
        // Without a cell of the kind the hero lands on (0, 0), not beside the cell he came from.
        EXPECT_EQ(ankunftszelle(leer, fall.ueber, 13, 11, fall.tuer), Zellort(0, 0));
    }
}

TEST(WeltAnkunft, LetzteZelleInZeilenfolge) {
    using namespace formate;
    struct Fall {
        const char* name;
        std::vector<Zelle> starts;
        Zellort ankunft;
    };
    const std::vector<Fall> faelle = {
        {"die spaetere Zeile vor der spaeteren Spalte", {{30, 5, 1}, {2, 6, 1}, {1, 6, 1}}, {2, 6}},
        {"Spalte 0 wird nicht durchsucht", {{2, 6, 1}, {0, 8, 1}}, {2, 6}},
        {"Zeile 0 und Spalte 0 allein", {{9, 0, 1}, {0, 8, 1}}, {0, 0}},
        {"Spalte 33 und Zeile 24 werden durchsucht", {{2, 6, 1}, {33, 24, 1}}, {33, 24}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(ankunftszelle(feld_mit(fall.starts), UEBER_START, 13, 11, 0), fall.ankunft);
    }
}

TEST(WeltAnkunft, Personenzelle) {
    const Spielfeld f = feld_mit({}, {}, {{10, 5, 2}, {3, 9, 2}, {33, 24, 1}, {0, 5, 4}});
    EXPECT_EQ(formate::personenzelle(f, 2), Zellort(3, 9));
    EXPECT_EQ(formate::personenzelle(f, 1), Zellort(33, 24));
    EXPECT_EQ(formate::personenzelle(f, 3), Zellort(1, 2));  // nobody
    EXPECT_EQ(formate::personenzelle(f, 4), Zellort(1, 2));  // column 0 is not searched
}

// ---------------------------------------------------------------- walking

TEST(WeltGehen, Fusszelle) {
    struct Fall {
        double links, oben;
        Zellort zelle;
    };
    for (const Fall& fall : std::vector<Fall>{{0, 0, {1, 2}},
                                              {199.9, 199.9, {1, 2}},
                                              {200, 200, {2, 3}},
                                              {-200, -200, {1, 2}},
                                              {-200.5, -200.5, {0, 1}},
                                              {4000, 8000, {11, 22}}})
        EXPECT_EQ(formate::fusszelle(fall.links, fall.oben), fall.zelle) << fall.links << ", " << fall.oben;
}

TEST(WeltGehen, ZelleFrei) {
    using namespace formate;
    enum { LINKS = 0, RECHTS = 1, HOCH = 2, RUNTER = 3 };
    struct Fall {
        const char* name;
        std::vector<Zelle> zellen;
        int c, r, richtung;
        bool frei;
        int fehler;
    };
    const std::vector<Fall> faelle = {
        {"links frei", {}, 10, 10, LINKS, true, 0},
        {"links in ein Hindernis", {{9, 10, Feldtyp::Hindernis}}, 10, 10, LINKS, false, 0},
        {"links in eine Person", {{9, 10, Feldtyp::Person}}, 10, 10, LINKS, false, 0},
        {"links auf eine Tuer hinaus", {{9, 10, Feldtyp::TuerRaus}}, 10, 10, LINKS, true, 0},
        {"links ueber eine Person", {{9, 11, Feldtyp::Person}}, 10, 10, LINKS, false, 0},
        {"links ueber ein Hindernis", {{9, 11, Feldtyp::Hindernis}}, 10, 10, LINKS, true, 0},
        {"rechts in ein Hindernis", {{11, 10, Feldtyp::Hindernis}}, 10, 10, RECHTS, false, 0},
        {"rechts ueber eine Person", {{11, 11, Feldtyp::Person}}, 10, 10, RECHTS, false, 0},
        {"rechts ueber einer Person links", {{9, 11, Feldtyp::Person}}, 10, 10, RECHTS, true, 0},
        {"hoch in ein Hindernis", {{10, 9, Feldtyp::Hindernis}}, 10, 10, HOCH, false, 0},
        {"hoch: nur die Zelle voraus", {{10, 10, Feldtyp::Person}, {9, 9, Feldtyp::Hindernis}}, 10, 10, HOCH, true, 0},
        {"runter in eine Person", {{10, 11, Feldtyp::Person}}, 10, 10, RUNTER, false, 0},
        {"runter ueber eine Person", {{10, 12, Feldtyp::Person}}, 10, 10, RUNTER, false, 0},
        {"runter ueber ein Hindernis", {{10, 12, Feldtyp::Hindernis}}, 10, 10, RUNTER, true, 0},
        {"runter aus Zeile 22 ueber eine Person in Zeile 24", {{10, 24, Feldtyp::Person}}, 10, 22, RUNTER, false, 0},
        {"runter aus Zeile 23 liest Zeile 25 nicht", {}, 10, 23, RUNTER, true, 0},
        {"keine Richtung", {{9, 10, 9}, {11, 10, 9}, {10, 9, 9}, {10, 11, 9}}, 10, 10, 4, true, 0},
        // Off the grid: 9, with what the cells read before said.
        {"links aus Spalte 0", {}, 0, 10, LINKS, true, 9},
        {"rechts aus Spalte 33", {}, 33, 10, RECHTS, true, 9},
        {"hoch aus Zeile 0", {}, 10, 0, HOCH, true, 9},
        {"runter aus Zeile 24", {}, 10, 24, RUNTER, true, 9},
        {"links in Zeile 24, frei", {}, 10, 24, LINKS, true, 9},
        {"links in Zeile 24 in ein Hindernis", {{9, 24, Feldtyp::Hindernis}}, 10, 24, LINKS, false, 9},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const Spielfeld f = feld_mit(fall.zellen);
        const auto [frei, fehler] = zelle_frei(f.Feldtyp, fall.c, fall.r, fall.richtung);
        EXPECT_EQ(fehler.nummer(), fall.fehler);
        EXPECT_EQ(frei, fall.frei);
    }
}

TEST(WeltGehen, WegFreiNurDreiViertelVorDerGrenze) {
    using namespace formate;
    // Feet on (10, 10): the image stands at left 3600, top 3200 (in the middle of the cell).
    // Obstacles on all four sides stop the hero only three quarters of a cell short of them.
    const Spielfeld zu = feld_mit({{9, 10, 9}, {11, 10, 9}, {10, 9, 9}, {10, 11, 9}});
    struct Fall {
        int richtung;
        long long links, oben;
        bool frei;
    };
    const std::vector<Fall> faelle = {
        {0, 3600, 3200, true}, {0, 3500, 3200, false}, {0, 3499, 3200, true}, {0, 3501, 3200, true},
        {1, 3600, 3200, true}, {1, 3700, 3200, false}, {1, 3699, 3200, true},
        {2, 3600, 3200, true}, {2, 3600, 3100, false}, {2, 3600, 3101, true},
        {3, 3600, 3200, true}, {3, 3600, 3300, false}, {3, 3600, 3299, true},
        {0, 3100, 3200, false}, {1, 3300, 3200, false},  // the position is taken modulo a cell
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(testing::Message() << "Richtung " << fall.richtung << " bei " << fall.links << ", " << fall.oben);
        auto weg = weg_frei(zu.Feldtyp, 10, 10, fall.links, fall.oben, fall.richtung);
        EXPECT_EQ(weg.fehler.nummer(), 0);
        EXPECT_EQ(weg.wert, fall.frei);
        const Spielfeld offen;
        weg = weg_frei(offen.Feldtyp, 10, 10, fall.links, fall.oben, fall.richtung);
        EXPECT_EQ(weg.fehler.nummer(), 0);
        EXPECT_TRUE(weg.wert);
    }
    // The cells ahead are read at every step: off the grid gives 9 also away from a boundary.
    auto weg = weg_frei(zu.Feldtyp, 0, 10, -400, 3200, 0);
    EXPECT_EQ(weg.fehler.nummer(), 9);
    EXPECT_TRUE(weg.wert);
    // At a boundary the obstacle read before the failing read stops the hero.
    const Spielfeld unten = feld_mit({{9, 24, 9}});
    weg = weg_frei(unten.Feldtyp, 10, 24, 3500, 8800, 0);
    EXPECT_EQ(weg.fehler.nummer(), 9);
    EXPECT_FALSE(weg.wert);
}

// ---------------------------------------------------------------- tunes and paths

TEST(WeltDateien, Musikdatei) {
    EXPECT_EQ(formate::musikdatei(0), "");
    EXPECT_EQ(formate::musikdatei(1), "top-fld.mid");
    EXPECT_EQ(formate::musikdatei(19), "sw-theme.mid");
    EXPECT_EQ(formate::musikdatei(20), "");
    EXPECT_EQ(formate::musikdatei(-1), "");
    EXPECT_EQ(formate::musikdatei(formate::TITELMUSIK), "sf2-ken.mid");
}

TEST(WeltDateien, Pfade) {
    using namespace formate;
    const std::vector<std::pair<std::string, std::string>> faelle = {
        {felddatei(11, ".fd"), "Spielfeld\\11\\feld11.fd"},
        {felddatei(117, ".txtd"), "Spielfeld\\117\\feld117.txtd"},
        {feldordner(3), "Spielfeld\\3"},
        {heldbild_pfad("W", "hoch", 2), "grafiken\\personen\\held\\W\\hoch2.ico"},
        {heldgesicht_pfad("M"), "grafiken\\personen\\held\\M\\gesicht.gif"},
        {personenbild_pfad(1, "links1"), "grafiken\\personen\\AlterMann\\links1.ico"},
        {personenbild_pfad(4, "runter1"), "grafiken\\personen\\kleinesM\\runter1.ico"},
        {personengesicht_pfad(7), "grafiken\\personen\\AlteFrau\\gesicht.gif"},
        {personenbild_pfad(0, "links1"), ""},
        {personenbild_pfad(8, "links1"), ""},
        {personengesicht_pfad(8), ""},
        {monsterbild_pfad("Bee"), "Grafiken\\Monster\\Bee.ico"},
        {monsterwerte_pfad("Aquamen"), "Grafiken\\Monster\\Aquamen.stats"},
        {musik_pfad(musikdatei(2)), "musik\\iot-town.mid"},
        {piano_pfad(PIANOSTUECKE[0]), "musik\\piano\\99.mid"},
        {klang_pfad(KLANGDATEIEN[15]), "SOUND\\applause.WAV"},
    };
    for (const auto& [pfad, erwartet] : faelle) EXPECT_EQ(pfad, erwartet);
}

}  // namespace
