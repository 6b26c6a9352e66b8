#pragma once
// The screens of the game window and the element types the game builds them with.
#include <cstdint>

#include "oberflaeche/elemente.h"

namespace spiel {

using oberflaeche::Beschriftung;
using oberflaeche::Bildelement;
using oberflaeche::Kasten;
using oberflaeche::Optionsknopf;
using oberflaeche::Rahmen;
using oberflaeche::Rundrahmen;
using oberflaeche::sichtbar;
using oberflaeche::Textfeld;

// The screen whose key handler gets the window's key events. No screen has
// the numbers 6 or 10; the numbers are those the routing table is keyed by.
enum class Fenster : std::int32_t {
    Start = 0,       // free walk on field 1 after the start-up, before any game
    Titelmenue = 1,
    Name = 2,        // name and sex of a new hero
    Intro = 3,
    Spielfeld = 4,
    Dialog = 5,      // the dialog window open on the field
    Schild = 7,      // the sign window open on the field
    Kampf = 8,
    Inventar = 9,
    Spielstand = 11,  // the save slots
};

}  // namespace spiel
