// The shipped world in the game folder: every exit of every main field and
// every door, walked with real key events and back again.
#include <QKeyEvent>
#include <gtest/gtest.h>
#include <optional>

#include "testhilfe/ausfall.h"
#include "formats/feld.h"
#include "game/tests/testwelt.h"
#include "basis/pfade.h"

namespace fs = std::filesystem;

namespace {

const int HAUPTFELDER[] = {1, 11, 12, 13, 21, 22, 23, 31, 32, 33};

std::optional<formate::Felddatei> feld_von(int n) {
    const auto p = plattform::pfad_finden(MORVANDEL_SPIELORDNER, "Spielfeld\\" + std::to_string(n) + "\\feld" +
                                                                     std::to_string(n) + ".fd");
    if (!p) return std::nullopt;
    auto [f, fehler] = formate::feld_lesen(*p);
    if (fehler != 0) return std::nullopt;
    return f;
}

int typ(const formate::Felddatei& f, int c, int r) {
    if (c < 0 || c > 31 || r < 0 || r > 24) return -1;
    return f.layer[0][r][c];
}

// The last cell in scan order (rows 1 to 24, columns 1 to 31) of a layer with value v.
bool letzte(const formate::Felddatei& f, int schicht, int v, int& c, int& r) {
    bool gefunden = false;
    for (int y = 1; y <= 24; ++y)
        for (int x = 1; x <= 31; ++x)
            if (f.layer[schicht][y][x] == v) c = x, r = y, gefunden = true;
    return gefunden;
}

struct Richtung {
    int typ;          // Feldtyp of the strip
    int dc, dr;       // direction of the walk
    int taste;
    int gegen;        // key back
    int schritt;      // change of the field number (times Feldschritt)
    int ueber;
};
const Richtung RICHTUNGEN[] = {
    {2, 0, -1, Qt::Key_8, Qt::Key_2, -10, 2},
    {3, 1, 0, Qt::Key_6, Qt::Key_4, 1, 3},
    {4, 0, 1, Qt::Key_2, Qt::Key_8, 10, 4},
    {5, -1, 0, Qt::Key_4, Qt::Key_6, -1, 5},
};

// Where the hero arrives on field `ziel` entered by `ueber`, with the cell (c, r) he left.
bool ankunft(const formate::Felddatei& ziel, int ueber, int c, int r, int tuer, int& ac, int& ar) {
    int x = 0, y = 0;
    switch (ueber) {
    case 2: if (!letzte(ziel, 0, 4, x, y)) return false; ac = c, ar = y - 2; return true;
    case 3: if (!letzte(ziel, 0, 5, x, y)) return false; ac = x, ar = r; return true;
    case 4: if (!letzte(ziel, 0, 2, x, y)) return false; ac = c, ar = y; return true;
    case 5: if (!letzte(ziel, 0, 3, x, y)) return false; ac = x - 2, ar = r; return true;
    case 6: if (!letzte(ziel, 0, 7, x, y)) return false; ac = x - 1, ar = y - 1; return true;
    case 7: if (!letzte(ziel, 1, tuer, x, y)) return false; ac = x, ar = y + 1; return true;
    default: return false;
    }
}

class WeltTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string fehlt;
        if (!testwelt::welt_vollstaendig(fehlt)) TESTHILFE_FEHLT("the shipped world is not complete yet: " << fehlt);
    }
};

TEST_F(WeltTest, StartOhneFehlerAufFeld1) {
    testwelt::Spielfenster f(MORVANDEL_SPIELORDNER);
    EXPECT_TRUE(f.meldungen.empty());
    EXPECT_FALSE(f.notiz_sichtbar()) << f.s().notiz.L_Fehler_Nr->text().toStdString();
    EXPECT_EQ(f.s().z.level, 1);
    EXPECT_FALSE(f.tune().empty());
    int c = 0, r = 0;
    ASSERT_TRUE(letzte(*feld_von(1), 0, 1, c, r));
    EXPECT_EQ(f.spalte(), c);
    EXPECT_EQ(f.zeile(), r);
    f.tippen(Qt::Key_Escape, Qt::NoModifier, "\x1b");
    EXPECT_EQ(f.tune(), "sf2-ken.mid");
}

// Every exit strip of every main field: out into the neighbour on the
// arrival cell, and straight back.
TEST_F(WeltTest, JederAusgangHinUndZurueck) {
    testwelt::Spielfenster f(MORVANDEL_SPIELORDNER);
    spiel::Spiel& s = f.s();
    int gelaufen = 0;
    for (int n : HAUPTFELDER) {
        const auto feld = feld_von(n);
        ASSERT_TRUE(feld) << n;
        for (const Richtung& ri : RICHTUNGEN) {
            // The first cell of the strip on which the exit test fires, walked into from the cell before it.
            bool gefunden = false;
            int c = 0, r = 0;
            for (int y = 1; y <= 23 && !gefunden; ++y) {
                for (int x = 1; x <= 30 && !gefunden; ++x) {
                    auto feuert = [&](int a, int b) {
                        return typ(*feld, a - ri.dc, b - ri.dr) == ri.typ && typ(*feld, a, b) == ri.typ &&
                               typ(*feld, a + ri.dc, b + ri.dr) == ri.typ;
                    };
                    if (feuert(x, y) && !feuert(x - ri.dc, y - ri.dr) && x - ri.dc >= 1 && y - ri.dr >= 2)
                        c = x, r = y, gefunden = true;
                }
            }
            if (!gefunden) continue;
            const int ziel = n + ri.schritt;
            const auto zielfeld = feld_von(ziel);
            ASSERT_TRUE(zielfeld) << "field " << n << " has an exit to " << ziel << ", which is missing";
            f.betreten(n);
            s.feld.Tuernummer = 0;
            f.auf_zelle(c - ri.dc, r - ri.dr);
            ASSERT_TRUE(f.halten_bis(ri.taste, [&] { return s.z.level != n || f.notiz_sichtbar(); }, 12))
                << n << " towards " << ziel;
            ASSERT_FALSE(f.notiz_sichtbar()) << n << " towards " << ziel << ": "
                                             << s.notiz.L_Fehler_Nr->text().toStdString();
            EXPECT_EQ(s.z.level, ziel);
            EXPECT_EQ(s.z.levelwechsel_ueber, ri.ueber);
            int ac = 0, ar = 0;
            ASSERT_TRUE(ankunft(*zielfeld, ri.ueber, c, r, 0, ac, ar)) << ziel;
            EXPECT_EQ(f.links(), (ac - 1) * 400.0 + ri.dc * 100) << n << " -> " << ziel;
            EXPECT_EQ(f.oben(), (ar - 2) * 400.0 + ri.dr * 100) << n << " -> " << ziel;
            // Straight back.
            EXPECT_TRUE(f.halten_bis(ri.gegen, [&] { return s.z.level != ziel || f.notiz_sichtbar(); }, 24))
                << ziel << " back towards " << n;
            EXPECT_EQ(s.z.level, n) << ziel << " back towards " << n;
            EXPECT_FALSE(f.notiz_sichtbar()) << ziel << " back towards " << n;
            ++gelaufen;
        }
    }
    EXPECT_GT(gelaufen, 8);
}

// Every door of every main field: in, onto the arrival cell, and out by the
// sub-field's door, below the door he came through.
TEST_F(WeltTest, JedeTuerHineinUndHinaus) {
    testwelt::Spielfenster f(MORVANDEL_SPIELORDNER);
    spiel::Spiel& s = f.s();
    int tueren = 0;
    for (int n : HAUPTFELDER) {
        const auto feld = feld_von(n);
        ASSERT_TRUE(feld) << n;
        for (int r = 1; r <= 23; ++r) {
            for (int c = 1; c <= 30; ++c) {
                if (typ(*feld, c, r) != 6) continue;
                const int tuer = feld->layer[1][r][c];
                const int unter = n * 10 + tuer;
                const auto unterfeld = feld_von(unter);
                ASSERT_TRUE(unterfeld) << "door " << tuer << " of field " << n << " leads to a missing field";
                // Into the door from the cell below it.
                f.betreten(n);
                s.feld.Tuernummer = 0;
                f.auf_zelle(c, r + 1);
                ASSERT_TRUE(f.halten_bis(Qt::Key_8, [&] { return s.z.level != n || f.notiz_sichtbar(); }, 8))
                    << "door " << tuer << " of " << n;
                ASSERT_FALSE(f.notiz_sichtbar()) << "door of " << n;
                EXPECT_EQ(s.z.level, unter);
                EXPECT_EQ(s.feld.Tuernummer, tuer);
                int ac = 0, ar = 0;
                ASSERT_TRUE(ankunft(*unterfeld, 6, c, r, tuer, ac, ar)) << unter << " has no door out";
                EXPECT_EQ(f.links(), (ac - 1) * 400.0);
                EXPECT_EQ(f.oben(), (ar - 2) * 400.0 - 100);
                // Out: the door out lies one column right and one row down.
                bool raus = f.halten_bis(Qt::Key_2, [&] { return f.zeile() == ar + 1 || s.z.level != unter; }, 8) &&
                            (s.z.level != unter ||
                             f.halten_bis(Qt::Key_6, [&] { return s.z.level != unter || f.notiz_sichtbar(); }, 8));
                if (!raus || s.z.level == unter) {
                    // The other way round the corner.
                    f.betreten(unter);
                    f.auf_zelle(ac, ar);
                    raus = f.halten_bis(Qt::Key_6, [&] { return f.spalte() == ac + 1; }, 8) &&
                           f.halten_bis(Qt::Key_2, [&] { return s.z.level != unter || f.notiz_sichtbar(); }, 8);
                }
                ASSERT_TRUE(raus) << "no way out of " << unter;
                ASSERT_FALSE(f.notiz_sichtbar()) << unter;
                EXPECT_EQ(s.z.level, n);
                EXPECT_EQ(s.feld.Tuernummer, 0);
                int bc = 0, br = 0;
                ASSERT_TRUE(ankunft(*feld, 7, 0, 0, tuer, bc, br));
                EXPECT_EQ(f.spalte(), bc) << unter << " -> " << n;
                EXPECT_EQ(f.zeile(), br) << unter << " -> " << n;
                ++tueren;
            }
        }
    }
    EXPECT_GT(tueren, 0);
}

// Every field of the world can be entered and carries a tune.
TEST_F(WeltTest, JedesFeldHatBildUndMusik) {
    testwelt::Spielfenster f(MORVANDEL_SPIELORDNER);
    const auto ordner = plattform::pfad_finden(MORVANDEL_SPIELORDNER, "Spielfeld");
    ASSERT_TRUE(ordner);
    for (const auto& eintrag : fs::directory_iterator(*ordner)) {
        const std::string name = eintrag.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        const int n = std::stoi(name);
        f.s().notiz.Fr_Fehler->hide();
        f.betreten(n);
        EXPECT_FALSE(f.notiz_sichtbar()) << "field " << n << ": " << f.fehlernummer().toStdString();
        EXPECT_FALSE(f.tune().empty()) << "field " << n;
    }
}

// Every sign, healing spot, object and piano and every person of every field,
// as a player meets them: standing there, '5', the window read to its end
// and closed, without an error notice.
TEST_F(WeltTest, JedesSchildJedePersonUndJedesKlavier) {
    testwelt::Spielfenster f(MORVANDEL_SPIELORDNER);
    spiel::Spiel& s = f.s();
    const auto ordner = plattform::pfad_finden(MORVANDEL_SPIELORDNER, "Spielfeld");
    ASSERT_TRUE(ordner);
    int schilder = 0, personen = 0, klaviere = 0;
    auto taste = [&](char c) { f.tippen(Qt::Key_0 + (c - '0'), Qt::KeypadModifier, QString(QChar(c))); };
    auto notiz = [&](int n, int c, int r) {
        return "field " + std::to_string(n) + " (" + std::to_string(c) + ", " + std::to_string(r) +
               "): " + f.fehlernummer().toStdString();
    };
    for (const auto& eintrag : fs::directory_iterator(*ordner)) {
        const std::string name = eintrag.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        const int n = std::stoi(name);
        const auto feld = feld_von(n);
        ASSERT_TRUE(feld) << n;
        f.betreten(n);
        for (int r = 1; r < 24; ++r) {
            for (int c = 1; c < 31; ++c) {
                const int e = feld->layer[1][r][c];
                const int oben = feld->layer[2][r - 1][c];
                if (e >= 1 && e <= 6 && oben == 0) {
                    f.auf_zelle(c, r);
                    f.tippen(Qt::Key_8);  // facing up, as at the piano
                    taste('5');
                    EXPECT_FALSE(f.notiz_sichtbar()) << notiz(n, c, r);
                    if (e == 6) {
                        ++klaviere;
                        EXPECT_TRUE(s.piano.piano_spielt) << n;
                        f.tippen(Qt::Key_4);
                        f.uhr.weiter(200);
                        EXPECT_FALSE(s.piano.piano_spielt) << n;
                        EXPECT_EQ(s.ton.HMusik->zustand(), 2) << n;
                    } else {
                        ++schilder;
                        EXPECT_EQ(s.z.fenster(), spiel::Fenster::Schild) << notiz(n, c, r);
                        EXPECT_FALSE(s.schild.Schildtext[0]->text().isEmpty() &&
                                     s.schild.Schildtext[1]->text().isEmpty())
                            << notiz(n, c, r);
                        f.uhr.weiter(200);
                        taste('5');
                        EXPECT_EQ(s.z.fenster(), spiel::Fenster::Spielfeld) << notiz(n, c, r);
                    }
                    f.uhr.weiter(200);
                }
                const int code = feld->layer[2][r][c];
                if (code == 0) continue;
                // From the first free neighbour, facing the person.
                struct Stand {
                    int dc, dr, richtung;
                };
                for (const Stand st : {Stand{0, 1, Qt::Key_8}, Stand{-1, 0, Qt::Key_6}, Stand{1, 0, Qt::Key_4},
                                       Stand{0, -1, Qt::Key_2}}) {
                    const int sc = c + st.dc, sr = r + st.dr;
                    if (typ(*feld, sc, sr) < 0 || typ(*feld, sc, sr) >= 8 || typ(*feld, sc, sr + 1) == 8) continue;
                    ++personen;
                    f.auf_zelle(sc, sr);
                    f.tippen(st.richtung);
                    taste('5');
                    ASSERT_EQ(s.z.fenster(), spiel::Fenster::Dialog) << notiz(n, sc, sr);
                    EXPECT_FALSE(f.notiz_sichtbar()) << notiz(n, sc, sr);
                    EXPECT_FALSE(s.dialog.Zeile[1]->text().isEmpty()) << notiz(n, sc, sr);
                    EXPECT_FALSE(s.dialog.Bild_Gesicht->bild().isNull()) << notiz(n, sc, sr);
                    f.uhr.weiter(200);
                    if (s.dialog.Dialogtyp == 0) {
                        taste('5');  // the answer of the first choice
                        EXPECT_FALSE(s.dialog.Zeile[1]->text().isEmpty()) << notiz(n, sc, sr);
                        taste('0');
                    } else {
                        for (int seite = 0; seite < s.dialog.Dialogtyp; ++seite) {
                            EXPECT_FALSE(s.dialog.Zeile[1]->text().isEmpty() && s.dialog.Zeile[2]->text().isEmpty())
                                << notiz(n, sc, sr) << " page " << seite + 1;
                            taste('5');
                        }
                    }
                    EXPECT_EQ(s.z.fenster(), spiel::Fenster::Spielfeld) << notiz(n, sc, sr);
                    f.uhr.weiter(200);
                    break;
                }
            }
        }
    }
    EXPECT_GE(schilder, 10);
    EXPECT_GE(personen, 8);
    EXPECT_GE(klaviere, 1);
    std::printf("shipped world: %d signs, %d persons, %d pianos read\n", schilder, personen, klaviere);
}

// A fight on every monster field of the shipped world: the hero walks into a
// monster, wins against a Bee (every die a 1: he hits for 1, it never hits),
// and meets each of the six kinds once and flees; no notice on the way.
TEST_F(WeltTest, KaempfeAufJedemMonsterfeld) {
    testwelt::Spielfenster f(MORVANDEL_SPIELORDNER);
    spiel::Spiel& s = f.s();
    const auto ordner = plattform::pfad_finden(MORVANDEL_SPIELORDNER, "Spielfeld");
    ASSERT_TRUE(ordner);
    int felder = 0;
    for (const auto& eintrag : fs::directory_iterator(*ordner)) {
        const std::string name = eintrag.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        const int n = std::stoi(name);
        const auto feld = feld_von(n);
        ASSERT_TRUE(feld) << n;
        if (feld->Monsterlevel == 0) continue;
        // A monster cell with free ground on its left.
        int mc = 0, mr = 0;
        for (int r = 2; r < 23 && mc == 0; ++r)
            for (int c = 2; c < 30 && mc == 0; ++c)
                if (feld->layer[3][r][c] != 0 && typ(*feld, c, r) == 0 && typ(*feld, c - 1, r) == 0 &&
                    typ(*feld, c - 1, r + 1) != 8 && typ(*feld, c, r + 1) != 8)
                    mc = c, mr = r;
        ASSERT_NE(mc, 0) << "field " << n << " has no monster cell to walk into";
        ++felder;
        f.betreten(n);
        spiel::Startwerte(s.held);
        for (int art = 0; art <= 6; ++art) {
            SCOPED_TRACE("field " + std::to_string(n) + " kind " + std::to_string(art));
            f.auf_zelle(mc - 1, mr);
            s.kampf.Monsterkarte[mc][mr] = art == 0 ? 1 : 6;
            if (art > 0) f.zufall.zahlen({(art - 0.5) / 6.0});
            f.druecken(Qt::Key_6);
            for (int i = 0; i < 8 && s.z.fenster() != spiel::Fenster::Kampf; ++i) f.uhr.weiter(40);
            f.loslassen(Qt::Key_6);
            ASSERT_EQ(s.z.fenster(), spiel::Fenster::Kampf);
            f.uhr.weiter(21 * 16 + 320);
            EXPECT_FALSE(f.notiz_sichtbar()) << f.fehlernummer().toStdString();
            EXPECT_FALSE(s.kampf.monster.Bild.isNull());
            EXPECT_FALSE(s.kampf.Image_Back->bild().isNull() && art == 0);
            if (art == 0) {
                EXPECT_EQ(s.kampf.monster.Name, "Wilde Biene");
                for (int runde = 0; runde < 20 && s.z.fenster() == spiel::Fenster::Kampf; ++runde) {
                    f.tippen(Qt::Key_5);
                    f.uhr.weiter(3000);
                }
                EXPECT_EQ(s.kampf.monster.HP, 0);
                EXPECT_GT(s.held.HP, 0);
            } else {
                EXPECT_EQ(s.kampf.monster.Name.empty(), false);
                f.tippen(Qt::Key_2);
                f.tippen(Qt::Key_6);
                f.tippen(Qt::Key_5);  // every die a 1: the flight succeeds
                EXPECT_EQ(s.kampf.Txb_Info->text(), QStringLiteral("Flucht gelungen"));
                f.uhr.weiter(3000);
            }
            EXPECT_EQ(s.z.fenster(), spiel::Fenster::Spielfeld);
            EXPECT_EQ(s.kampf.Monsterkarte[mc][mr], 0);
            f.halten(Qt::Key_2, 1);  // and walks on
        }
    }
    EXPECT_GE(felder, 6);
}

}  // namespace
