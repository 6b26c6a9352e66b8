#include "formats/schild.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/textdatei.h"
#include "basis/fehler.h"
#include "testhilfe/spielordner.h"

namespace {

using namespace formate;

std::string zeilen_text(const std::vector<std::string>& zeilen) {
    std::string t;
    for (const auto& z : zeilen) t += z + "\r\n";
    return t;
}

// Five entries as the editor writes them, with a few unusual background lines.
const std::vector<std::string> DATEI = {
    "Willkommen in",  "M\xF6rvandel",   "  mit Blanks  ", " 1",
    "Zweites",        "",               "Schild",         " 6",
    "",               "",               "",               "0",
    "Heilquelle",     "Trink!",         "",               "",
    "Objekt",         "Truhe",          "leer",           "  12x",
};

class SchildDatei : public ::testing::Test {
protected:
    testhilfe::TempOrdner ordner;
    std::filesystem::path schreiben(const std::vector<std::string>& zeilen) {
        return ordner.schreiben("Spielfeld/11/feld11.txts", zeilen_text(zeilen));
    }
};

TEST_F(SchildDatei, SpielLiestEintraege) {
    const auto datei = schreiben(DATEI);
    struct Fall {
        int e;
        std::array<std::string, 3> zeilen;
        int hintergrund;
    };
    const Fall faelle[] = {
        {1, {"Willkommen in", "M\u00F6rvandel", "  mit Blanks  "}, 1},
        {2, {"Zweites", "", "Schild"}, 6},
        {3, {"", "", ""}, 0},
        {4, {"Heilquelle", "Trink!", ""}, 0},
        {5, {"Objekt", "Truhe", "leer"}, 12},
    };
    for (const Fall& f : faelle) {
        const Schildlesung l = schild_lesen(datei, f.e);
        EXPECT_EQ(l.fehler, 0) << f.e;
        EXPECT_EQ(l.wert.gelesene_textzeilen, 3);
        EXPECT_TRUE(l.wert.hintergrund_gelesen);
        EXPECT_EQ(l.wert.eintrag.zeilen, f.zeilen) << f.e;
        EXPECT_EQ(l.wert.eintrag.hintergrund, f.hintergrund) << f.e;
    }
}

TEST_F(SchildDatei, ZuKurzeDateiStopptMitFehler62) {
    struct Fall {
        std::size_t zeilen_in_datei;
        int e;
        int gelesen;
        bool hintergrund;
        plattform::Fehler fehler;
    };
    const Fall faelle[] = {
        {20, 7, 0, false, plattform::FEHLER_HINTER_DATEIENDE},  // door numbers have no entry
        {20, 9, 0, false, plattform::FEHLER_HINTER_DATEIENDE},
        {14, 4, 2, false, plattform::FEHLER_HINTER_DATEIENDE},
        {15, 4, 3, false, plattform::FEHLER_HINTER_DATEIENDE},
        {16, 4, 3, true, {}},
        {12, 4, 0, false, plattform::FEHLER_HINTER_DATEIENDE},
        {0, 1, 0, false, plattform::FEHLER_HINTER_DATEIENDE},
    };
    for (const Fall& f : faelle) {
        const auto datei = schreiben(std::vector<std::string>(DATEI.begin(), DATEI.begin() + static_cast<std::ptrdiff_t>(f.zeilen_in_datei)));
        const Schildlesung l = schild_lesen(datei, f.e);
        EXPECT_EQ(l.fehler, f.fehler) << f.zeilen_in_datei << "/" << f.e;
        EXPECT_EQ(l.wert.gelesene_textzeilen, f.gelesen) << f.zeilen_in_datei << "/" << f.e;
        EXPECT_EQ(l.wert.hintergrund_gelesen, f.hintergrund) << f.zeilen_in_datei << "/" << f.e;
        for (int i = 0; i < f.gelesen; ++i) {
            EXPECT_EQ(l.wert.eintrag.zeilen[static_cast<std::size_t>(i)], DATEI[static_cast<std::size_t>(4 * f.e - 4 + i)]);
        }
    }
}

TEST_F(SchildDatei, FehlendeDateiUndUeberlauf) {
    EXPECT_EQ(schild_lesen(ordner.pfad() / "fehlt.txts", 1).fehler, plattform::FEHLER_DATEI_FEHLT);
    const Schildlesung l = schild_aus_zeilen({"a", "b", "c", " 40000"}, 1);
    EXPECT_EQ(l.fehler, plattform::FEHLER_UEBERLAUF);
    EXPECT_EQ(l.wert.gelesene_textzeilen, 3);
    EXPECT_FALSE(l.wert.hintergrund_gelesen);
    EXPECT_EQ(schild_aus_zeilen({"a", "b", "c", "-3"}, 1).wert.eintrag.hintergrund, -3);
}

TEST_F(SchildDatei, LeereDateiDesEditors) {
    const auto datei = ordner.pfad() / "feld5.txts";
    ASSERT_EQ(leere_schilddatei_schreiben(datei), 0);
    std::string erwartet;
    for (int i = 0; i < 5; ++i) erwartet += "\r\n\r\n\r\n 1\r\n";
    const auto bytes = ordner.lesen("feld5.txts");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), erwartet);
    const auto [e, fehler] = schilder_lesen(datei);
    ASSERT_EQ(fehler, 0);
    for (const Schildeintrag& s : e) {
        EXPECT_EQ(s.zeilen, (std::array<std::string, 3>{}));
        EXPECT_EQ(s.hintergrund, 1);
    }
}

TEST_F(SchildDatei, EditorSchreibtUndLiestZurueck) {
    std::array<Schildeintrag, SCHILD_EINTRAEGE> e;
    e[0].zeilen = {" vorne", "hinten ", "\u00C4rger \u20AC"};
    e[0].hintergrund = 3;
    e[4].zeilen = {"Truhe", "", ""};
    e[4].hintergrund = 6;
    const auto datei = ordner.pfad() / "feld7.txts";
    ASSERT_EQ(schilder_schreiben(datei, e), 0);
    const auto bytes = ordner.lesen("feld7.txts");
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_TRUE(text.starts_with(" vorne\r\nhinten \r\n\xC4rger \x80\r\n 3\r\n\r\n")) << text;
    EXPECT_TRUE(text.ends_with("Truhe\r\n\r\n\r\n 6\r\n"));

    const auto [g, fehler] = schilder_lesen(datei);
    ASSERT_EQ(fehler, 0);
    for (std::size_t i = 0; i < g.size(); ++i) {
        EXPECT_EQ(g[i].zeilen, e[i].zeilen);
        EXPECT_EQ(g[i].hintergrund, e[i].hintergrund);
    }
    // The game reads the same file.
    EXPECT_EQ(schild_lesen(datei, 5).wert.eintrag.hintergrund, 6);
    EXPECT_EQ(schild_lesen(datei, 1).wert.eintrag.zeilen[2], "\u00C4rger \u20AC");
}

TEST_F(SchildDatei, EditorLiestZuKurzeDatei) {
    const auto datei = schreiben({"a", "b", "c", " 2", "d"});
    const auto [e, fehler] = schilder_lesen(datei);
    EXPECT_EQ(fehler, plattform::FEHLER_HINTER_DATEIENDE);
    EXPECT_EQ(e[0].zeilen, (std::array<std::string, 3>{"a", "b", "c"}));
    EXPECT_EQ(e[0].hintergrund, 2);
    EXPECT_EQ(e[1].zeilen, (std::array<std::string, 3>{"d", "", ""}));
    EXPECT_EQ(e[1].hintergrund, 1);
    EXPECT_EQ(e[4].hintergrund, 1);
    EXPECT_EQ(schilder_lesen(ordner.pfad() / "fehlt.txts").fehler, plattform::FEHLER_DATEI_FEHLT);
}

// A line longer than the bound is cut there and ends the file: an entry that
// needs lines after it is a read past the end (62), as in a file that ends
// there. A 2 GiB file of NUL bytes is one such line.
TEST_F(SchildDatei, UeberlangeZeileBeendetDieDatei) {
    const std::string lang(TEXTZEILE_HOECHSTENS + 1, 'x');
    const std::string geschnitten(TEXTZEILE_HOECHSTENS, 'x');
    const std::string nul(TEXTZEILE_HOECHSTENS, '\0');
    constexpr std::uintmax_t ZWEI_GIB = std::uintmax_t{2} << 30;
    struct Fall {
        std::vector<std::string> zeilen;
        std::uintmax_t groesse;  // 0: as written, else NUL bytes up to this size (sparse)
        int e;
        int gelesen;
        bool hintergrund;
        plattform::Fehler fehler;
        std::array<std::string, 3> text;
        int hg;
    };
    const Fall faelle[] = {
        {{"a", lang, "c", " 2"}, 0, 1, 2, false, plattform::FEHLER_HINTER_DATEIENDE, {"a", geschnitten, ""}, 1},
        {{"a", "b", "c", " 3" + std::string(5000, ' ')}, 0, 1, 3, true, {}, {"a", "b", "c"}, 3},
        {{"a", "b", "c", " 4", lang, "f", "g", " 5"}, 0, 1, 3, true, {}, {"a", "b", "c"}, 4},
        {{"a", "b", "c", " 4", lang, "f", "g", " 5"}, 0, 2, 1, false, plattform::FEHLER_HINTER_DATEIENDE, {geschnitten, "", ""}, 1},
        {{}, ZWEI_GIB, 1, 1, false, plattform::FEHLER_HINTER_DATEIENDE, {nul, "", ""}, 1},
        {{}, ZWEI_GIB, 9, 0, false, plattform::FEHLER_HINTER_DATEIENDE, {"", "", ""}, 1},
        {DATEI, ZWEI_GIB, 5, 3, true, {}, {"Objekt", "Truhe", "leer"}, 12},
    };
    for (const Fall& f : faelle) {
        const auto datei = schreiben(f.zeilen);
        if (f.groesse) std::filesystem::resize_file(datei, f.groesse);
        const Schildlesung l = schild_lesen(datei, f.e);
        SCOPED_TRACE(std::to_string(f.zeilen.size()) + " Zeilen, Eintrag " + std::to_string(f.e));
        EXPECT_EQ(l.fehler, f.fehler);
        EXPECT_EQ(l.wert.gelesene_textzeilen, f.gelesen);
        EXPECT_EQ(l.wert.hintergrund_gelesen, f.hintergrund);
        EXPECT_EQ(l.wert.eintrag.zeilen, f.text);
        EXPECT_EQ(l.wert.eintrag.hintergrund, f.hg);
    }
    // The editor: the lines up to the long one, the rest as in a short file.
    const auto datei = schreiben({"a", "b", "c", " 4", lang, "f", "g", " 5"});
    auto e = schilder_lesen(datei);
    EXPECT_EQ(e.fehler, plattform::FEHLER_HINTER_DATEIENDE);
    EXPECT_EQ(e.wert[0].zeilen, (std::array<std::string, 3>{"a", "b", "c"}));
    EXPECT_EQ(e.wert[0].hintergrund, 4);
    EXPECT_EQ(e.wert[1].zeilen, (std::array<std::string, 3>{geschnitten, "", ""}));
    EXPECT_EQ(e.wert[1].hintergrund, 1);
    std::filesystem::resize_file(schreiben({}), ZWEI_GIB);
    e = schilder_lesen(datei);
    EXPECT_EQ(e.fehler, plattform::FEHLER_HINTER_DATEIENDE);
    EXPECT_EQ(e.wert[0].zeilen, (std::array<std::string, 3>{nul, "", ""}));
    EXPECT_EQ(e.wert[4].hintergrund, 1);
}

// The game reads an entry by its lines: a 100 MiB tail after the five entries never matters.
TEST_F(SchildDatei, LangeDateiLiestNurDieZeilenDesEintrags) {
    const auto datei = schreiben(DATEI);
    std::filesystem::resize_file(datei, std::uintmax_t{100} << 20);  // sparse NUL bytes
    const Schildlesung l = schild_lesen(datei, 5);
    EXPECT_EQ(l.fehler, 0);
    EXPECT_EQ(l.wert.eintrag.zeilen[0], "Objekt");
    EXPECT_EQ(l.wert.eintrag.hintergrund, 12);
}

// The editor's reading tells how many of the 20 lines the file holds and
// which background lines hold no number; what it returns stays the same.
TEST_F(SchildDatei, BefundNenntZeilenUndKeineZahlen) {
    std::vector<std::string> zehn(DATEI.begin(), DATEI.begin() + 10);
    std::vector<std::string> woerter = DATEI;
    woerter[3] = "eins";
    woerter[11] = "";
    woerter[19] = "+7 ";
    const struct {
        const char* name;
        std::vector<std::string> zeilen;
        std::size_t gelesen;
        std::vector<int> keine_zahl;
    } faelle[] = {
        // DATEI itself: line 16 is empty, line 20 "  12x" has a letter behind its digits.
        {"vier Sonderbare", DATEI, 20, {16, 20}},
        {"zehn Zeilen", zehn, 10, {}},
        {"leer", {}, 0, {}},
        {"Wörter", woerter, 20, {4, 12, 16}},
        {"mehr als 20", [] {
             std::vector<std::string> z;
             for (int i = 1; i <= 24; ++i) z.push_back(i % 4 == 0 ? "-3" : "Text");
             return z;
         }(), 20, {}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const auto datei = schreiben(fall.zeilen);
        Schilderbefund befund;
        const auto mit = schilder_lesen(datei, befund);
        const auto ohne = schilder_lesen(datei);
        EXPECT_EQ(befund.zeilen, fall.gelesen);
        EXPECT_EQ(befund.keine_zahl, fall.keine_zahl);
        EXPECT_EQ(befund.vollstaendig(), fall.gelesen == 20 && fall.keine_zahl.empty());
        EXPECT_EQ(mit.fehler, ohne.fehler);
        for (std::size_t b = 0; b < SCHILD_EINTRAEGE; ++b) {
            EXPECT_EQ(mit.wert[b].zeilen, ohne.wert[b].zeilen);
            EXPECT_EQ(mit.wert[b].hintergrund, ohne.wert[b].hintergrund);
        }
    }
}

TEST(Schild, ZahlzeileWieDieDateienSieSchreiben) {
    const struct {
        const char* zeile;
        bool zahl;
    } faelle[] = {{" 1", true},  {"-2", true},   {"7 ", true},  {"+12", true}, {"0", true},
                  {"", false},   {"  ", false},  {"-", false},  {"1a", false}, {"a1", false},
                  {"1 2", false}, {"- 1", false}, {"\t1", false}};
    for (const auto& fall : faelle) EXPECT_EQ(ist_zahlzeile(fall.zeile), fall.zahl) << '"' << fall.zeile << '"';
}

}  // namespace
