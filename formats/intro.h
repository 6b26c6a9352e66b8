#pragma once
// Intro text Spielfeld\Introtext.dat: lines used by their number. Lines are
// read within the bounds of formats/textdatei.h.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "basis/fehler.h"
#include "formats/textdatei.h"

namespace formate {

// The game's line counter holds this many lines; a longer intro overflows it.
constexpr std::size_t INTRO_HOECHSTE_ZEILEN = 255;

// The lines of the file, UTF-8; wert[0] is line 1. Only INTRO_HOECHSTE_ZEILEN
// + 1 lines are read: enough to tell an intro too long from one that fits.
// Missing file: 53 (and no lines).
plattform::Ergebnis<std::vector<std::string>> intro_lesen(const std::filesystem::path& datei);
// The first `zeilen` lines, and in `anzahl` the number of lines of the file,
// counted up to `zaehlen_bis`: lines beyond them are never read. Missing file: 53.
plattform::Ergebnis<Textanfang> intro_anfang_lesen(const std::filesystem::path& datei, std::size_t zeilen,
                                                   std::size_t zaehlen_bis);
// Line `nummer` (from 1); empty for a number outside the lines read.
std::string intro_zeile(const std::vector<std::string>& zeilen, int nummer);
plattform::Fehler intro_schreiben(const std::filesystem::path& datei, const std::vector<std::string>& zeilen);

}  // namespace formate
