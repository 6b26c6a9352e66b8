#pragma once
// The pictures of figures and screens: heroes, persons, faces, monsters,
// weapons, screens and sign pictures, painted in code.
#include <filesystem>
#include <string>

#include "basis/fehler.h"

namespace welt {

// Writes every picture into the game folder `spielordner` and a contact sheet
// PNG to `kontaktbogen`. Returns no failure, or an error number with `meldung` saying what failed.
plattform::Fehler figuren_und_bildschirme_schreiben(const std::filesystem::path& spielordner,
                                                     const std::filesystem::path& kontaktbogen, std::string& meldung);

}  // namespace welt
