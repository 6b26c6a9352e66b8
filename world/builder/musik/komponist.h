#pragma once
// The composer: turns the description of a piece (notation.h) into notes on
// General MIDI voices. Melodies grow from two seeded motifs per section
// (a rhythm and a contour), repeated, moved along the chords and closed by a
// cadence; harmony, bass and drums follow the chords in the style their
// voice names. The same description always gives the same notes.
#include <cstdint>
#include <string>
#include <vector>

#include "world/builder/musik/notation.h"

namespace welt::musik {

constexpr int TEILUNG = 480;  // ticks per quarter note
constexpr int SCHLAGZEUGKANAL = 9;

struct Note {
    std::uint32_t beginn = 0;
    std::uint32_t dauer = 0;
    int ton = 60;
    int staerke = 80;
};

struct Spur {
    std::string name;
    int kanal = 0;
    int programm = 0;
    int lautstaerke = 100;  // controller 7
    int pan = 64;           // controller 10
    int hall = 40;          // controller 91
    std::vector<Note> noten;
};

struct Partitur {
    std::string titel;
    std::uint32_t mikrosekunden_je_viertel = 500000;
    int zaehler = 4, nenner = 4;
    Tonart tonart;
    std::uint32_t ende = 0;  // end of the piece, on a bar line; every note ends before it
    std::vector<Spur> spuren;  // the melody first
};

Partitur komponieren(const Stueck& s);

}  // namespace welt::musik
