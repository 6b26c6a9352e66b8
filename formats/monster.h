#pragma once
// Monster stats <name>.stats: line 1 the display name, then seven whole
// numbers separated by commas or line ends. Before a value blanks and empty
// lines are skipped; a value ends at a comma or a line end, blanks after it
// are allowed. A value that is empty or not a whole 16-bit number reads as 0
// and marks the file as malformed. A line longer than TEXTZEILE_HOECHSTENS
// (formats/textdatei.h) is cut there and ends the text: values after it are
// missing.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "basis/fehler.h"

namespace formate {

struct Monsterwerte {
    std::string Name;  // UTF-8, the whole first line
    std::int16_t Staerke = 0, Schild = 0, HP = 0;
    std::array<std::int16_t, 3> Reserve{};
    std::int16_t Waffe = 0;
};

// What a stats text gives: its values and whether it was well-formed.
struct Monsterbefund {
    Monsterwerte werte;        // missing values are 0
    bool fehlerhaft = false;   // fewer than seven values, or a value that is no whole 16-bit number
};
// The reading of a stats file: the failure is none, or 53 for a missing file
// (and the numbers of basis/dateien.h for one that cannot be read); with a
// failure the values are all 0 and the name empty.
using Monsterlesung = plattform::Ergebnis<Monsterbefund>;

Monsterlesung monsterwerte_aus_text(std::string_view bytes);  // Windows-1252 bytes
// Reads the first MONSTERWERTE_HOECHSTENS bytes: values beyond them count as missing.
constexpr std::size_t MONSTERWERTE_HOECHSTENS = 64u << 10;
Monsterlesung monsterwerte_lesen(const std::filesystem::path& datei);
// Writes line 1 and the seven values, one per line.
plattform::Fehler monsterwerte_schreiben(const std::filesystem::path& datei, const Monsterwerte& m);

}  // namespace formate
