#include "formats/musikdb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basis/fehler.h"
#include "testhilfe/spielordner.h"

namespace {

using namespace formate;
using Bytes = std::vector<std::uint8_t>;

Bytes record(const std::string& titel, const std::string& aus, std::uint8_t lo, std::uint8_t hi) {
    Bytes b(titel.begin(), titel.end());
    b.resize(25, ' ');
    b.insert(b.end(), aus.begin(), aus.end());
    b.resize(50, ' ');
    b.push_back(lo);
    b.push_back(hi);
    return b;
}

const Bytes LEER = record("", "", 0, 0);

TEST(Musikdb, RecordKodieren) {
    struct Fall {
        Musikeintrag e;
        Bytes bytes;
    };
    const Fall faelle[] = {
        {{"Abc", "Werk", 185}, record("Abc", "Werk", 0xB9, 0x00)},
        {{"", "", -1}, record("", "", 0xFF, 0xFF)},
        {{"1234567890123456789012345", "x", 300}, record("1234567890123456789012345", "x", 0x2C, 0x01)},
        {{"12345678901234567890123456789", "", -32768}, record("1234567890123456789012345", "", 0x00, 0x80)},
        {{"Ouvert\u00FCre", "", 0}, record("Ouvert\xFCre", "", 0, 0)},
    };
    for (const Fall& f : faelle) {
        const auto b = musikeintrag_zu_bytes(f.e);
        EXPECT_EQ(Bytes(b.begin(), b.end()), f.bytes) << f.e.Titel;
    }
}

TEST(Musikdb, RecordLesenTrimmtBeideEnden) {
    const Bytes b = record("  Titel mit Blank   ", " aus ", 0x34, 0x12);
    const Musikeintrag e = musikeintrag_aus_bytes(std::span<const std::uint8_t, 52>(b.data(), 52));
    EXPECT_EQ(e.Titel, "Titel mit Blank");
    EXPECT_EQ(e.Aus, "aus");
    EXPECT_EQ(e.Laenge, 0x1234);
}

TEST(Musikdb, DateiWaechstUndLaesstAndereRecords) {
    testhilfe::TempOrdner o;
    const auto datei = o.pfad() / "musikdaten.dtb";
    ASSERT_EQ(musikeintrag_schreiben(datei, 3, {"Drei", "Werk drei", 200}), 0);
    Bytes erwartet = LEER;
    erwartet.insert(erwartet.end(), LEER.begin(), LEER.end());
    const Bytes drei = record("Drei", "Werk drei", 200, 0);
    erwartet.insert(erwartet.end(), drei.begin(), drei.end());
    EXPECT_EQ(o.lesen("musikdaten.dtb"), erwartet);

    ASSERT_EQ(musikeintrag_schreiben(datei, 1, {"Eins", "", 60}), 0);
    auto e = musikeintrag_lesen(datei, 3);
    ASSERT_EQ(e.fehler, 0);
    EXPECT_EQ(e.wert.Titel, "Drei");
    EXPECT_EQ(e.wert.Aus, "Werk drei");
    EXPECT_EQ(e.wert.Laenge, 200);
    e = musikeintrag_lesen(datei, 1);
    ASSERT_EQ(e.fehler, 0);
    EXPECT_EQ(e.wert.Titel, "Eins");
    EXPECT_EQ(e.wert.Laenge, 60);
    e = musikeintrag_lesen(datei, 2);
    ASSERT_EQ(e.fehler, 0);
    EXPECT_EQ(e.wert.Titel, "");
    EXPECT_EQ(e.wert.Laenge, 0);
    EXPECT_EQ(o.lesen("musikdaten.dtb").size(), 156u);
}

TEST(Musikdb, RecordHinterDemEndeIstLeer) {
    testhilfe::TempOrdner o;
    // One whole record and eight bytes of the second.
    Bytes b = record("Eins", "E", 10, 0);
    const Bytes zwei = record("Zweiter Titel", "Z", 20, 0);
    b.insert(b.end(), zwei.begin(), zwei.begin() + 8);
    const auto datei = o.schreiben("musikdaten.dtb", b);
    struct Fall {
        int nr;
        std::string titel;
        std::int16_t laenge;
    };
    const Fall faelle[] = {{1, "Eins", 10}, {2, "Zweiter", 0}, {3, "", 0}, {19, "", 0}, {255, "", 0}, {2000000000, "", 0}};
    for (const Fall& f : faelle) {
        const auto [e, fehler] = musikeintrag_lesen(datei, f.nr);
        ASSERT_EQ(fehler, 0) << f.nr;
        EXPECT_EQ(e.Titel, f.titel) << f.nr;
        EXPECT_EQ(e.Laenge, f.laenge) << f.nr;
        if (f.nr > 2) {
            EXPECT_EQ(e.Aus, "");
        }
    }
    Musikeintrag e;
    EXPECT_EQ(musikeintrag_lesen(datei, 0).fehler, plattform::FEHLER_INDEX);
    EXPECT_EQ(musikeintrag_lesen(o.pfad() / "fehlt.dtb", 1).fehler, plattform::FEHLER_DATEI_FEHLT);
    EXPECT_EQ(musikeintrag_schreiben(datei, 0, e), plattform::FEHLER_INDEX);
    EXPECT_EQ(musikeintrag_schreiben(datei, MUSIK_HOECHSTER_EINTRAG + 1, e), plattform::FEHLER_INDEX);

    // Writing record 3 completes the cut record 2 as blanks and a length of 0.
    ASSERT_EQ(musikeintrag_schreiben(datei, 3, {"Drei", "", 3}), 0);
    const Bytes jetzt = o.lesen("musikdaten.dtb");
    ASSERT_EQ(jetzt.size(), 156u);
    EXPECT_EQ(Bytes(jetzt.begin() + 52, jetzt.begin() + 104), record("Zweiter", "", 0, 0));
}

// A record is read by its range: a database longer than anything the game reads whole still gives it.
TEST(Musikdb, LangeDateiGibtDenRecord) {
    testhilfe::TempOrdner o;
    Bytes b;
    for (int n = 0; n < 19; ++n) {
        const Bytes r = record("Titel " + std::to_string(n + 1), "Werk", static_cast<std::uint8_t>(n), 0);
        b.insert(b.end(), r.begin(), r.end());
    }
    const auto datei = o.schreiben("musikdaten.dtb", b);
    for (const std::uintmax_t groesse : {std::uintmax_t{100} << 20, std::uintmax_t{2} << 30}) {
        std::filesystem::resize_file(datei, groesse);
        const auto [e, fehler] = musikeintrag_lesen(datei, 19);
        ASSERT_EQ(fehler, 0);
        EXPECT_EQ(e.Titel, "Titel 19");
        EXPECT_EQ(e.Laenge, 18);
    }
    // A record within the file but beyond the writer's range is not read: it is empty.
    auto e = musikeintrag_lesen(datei, MUSIK_HOECHSTER_EINTRAG + 1);
    ASSERT_EQ(e.fehler, 0);
    EXPECT_EQ(e.wert.Titel, "");
    EXPECT_EQ(e.wert.Aus, "");
    EXPECT_EQ(e.wert.Laenge, 0);
    e = musikeintrag_lesen(datei, MUSIK_HOECHSTER_EINTRAG);
    ASSERT_EQ(e.fehler, 0);
    EXPECT_EQ(e.wert.Titel, std::string(MUSIK_TEXTLAENGE, '\0'));  // NUL bytes are no blanks
}

}  // namespace
