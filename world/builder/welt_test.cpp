// Tests of the world source reader and of the validator on small hand-made worlds.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <string>
#include <vector>

#include "formats/dialog.h"
#include "formats/feld.h"
#include "formats/schild.h"
#include "testhilfe/spielordner.h"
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

welt::Feldquelle lesen(testhilfe::TempOrdner& t, const std::string& text, int& fehler, std::string& meldung) {
    const fs::path p = t.schreiben("quelle/feld.txt", text);
    welt::Feldquelle f;
    fehler = welt::feld_lesen(p, f, meldung);
    return f;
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
    int fehler = 0;
    std::string meldung;
    const auto f = lesen(t, k.text(12, "musik 12\nmonsterlevel 2\nmonster ;=5 .=1\n", "[person 2] monolog\nHallo\n"),
                         fehler, meldung);
    ASSERT_EQ(fehler, 0) << meldung;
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
        int fehler = 0;
        std::string meldung;
        lesen(t, f.text, fehler, meldung);
        EXPECT_NE(fehler, 0) << f.name;
        EXPECT_NE(meldung.find(f.erwartet), std::string::npos) << f.name << ": " << meldung;
    }
}

// A small world in a game folder: fields written from their maps as the builder writes them.
class KleineWelt : public ::testing::Test {
protected:
    void feld(int n, const Karte& k, const std::string& bloecke = "") {
        int fehler = 0;
        std::string meldung;
        const auto f = lesen(quelle_, k.text(n, "musik 2\nmonsterlevel 0\n", bloecke), fehler, meldung);
        ASSERT_EQ(fehler, 0) << meldung;
        const fs::path o = ordner_.pfad() / "Spielfeld" / std::to_string(n);
        fs::create_directories(o);
        const std::string b = "feld" + std::to_string(n);
        ASSERT_EQ(formate::feld_schreiben(o / (b + ".fd"), welt::feld_ableiten(f)), 0);
        ASSERT_EQ(formate::schilder_schreiben(o / (b + ".txts"), welt::schilder_ableiten(f)), 0);
        ASSERT_EQ(formate::dialoge_schreiben(o / (b + ".txtd"), welt::dialoge_ableiten(f)), 0);
        QImage bild(800, 600, QImage::Format_RGB32);
        bild.fill(Qt::darkGreen);
        ASSERT_TRUE(bild.save(QString::fromStdString((o / (b + ".jpg")).string()), "JPG"));
    }
    std::vector<std::string> verstoesse() { return welt::welt_pruefen(ordner_.pfad()).verstoesse; }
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
    EXPECT_FALSE(enthaelt(v, "Feld 12 ist von Feld 11 aus nicht erreichbar"));
}

TEST_F(KleineWelt, VerschobenerGegenstreifenLaesstDenHeldenImBaumLanden) {
    zwei_felder(12, 14);
    const auto v = verstoesse();
    EXPECT_TRUE(enthaelt(v, "Feld 12 Zelle (2, 11) (Ankunft aus Feld 11 ueber (30, 11) nach rechts): die Zelle ist ein Hindernis"));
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
    EXPECT_TRUE(enthaelt(v, "die Tuer 7 fuehrt zu Feld 117, das es nicht gibt"));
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
    EXPECT_FALSE(enthaelt(v, "Tuer")) << v[0];
    EXPECT_FALSE(enthaelt(v, "nicht erreichbar"));
    // A door out whose arrival cell is a wall.
    innen.aussehen[19][15] = 'T';
    feld(117, innen);
    v = verstoesse();
    EXPECT_TRUE(enthaelt(v, "Feld 117 Zelle (15, 19) (Ankunft durch die Tuer aus Feld 11): die Zelle ist ein Hindernis"));
}

TEST_F(KleineWelt, PersonenBrauchenTextUndPersonenMitBildCode8) {
    Karte a;
    a.marke(5, 5, '@');
    a.marke(10, 10, 'a');
    a.marke(12, 10, 'e');  // on grass: nobody stands behind anything
    feld(11, a, "[person 5] monolog\nGuten Tag.\n");
    const auto v = verstoesse();
    EXPECT_TRUE(enthaelt(v, "Feld 11: Person 1 hat keinen Text"));
    EXPECT_TRUE(enthaelt(v, "Feld 11 Zelle (12, 10): Person 5 ohne Bild steht nicht hinter einem Hindernis"));
    EXPECT_FALSE(enthaelt(v, "Person 5 hat keinen Text"));
}

}  // namespace
