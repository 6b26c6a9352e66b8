#pragma once
// The tunes, piano pieces and fight sounds of the world, composed in code from
// the readable source below world/musik.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "formats/welt.h"
#include "basis/fehler.h"

namespace welt {

struct Musikergebnis {
    // Length in seconds of tune n + 1 of the tune table (formate::MUSIKDATEIEN), read back from its MIDI file.
    std::array<int, formate::MUSIKDATEIEN.size()> laengen{};
};

// Writes Musik/<name>.mid (formate::MUSIKDATEIEN), Musik/piano/<name>.mid
// (formate::PIANOSTUECKE) and SOUND/<name> (formate::KLANGDATEIEN) into the
// game folder (folders that exist in another letter case are used as they
// are). `quelle` is the world source folder, holding musik/hintergrund.txt
// and musik/piano.txt. Returns no failure, or an error number with `meldung` saying
// what failed: 53 a source file is missing, 9 a source line is wrong, 340 a
// tune or piano piece has no description, 76 a file cannot be written.
plattform::Fehler musik_schreiben(const std::filesystem::path& quelle, const std::filesystem::path& spielordner,
                                  Musikergebnis& ergebnis, std::string& meldung);

}  // namespace welt
