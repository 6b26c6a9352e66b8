#include "formats/monster.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "formats/textdatei.h"
#include "basis/fehler.h"
#include "testhilfe/spielordner.h"

namespace {

using namespace formate;

std::array<std::int16_t, 7> werte(const Monsterwerte& m) {
    return {m.Staerke, m.Schild, m.HP, m.Reserve[0], m.Reserve[1], m.Reserve[2], m.Waffe};
}

TEST(Monster, StatsTexte) {
    using W = std::array<std::int16_t, 7>;
    struct Fall {
        std::string text;
        std::string name;
        W werte;
        bool fehlerhaft;
    };
    const Fall faelle[] = {
        {"Biene\r\n5\r\n2\r\n8\r\n0\r\n0\r\n0\r\n3\r\n", "Biene", {5, 2, 8, 0, 0, 0, 3}, false},
        {"Biene, die Stechende\r\n5,2,8,0,0,0,3\r\n", "Biene, die Stechende", {5, 2, 8, 0, 0, 0, 3}, false},
        {" Gnom \r\n 5, 2 ,8\r\n1,-2\r\n 3\r\n4", " Gnom ", {5, 2, 8, 1, -2, 3, 4}, false},
        {"X\r\n\r\n5\r\n\r\n6,7,8,9,10,2", "X", {5, 6, 7, 8, 9, 10, 2}, false},
        {"X\n-3,1,1,1,1,1,4\r\nNachspann, 9", "X", {-3, 1, 1, 1, 1, 1, 4}, false},
        {"X\r\n32767,-32768,0,0,0,0,0", "X", {32767, -32768, 0, 0, 0, 0, 0}, false},
        {"X\r\n5\r\n2\r\n", "X", {5, 2, 0, 0, 0, 0, 0}, true},
        {"X\r\n5\r\nabc\r\n8,0,0,0,3", "X", {5, 0, 8, 0, 0, 0, 3}, true},
        {"X\r\n40000,1,1,1,1,1,1", "X", {0, 1, 1, 1, 1, 1, 1}, true},
        {"X\r\n5,,1,1,1,1,1", "X", {5, 0, 1, 1, 1, 1, 1}, true},
        {"X\r\n1.5,1,1,1,1,1,1", "X", {0, 1, 1, 1, 1, 1, 1}, true},
        {"", "", {0, 0, 0, 0, 0, 0, 0}, true},
        {"Nur ein Name", "Nur ein Name", {0, 0, 0, 0, 0, 0, 0}, true},
        {"\xC4rger\r\n1,2,3,4,5,6,7", "\u00C4rger", {1, 2, 3, 4, 5, 6, 7}, false},
        // A line longer than the bound is cut there and ends the text.
        {std::string(TEXTZEILE_HOECHSTENS, 'N') + "\r\n1,2,3,4,5,6,7", std::string(TEXTZEILE_HOECHSTENS, 'N'),
         {1, 2, 3, 4, 5, 6, 7}, false},
        {std::string(TEXTZEILE_HOECHSTENS + 1, 'N') + "\r\n1,2,3,4,5,6,7", std::string(TEXTZEILE_HOECHSTENS, 'N'),
         {0, 0, 0, 0, 0, 0, 0}, true},
        {"X\r\n5,2,8" + std::string(5000, ' ') + "\r\n0,0,0,3", "X", {5, 2, 8, 0, 0, 0, 0}, true},
    };
    for (const Fall& f : faelle) {
        const Monsterlesung l = monsterwerte_aus_text(f.text);
        EXPECT_EQ(l.fehler, 0);
        EXPECT_EQ(l.wert.werte.Name, f.name) << f.text;
        EXPECT_EQ(werte(l.wert.werte), f.werte) << f.text;
        EXPECT_EQ(l.wert.fehlerhaft, f.fehlerhaft) << f.text;
    }
}

TEST(Monster, DateiSchreibenUndLesen) {
    testhilfe::TempOrdner o;
    Monsterwerte m;
    m.Name = "Dunkelelf, \u00E4lter";
    m.Staerke = 6;
    m.Schild = -1;
    m.HP = 12;
    m.Reserve = {1, 2, 3};
    m.Waffe = 4;
    const auto datei = o.pfad() / "DarkElf.stats";
    ASSERT_EQ(monsterwerte_schreiben(datei, m), 0);
    const auto bytes = o.lesen("DarkElf.stats");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              "Dunkelelf, \xE4lter\r\n 6\r\n-1\r\n 12\r\n 1\r\n 2\r\n 3\r\n 4\r\n");
    const Monsterlesung l = monsterwerte_lesen(datei);
    EXPECT_EQ(l.fehler, 0);
    EXPECT_FALSE(l.wert.fehlerhaft);
    EXPECT_EQ(l.wert.werte.Name, m.Name);
    EXPECT_EQ(werte(l.wert.werte), werte(m));
    EXPECT_EQ(monsterwerte_lesen(o.pfad() / "Bee.stats").fehler, plattform::FEHLER_DATEI_FEHLT);
}

// The stats are read from the file's head: a 100 MiB or 2 GiB tail never
// matters, and a file of nothing but NUL bytes is one line cut at the bound.
TEST(Monster, LangeDateiGibtDieWerte) {
    testhilfe::TempOrdner o;
    const auto datei = o.schreiben("Bee.stats", std::string("Biene\r\n 2\r\n 0\r\n 3\r\n 0\r\n 0\r\n 0\r\n 2\r\n"));
    for (const std::uintmax_t groesse : {std::uintmax_t{100} << 20, std::uintmax_t{2} << 30}) {
        std::filesystem::resize_file(datei, groesse);
        const Monsterlesung l = monsterwerte_lesen(datei);
        EXPECT_EQ(l.fehler, 0);
        EXPECT_FALSE(l.wert.fehlerhaft);
        EXPECT_EQ(l.wert.werte.Name, "Biene");
        EXPECT_EQ(werte(l.wert.werte), (std::array<std::int16_t, 7>{2, 0, 3, 0, 0, 0, 2}));
    }
    std::filesystem::resize_file(o.schreiben("Bee.stats", std::string()), std::uintmax_t{2} << 30);
    const Monsterlesung l = monsterwerte_lesen(datei);
    EXPECT_EQ(l.fehler, 0);
    EXPECT_TRUE(l.wert.fehlerhaft);
    EXPECT_EQ(l.wert.werte.Name, std::string(TEXTZEILE_HOECHSTENS, '\0'));
}

}  // namespace
