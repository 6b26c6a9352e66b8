#pragma once
// The tunes, piano pieces and fight sounds of the world, composed in code from
// the readable source below world/musik.
#include <array>
#include <filesystem>
#include <string>

namespace welt {

struct Musikergebnis {
    // Length in seconds of tune n + 1 of the tune table, read back from its MIDI file.
    std::array<int, 19> laengen{};
};

// Writes musik/<name>.mid, musik/piano/<name>.mid and SOUND/*.WAV into the
// game folder. `quelle` is the world source folder. Returns 0, or an error
// number with `meldung` saying what failed.
int musik_schreiben(const std::filesystem::path& quelle, const std::filesystem::path& spielordner,
                    Musikergebnis& ergebnis, std::string& meldung);

}  // namespace welt
