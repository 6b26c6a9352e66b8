#include "formats/intro.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basis/fehler.h"
#include "formats/textdatei.h"
#include "testhilfe/spielordner.h"

namespace {

using namespace formate;
using Z = std::vector<std::string>;

// A line longer than the bound is cut there and is the last line read; a file
// is read up to TEXTDATEI_HOECHSTE_ZEILEN lines, whatever its size.
TEST(Textdatei, ZeilenEndenUndKodierung) {
    const std::string lang(TEXTZEILE_HOECHSTENS, 'x');
    std::string viele;
    for (std::size_t i = 0; i < TEXTDATEI_HOECHSTE_ZEILEN + 5; ++i) viele += "z\r\n";
    struct Fall {
        std::string bytes;
        Z zeilen;
        std::uintmax_t groesse = 0;  // the file is made this large with NUL bytes (sparse)
    };
    const Fall faelle[] = {
        {"", {}},
        {"eins\r\nzwei\r\n", {"eins", "zwei"}},
        {"eins\r\nzwei", {"eins", "zwei"}},
        {"\r\n\r\n", {"", ""}},
        {"Gr\xFC\xDF" "e \x80\r\n", {"Gr\u00FC\u00DF" "e \u20AC"}},
        {"a\r\n" + lang + "\r\nb\n", {"a", lang, "b"}},
        {"a\r\n" + lang + "yy\r\nb\r\n", {"a", lang}},
        {"a\r" + lang + "y", {"a", lang}},
        {"a\r\nb\r\n", {"a", "b", std::string(TEXTZEILE_HOECHSTENS, '\0')}, std::uintmax_t{2} << 30},
        {"", {std::string(TEXTZEILE_HOECHSTENS, '\0')}, std::uintmax_t{2} << 30},
        {viele, Z(TEXTDATEI_HOECHSTE_ZEILEN, "z")},
    };
    testhilfe::TempOrdner o;
    for (const Fall& f : faelle) {
        const auto datei = o.schreiben("Spielfeld/Introtext.dat", f.bytes);
        if (f.groesse) std::filesystem::resize_file(datei, f.groesse);
        const auto [z, fehler] = textdatei_lesen(datei);
        ASSERT_EQ(fehler, 0);
        EXPECT_EQ(z, f.zeilen) << f.bytes.substr(0, 20);
        if (!f.groesse) {
            EXPECT_EQ(textzeilen_aus_bytes(o.lesen("Spielfeld/Introtext.dat")), f.zeilen);
        }
    }
    const auto fehlt = textdatei_lesen(o.pfad() / "fehlt.dat");
    EXPECT_EQ(fehlt.fehler, plattform::FEHLER_DATEI_FEHLT);
    EXPECT_EQ(fehlt.wert, Z{});
}

TEST(Textdatei, SchreibenMitCrLfInWindows1252) {
    testhilfe::TempOrdner o;
    const auto datei = o.pfad() / "x.txt";
    ASSERT_EQ(textdatei_schreiben(datei, {"\u00C4", "", " 1 "}), 0);
    const auto b = o.lesen("x.txt");
    EXPECT_EQ(std::string(b.begin(), b.end()), "\xC4\r\n\r\n 1 \r\n");
    EXPECT_EQ(textdatei_schreiben(o.pfad() / "fehlt" / "x.txt", {"a"}), plattform::FEHLER_PFAD_FEHLT);
}

TEST(Intro, ZeilenNachNummer) {
    testhilfe::TempOrdner o;
    std::string text;
    for (int i = 1; i <= 25; ++i) text += "Zeile " + std::to_string(i) + "\r\n";
    const auto datei = o.schreiben("Spielfeld/Introtext.dat", text);
    const auto [z, fehler] = intro_lesen(datei);
    ASSERT_EQ(fehler, 0);
    ASSERT_EQ(z.size(), 25u);
    EXPECT_EQ(intro_zeile(z, 1), "Zeile 1");
    EXPECT_EQ(intro_zeile(z, 5), "Zeile 5");
    EXPECT_EQ(intro_zeile(z, 25), "Zeile 25");
    EXPECT_EQ(intro_zeile(z, 26), "");
    EXPECT_EQ(intro_zeile(z, 0), "");
    EXPECT_EQ(intro_zeile(z, -1), "");
    ASSERT_EQ(intro_schreiben(o.pfad() / "neu.dat", z), 0);
    EXPECT_EQ(o.lesen("neu.dat"), o.lesen("Spielfeld/Introtext.dat"));
    EXPECT_EQ(intro_lesen(o.pfad() / "Introtext.dat").fehler, plattform::FEHLER_DATEI_FEHLT);
}

// The lines shown are kept and the rest only counted, up to a limit: a 100 MiB tail costs no memory.
TEST(Intro, AnfangLesenUndZaehlen) {
    testhilfe::TempOrdner o;
    std::string text;
    for (int i = 1; i <= 30; ++i) text += "Zeile " + std::to_string(i) + "\r\n";
    const auto datei = o.schreiben("Introtext.dat", text);
    auto a = intro_anfang_lesen(datei, 19, 256);
    ASSERT_EQ(a.fehler, 0);
    EXPECT_EQ(a.wert.zeilen.size(), 19u);
    EXPECT_EQ(a.wert.zeilen.back(), "Zeile 19");
    EXPECT_EQ(a.wert.anzahl, 30u);
    for (const std::uintmax_t groesse : {std::uintmax_t{100} << 20, std::uintmax_t{2} << 30}) {
        std::filesystem::resize_file(datei, groesse);
        a = intro_anfang_lesen(datei, 19, 256);
        ASSERT_EQ(a.fehler, 0);
        EXPECT_EQ(a.wert.zeilen.size(), 19u);
        EXPECT_EQ(a.wert.anzahl, 31u);  // the NUL bytes after the last line end are one more line
    }
    EXPECT_EQ(intro_anfang_lesen(o.pfad() / "fehlt.dat", 19, 256).fehler, plattform::FEHLER_DATEI_FEHLT);

    // Counting stops at its limit, and at a line too long, which is the last one shown.
    std::string viele;
    for (int i = 1; i <= 300; ++i) viele += "Zeile " + std::to_string(i) + "\r\n";
    o.schreiben("Introtext.dat", viele);
    a = intro_anfang_lesen(datei, 19, INTRO_HOECHSTE_ZEILEN + 1);
    ASSERT_EQ(a.fehler, 0);
    EXPECT_EQ(a.wert.anzahl, INTRO_HOECHSTE_ZEILEN + 1);
    const auto alle = intro_lesen(datei);
    ASSERT_EQ(alle.fehler, 0);
    EXPECT_EQ(alle.wert.size(), INTRO_HOECHSTE_ZEILEN + 1);
    o.schreiben("Introtext.dat", "Es war einmal\r\n" + std::string(100000, '!') + "\r\nZeile 3\r\n");
    a = intro_anfang_lesen(datei, 19, 256);
    ASSERT_EQ(a.fehler, 0);
    EXPECT_EQ(a.wert.anzahl, 2u);
    EXPECT_EQ(a.wert.zeilen, (Z{"Es war einmal", std::string(TEXTZEILE_HOECHSTENS, '!')}));
}

}  // namespace
