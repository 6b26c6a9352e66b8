#include "formats/dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "basis/fehler.h"
#include "testhilfe/spielordner.h"

namespace {

using namespace formate;
using Bytes = std::vector<std::uint8_t>;
using namespace std::string_literals;

void roh_setzen(Dialog& d, int gruppe, int zeile, const std::string& roh) {
    std::memcpy(d.bytes.data() + dialog_offset(gruppe, zeile), roh.data(), roh.size());
}

TEST(Dialog, ZeileFuerDieAnzeige) {
    const std::string s45 = "123456789012345678901234567890123456789012345";
    struct Fall {
        std::string roh;  // 45 bytes
        std::string anzeige;
    };
    const Fall faelle[] = {
        {std::string(45, ' '), ""},
        {s45, s45},
        {"abc" + std::string(42, ' '), "abc"},
        {"  abc  " + std::string(38, ' '), "  abc"},
        {std::string(45, '\0'), ""},
        {"ab\0c"s + std::string(41, '\0'), "abc"},
        {"Gr\xFC\xDF" "e" + std::string(40, ' '), "Gr\u00FC\u00DF" "e"},
    };
    for (const Fall& f : faelle) {
        ASSERT_EQ(f.roh.size(), 45u);
        Dialog d;
        roh_setzen(d, 3, 2, f.roh);
        EXPECT_EQ(dialog_zeile(d, 3, 2), f.anzeige);
        EXPECT_EQ(dialog_zeile(d, 3, 1), "");
    }
    Dialog d;
    EXPECT_EQ(dialog_zeile(d, 0, 1), "");
    EXPECT_EQ(dialog_zeile(d, 1, 5), "");
}

TEST(Dialog, ZeileSetzenFuelltMitBlanksUndSchneidet) {
    Dialog d;
    d.bytes.fill('#');
    dialog_zeile_setzen(d, 1, 1, "Hallo");
    EXPECT_EQ(std::string(d.bytes.begin(), d.bytes.begin() + 45), "Hallo" + std::string(40, ' '));
    EXPECT_EQ(d.bytes[45], '#');  // line 2 untouched
    dialog_zeile_setzen(d, 4, 4, std::string(50, 'x'));
    EXPECT_EQ(std::string(d.bytes.begin() + 675, d.bytes.begin() + 720), std::string(45, 'x'));
    EXPECT_EQ(d.bytes[720], '#');
    dialog_zeile_setzen(d, 2, 1, "\u00E4" + std::string(44, 'y') + "z");  // the umlaut is one byte
    EXPECT_EQ(d.bytes[180], 0xE4);
    EXPECT_EQ(d.bytes[224], 'y');
    EXPECT_EQ(dialog_zeile(d, 2, 1), "\u00E4" + std::string(44, 'y'));
    dialog_zeile_setzen(d, 5, 1, "nie");
    dialog_zeile_setzen(d, 1, 0, "nie");
    EXPECT_EQ(dialog_zeile(d, 1, 1), "Hallo");
}

TEST(Dialog, Dialogtyp) {
    struct Fall {
        std::uint8_t zeichen;
        int typ;
    };
    const Fall faelle[] = {{'0', 0}, {'1', 1}, {'3', 3}, {'4', 4}, {'7', 7}, {' ', 0}, {'\0', 0}, {'x', 0}, {'/', 0}, {':', 0}};
    for (const Fall& f : faelle) {
        Dialog d;
        d.bytes[DIALOG_TYP_OFFSET] = f.zeichen;
        EXPECT_EQ(dialogtyp(d), f.typ) << int(f.zeichen);
    }
    Dialog d;
    dialogtyp_setzen(d, 3);
    EXPECT_EQ(d.bytes[720], '3');
    dialogtyp_setzen(d, 12);
    EXPECT_EQ(d.bytes[720], '0');
}

TEST(Dialog, KurzeDateiUndOffsets) {
    Bytes b(1000);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(1 + i % 200);
    const Dialoge d = dialoge_aus_bytes(b);
    for (std::size_t i = 0; i < 723; ++i) ASSERT_EQ(d[0].bytes[i], b[i]);
    for (std::size_t i = 0; i < 723; ++i) ASSERT_EQ(d[1].bytes[i], i < 277 ? b[723 + i] : 0) << i;
    for (std::size_t r = 2; r < 9; ++r) EXPECT_EQ(d[r].bytes, Dialog{}.bytes);

    // Byte 720 of record r lies at file offset 723 r - 3, its CR LF at 723 r - 2 and 723 r - 1.
    Dialoge e{};
    for (int r = 1; r <= 9; ++r) dialogtyp_setzen(e[static_cast<std::size_t>(r - 1)], r % 5);
    zeilenenden_setzen(e);
    const Bytes datei = dialoge_zu_bytes(e);
    ASSERT_EQ(datei.size(), 6507u);
    for (int r = 1; r <= 9; ++r) {
        const auto o = static_cast<std::size_t>(723 * r);
        EXPECT_EQ(datei[o - 3], '0' + r % 5);
        EXPECT_EQ(datei[o - 2], r <= 7 ? '\r' : 0) << r;
        EXPECT_EQ(datei[o - 1], r <= 7 ? '\n' : 0) << r;
    }
    // Bytes after the ninth record are ignored.
    Bytes lang = datei;
    lang.resize(7000, 0x55);
    EXPECT_EQ(dialoge_zu_bytes(dialoge_aus_bytes(lang)), datei);
}

TEST(Dialog, DateiSchreibenUndLesen) {
    testhilfe::TempOrdner o;
    const auto datei = o.pfad() / "feld11.txtd";
    Dialoge d{};
    dialog_zeile_setzen(d[0], 1, 1, "Wer bist du?");
    dialogtyp_setzen(d[0], 0);
    dialog_zeile_setzen(d[4], 2, 3, "Seite zwei");
    dialogtyp_setzen(d[4], 3);
    d[7].bytes[721] = 'x';
    d[7].bytes[722] = 'y';
    ASSERT_EQ(dialoge_schreiben(datei, d), 0);
    const Bytes bytes = o.lesen("feld11.txtd");
    ASSERT_EQ(bytes.size(), 6507u);
    EXPECT_EQ(bytes[721], '\r');
    EXPECT_EQ(bytes[6 * 723 + 722], '\n');
    EXPECT_EQ(bytes[7 * 723 + 721], 'x');
    EXPECT_EQ(bytes[7 * 723 + 722], 'y');
    EXPECT_EQ(bytes[8 * 723 + 721], 0);

    const auto [g, fehler] = dialoge_lesen(datei);
    ASSERT_EQ(fehler, 0);
    EXPECT_EQ(dialog_zeile(g[0], 1, 1), "Wer bist du?");
    EXPECT_EQ(dialog_zeile(g[4], 2, 3), "Seite zwei");
    EXPECT_EQ(dialogtyp(g[4]), 3);
    EXPECT_EQ(dialogtyp(g[2]), 0);  // never written: an empty Infodialog

    const auto fehlt = dialoge_lesen(o.pfad() / "fehlt.txtd");
    EXPECT_EQ(fehlt.fehler, plattform::FEHLER_DATEI_FEHLT);
    EXPECT_EQ(fehlt.wert[0].bytes[0], 0);  // nothing of another file
}

// The nine records only: a file longer than anything the game reads whole still gives them.
TEST(Dialog, LangeDateiGibtDieNeunRecords) {
    testhilfe::TempOrdner o;
    Dialoge d{};
    dialog_zeile_setzen(d[8], 4, 4, "letzte Zeile");
    dialogtyp_setzen(d[8], 3);
    const auto datei = o.pfad() / "feld11.txtd";
    ASSERT_EQ(dialoge_schreiben(datei, d), 0);
    std::filesystem::resize_file(datei, std::uintmax_t{100} << 20);
    const auto [g, fehler] = dialoge_lesen(datei);
    ASSERT_EQ(fehler, 0);
    EXPECT_EQ(dialog_zeile(g[8], 4, 4), "letzte Zeile");
    EXPECT_EQ(dialogtyp(g[8]), 3);
}

// The reading tells how many of the 6507 bytes the file holds and the first
// control character in a text line; what it returns stays the same.
TEST(Dialog, BefundNenntLaengeUndSteuerzeichen) {
    Bytes ganz(DIALOG_BYTES * DIALOG_ANZAHL, ' ');
    for (int r = 0; r < DIALOG_ANZAHL; ++r) {
        ganz[static_cast<std::size_t>(r * DIALOG_BYTES + DIALOG_TYP_OFFSET)] = '0';
        ganz[static_cast<std::size_t>(r * DIALOG_BYTES + 721)] = '\r';
        ganz[static_cast<std::size_t>(r * DIALOG_BYTES + 722)] = '\n';
    }
    const auto mit = [&](std::size_t stelle, std::uint8_t wert) {
        Bytes b = ganz;
        b[stelle] = wert;
        return b;
    };
    Bytes zufall(DIALOG_BYTES * DIALOG_ANZAHL);
    std::uint32_t x = 12345;
    for (auto& b : zufall) {
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 24);
    }
    int zufall_satz = 0, zufall_byte = 0;
    for (std::size_t i = 0; i < zufall.size() && zufall_satz == 0; ++i) {
        const std::uint8_t z = zufall[i];
        if (static_cast<int>(i % DIALOG_BYTES) < DIALOG_TYP_OFFSET && z != 0 && (z < 0x20 || z == 0x7F)) {
            zufall_satz = static_cast<int>(i / DIALOG_BYTES) + 1;
            zufall_byte = static_cast<int>(i % DIALOG_BYTES);
        }
    }
    const struct {
        const char* name;
        Bytes bytes;
        std::size_t gelesen;
        int satz, byte;
    } faelle[] = {
        {"ganz", ganz, 6507, 0, 0},
        {"NUL ist nie geschrieben", mit(5, 0), 6507, 0, 0},
        {"Umlaut", mit(5, 0xE4), 6507, 0, 0},
        {"Zeilenende und Typ zählen nicht", mit(3 * DIALOG_BYTES + 720, 7), 6507, 0, 0},
        {"Steuerzeichen in Satz 3", mit(2 * DIALOG_BYTES + 17, 0x07), 6507, 3, 17},
        {"DEL in Satz 9", mit(8 * DIALOG_BYTES + 719, 0x7F), 6507, 9, 719},
        {"zu kurz", Bytes(ganz.begin(), ganz.begin() + 1000), 1000, 0, 0},
        {"länger", [&] { Bytes b = ganz; b.push_back(1); return b; }(), 6507, 0, 0},
        {"Zufall", zufall, 6507, zufall_satz, zufall_byte},
    };
    ASSERT_NE(zufall_satz, 0);
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        testhilfe::TempOrdner o;
        const auto datei = o.schreiben("feld21.txtd", fall.bytes);
        Dialogbefund befund;
        const auto gelesen = dialoge_lesen(datei, befund);
        ASSERT_EQ(gelesen.fehler, 0);
        EXPECT_EQ(befund.bytes, fall.gelesen);
        EXPECT_EQ(befund.satz, fall.satz);
        EXPECT_EQ(befund.byte, fall.byte);
        EXPECT_EQ(befund.vollstaendig(), fall.gelesen == 6507 && fall.satz == 0);
        EXPECT_EQ(dialoge_zu_bytes(gelesen.wert), dialoge_zu_bytes(dialoge_lesen(datei).wert));
    }
}

}  // namespace
