#pragma once
// The world source below world/quelle, read into plain records, and the
// field files derived from it.
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "formats/dialog.h"
#include "formats/feld.h"
#include "formats/monster.h"
#include "formats/musikdb.h"
#include "formats/schild.h"
#include "formats/welt.h"
#include "basis/fehler.h"

namespace welt {

struct Persontext {
    int typ = 1;                                      // 0 Infodialog, 1-4 monolog pages
    std::array<std::array<std::string, 4>, 4> gruppen; // [group][line], UTF-8
};

struct Feldquelle {
    std::filesystem::path datei;  // where it was read from (for messages)
    int nummer = 0;
    std::string name;
    int musik = 0;
    int monsterlevel = 0;
    std::map<char, int> monsterboden;            // look character -> Monstergebiet code
    std::array<std::string, formate::FELD_ZEILEN> aussehen;        // 32 look characters per row
    std::array<std::string, formate::FELD_ZEILEN> marken;          // 32 marker characters per row ('.' = none)
    std::array<std::optional<formate::Schildeintrag>, 5> schilder;  // entries 1-5
    std::array<std::optional<Persontext>, 9> personen;              // codes 1-9
};

struct Musikquelle {
    std::string titel, aus;  // the length comes from the composed tune
};

struct Monsterquelle {
    std::string datei;  // base name: Bee, Gnome, ...
    formate::Monsterwerte werte;
};

struct Weltquelle {
    std::vector<Feldquelle> felder;  // sorted by number
    std::vector<std::string> intro;  // 19 lines, UTF-8
    std::vector<Monsterquelle> monster;
    std::array<Musikquelle, formate::MUSIKDATEIEN.size()> musik;
};

// What a reader of the source gives: the records, and with a failure the
// words naming file, line and what is wrong (the records then hold what was
// read up to there).
struct Weltbefund {
    Weltquelle welt;
    std::string meldung;
};
struct Feldbefund {
    Feldquelle feld;
    std::string meldung;
};

// Reads the whole source folder (world/quelle): no failure, or an error number.
plattform::Ergebnis<Weltbefund> welt_lesen(const std::filesystem::path& quelle);
// Reads one field of it (world/quelle/felder/<name>.txt).
plattform::Ergebnis<Feldbefund> feld_lesen(const std::filesystem::path& datei);

// The four layers, tune and monster level of a field.
formate::Felddatei feld_ableiten(const Feldquelle& feld);
// The nine dialog records and the five sign entries of a field.
formate::Dialoge dialoge_ableiten(const Feldquelle& feld);
std::array<formate::Schildeintrag, 5> schilder_ableiten(const Feldquelle& feld);

// Every character of a UTF-8 string counted once (for line-length checks).
int zeichen_zaehlen(const std::string& utf8);

}  // namespace welt
