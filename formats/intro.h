#pragma once
// Intro text Spielfeld\Introtext.dat: lines used by their number.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/basis/fehler.h"

namespace formate {

// All lines of the file, UTF-8; zeilen[0] is line 1. Missing file: 53.
plattform::Fehler intro_lesen(const std::filesystem::path& datei, std::vector<std::string>& zeilen);
// The first `zeilen` lines, and in `anzahl` the number of lines of the file,
// counted up to `zaehlen_bis`: lines beyond them are never kept. Missing file: 53.
plattform::Fehler intro_anfang_lesen(const std::filesystem::path& datei, std::size_t zeilen, std::size_t zaehlen_bis,
                                     std::vector<std::string>& ergebnis, std::size_t& anzahl);
// Line `nummer` (from 1); empty for a number outside the lines read.
std::string intro_zeile(const std::vector<std::string>& zeilen, int nummer);
plattform::Fehler intro_schreiben(const std::filesystem::path& datei, const std::vector<std::string>& zeilen);

}  // namespace formate
