#include "formats/feld.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <vector>

#include "basis/fehler.h"
#include "testhilfe/ausfall.h"
#include "testhilfe/spielordner.h"

namespace {

using namespace formate;
using Bytes = std::vector<std::uint8_t>;

// Bytes that differ from position to position, with a valid digit pair each.
Bytes muster(std::size_t n) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(((i * 7) % 10) * 16 + (i * 3) % 10);
    return b;
}

TEST(Feld, Leseregel) {
    struct Fall {
        std::uint8_t byte, links, rechts;
    };
    const Fall faelle[] = {
        {0x37, 3, 7}, {0x59, 5, 9}, {0x10, 1, 0}, {0x07, 0, 7}, {0x00, 0, 0}, {0x99, 9, 9},
        {0x5A, 0, 5}, {0xA5, 0, 0}, {0x0A, 0, 0}, {0x9F, 0, 9}, {0xFF, 0, 0}, {0x1B, 0, 1},
    };
    for (const Fall& f : faelle) {
        std::uint8_t l = 99, r = 99;
        byte_lesen(f.byte, l, r);
        EXPECT_EQ(l, f.links) << int(f.byte);
        EXPECT_EQ(r, f.rechts) << int(f.byte);
    }
}

TEST(Feld, SchreibregelUndLeseregelPassenFuerAlleZiffernpaare) {
    for (std::uint8_t a = 0; a <= 9; ++a) {
        for (std::uint8_t b = 0; b <= 9; ++b) {
            const std::uint8_t byte = byte_schreiben(a, b);
            EXPECT_EQ(byte, a * 16 + b);
            std::uint8_t l = 0, r = 0;
            byte_lesen(byte, l, r);
            EXPECT_EQ(l, a);
            EXPECT_EQ(r, b);
        }
    }
}

TEST(Feld, PositionenDerZellen) {
    Bytes b(1700, 0);
    b[0] = 0x59;     // position 1: layer 1, row 0, columns 0 and 1
    b[16] = 0x12;    // position 17: layer 1, row 1, columns 0 and 1
    b[15] = 0x34;    // position 16: layer 1, row 0, columns 30 and 31
    b[400] = 0x67;   // position 401: layer 2, cells (0, 0) and (1, 0)
    b[416] = 0x28;   // position 417: layer 2, row 1, columns 0 and 1
    b[1200] = 0x45;  // position 1201: layer 4, cells (0, 0) and (1, 0)
    b[1599] = 0x81;  // position 1600: layer 4, cells (30, 24) and (31, 24)
    b[1600] = 17;    // Musiknummer
    b[1601] = 15;    // Monsterlevel
    b[1602] = 0x99;  // not read
    const Felddatei f = feld_aus_bytes(b);
    EXPECT_EQ(f.layer[0][0][0], 5);
    EXPECT_EQ(f.layer[0][0][1], 9);
    EXPECT_EQ(f.layer[0][1][0], 1);
    EXPECT_EQ(f.layer[0][1][1], 2);
    EXPECT_EQ(f.layer[0][0][30], 3);
    EXPECT_EQ(f.layer[0][0][31], 4);
    EXPECT_EQ(f.layer[1][0][0], 6);
    EXPECT_EQ(f.layer[1][0][1], 7);
    EXPECT_EQ(f.layer[1][1][0], 2);
    EXPECT_EQ(f.layer[1][1][1], 8);
    EXPECT_EQ(f.layer[3][0][0], 4);
    EXPECT_EQ(f.layer[3][0][1], 5);
    EXPECT_EQ(f.layer[3][24][30], 8);
    EXPECT_EQ(f.layer[3][24][31], 1);
    EXPECT_EQ(f.Musiknummer, 17);
    EXPECT_EQ(f.Monsterlevel, 15);
    EXPECT_EQ(feld_zu_bytes(f), Bytes(b.begin(), b.begin() + FELDDATEI_GROESSE));
}

TEST(Feld, KurzeDateiLiestFehlendeBytesAlsNull) {
    for (std::size_t n : {0u, 1u, 401u, 1600u, 1601u}) {
        const Bytes b(n, 0x99);
        const Felddatei f = feld_aus_bytes(b);
        const Bytes erwartet = [&] {
            Bytes e(FELDDATEI_GROESSE, 0);
            std::fill(e.begin(), e.begin() + static_cast<std::ptrdiff_t>(n), 0x99);
            return e;
        }();
        EXPECT_EQ(feld_zu_bytes(f), erwartet) << n;
    }
}

TEST(Feld, GanzeDateiSchreibenUndLesen) {
    testhilfe::TempOrdner o;
    const auto datei = o.pfad() / "feld11.fd";
    const Bytes b = muster(FELDDATEI_GROESSE);
    const Felddatei f = feld_aus_bytes(b);
    ASSERT_EQ(feld_schreiben(datei, f), 0);
    EXPECT_EQ(o.lesen("feld11.fd"), b);
    const auto [g, fehler] = feld_lesen(datei);
    ASSERT_EQ(fehler, 0);
    EXPECT_EQ(feld_zu_bytes(g), b);
    EXPECT_EQ(feld_lesen(o.pfad() / "fehlt.fd").fehler, plattform::FEHLER_DATEI_FEHLT);
}

// Writing one layer changes that layer and position 1602, nothing else: not
// the other layers, not the tune number, not the bytes behind 1602.
TEST(Feld, LayerSchreibenLaesstAlleAnderenBytes) {
    Layer neu{};
    for (int r = 0; r < FELD_ZEILEN; ++r)
        for (int c = 0; c < FELD_SPALTEN; ++c) neu[r][c] = static_cast<std::uint8_t>((r + c) % 10);
    const Bytes alt = [] {
        Bytes b = muster(1700);
        b[1600] = 4;
        return b;
    }();
    for (int nummer = 1; nummer <= 4; ++nummer) {
        testhilfe::TempOrdner o;
        const auto datei = o.schreiben("feld12.fd", alt);
        ASSERT_EQ(layer_schreiben(datei, nummer, neu, 9), 0);
        const Bytes jetzt = o.lesen("feld12.fd");
        ASSERT_EQ(jetzt.size(), alt.size());
        Felddatei f;
        f.layer[static_cast<std::size_t>(nummer - 1)] = neu;
        const Bytes layerbytes = feld_zu_bytes(f);
        for (std::size_t i = 0; i < alt.size(); ++i) {
            const bool im_layer = i >= static_cast<std::size_t>((nummer - 1) * 400) && i < static_cast<std::size_t>(nummer * 400);
            const std::uint8_t erwartet = im_layer ? layerbytes[i] : i == 1601 ? 9 : alt[i];
            ASSERT_EQ(jetzt[i], erwartet) << "Layer " << nummer << ", Offset " << i;
        }
    }
}

TEST(Feld, LayerSchreibenAufKurzeOderFehlendeDatei) {
    testhilfe::TempOrdner o;
    Layer eins{};
    eins[0][0] = 5;
    eins[0][1] = 9;
    const auto kurz = o.schreiben("kurz.fd", Bytes(100, 0x11));
    ASSERT_EQ(layer_schreiben(kurz, 2, eins, 3), 0);
    Bytes erwartet(FELDDATEI_GROESSE, 0);
    std::fill(erwartet.begin(), erwartet.begin() + 100, 0x11);
    erwartet[400] = 0x59;
    erwartet[1601] = 3;
    EXPECT_EQ(o.lesen("kurz.fd"), erwartet);

    ASSERT_EQ(layer_schreiben(o.pfad() / "neu.fd", 1, eins, 0), 0);
    EXPECT_EQ(o.lesen("neu.fd").size(), static_cast<std::size_t>(FELDDATEI_GROESSE));
    EXPECT_EQ(o.lesen("neu.fd")[0], 0x59);

    EXPECT_EQ(layer_schreiben(kurz, 0, eins, 0), plattform::FEHLER_INDEX);
    EXPECT_EQ(layer_schreiben(kurz, 5, eins, 0), plattform::FEHLER_INDEX);
    EXPECT_EQ(layer_schreiben(o.pfad() / "ordner_fehlt" / "x.fd", 1, eins, 0), plattform::FEHLER_PFAD_FEHLT);
}

// A save of several parts: the named layers, byte 1602 and, when named, the
// tune byte in one replacement; every other byte stays. A file that cannot
// be read is never written: not when it may not be read, not on an
// input/output error, not with a folder or a pipe in its place.
TEST(Feld, MehrereTeileInEinemSchritt) {
    Felddatei neu;
    for (std::size_t l = 0; l < 4; ++l) neu.layer[l][3][4] = static_cast<std::uint8_t>(l + 5);
    neu.Musiknummer = 17;
    neu.Monsterlevel = 8;
    const Bytes alt = muster(1700);
    struct Fall {
        std::array<bool, 4> layer;
        bool musik;
    };
    for (const Fall& fall : {Fall{{true, true, true, true}, false}, Fall{{false, true, false, true}, true}}) {
        testhilfe::TempOrdner o;
        const auto datei = o.schreiben("feld12.fd", alt);
        Feldteile teile;
        teile.layer = fall.layer;
        teile.musiknummer = fall.musik;
        ASSERT_EQ(feld_aendern(datei, neu, teile), 0);
        const Bytes jetzt = o.lesen("feld12.fd");
        ASSERT_EQ(jetzt.size(), alt.size());
        const Bytes neue_bytes = feld_zu_bytes(neu);
        for (std::size_t i = 0; i < alt.size(); ++i) {
            const bool geschrieben = (i < 1600 && fall.layer[i / 400]) || (i == 1600 && fall.musik) || i == 1601;
            ASSERT_EQ(jetzt[i], geschrieben ? neue_bytes[i] : alt[i]) << "Offset " << i;
        }
    }

    using S = plattform::Dateischritt;
    struct Unlesbar {
        int fehlernummer;
        S schritt;
        plattform::Fehler erwartet;
    };
    for (const Unlesbar& u : {Unlesbar{EACCES, S::oeffnen, plattform::FEHLER_ZUGRIFF},
                              Unlesbar{EIO, S::lesen, plattform::FEHLER_EA}}) {
        testhilfe::TempOrdner o;
        const auto datei = o.schreiben("feld12.fd", alt);
        testhilfe::Dateiausfall ausfall("feld12.fd", u.fehlernummer, {u.schritt});
        Feldteile alle;
        alle.layer.fill(true);
        EXPECT_EQ(feld_aendern(datei, neu, alle), u.erwartet);
        EXPECT_EQ(layer_schreiben(datei, 1, neu.layer[0], 3), u.erwartet);
        EXPECT_EQ(feldbyte_schreiben(datei, POS_MUSIKNUMMER, 4), u.erwartet);
        plattform::dateiausfall_setzen({});
        EXPECT_EQ(o.lesen("feld12.fd"), alt);
    }
    testhilfe::TempOrdner o;
    std::filesystem::create_directory(o.pfad() / "ordner.fd");
    ASSERT_EQ(::mkfifo((o.pfad() / "pipe.fd").c_str(), 0644), 0);
    EXPECT_EQ(layer_schreiben(o.pfad() / "ordner.fd", 1, neu.layer[0], 3), plattform::FEHLER_ORDNER_STATT_DATEI);
    EXPECT_EQ(layer_schreiben(o.pfad() / "pipe.fd", 1, neu.layer[0], 3), plattform::FEHLER_KEINE_DATEI);
    EXPECT_TRUE(std::filesystem::is_fifo(o.pfad() / "pipe.fd"));
}

TEST(Feld, EinzelnesByteLesenUndSchreiben) {
    testhilfe::TempOrdner o;
    const Bytes alt = muster(1650);
    const auto datei = o.schreiben("feld13.fd", alt);
    ASSERT_EQ(feldbyte_schreiben(datei, POS_MUSIKNUMMER, 19), 0);
    Bytes erwartet = alt;
    erwartet[1600] = 19;
    EXPECT_EQ(o.lesen("feld13.fd"), erwartet);

    auto w = feldbyte_lesen(datei, POS_MUSIKNUMMER);
    ASSERT_EQ(w.fehler, 0);
    EXPECT_EQ(w.wert, 19);
    w = feldbyte_lesen(datei, 1);
    ASSERT_EQ(w.fehler, 0);
    EXPECT_EQ(w.wert, alt[0]);
    w = feldbyte_lesen(datei, 5000);
    ASSERT_EQ(w.fehler, 0);
    EXPECT_EQ(w.wert, 0);
    EXPECT_EQ(feldbyte_lesen(datei, 0).fehler, plattform::FEHLER_INDEX);
    EXPECT_EQ(feldbyte_lesen(o.pfad() / "fehlt.fd", 1).fehler, plattform::FEHLER_DATEI_FEHLT);
    EXPECT_EQ(feldbyte_schreiben(datei, 0, 1), plattform::FEHLER_INDEX);

    // A missing or short file grows up to the position; the new bytes are 0.
    ASSERT_EQ(feldbyte_schreiben(o.pfad() / "neu.fd", POS_MUSIKNUMMER, 7), 0);
    Bytes neu(POS_MUSIKNUMMER, 0);
    neu.back() = 7;
    EXPECT_EQ(o.lesen("neu.fd"), neu);
}

// A field file far longer than its record is read by its first 1602 bytes;
// changing it keeps what follows, up to the size a change reads.
TEST(Feld, LangeDateiWirdNurAmAnfangGelesen) {
    testhilfe::TempOrdner o;
    Felddatei f;
    f.layer[0][0][0] = 5;
    f.Monsterlevel = 3;
    std::vector<std::uint8_t> bytes = feld_zu_bytes(f);
    bytes.resize(70u << 20, 0xEE);  // 70 MiB
    const auto datei = o.schreiben("feld1.fd", bytes);
    const auto [gelesen, fehler] = feld_lesen(datei);
    ASSERT_FALSE(fehler);
    EXPECT_EQ(gelesen.layer[0][0][0], 5);
    EXPECT_EQ(gelesen.Monsterlevel, 3);
    const auto [wert, bytefehler] = feldbyte_lesen(datei, POS_MONSTERLEVEL);
    ASSERT_FALSE(bytefehler);
    EXPECT_EQ(wert, 3);
    EXPECT_EQ(layer_schreiben(datei, 1, f.layer[0], 4), plattform::FEHLER_HINTER_DATEIENDE);  // changing reads it all
}

// The reading tells how much of the record a file holds, and a short file
// still gives the same field as before: its missing bytes as 0.
TEST(Feld, BefundNenntDieGelesenenBytes) {
    const struct {
        std::size_t groesse;
        std::size_t gelesen;
        bool vollstaendig;
    } faelle[] = {{0, 0, false}, {1000, 1000, false}, {1601, 1601, false}, {1602, 1602, true}, {1700, 1602, true}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.groesse);
        testhilfe::TempOrdner o;
        const Bytes b = muster(fall.groesse);
        const auto datei = o.schreiben("feld21.fd", b);
        Feldbefund befund;
        befund.bytes = 99999;
        const auto mit = feld_lesen(datei, befund);
        const auto ohne = feld_lesen(datei);
        ASSERT_FALSE(mit.fehler);
        EXPECT_EQ(befund.bytes, fall.gelesen);
        EXPECT_EQ(befund.vollstaendig(), fall.vollstaendig);
        EXPECT_EQ(feld_zu_bytes(mit.wert), feld_zu_bytes(ohne.wert));
        EXPECT_EQ(feld_zu_bytes(mit.wert), feld_zu_bytes(feld_aus_bytes(b)));
    }
    // A file that is not there: its failure, and nothing found.
    testhilfe::TempOrdner o;
    Feldbefund befund;
    befund.bytes = 5;
    EXPECT_EQ(feld_lesen(o.pfad() / "fehlt.fd", befund).fehler, plattform::FEHLER_DATEI_FEHLT);
    EXPECT_EQ(befund.bytes, 0u);
}

}  // namespace
