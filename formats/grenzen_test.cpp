// Every reader of the shared files on a file of any size or kind: a 2 GiB
// file is read only as far as its format needs, and a pipe in the file's
// place is refused at once (a reader that waited for a writer would hang
// this test).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "formats/dialog.h"
#include "formats/feld.h"
#include "formats/intro.h"
#include "formats/monster.h"
#include "formats/musikdb.h"
#include "formats/schild.h"
#include "formats/spielstand.h"
#include "formats/textdatei.h"
#include "basis/dateien.h"
#include "basis/fehler.h"
#include "testhilfe/spielordner.h"

namespace {

namespace fs = std::filesystem;
using namespace formate;
using plattform::Fehler;

struct Leser {
    const char* name;
    std::function<Fehler(const fs::path&)> lesen;
    Fehler bei_nullbytes;  // the outcome for a file of 2 GiB NUL bytes
};

const std::vector<Leser>& alle_leser() {
    static const std::vector<Leser> leser = {
        {"feld_lesen", [](const fs::path& p) { return feld_lesen(p).fehler; }, {}},
        {"feldbyte_lesen", [](const fs::path& p) { return feldbyte_lesen(p, POS_MUSIKNUMMER).fehler; }, {}},
        {"schild_lesen", [](const fs::path& p) { return schild_lesen(p, 9).fehler; }, plattform::FEHLER_HINTER_DATEIENDE},
        {"schilder_lesen", [](const fs::path& p) { return schilder_lesen(p).fehler; }, plattform::FEHLER_HINTER_DATEIENDE},
        {"dialoge_lesen", [](const fs::path& p) { return dialoge_lesen(p).fehler; }, {}},
        {"musikeintrag_lesen 19", [](const fs::path& p) { return musikeintrag_lesen(p, 19).fehler; }, {}},
        {"musikeintrag_lesen letzter",
         [](const fs::path& p) { return musikeintrag_lesen(p, MUSIK_HOECHSTER_EINTRAG).fehler; },
         {}},
        {"musikeintrag_lesen 2000000000", [](const fs::path& p) { return musikeintrag_lesen(p, 2000000000).fehler; }, {}},
        {"spielstand_lesen", [](const fs::path& p) { return spielstand_lesen(p).fehler; }, {}},
        {"monsterwerte_lesen", [](const fs::path& p) { return monsterwerte_lesen(p).fehler; }, {}},
        {"intro_anfang_lesen",
         [](const fs::path& p) { return intro_anfang_lesen(p, 19, INTRO_HOECHSTE_ZEILEN + 1).fehler; },
         {}},
        {"intro_lesen", [](const fs::path& p) { return intro_lesen(p).fehler; }, {}},
        {"textdatei_lesen", [](const fs::path& p) { return textdatei_lesen(p).fehler; }, {}},
    };
    return leser;
}

// Counts the reads of the system while it lives.
struct Lesezaehler {
    int lesungen = 0;
    Lesezaehler() {
        plattform::dateiausfall_setzen([this](plattform::Dateischritt s, const fs::path&) {
            if (s == plattform::Dateischritt::lesen) ++lesungen;
            return 0;
        });
    }
    ~Lesezaehler() { plattform::dateiausfall_setzen({}); }
};

TEST(Grenzen, ZweiGibWerdenNurSoweitGelesenWieDasFormatBraucht) {
    testhilfe::TempOrdner o;
    const fs::path datei = o.schreiben("gross.bin", std::string());
    fs::resize_file(datei, std::uintmax_t{2} << 30);  // sparse: no disk space, no time
    for (const Leser& l : alle_leser()) {
        SCOPED_TRACE(l.name);
        const Lesezaehler z;
        EXPECT_EQ(l.lesen(datei), l.bei_nullbytes);
        // Reading the file whole takes tens of thousands of reads; its head, a few.
        EXPECT_LE(z.lesungen, 100);
    }
}

TEST(Grenzen, EineRoehreStattDerDateiWirdSofortAbgewiesen) {
    testhilfe::TempOrdner o;
    const fs::path roehre = o.pfad() / "roehre";
    ASSERT_EQ(::mkfifo(roehre.c_str(), 0644), 0) << errno;
    for (const Leser& l : alle_leser()) {
        SCOPED_TRACE(l.name);
        EXPECT_EQ(l.lesen(roehre), plattform::FEHLER_KEINE_DATEI);
    }
}

}  // namespace
