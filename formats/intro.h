#pragma once
// Intro text Spielfeld\Introtext.dat: lines used by their number.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/basis/fehler.h"

namespace formate {

// All lines of the file, UTF-8; zeilen[0] is line 1. Missing file: 53.
plattform::Fehler intro_lesen(const std::filesystem::path& datei, std::vector<std::string>& zeilen);
// Line `nummer` (from 1); empty for a number outside the lines read.
std::string intro_zeile(const std::vector<std::string>& zeilen, int nummer);
plattform::Fehler intro_schreiben(const std::filesystem::path& datei, const std::vector<std::string>& zeilen);

}  // namespace formate
