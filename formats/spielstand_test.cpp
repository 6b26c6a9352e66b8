#include "formats/spielstand.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "basis/fehler.h"
#include "testhilfe/spielordner.h"

namespace {

using namespace formate;
using Bytes = std::vector<std::uint8_t>;

Spielstand divav() {
    Spielstand s;
    s.Name = "Divav";
    s.Geschlecht = 'M';
    s.Staerke = 4;
    s.Schild = 1;
    s.HP = 7;
    s.MP = 1;
    s.HPmax = 10;
    s.MPmax = 1;
    s.Reserve1 = -2;
    s.Reserve2 = 300;
    s.Feld = 12;
    s.Oben = 4000;
    s.Links = -15;
    return s;
}

void gleich(const Spielstand& a, const Spielstand& b) {
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Geschlecht, b.Geschlecht);
    EXPECT_EQ(a.Staerke, b.Staerke);
    EXPECT_EQ(a.Schild, b.Schild);
    EXPECT_EQ(a.HP, b.HP);
    EXPECT_EQ(a.MP, b.MP);
    EXPECT_EQ(a.HPmax, b.HPmax);
    EXPECT_EQ(a.MPmax, b.MPmax);
    EXPECT_EQ(a.Reserve1, b.Reserve1);
    EXPECT_EQ(a.Reserve2, b.Reserve2);
    EXPECT_EQ(a.Feld, b.Feld);
    EXPECT_EQ(a.Oben, b.Oben);
    EXPECT_EQ(a.Links, b.Links);
}

TEST(Spielstand, RecordLayout) {
    const Bytes b = spielstand_zu_bytes(divav());
    const Bytes erwartet = {5, 0, 'D', 'i', 'v', 'a', 'v', 'M', 4, 1, 7, 0, 1, 0, 10, 0, 1, 0,
                            0xFE, 0xFF, 0x2C, 0x01, 12, 0, 0xA0, 0x0F, 0xF1, 0xFF};
    EXPECT_EQ(b, erwartet);
    gleich(spielstand_aus_bytes(b), divav());
}

TEST(Spielstand, DateiVon28Bytes) {
    testhilfe::TempOrdner o;
    const auto datei = o.pfad() / "save03.sav";
    Spielstand lang = divav();
    lang.Name = "'noch kein Name'";
    ASSERT_EQ(spielstand_schreiben(datei, lang), 0);
    EXPECT_EQ(o.lesen("save03.sav").size(), 39u);
    ASSERT_EQ(spielstand_schreiben(datei, divav()), 0);
    const Bytes b = o.lesen("save03.sav");
    ASSERT_EQ(b.size(), 28u);
    EXPECT_EQ(b[0], 5);
    EXPECT_EQ(b[1], 0);
    const auto [s, fehler] = spielstand_lesen(datei);
    ASSERT_EQ(fehler, 0);
    gleich(s, divav());
    EXPECT_EQ(spielstand_lesen(o.pfad() / "save04.sav").fehler, plattform::FEHLER_DATEI_FEHLT);
}

TEST(Spielstand, LeereOderKaputteDateiIstLeererPlatz) {
    Bytes gueltig105 = spielstand_zu_bytes([] {
        Spielstand s = divav();
        s.Name = std::string(105, 'n');
        return s;
    }());
    ASSERT_EQ(gueltig105.size(), 128u);
    Bytes zu_lang = gueltig105;
    zu_lang[0] = 106;  // 23 + 106 > 128
    zu_lang.resize(200, 0);
    Bytes abgeschnitten = spielstand_zu_bytes(divav());
    abgeschnitten.pop_back();
    const Bytes faelle[] = {
        {},
        {5},
        {10, 0, 'a', 'b'},
        {0xFF, 0xFF, 'a'},
        zu_lang,
        abgeschnitten,
    };
    for (const Bytes& b : faelle) {
        const Spielstand s = spielstand_aus_bytes(b);
        gleich(s, Spielstand{});
        EXPECT_EQ(s.Feld, 0);
    }
    EXPECT_EQ(spielstand_aus_bytes(gueltig105).Name, std::string(105, 'n'));
    // Bytes after the record up to 128 (and beyond) carry no meaning.
    Bytes mit_rest = spielstand_zu_bytes(divav());
    mit_rest.resize(128, 0x77);
    gleich(spielstand_aus_bytes(mit_rest), divav());
}

TEST(Spielstand, NameInWindows1252UndGekuerzt) {
    Spielstand s = divav();
    s.Name = "J\u00F6rg";
    Bytes b = spielstand_zu_bytes(s);
    ASSERT_EQ(b.size(), 27u);
    EXPECT_EQ(b[0], 4);
    EXPECT_EQ(b[3], 0xF6);
    EXPECT_EQ(spielstand_aus_bytes(b).Name, "J\u00F6rg");
    s.Name = std::string(200, 'x');
    b = spielstand_zu_bytes(s);
    EXPECT_EQ(b.size(), 128u);
    EXPECT_EQ(spielstand_aus_bytes(b).Name, std::string(105, 'x'));
}

// A process that saves a changing game again and again is killed at 200
// moments; after each kill the slot holds a whole record of one of its games.
TEST(Spielstand, AbsturzBeimSpeichernHinterlaesstEinenGanzenSpielstand) {
    testhilfe::TempOrdner ordner;
    const std::filesystem::path datei = ordner.pfad() / "save01.sav";
    std::uint32_t zufall = 12345;
    int runden_mit_altem = 0;
    for (int runde = 0; runde < 200; ++runde) {
        int rohr[2];
        ASSERT_EQ(::pipe(rohr), 0);
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            ::close(rohr[0]);
            for (int i = runde * 100000;; ++i) {
                Spielstand g;
                g.Name = "Held" + std::string(static_cast<std::size_t>(i % 7), 'x') + std::to_string(i);
                g.Geschlecht = 'W';
                g.HP = static_cast<std::int16_t>(i % 1000);
                g.Feld = static_cast<std::int16_t>(i % 100 + 1);
                if (spielstand_schreiben(datei, g)) ::_exit(2);
                const char c = 1;
                if (::write(rohr[1], &c, 1) != 1) ::_exit(3);
            }
        }
        ::close(rohr[1]);
        // Let it finish a few saves, then kill it in the middle of the next.
        zufall = zufall * 1103515245u + 12345u;
        const int gespeichert = 1 + static_cast<int>((zufall >> 16) % 4);
        char c;
        for (int k = 0; k < gespeichert; ++k) ASSERT_EQ(::read(rohr[0], &c, 1), 1);
        ::kill(kind, SIGKILL);
        int status = 0;
        ::waitpid(kind, &status, 0);
        ::close(rohr[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself: " << status;

        const auto [g, fehler] = spielstand_lesen(datei);
        ASSERT_FALSE(fehler) << runde;
        ASSERT_EQ(g.Name.rfind("Held", 0), 0u) << runde << ": " << g.Name;
        const int i = std::stoi(g.Name.substr(g.Name.find_first_not_of('x', 4)));
        EXPECT_EQ(g.Name, "Held" + std::string(static_cast<std::size_t>(i % 7), 'x') + std::to_string(i));
        EXPECT_EQ(g.HP, i % 1000) << runde;
        EXPECT_EQ(g.Feld, i % 100 + 1) << runde;
        EXPECT_EQ(g.Geschlecht, 'W');
        EXPECT_GE(i, runde * 100000 + gespeichert - 1) << "a save reported done is lost";
        if (i < runde * 100000) ++runden_mit_altem;
    }
    EXPECT_EQ(runden_mit_altem, 0);
}

// Record 1 only: a slot file longer than anything the game reads whole still loads.
TEST(Spielstand, LangeDateiGibtDenRecord) {
    testhilfe::TempOrdner o;
    Spielstand s;
    s.Name = "Divav";
    s.Geschlecht = 'M';
    s.Feld = 12;
    const auto datei = o.pfad() / "save01.sav";
    ASSERT_EQ(spielstand_schreiben(datei, s), 0);
    std::filesystem::resize_file(datei, std::uintmax_t{100} << 20);
    const auto [g, fehler] = spielstand_lesen(datei);
    ASSERT_EQ(fehler, 0);
    EXPECT_EQ(g.Name, "Divav");
    EXPECT_EQ(g.Feld, 12);
}

}  // namespace

namespace {

// Slot n's file is the user's own wherever it has one, also one that cannot be
// read (a folder of that name); the game folder's only where the user's has none.
TEST(Spielstanddatei, ErstDerOrdnerDesBenutzersDannDerSpielordner) {
    struct Fall {
        const char* name;
        bool im_spielordner;
        bool beim_benutzer;
        bool benutzer_ordner_statt_datei;
        bool ohne_eigenen_ordner;  // the game folder itself holds the slots
        int erwartet;  // 0: none, 1: the game folder's, 2: the user's
    };
    const Fall faelle[] = {
        {"keiner", false, false, false, false, 0},
        {"nur im Spielordner", true, false, false, false, 1},
        {"nur beim Benutzer", false, true, false, false, 2},
        {"beide: der des Benutzers", true, true, false, false, 2},
        {"beim Benutzer ein Ordner", true, false, true, false, 2},
        {"ohne eigenen Ordner", true, true, false, true, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        testhilfe::TempOrdner spielordner, benutzer;
        if (f.im_spielordner) spielordner.schreiben("SAVE03.SAV", std::string_view("a"));
        if (f.beim_benutzer) benutzer.schreiben("save03.sav", std::string_view("b"));
        if (f.benutzer_ordner_statt_datei) std::filesystem::create_directory(benutzer.pfad() / "save03.sav");
        const std::filesystem::path eigen = f.ohne_eigenen_ordner ? std::filesystem::path() : benutzer.pfad();
        const auto datei = spielstanddatei_finden(spielordner.pfad(), eigen, 3);
        ASSERT_EQ(datei.has_value(), f.erwartet != 0);
        if (datei) {
            EXPECT_EQ(*datei, f.erwartet == 1 ? spielordner.pfad() / "SAVE03.SAV" : benutzer.pfad() / "save03.sav");
        }
    }
}

}  // namespace
