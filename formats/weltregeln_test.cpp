#include "formats/weltregeln.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "formats/dialog.h"
#include "formats/feld.h"
#include "formats/schild.h"
#include "testhilfe/ausfall.h"
#include "testhilfe/spielordner.h"

namespace {

namespace fs = std::filesystem;
using formate::Befund;

// A small world in a temporary game folder: field 11 with the start, a door 7
// at (8, 3) into field 117 and an exit strip to the right (columns 29-31, rows
// 10-12) into field 12, whose strip leads back on the left; person 1 at
// (10, 10) with a monologue, sign 1 at (12, 5). Every field walled in.
struct Kleinwelt {
    struct Feld {
        formate::Felddatei fd;
        std::array<formate::Schildeintrag, formate::SCHILD_EINTRAEGE> schilder{};
        formate::Dialoge dialoge{};
        bool mit_txtd = true;
    };
    std::map<int, Feld> felder;

    static void setzen(Feld& f, int schicht, int c, int r, int wert) {
        f.fd.layer[static_cast<std::size_t>(schicht - 1)][static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
            static_cast<std::uint8_t>(wert);
    }
    static Feld ummauert() {
        Feld f;
        for (int r = 0; r < formate::FELD_ZEILEN; ++r)
            for (int c = 0; c < formate::FELD_SPALTEN; ++c)
                if (r == 0 || r == formate::FELD_ZEILEN - 1 || c == 0 || c == formate::FELD_SPALTEN - 1)
                    setzen(f, 1, c, r, formate::Feldtyp::Hindernis);
        setzen(f, 1, 5, 5, formate::Feldtyp::Start);
        f.fd.Musiknummer = 2;
        for (auto& s : f.schilder) s = {{"", "", ""}, 1};
        return f;
    }
    Kleinwelt() {
        Feld a = ummauert(), b = ummauert(), innen = ummauert();
        for (int r = 10; r <= 12; ++r)
            for (int k = 0; k < 3; ++k) {
                setzen(a, 1, 29 + k, r, formate::Feldtyp::WechselRechts);
                setzen(b, 1, k, r, formate::Feldtyp::WechselLinks);
            }
        setzen(a, 1, 8, 3, formate::Feldtyp::TuerRein);
        setzen(a, 2, 8, 3, formate::Eventtyp::Tuer1);
        setzen(innen, 1, 16, 20, formate::Feldtyp::TuerRaus);
        setzen(a, 1, 10, 10, formate::Feldtyp::Person);
        setzen(a, 3, 10, 10, 1);
        formate::dialogtyp_setzen(a.dialoge[0], 1);
        formate::dialog_zeile_setzen(a.dialoge[0], 1, 1, "Guten Tag.");
        setzen(a, 2, 12, 5, formate::Eventtyp::Schild1);
        a.schilder[0] = {{"Willkommen", "", ""}, 1};
        felder = {{11, a}, {12, b}, {117, innen}};
    }
    void schreiben(const fs::path& ordner) const {
        for (const auto& [n, f] : felder) {
            const fs::path o = ordner / "Spielfeld" / std::to_string(n);
            fs::create_directories(o);
            const std::string b = "feld" + std::to_string(n);
            ASSERT_EQ(formate::feld_schreiben(o / (b + ".fd"), f.fd), 0);
            ASSERT_EQ(formate::schilder_schreiben(o / (b + ".txts"), f.schilder), 0);
            if (f.mit_txtd) {
                ASSERT_EQ(formate::dialoge_schreiben(o / (b + ".txtd"), f.dialoge), 0);
            }
        }
    }
};

// 250 twips a byte: a sign line of 22 bytes and a dialog line of 36 are too wide.
double breite(const std::string& text) { return 250.0 * static_cast<double>(text.size()); }

std::string beschreiben(const std::vector<Befund>& v) {
    std::string s;
    for (const Befund& b : v) s += "\n  [" + std::to_string(b.schicht) + "] " + formate::befund_text(b);
    return s;
}

class Weltregeln : public ::testing::Test {
protected:
    void SetUp() override {
        // The tune of the fields, so that only a missing one is named.
        ordner_.schreiben(fs::path("musik") / "iot-town.mid", "MThd");
    }
    formate::Welt lesen(const Kleinwelt& w) {
        fs::remove_all(ordner_.pfad() / "Spielfeld");
        w.schreiben(ordner_.pfad());
        return formate::welt_lesen(ordner_.pfad());
    }
    testhilfe::TempOrdner ordner_;
};

TEST_F(Weltregeln, DieKleineWeltIstOhneBefundUndIhreVerbindungenFuehrenHinUndZurueck) {
    const formate::Welt welt = lesen(Kleinwelt{});
    ASSERT_EQ(welt.size(), 3u);
    for (int n : {11, 12, 117}) {
        const auto v = formate::feld_pruefen(welt, n, breite);
        EXPECT_TRUE(v.empty()) << "Feld " << n << beschreiben(v);
    }
    struct Erwartet {
        int feld, c, r;
        bool tuer;
        int ziel, ziel_c, ziel_r;
    };
    const std::vector<Erwartet> erwartet = {
        {11, 8, 3, true, 117, 15, 19},  {11, 30, 10, false, 12, 2, 10}, {11, 30, 11, false, 12, 2, 11},
        {11, 30, 12, false, 12, 2, 12}, {12, 1, 10, false, 11, 29, 10}, {12, 1, 11, false, 11, 29, 11},
        {12, 1, 12, false, 11, 29, 12}, {117, 16, 20, true, 11, 8, 4}};
    const auto v = formate::verbindungen(welt);
    ASSERT_EQ(v.size(), erwartet.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Erwartet& e = erwartet[i];
        EXPECT_EQ(std::tuple(v[i].feld, v[i].c, v[i].r, v[i].tuer, v[i].ziel, v[i].ziel_c, v[i].ziel_r),
                  std::tuple(e.feld, e.c, e.r, e.tuer, e.ziel, e.ziel_c, e.ziel_r))
            << i;
        EXPECT_FALSE(v[i].kaputt) << v[i].worte;
        EXPECT_EQ(v[i].schicht, 1);
    }
}

// One case per rule: the world broken on purpose, the Befund named with field, layer, cell and words.
TEST_F(Weltregeln, JedeRegelNenntFeldSchichtZelleUndWorte) {
    using K = Kleinwelt;
    struct Fall {
        const char* name;
        std::function<void(K&)> aendern;
        Befund erwartet;  // worte: a part of the words
    };
    const std::string breit22(22, 'W'), breit36(36, 'W');
    const std::vector<Fall> faelle = {
        {"keine Hintergrundmusik", [](K& w) { w.felder[11].fd.Musiknummer = 0; },
         {11, 0, -1, -1, "Musiknummer 0 nicht in 1-19"}},
        {"Musikdatei fehlt", [](K& w) { w.felder[12].fd.Musiknummer = 3; },
         {12, 0, -1, -1, "die Musik musik\\ff6-dayafter.mid fehlt"}},
        {"Ausgang ins Nichts", [](K& w) { w.felder.erase(12); },
         {11, 1, 30, 10, "der Ausgang nach rechts führt zu Feld 12, das es nicht gibt"}},
        {"Ausgang auf ein Hindernis", [](K& w) { K::setzen(w.felder[12], 1, 2, 11, formate::Feldtyp::Hindernis); },
         {11, 1, 30, 11, "der Ausgang nach rechts führt auf Feld 12 Zelle (2, 11), ein Hindernis"}},
        {"Ausgang ohne Gegenstreifen",
         [](K& w) {
             for (int r = 10; r <= 12; ++r)
                 for (int c = 0; c < 3; ++c) K::setzen(w.felder[12], 1, c, r, formate::Feldtyp::Hindernis);
         },
         {11, 1, 30, 10, "der Ausgang nach rechts führt zu Feld 12, das keinen Streifen zurück hat"}},
        {"Tuer ins Nichts", [](K& w) { w.felder.erase(117); },
         {11, 1, 8, 3, "die Tür 7 führt zu Feld 117, das es nicht gibt"}},
        {"Tuer ohne Tuer hinaus", [](K& w) { K::setzen(w.felder[117], 1, 16, 20, formate::Feldtyp::Leer); },
         {11, 1, 8, 3, "die Tür 7 führt zu Feld 117, das keine Tür hinaus hat (Feldtyp 7)"}},
        {"Tuer hinaus ohne Tuer hinein",
         [](K& w) {
             K::setzen(w.felder[11], 1, 8, 3, formate::Feldtyp::Leer);
             K::setzen(w.felder[11], 2, 8, 3, formate::Eventtyp::Leer);
         },
         {117, 1, 16, 20, "die Tür hinaus führt zu Feld 11, das keine Tür 7 hinein hat"}},
        {"Tuer auf ein Hindernis", [](K& w) { K::setzen(w.felder[117], 1, 15, 19, formate::Feldtyp::Hindernis); },
         {11, 1, 8, 3, "die Tür 7 führt auf Feld 117 Zelle (15, 19), ein Hindernis"}},
        {"Tuer ohne Tuernummer", [](K& w) { K::setzen(w.felder[11], 2, 8, 3, formate::Eventtyp::Leer); },
         {11, 2, 8, 3, "Tür ohne Türnummer 7-9"}},
        {"Person ohne Dialog", [](K& w) { w.felder[11].dialoge[0] = formate::Dialog{}; },
         {11, 3, 10, 10, "Person 1 hat keinen Text"}},
        {"Person ohne Dialogdatei", [](K& w) { w.felder[11].mit_txtd = false; },
         {11, 0, -1, -1, "feld11.txtd fehlt"}},
        {"Schildzeile breiter als ihr Fenster", [&](K& w) { w.felder[11].schilder[0].zeilen[1] = breit22; },
         {11, 2, 12, 5, "Schildeintrag 1 Zeile 2 ist 5500 Twips breit, Platz 5295: \"" + breit22 + "\""}},
        {"Dialogzeile breiter als ihr Fenster",
         [&](K& w) { formate::dialog_zeile_setzen(w.felder[11].dialoge[0], 1, 3, breit36); },
         {11, 3, 10, 10, "Person 1: Gruppe 1 Zeile 3 ist 9000 Twips breit, Platz 8895"}},
        {"Monsterzellen auf Monsterlevel 0",
         [](K& w) {
             K::setzen(w.felder[12], 4, 20, 15, 1);
             K::setzen(w.felder[12], 4, 21, 15, 1);
         },
         {12, 4, 20, 15, "Monsterlevel 0, aber 2 Monsterzellen"}},
        {"Loch im Rand", [](K& w) { K::setzen(w.felder[12], 1, 31, 5, formate::Feldtyp::Leer); },
         {12, 1, 31, 5, "der Rand muss Hindernis oder Ausgang sein (Feldtyp 0)"}},
        {"kein Startfeld", [](K& w) { K::setzen(w.felder[117], 1, 5, 5, formate::Feldtyp::Leer); },
         {117, 1, -1, -1, "kein Startfeld (Feldtyp 1)"}},
        {"Schild ohne Text", [](K& w) { w.felder[11].schilder[0].zeilen[0] = ""; },
         {11, 2, 12, 5, "Schildeintrag 1 ohne Text"}},
        {"Person ohne Hindernis darunter", [](K& w) { K::setzen(w.felder[11], 1, 10, 10, formate::Feldtyp::Leer); },
         {11, 3, 10, 10, "Person 1 steht nicht auf Feldtyp 8"}},
    };
    for (const Fall& fall : faelle) {
        Kleinwelt w;
        fall.aendern(w);
        const formate::Welt welt = lesen(w);
        const Befund& e = fall.erwartet;
        const auto v = formate::feld_pruefen(welt, e.feld, breite);
        const bool da = std::any_of(v.begin(), v.end(), [&](const Befund& b) {
            return b.feld == e.feld && b.schicht == e.schicht && b.c == e.c && b.r == e.r &&
                   b.worte.find(e.worte) != std::string::npos;
        });
        EXPECT_TRUE(da) << fall.name << ": " << formate::befund_text(e) << " nicht unter:" << beschreiben(v);
        // The whole world names it the same way, once.
        const auto alle = formate::welt_befunde(welt, breite).befunde;
        const auto anzahl = std::count_if(alle.begin(), alle.end(), [&](const Befund& b) {
            return b.feld == e.feld && b.c == e.c && b.r == e.r && b.worte.find(e.worte) != std::string::npos;
        });
        EXPECT_EQ(anzahl, 1) << fall.name << beschreiben(alle);
    }
}

TEST_F(Weltregeln, DerBerichtNenntFeldUndZelleVorDenWorten) {
    EXPECT_EQ(formate::befund_text({11, 1, 30, 10, "der Ausgang"}), "Feld 11 Zelle (30, 10): der Ausgang");
    EXPECT_EQ(formate::befund_text({11, 0, -1, -1, "kein Startfeld"}), "Feld 11: kein Startfeld");
    EXPECT_EQ(formate::befund_text({-1, 0, -1, -1, "Welt: keine Heilung"}), "Welt: keine Heilung");
}

TEST_F(Weltregeln, DieWeltNenntWasDieFelderNichtSehen) {
    Kleinwelt w;
    const formate::Welt welt = lesen(w);
    const auto wb = formate::welt_befunde(welt, breite);
    EXPECT_EQ(wb.erreichbare_felder, 3);
    std::set<std::string> texte;
    for (const Befund& b : wb.befunde) texte.insert(formate::befund_text(b));
    // A part of a world: the main fields that are missing, nothing else.
    const std::set<std::string> erwartet = {"Feld 1 fehlt",  "Feld 13 fehlt", "Feld 21 fehlt", "Feld 22 fehlt",
                                            "Feld 23 fehlt", "Feld 31 fehlt", "Feld 32 fehlt", "Feld 33 fehlt"};
    EXPECT_EQ(texte, erwartet);
    // A field nothing leads to.
    Kleinwelt mit_insel;
    mit_insel.felder[40] = Kleinwelt::ummauert();
    const auto insel = formate::welt_befunde(lesen(mit_insel), breite).befunde;
    EXPECT_TRUE(std::any_of(insel.begin(), insel.end(), [](const Befund& b) {
        return b.feld == 40 && b.c == -1 && b.worte == "von Feld 11 aus nicht erreichbar";
    })) << beschreiben(insel);
    EXPECT_EQ(formate::welt_befunde(lesen(mit_insel), breite).unerreichbare_felder, std::set<int>{40});
    EXPECT_TRUE(wb.unerreichbare_felder.empty());
}

TEST_F(Weltregeln, DieGelieferteWeltHatKeinenBefund) {
    const fs::path ordner(MORVANDEL_SPIELORDNER);
    if (!fs::exists(ordner / "Spielfeld" / "11" / "feld11.fd")) TESTHILFE_FEHLT("the shipped world is not built");
    std::vector<Befund> ordnerbefunde;
    const formate::Welt welt = formate::welt_lesen(ordner, &ordnerbefunde);
    EXPECT_TRUE(ordnerbefunde.empty()) << beschreiben(ordnerbefunde);
    EXPECT_GT(welt.size(), 9u);
    // Widths need the game's font: the validator's CTests check them.
    const auto v = formate::welt_befunde(welt, {}).befunde;
    EXPECT_TRUE(v.empty()) << beschreiben(v);
    for (const formate::Verbindung& c : formate::verbindungen(welt)) EXPECT_FALSE(c.kaputt) << c.worte;
}

}  // namespace
