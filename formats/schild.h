#pragma once
// Sign and object texts feld<n>.txts: five entries of four lines (three text
// lines and the background number), Windows-1252, CR LF. Lines are read
// within the bounds of formats/textdatei.h: a line longer than
// TEXTZEILE_HOECHSTENS is cut there and is the last line of the file.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "basis/fehler.h"

namespace formate {

constexpr int SCHILD_EINTRAEGE = 5;

struct Schildeintrag {
    std::array<std::string, 3> zeilen;  // UTF-8, shown unchanged
    int hintergrund = 1;                // 1-4 pictures, 5 info sign, 6 and others none
};

// What the game's reading of one entry got before it stopped.
struct Schildbefund {
    int gelesene_textzeilen = 0;  // 0 to 3: lines of `eintrag.zeilen` that were read
    bool hintergrund_gelesen = false;
    Schildeintrag eintrag;
};
// The reading of one entry: the failure is none, 53 (missing file), 62 (file
// too short) or 6 (background number overflows); with a failure the value
// keeps what was read before it.
using Schildlesung = plattform::Ergebnis<Schildbefund>;

// The game's reading of entry e (1 to 9): skip 4e - 4 lines, read three text
// lines and the background line. A file too short for the entry stops at the
// failing line with error 62; the lines read before it are kept. A background
// number beyond the 16-bit range is an overflow (6) and is not taken.
// An e below 1 skips nothing. Only the lines up to the end of entry e are read.
Schildlesung schild_lesen(const std::filesystem::path& datei, int e);
// Same rule on lines already split (for tests and fuzzing).
Schildlesung schild_aus_zeilen(const std::vector<std::string>& zeilen, int e);

// The editor's reading and writing of all five entries. A file of fewer
// than 20 lines gives 62 and still fills every entry: a missing text line is
// empty, a missing background number is 1. Background numbers are taken as
// the reading rule gives them, saturated to the 16-bit range. Only the first
// 20 lines are read. A file that cannot be read gives its failure and five
// empty entries (Schildeintrag{}).
plattform::Ergebnis<std::array<Schildeintrag, SCHILD_EINTRAEGE>> schilder_aus_zeilen(
    const std::vector<std::string>& zeilen);
std::vector<std::string> schilder_zu_zeilen(const std::array<Schildeintrag, SCHILD_EINTRAEGE>& eintraege);
plattform::Ergebnis<std::array<Schildeintrag, SCHILD_EINTRAEGE>> schilder_lesen(const std::filesystem::path& datei);
plattform::Fehler schilder_schreiben(const std::filesystem::path& datei,
                                     const std::array<Schildeintrag, SCHILD_EINTRAEGE>& eintraege);
// What the editor's reading found beside the entries: the lines of the 20
// that the file holds, and the background lines (4, 8, 12, 16, 20) that hold
// no number (blanks, a sign and at least one digit, then only blanks), which
// read as the reading rule gives them (mostly 0).
struct Schilderbefund {
    std::size_t zeilen = 0;
    std::vector<int> keine_zahl;  // line numbers from 1, in order
    bool vollstaendig() const { return zeilen >= 4 * SCHILD_EINTRAEGE && keine_zahl.empty(); }
};
Schilderbefund schilder_pruefen(const std::vector<std::string>& zeilen);
// As schilder_lesen, and what it found (with a failure: nothing).
plattform::Ergebnis<std::array<Schildeintrag, SCHILD_EINTRAEGE>> schilder_lesen(const std::filesystem::path& datei,
                                                                                 Schilderbefund& befund);
// Whether a line holds a number as the files write it (" 1", "-2", "7 ").
bool ist_zahlzeile(std::string_view zeile);
// The editor's empty file: five times three empty lines and " 1".
plattform::Fehler leere_schilddatei_schreiben(const std::filesystem::path& datei);

}  // namespace formate
