// Tests of the world source reader and of the validator on small hand-made worlds.
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "formats/dialog.h"
#include "formats/feld.h"
#include "formats/monster.h"
#include "formats/musikdb.h"
#include "formats/schild.h"
#include "formats/smf.h"
#include "formats/textdatei.h"
#include "basis/dateien.h"
#include "testhilfe/spielordner.h"
#include "world/builder/bilder/besetzung.h"
#include "world/builder/feldmaler.h"
#include "world/builder/pruefer.h"
#include "world/builder/quelle.h"

namespace {

namespace fs = std::filesystem;

// A map of 25 rows: a frame of trees, grass inside, then the given changes.
struct Karte {
    std::vector<std::string> aussehen = std::vector<std::string>(25, std::string(32, '.'));
    std::vector<std::string> marken = std::vector<std::string>(25, std::string(32, '.'));
    Karte() {
        for (int c = 0; c < 32; ++c) aussehen[0][c] = aussehen[24][c] = 'T';
        for (int r = 0; r < 25; ++r) aussehen[r][0] = aussehen[r][31] = 'T';
    }
    void marke(int c, int r, char m) { marken[r][c] = m; }
    void streifen(int c0, int c1, int r0, int r1, char m) {
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                marken[r][c] = m;
                aussehen[r][c] = ':';
            }
    }
    std::string text(int nummer, const std::string& kopf, const std::string& bloecke) const {
        std::string s = "feld " + std::to_string(nummer) + "\n" + kopf + "karte\n";
        for (int r = 0; r < 25; ++r) s += aussehen[r] + "|" + marken[r] + "\n";
        return s + bloecke;
    }
};

plattform::Ergebnis<welt::Feldbefund> lesen(testhilfe::TempOrdner& t, const std::string& text) {
    return welt::feld_lesen(t.schreiben("quelle/feld.txt", text));
}

TEST(WeltQuelle, KarteUndMarkenWerdenZuDenEbenen) {
    testhilfe::TempOrdner t;
    Karte k;
    k.aussehen[5][5] = '~';
    k.aussehen[6][6] = ';';
    k.marke(7, 7, 'b');
    k.marke(8, 8, '9');
    k.aussehen[8][8] = 'D';
    k.marke(9, 9, 'e');
    k.aussehen[9][9] = 'k';
    k.marke(10, 10, '-');
    k.marke(11, 11, 'p');
    k.marke(3, 3, '@');
    const auto [befund, fehler] =
        lesen(t, k.text(12, "musik 12\nmonsterlevel 2\nmonster ;=5 .=1\n", "[person 2] monolog\nHallo\n"));
    ASSERT_EQ(fehler, 0) << befund.meldung;
    const welt::Feldquelle& f = befund.feld;
    const formate::Felddatei d = welt::feld_ableiten(f);
    EXPECT_EQ(d.layer[0][0][0], 9);   // frame tree
    EXPECT_EQ(d.layer[0][5][5], 9);   // water
    EXPECT_EQ(d.layer[0][3][3], 1);   // start
    EXPECT_EQ(d.layer[0][7][7], 8);   // a person with an image stands on code 8
    EXPECT_EQ(d.layer[2][7][7], 2);
    EXPECT_EQ(d.layer[0][8][8], 6);   // door 9
    EXPECT_EQ(d.layer[1][8][8], 9);
    EXPECT_EQ(d.layer[0][9][9], 9);   // person 5 behind the counter: the counter's obstacle
    EXPECT_EQ(d.layer[2][9][9], 5);
    EXPECT_EQ(d.layer[1][11][11], 6);
    // Monsters on free listed ground only, never under markers.
    EXPECT_EQ(d.layer[3][6][6], 5);
    EXPECT_EQ(d.layer[3][2][2], 1);
    EXPECT_EQ(d.layer[3][10][10], 0);
    EXPECT_EQ(d.layer[3][11][11], 0);
    EXPECT_EQ(d.layer[3][3][3], 0);
    EXPECT_EQ(d.layer[3][5][5], 0);
    EXPECT_EQ(d.Musiknummer, 12);
    EXPECT_EQ(d.Monsterlevel, 2);
    const formate::Dialoge dl = welt::dialoge_ableiten(f);
    EXPECT_EQ(formate::dialogtyp(dl[1]), 1);
    EXPECT_EQ(formate::dialog_zeile(dl[1], 1, 1), "Hallo");
}

// A person without an image of its own shows on the field in the hair and
// the dress of its face in the dialog: behind a counter, a table and in a
// window, in the middle of the field (where the light over it is weakest).
TEST(WeltQuelle, PersonOhneBildTraegtAufDemFeldDieFarbenIhresGesichts) {
    struct Fall {
        char marke;
        char moebel;  // the look of the cell the person stands behind
    };
    const Fall faelle[] = {{'e', 'k'}, {'f', 'k'}, {'g', 'k'}, {'e', 't'}, {'f', 't'}, {'e', 'W'}, {'f', 'W'}, {'g', 'W'}};
    const std::vector<welt::bilder::Rolle> besetzung = welt::bilder::besetzung();
    for (const Fall& fall : faelle) {
        const int code = fall.marke - 'a' + 1;
        SCOPED_TRACE(std::string("Person ") + std::to_string(code) + " hinter '" + fall.moebel + "'");
        testhilfe::TempOrdner t;
        Karte k;
        if (fall.moebel == 'W') {
            for (int c = 12; c <= 19; ++c) k.aussehen[11][c] = k.aussehen[12][c] = '#';
            k.aussehen[12][16] = 'W';
        } else {
            for (int c = 14; c <= 18; ++c) k.aussehen[12][c] = fall.moebel;
        }
        k.marke(16, 12, fall.marke);
        k.marke(16, 14, '@');
        const auto [befund, fehler] = lesen(t, k.text(11, "musik 2\nmonsterlevel 0\n", "[person " +
                                                              std::to_string(code) + "] monolog\nHallo\n"));
        ASSERT_EQ(fehler, 0) << befund.meldung;
        const QImage bild = welt::feld_malen(befund.feld);
        const auto rolle = std::find_if(besetzung.begin(), besetzung.end(),
                                        [code](const welt::bilder::Rolle& r) { return r.person == code; });
        ASSERT_NE(rolle, besetzung.end());
        // The painted head stands centred on the cell (16, 12): behind furniture
        // its top above the cell, in a window small inside it. Hair and dress at
        // their middle, one pixel around.
        const bool fenster = fall.moebel == 'W';
        const int x = 413, haar_y = fenster ? 304 : 283, kleid_y = 310;
        auto nahe = [&bild, x](int y, QColor farbe) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const QColor p = bild.pixelColor(x + dx, y + dy);
                    if (std::abs(p.red() - farbe.red()) <= 20 && std::abs(p.green() - farbe.green()) <= 20 &&
                        std::abs(p.blue() - farbe.blue()) <= 20)
                        return true;
                }
            return false;
        };
        EXPECT_TRUE(nahe(haar_y, rolle->gesicht.haare)) << "hair " << rolle->gesicht.haare.name().toStdString();
        // Behind a counter or a table the furniture in front hides the dress.
        if (fenster) {
            EXPECT_TRUE(nahe(kleid_y, rolle->gesicht.kleid)) << "dress " << rolle->gesicht.kleid.name().toStdString();
        }
    }
}

TEST(WeltQuelle, FehlerNennenDateiUndZeile) {
    struct Fall {
        const char* name;
        std::string text;
        const char* erwartet;
    };
    Karte k;
    Karte kurz;
    kurz.aussehen[4].pop_back();
    Karte zeichen;
    zeichen.aussehen[6][3] = '?';
    const std::vector<Fall> faelle = {
        {"kurze Zeile", kurz.text(1, "", ""), "feld.txt:7:"},
        {"unbekanntes Zeichen", zeichen.text(1, "", ""), "'?' in Spalte 3"},
        {"Infodialog ohne drei Antworten", k.text(1, "", "[person 1] info\nFrage\nA\n---\nx\n"), "Infodialog"},
        {"Schild mit vier Zeilen", k.text(1, "", "[schild 1] 1\na\nb\nc\nd\n"), "drei Zeilen"},
        {"Monolog mit fuenf Seiten", k.text(1, "", "[person 3] monolog\na\n---\nb\n---\nc\n---\nd\n---\ne\n"), "vier Seiten"},
    };
    for (const Fall& f : faelle) {
        testhilfe::TempOrdner t;
        const auto [befund, fehler] = lesen(t, f.text);
        EXPECT_NE(fehler, 0) << f.name;
        EXPECT_NE(befund.meldung.find(f.erwartet), std::string::npos) << f.name << ": " << befund.meldung;
    }
}

// A small world in a game folder: fields written from their maps as the builder writes them.
class KleineWelt : public ::testing::Test {
protected:
    void feld(int n, const Karte& k, const std::string& bloecke = "") {
        const auto [befund, fehler] = lesen(quelle_, k.text(n, "musik 2\nmonsterlevel 0\n", bloecke));
        ASSERT_EQ(fehler, 0) << befund.meldung;
        const welt::Feldquelle& f = befund.feld;
        dateien(n, welt::feld_ableiten(f), welt::schilder_ableiten(f), welt::dialoge_ableiten(f));
    }
    fs::path txtd(int n) const {
        return ordner_.pfad() / "Spielfeld" / std::to_string(n) / ("feld" + std::to_string(n) + ".txtd");
    }
    // The four files of field n as the builder writes them.
    void dateien(int n, const formate::Felddatei& fd, const std::array<formate::Schildeintrag, 5>& schilder,
                 const formate::Dialoge& dialoge) {
        const fs::path o = ordner_.pfad() / "Spielfeld" / std::to_string(n);
        fs::create_directories(o);
        const std::string b = "feld" + std::to_string(n);
        ASSERT_EQ(formate::feld_schreiben(o / (b + ".fd"), fd), 0);
        ASSERT_EQ(formate::schilder_schreiben(o / (b + ".txts"), schilder), 0);
        ASSERT_EQ(formate::dialoge_schreiben(o / (b + ".txtd"), dialoge), 0);
        if (fs::exists(o / (b + ".jpg"))) return;
        QImage bild(800, 600, QImage::Format_RGB32);
        bild.fill(Qt::darkGreen);
        ASSERT_TRUE(bild.save(QString::fromStdString((o / (b + ".jpg")).string()), "JPG"));
    }
    std::vector<std::string> verstoesse(bool medien = false) {
        return welt::welt_pruefen(ordner_.pfad(), medien).verstoesse;
    }
    static bool enthaelt(const std::vector<std::string>& v, const std::string& teil) {
        return std::any_of(v.begin(), v.end(), [&](const std::string& s) { return s.find(teil) != std::string::npos; });
    }
    // Fields 11 and 12 joined left and right in rows 11-13.
    void zwei_felder(int rechts_von, int rechts_bis) {
        Karte a, b;
        // Trees along both sides, so that only the strips lead in and out.
        for (int r = 1; r < 24; ++r)
            for (int c : {1, 2, 29, 30}) a.aussehen[r][c] = b.aussehen[r][c] = 'T';
        a.marke(5, 5, '@');
        b.marke(5, 5, '@');
        a.streifen(29, 31, 11, 13, '>');
        b.streifen(0, 2, rechts_von, rechts_bis, '<');
        feld(11, a);
        feld(12, b);
    }
    testhilfe::TempOrdner quelle_, ordner_;
};

TEST_F(KleineWelt, PassendeStreifenHabenKeinenVerstossBeimWechsel) {
    zwei_felder(11, 13);
    const auto v = verstoesse();
    EXPECT_FALSE(enthaelt(v, "Ankunft")) << (v.empty() ? "" : v[0]);
    EXPECT_FALSE(enthaelt(v, "Feld 12: von Feld 11 aus nicht erreichbar"));
}

TEST_F(KleineWelt, VerschobenerGegenstreifenLaesstDenHeldenImBaumLanden) {
    zwei_felder(12, 14);
    const auto v = verstoesse();
    EXPECT_TRUE(enthaelt(v, "Feld 12 Zelle (2, 11): Ankunft aus Feld 11 über (30, 11) nach rechts: die Zelle ist ein Hindernis"));
    // The way back from field 12 through row 14 lands in the frame of field 11.
    EXPECT_TRUE(enthaelt(v, "Feld 11 Zelle (29, 14)"));
}

TEST_F(KleineWelt, LochImRandUndFehlendesUnterfeld) {
    Karte a;
    a.marke(5, 5, '@');
    a.aussehen[10][31] = '.';
    a.aussehen[3][8] = 'D';
    a.marke(8, 3, '7');
    feld(11, a);
    const auto v = verstoesse();
    EXPECT_TRUE(enthaelt(v, "Feld 11 Zelle (31, 10): der Rand muss Hindernis oder Ausgang sein"));
    EXPECT_TRUE(enthaelt(v, "Feld 11 Zelle (31, 10): der Held erreicht den Rand"));
    EXPECT_TRUE(enthaelt(v, "die Tür 7 führt zu Feld 117, das es nicht gibt"));
}

TEST_F(KleineWelt, TuerHinUndZurueck) {
    Karte a, innen;
    a.marke(5, 5, '@');
    a.aussehen[3][8] = 'D';
    a.marke(8, 3, '7');
    innen.marke(5, 5, '@');
    innen.aussehen[20][16] = 'D';
    innen.marke(16, 20, 'O');
    feld(11, a);
    feld(117, innen);
    auto v = verstoesse();
    EXPECT_FALSE(enthaelt(v, "Tür")) << v[0];
    EXPECT_FALSE(enthaelt(v, "nicht erreichbar"));
    // A door out whose arrival cell is a wall.
    innen.aussehen[19][15] = 'T';
    feld(117, innen);
    v = verstoesse();
    EXPECT_TRUE(enthaelt(v, "Feld 117 Zelle (15, 19): Ankunft durch die Tür aus Feld 11: die Zelle ist ein Hindernis"));
}

TEST_F(KleineWelt, PersonenBrauchenTextUndPersonenMitBildCode8) {
    Karte a;
    a.marke(5, 5, '@');
    a.marke(10, 10, 'a');
    a.marke(12, 10, 'e');  // on grass: nobody stands behind anything
    feld(11, a, "[person 5] monolog\nGuten Tag.\n");
    const auto v = verstoesse();
    EXPECT_TRUE(enthaelt(v, "Feld 11 Zelle (10, 10): Person 1 hat keinen Text"));
    EXPECT_TRUE(enthaelt(v, "Feld 11 Zelle (12, 10): Person 5 ohne Bild steht nicht hinter einem Hindernis"));
    EXPECT_FALSE(enthaelt(v, "Person 5 hat keinen Text"));
}

// Dialog records written byte by byte: the source reader never makes these faults.
TEST_F(KleineWelt, DialogeSeiteFuerSeite) {
    Karte a;
    a.marke(5, 5, '@');
    a.marke(10, 10, 'a');
    feld(11, a, "[person 1] monolog\nHallo\n");
    struct Fall {
        const char* name;
        std::function<void(formate::Dialog&)> aendern;
        std::vector<const char*> erwartet, nicht;
    };
    auto zeilen = [](formate::Dialog& d, int typ, std::vector<std::pair<int, int>> volle) {
        d = formate::Dialog{};
        for (int g = 1; g <= 4; ++g)
            for (int k = 1; k <= 4; ++k) formate::dialog_zeile_setzen(d, g, k, "");
        for (auto [g, k] : volle) formate::dialog_zeile_setzen(d, g, k, "Text");
        formate::dialogtyp_setzen(d, typ);
    };
    const std::vector<Fall> faelle = {
        {"Monolog von drei Seiten mit leerer Seite 2",
         [&](formate::Dialog& d) { zeilen(d, 3, {{1, 1}, {3, 4}, {4, 1}}); },
         {"Person 1: Monolog von 3 Seiten: Seite 2 leer"},
         {"Seite 1 leer", "Seite 3 leer", "Seite 4"}},
        {"Monolog von vier Seiten, Seite 4 leer", [&](formate::Dialog& d) { zeilen(d, 4, {{1, 2}, {2, 3}, {3, 1}}); },
         {"Monolog von 4 Seiten: Seite 4 leer"}, {"Seite 1 leer", "Seite 2 leer", "Seite 3 leer"}},
        {"Infodialog ohne dritte Wahl und ohne Antwort 3",
         [&](formate::Dialog& d) { zeilen(d, 0, {{1, 1}, {1, 2}, {1, 4}, {2, 2}, {4, 3}}); },
         {"Person 1: Infodialog: Gruppe 1 Zeile 3 leer", "Infodialog: Antwort in Gruppe 3 leer"},
         {"Zeile 1 leer", "Zeile 2 leer", "Zeile 4 leer", "Gruppe 2", "Gruppe 4"}},
        {"vollstaendiger Infodialog",
         [&](formate::Dialog& d) { zeilen(d, 0, {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 4}, {3, 1}, {4, 2}}); },
         {},
         {"Infodialog", "Dialogtyp"}},
        {"Dialogtyp kein Ziffer 0-4", [&](formate::Dialog& d) { zeilen(d, 1, {{1, 1}}); d.bytes[720] = '7'; },
         {"Person 1: Dialogtyp ist Byte 55 statt '0' bis '4'"}, {"Monolog"}},
        {"Dialogtyp ein Buchstabe", [&](formate::Dialog& d) { zeilen(d, 1, {{1, 1}}); d.bytes[720] = 'x'; },
         {"Person 1: Dialogtyp ist Byte 120"}, {}},
    };
    for (const Fall& fall : faelle) {
        formate::Dialoge d{};
        fall.aendern(d[0]);
        ASSERT_EQ(formate::dialoge_schreiben(txtd(11), d), 0);
        const auto v = verstoesse();
        for (const char* e : fall.erwartet) EXPECT_TRUE(enthaelt(v, e)) << fall.name << ": " << e;
        for (const char* e : fall.nicht) EXPECT_FALSE(enthaelt(v, e)) << fall.name << ": " << e;
    }
    // Records 1-7 end in CR LF, records 8 and 9 are free.
    formate::Dialoge d{};
    formate::dialog_zeile_setzen(d[0], 1, 1, "Hallo");
    formate::dialogtyp_setzen(d[0], 1);
    formate::zeilenenden_setzen(d);
    auto bytes = formate::dialoge_zu_bytes(d);
    bytes[3 * 723 - 1] = ' ';
    bytes[9 * 723 - 2] = 0;
    ASSERT_EQ(plattform::datei_ersetzen(txtd(11), bytes), 0);
    const auto v = verstoesse();
    EXPECT_TRUE(enthaelt(v, "Feld 11: .txtd: Eintrag 3 endet nicht mit CR LF"));
    EXPECT_FALSE(enthaelt(v, "Eintrag 9"));
    EXPECT_FALSE(enthaelt(v, "Eintrag 1 endet"));
}

// Field 11 as the shipped fields are made: five entries, the piano, persons 1
// to 6 with monologues and an information dialog, texts of their widths.
class WeltTexte : public KleineWelt {
protected:
    struct Teile {
        formate::Felddatei fd;
        std::array<formate::Schildeintrag, 5> schilder;
        formate::Dialoge dialoge{};
        std::vector<std::string> txts;  // when set: the lines of the .txts as they stand
    };
    Teile gut() {
        Karte k;
        k.marke(5, 5, '@');
        const char* eintraege = "123+*";
        for (int e = 0; e < 5; ++e) k.marke(8 + 2 * e, 4, eintraege[e]);
        k.aussehen[3][20] = 'P';
        k.marke(20, 4, 'p');
        const char* mit_bild = "abcd";
        for (int i = 0; i < 4; ++i) k.marke(6 + 4 * i, 10, mit_bild[i]);
        for (int i = 0; i < 2; ++i) {
            k.aussehen[16][8 + 4 * i] = 'k';  // behind a counter, spoken to from below
            k.marke(8 + 4 * i, 16, "ef"[i]);
        }
        for (int r = 19; r <= 21; ++r)
            for (int c = 24; c <= 26; ++c) k.aussehen[r][c] = 'T';  // a grove: (25, 20) is walled in
        const std::string bloecke =
            "[schild 1] 1\nWillkommen in Morvandel!\nDer Brunnen steht\nhinter der Mühle.\n"
            "[schild 2] 3\nWegweiser\nNorden: Mühlwiesen\n"
            "[schild 3] 5\nVorsicht, Gnome im Wald!\n"
            "[heilung] 6\nDas Wasser ist kalt\nund klar. Du fühlst\ndich wieder frisch.\n"
            "[objekt] 2\nEin rostiger Schlüssel.\n"
            "[person 1] monolog\nGuten Morgen, Wanderer.\n---\nIm Norden wohnt der Müller.\n"
            "[person 2] info\nWas willst du wissen?\nDen Weg zur Mühle\nEtwas über Gnome\nNichts, danke\n"
            "---\nImmer nach Osten, über die Brücke.\n---\nSie fürchten das Licht.\n---\nDann gute Reise!\n"
            "[person 3] monolog\nEins\n---\nZwei\n---\nDrei\n---\nVier\n"
            "[person 4] monolog\nSiehst du den Nebel?\n---\nDort hinten\n---\nliegt das Moor.\n"
            "[person 5] monolog\nWas darf es sein?\n"
            "[person 6] monolog\nDas Gasthaus ist voll.\n";
        const auto [befund, fehler] = lesen(quelle_, k.text(11, "musik 2\nmonsterlevel 0\n", bloecke));
        EXPECT_EQ(fehler, 0) << befund.meldung;
        const welt::Feldquelle& q = befund.feld;
        return {welt::feld_ableiten(q), welt::schilder_ableiten(q), welt::dialoge_ableiten(q), {}};
    }
    void schreiben(const Teile& t) {
        dateien(11, t.fd, t.schilder, t.dialoge);
        if (t.txts.empty()) return;
        ASSERT_EQ(formate::textdatei_schreiben(ordner_.pfad() / "Spielfeld" / "11" / "feld11.txts", t.txts), 0);
    }
    // The violations of field 11 (the other fields of a world are missing here).
    std::vector<std::string> feld11() {
        std::vector<std::string> v;
        for (const std::string& s : verstoesse())
            if (s.rfind("Feld 11 ", 0) == 0 || s.rfind("Feld 11:", 0) == 0) v.push_back(s);
        return v;
    }
    static bool passt(const std::vector<std::string>& v, const std::string& muster) {
        // Qt's expressions, not std::regex, which the compiler's sanitizer build warns about.
        const QRegularExpression re(QString::fromStdString(muster));
        return std::any_of(v.begin(), v.end(),
                           [&](const std::string& s) { return re.match(QString::fromStdString(s)).hasMatch(); });
    }
};

TEST_F(WeltTexte, WieDieGelieferteWeltOhneVerstoss) {
    schreiben(gut());
    const auto v = feld11();
    EXPECT_TRUE(v.empty()) << v[0];
}

TEST_F(WeltTexte, JederVerstossMitSeinerMeldung) {
    const std::string breit20(20, 'W'), breit36(36, 'W'), schmal30(30, 'i');
    struct Fall {
        const char* name;
        std::function<void(Teile&)> aendern;
        std::vector<std::string> erwartet, nicht;  // patterns
    };
    auto info_ohne_dritte_wahl = [](formate::Dialog& d) {
        for (int g = 1; g <= 4; ++g)
            for (int k = 1; k <= 4; ++k) formate::dialog_zeile_setzen(d, g, k, k == 1 ? "Text" : "");
        formate::dialog_zeile_setzen(d, 1, 2, "Ja");
        formate::dialog_zeile_setzen(d, 1, 4, "Nein");
        formate::dialogtyp_setzen(d, 0);
    };
    auto zelle = [](Teile& t, int c, int r, int typ, int person) {
        t.fd.layer[0][r][c] = static_cast<std::uint8_t>(typ);
        t.fd.layer[2][r][c] = static_cast<std::uint8_t>(person);
    };
    const std::vector<Fall> faelle = {
        {"Hintergrundzeilen nicht wie der Editor sie schreibt",
         [](Teile& t) {
             t.txts = formate::schilder_zu_zeilen(t.schilder);
             t.txts[7] = " 0";
             t.txts[11] = " 7";
             t.txts[15] = "x";
             t.txts[19] = "2";
         },
         {R"re(^Feld 11: Schildeintrag 2: Zeile 8 \(Hintergrund\) ist " 0" statt " 1" bis " 6"$)re",
          R"re(^Feld 11: Schildeintrag 3: Zeile 12 \(Hintergrund\) ist " 7" statt)re",
          R"re(^Feld 11: Schildeintrag 4: Zeile 16 \(Hintergrund\) ist "x" statt)re",
          R"re(^Feld 11: Schildeintrag 5: Zeile 20 \(Hintergrund\) ist "2" statt)re"},
         {"Schildeintrag 1: Zeile 4"}},
        {"Schildzeile zu breit; eine lange, schmale passt",
         [&](Teile& t) {
             t.schilder[1].zeilen[0] = breit20;
             t.schilder[1].zeilen[1] = schmal30;
         },
         {R"re(^Feld 11 Zelle \(10, 4\): )re" "Schildeintrag 2 Zeile 1 ist [0-9]+ Twips breit, Platz 5295: \"" + breit20 + "\"$"},
         {"Schildeintrag 2 Zeile 2", "Zeichen"}},
        {"Dialogzeile zu breit auf einer gezeigten Seite, auf einer verborgenen nicht",
         [&](Teile& t) {
             formate::dialog_zeile_setzen(t.dialoge[0], 2, 3, breit36);  // page 2 of 2
             formate::dialog_zeile_setzen(t.dialoge[0], 3, 1, breit36);  // never shown
         },
         {R"re(^Feld 11 Zelle \(6, 10\): )re" "Person 1: Gruppe 2 Zeile 3 ist [0-9]+ Twips breit, Platz 8895: \"" + breit36 + "\"$"},
         {"Gruppe 3"}},
        {"Infodialog mit leerer Wahl: gemeldet, wo ein Held die Person ansehen kann",
         [&](Teile& t) {
             info_ohne_dritte_wahl(t.dialoge[4]);
             info_ohne_dritte_wahl(t.dialoge[6]);
             zelle(t, 25, 20, 9, 7);
         },
         {R"re(^Feld 11 Zelle \(8, 16\): Person 5: Infodialog: Gruppe 1 Zeile 3 leer$)re",
          R"re(^Feld 11 Zelle \(25, 20\): niemand kann mit Person 7 sprechen$)re"},
         {"Person 7:", "Person 5: Infodialog: Gruppe 1 Zeile [124]", "Person 5: Infodialog: Antwort"}},
        {"Personencode 9 vor einem Helden, Code 8 eingeschlossen",
         [&](Teile& t) {
             zelle(t, 22, 16, 9, 9);
             zelle(t, 25, 20, 9, 8);
         },
         {R"re(^Feld 11 Zelle \(22, 16\): Person 9 kann angesprochen werden, hat aber kein Gesicht$)re",
          R"re(^Feld 11 Zelle \(25, 20\): niemand kann mit Person 8 sprechen$)re"},
         {"Person 8 kann angesprochen", "Person 9:", "Person 8:"}},
    };
    for (const Fall& fall : faelle) {
        Teile t = gut();
        fall.aendern(t);
        schreiben(t);
        const auto v = feld11();
        for (const std::string& e : fall.erwartet) EXPECT_TRUE(passt(v, e)) << fall.name << ": " << e;
        for (const std::string& e : fall.nicht) EXPECT_FALSE(passt(v, e)) << fall.name << ": " << e;
    }
}

// The tunes' lengths in the music database, checked only with the tunes.
TEST_F(KleineWelt, MusiklaengeWieDieMidiDatei) {
    Karte a;
    a.marke(5, 5, '@');
    feld(11, a);
    // 2.5 s and 3.5 s of one note: halves go to the even neighbour, 2 and 4.
    auto stueck = [&](const char* name, std::uint32_t ende) {
        formate::Midistueck m;
        m.format = 0;
        m.teilung = 480;
        m.spuren.resize(1);
        m.spuren[0].ereignisse.push_back({0, 0x90, 60, 100, {}});
        m.spuren[0].ereignisse.push_back({ende, 0x80, 60, 0, {}});
        const auto b = formate::smf_schreiben(m);
        ASSERT_EQ(plattform::datei_ersetzen(ordner_.pfad() / "Musik" / name, b), 0);
    };
    fs::create_directories(ordner_.pfad() / "Musik");
    stueck("top-fld.mid", 2400);
    stueck("iot-town.mid", 3360);
    stueck("ff6-dayafter.mid", 3360);
    const std::map<int, int> laengen = {{1, 2}, {2, 4}, {3, 3}};
    std::vector<std::uint8_t> db;
    for (int nr = 1; nr <= 19; ++nr) {
        formate::Musikeintrag e{"Titel", "Werk", static_cast<std::int16_t>(laengen.count(nr) ? laengen.at(nr) : 1)};
        const auto b = formate::musikeintrag_zu_bytes(e);
        db.insert(db.end(), b.begin(), b.end());
    }
    ASSERT_EQ(plattform::datei_ersetzen(ordner_.pfad() / "Musik" / "musikdaten.dtb", db), 0);
    auto v = verstoesse(true);
    EXPECT_TRUE(enthaelt(v, "musikdaten.dtb: Eintrag 3 hat die Länge 3, musik\\ff6-dayafter.mid dauert 4 s"));
    EXPECT_FALSE(enthaelt(v, "Eintrag 1 hat"));
    EXPECT_FALSE(enthaelt(v, "Eintrag 2 hat"));
    EXPECT_FALSE(enthaelt(v, "Eintrag 4 hat"));  // no tune file: reported as missing only
    EXPECT_TRUE(enthaelt(v, "musik\\ff6-esper2.mid fehlt"));
    v = verstoesse(false);
    EXPECT_FALSE(enthaelt(v, "hat die Länge"));
}

// A whole world of nine main fields and three houses of the village, written
// straight from layers; each case breaks one world-wide rule.
class GanzeWelt : public KleineWelt {
protected:
    struct Welt {
        std::map<int, formate::Felddatei> fd;
        std::map<int, std::array<formate::Schildeintrag, 5>> schilder;
        std::map<std::string, formate::Monsterwerte> monster;
    };
    static void monsterzelle(formate::Felddatei& f, bool da) { f.layer[3][6][10] = da ? 1 : 0; }
    Welt gut() {
        Karte k;
        k.marke(5, 5, '@');
        const auto [befund, fehler] = lesen(quelle_, k.text(11, "musik 2\nmonsterlevel 0\n", ""));
        EXPECT_EQ(fehler, 0) << befund.meldung;
        const welt::Feldquelle& q = befund.feld;
        const formate::Felddatei leer = welt::feld_ableiten(q);
        Welt w;
        const std::map<int, int> level = {{11, 0}, {12, 1}, {13, 2}, {21, 3}, {22, 4}, {23, 5},
                                          {31, 6}, {32, 0}, {33, 15}, {117, 0}, {118, 0}, {119, 0}};
        for (auto [n, l] : level) {
            w.fd[n] = leer;
            w.fd[n].Monsterlevel = static_cast<std::uint8_t>(l);
            monsterzelle(w.fd[n], l > 0);
            w.schilder[n] = {};
        }
        // Field 11: signs 1-3 with backgrounds 1-3, healing and object with 4 and 5;
        // field 12 a sign with background 6; field 118 the piano under an obstacle.
        for (int e = 1; e <= 5; ++e) {
            w.fd[11].layer[1][10][4 + 2 * e] = static_cast<std::uint8_t>(e);
            w.schilder[11][e - 1] = {{"Ein Schild", "", ""}, e};
        }
        w.fd[12].layer[1][10][6] = 1;
        w.schilder[12][0] = {{"Leer", "", ""}, 6};
        w.fd[118].layer[1][10][6] = 6;
        w.fd[118].layer[0][9][6] = 9;
        const char* namen[] = {"Bee", "Gnome", "DarkElf", "Chimera", "Gargoyle", "Aquamen"};
        for (int i = 0; i < 6; ++i) {
            formate::Monsterwerte m;
            m.Name = namen[i];
            m.Staerke = static_cast<std::int16_t>(2 + 3 * i);
            m.Schild = static_cast<std::int16_t>(1 + i);
            m.HP = static_cast<std::int16_t>(10 + 5 * i);
            w.monster[namen[i]] = m;
        }
        return w;
    }
    void schreiben(const Welt& w) {
        fs::remove_all(ordner_.pfad() / "Spielfeld");
        for (const auto& [n, f] : w.fd) dateien(n, f, w.schilder.at(n), formate::Dialoge{});
        fs::create_directories(ordner_.pfad() / "Grafiken" / "Monster");
        for (const auto& [name, m] : w.monster)
            ASSERT_EQ(formate::monsterwerte_schreiben(ordner_.pfad() / "Grafiken" / "Monster" / (name + ".stats"), m), 0);
    }
    static std::vector<std::string> weltweit(const std::vector<std::string>& v) {
        std::vector<std::string> w;
        for (const std::string& s : v)
            if (s.find("Welt:") != std::string::npos || s.find("Monster") != std::string::npos ||
                s.find("Dorf") != std::string::npos)
                w.push_back(s);
        return w;
    }
};

TEST_F(GanzeWelt, JedeWeltweiteRegel) {
    schreiben(gut());
    const auto ohne = weltweit(verstoesse());
    EXPECT_TRUE(ohne.empty()) << ohne[0];
    struct Fall {
        const char* name;
        std::function<void(Welt&)> aendern;
        std::vector<const char*> erwartet;
    };
    const std::vector<Fall> faelle = {
        {"Level 6 fehlt, Feld 31 ohne Monster mit Monsterzelle",
         [](Welt& w) { w.fd[31].Monsterlevel = 0; },
         {"Welt: kein Feld hat Monsterlevel 6", "Feld 31 Zelle (10, 6): Monsterlevel 0, aber 1 Monsterzelle"}},
        {"Monsterlevel 16", [](Welt& w) { w.fd[33].Monsterlevel = 16; }, {"Feld 33: Monsterlevel 16 nicht in 0-15"}},
        {"Monstergebiet nur auf einem Baum",
         [](Welt& w) {
             monsterzelle(w.fd[12], false);
             w.fd[12].layer[3][0][3] = 2;
         },
         {"Feld 12: Monsterlevel 1, aber keine Monsterzelle"}},
        {"Monster im Haus des Dorfes",
         [](Welt& w) {
             w.fd[117].Monsterlevel = 1;
             monsterzelle(w.fd[117], true);
         },
         {"Feld 117: das Dorf braucht Monsterlevel 0, nicht 1"}},
        {"kein Hauptfeld ohne Monster",
         [](Welt& w) {
             for (int n : {11, 32}) {
                 w.fd[n].Monsterlevel = 2;
                 monsterzelle(w.fd[n], true);
             }
         },
         {"Welt: kein Hauptfeld ist ohne Monster", "Feld 11: das Dorf braucht Monsterlevel 0, nicht 2"}},
        {"Hintergrund 6 fehlt", [](Welt& w) { w.schilder[12][0].hintergrund = 5; },
         {"Welt: kein Schild hat Hintergrund 6"}},
        {"kein Klavier", [](Welt& w) { w.fd[118].layer[1][10][6] = 0; }, {"Welt: kein Klavier (Eventtyp 6)"}},
        {"keine Heilung, kein Objekt",
         [](Welt& w) {
             w.fd[11].layer[1][10][12] = 0;
             w.fd[11].layer[1][10][14] = 0;
             w.fd[12].layer[1][10][6] = 0;
         },
         {"Welt: keine Heilung (Eventtyp 4)", "Welt: kein Objekt (Eventtyp 5)", "Hintergrund 4",
          "Hintergrund 5", "Hintergrund 6"}},
        {"Gnome so schwach wie Bee",
         [](Welt& w) {
             auto& g = w.monster["Gnome"];
             g.Staerke = 2, g.Schild = 1, g.HP = 10;
         },
         {"Welt: Bee (Stärke+Schild+HP 13) ist nicht schwächer als Gnome (13)"}},
    };
    for (const Fall& fall : faelle) {
        Welt w = gut();
        fall.aendern(w);
        schreiben(w);
        const auto v = weltweit(verstoesse());
        for (const char* e : fall.erwartet) EXPECT_TRUE(enthaelt(v, e)) << fall.name << ": " << e;
        EXPECT_EQ(v.size(), fall.erwartet.size()) << fall.name << ": " << (v.empty() ? "" : v.back());
    }
    // Without field 33 the world is only a part: none of these rules holds it.
    Welt w = gut();
    w.fd[31].Monsterlevel = 0;
    w.fd.erase(33);
    schreiben(w);
    EXPECT_FALSE(enthaelt(verstoesse(), "Welt:"));
    // Monster cells on a field of level 0 are a rule of the field: named in a part of a world too.
    EXPECT_TRUE(enthaelt(verstoesse(), "Feld 31 Zelle (10, 6): Monsterlevel 0, aber 1 Monsterzelle"));
}

}  // namespace
