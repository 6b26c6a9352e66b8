#pragma once
// The tunes, piano pieces and fight sounds of the world, composed in code from
// the readable source below world/musik.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/basis/fehler.h"

namespace welt {

struct Musikergebnis {
    // Length in seconds of tune n + 1 of the tune table, read back from its MIDI file.
    std::array<int, 19> laengen{};
};

// The background tunes in the order of the tune table (tune 18 the title
// tune, 19 the intro tune), the piano pieces in the order the piano plays
// them, and the sounds of the fights.
inline constexpr std::array<std::string_view, 19> MUSIKDATEIEN = {
    "top-fld.mid",   "iot-town.mid",      "ff6-dayafter.mid", "ff6-esper2.mid", "ff6-figaro2.mid",
    "ff6-setzer2.mid", "ff6-zozo3.mid",   "iot-castle.mid",   "iot-final.mid",  "sw-imperial.mid",
    "top-emergency.mid", "top-fld2.mid",  "top-morlia.mid",   "ct_600ad.mid",   "ct_Chrono3.mid",
    "ct_fair.mid",   "ct_spekkio.mid",    "sf2-ken.mid",      "sw-theme.mid"};
inline constexpr std::array<std::string_view, 19> PIANOSTUECKE = {
    "99.mid",     "aha.mid",        "ateam.mid",      "axelf.mid", "batman.mid",  "biggirl.mid", "cancan1.mid",
    "cancan2.mid", "dkhan.mid",     "europe.mid",     "halloween1.mid", "halloween2.mid", "indi.mid", "jb.mid",
    "monkey.mid", "pipil.mid",      "popcorn.mid",    "scooter.mid", "tetris.mid"};
inline constexpr std::array<std::string_view, 16> KLANGDATEIEN = {
    "Explosion1.WAV", "Explosion2.WAV", "Explosion3.WAV", "Explosion4.WAV", "Explosion5.WAV", "Explosion6.WAV",
    "Attack1.WAV",    "Attack2.WAV",    "Damage1.WAV",    "Damage3.WAV",    "Sword1.WAV",     "Sword2.WAV",
    "Romans.WAV",     "Drama.WAV",      "Success2.WAV",   "applause.WAV"};

// Writes Musik/<name>.mid, Musik/piano/<name>.mid and SOUND/*.WAV into the
// game folder (folders that exist in another letter case are used as they
// are). `quelle` is the world source folder, holding musik/hintergrund.txt
// and musik/piano.txt. Returns no failure, or an error number with `meldung` saying
// what failed: 53 a source file is missing, 9 a source line is wrong, 340 a
// tune or piano piece has no description, 76 a file cannot be written.
plattform::Fehler musik_schreiben(const std::filesystem::path& quelle, const std::filesystem::path& spielordner,
                                  Musikergebnis& ergebnis, std::string& meldung);

}  // namespace welt
