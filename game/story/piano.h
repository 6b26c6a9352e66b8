#pragma once
// The piano.
#include <cstdint>

#include "game/field/spielfeld.h"
#include "game/kern/dienste.h"
#include "game/music/musik.h"

namespace spiel {

struct Piano {
    std::int16_t pianostueck = 0;  // the piece played last, 1 to 19; 0 before the first
    bool piano_spielt = false;
};

// '5' on the piano: pauses the background tune and plays the next piece.
void piano_spielen(Piano& p, Medienteile& ton, Dienste& d);
// Ends the piece the piano plays, if any (the background tune stays as it is).
void piano_beenden(Piano& p, Medienteile& ton);
// The tick of Timer_Pause: the key guard ends after one interval, and while
// the piano plays the watch stops it as soon as the hero no longer faces it.
void pause_tick(Piano& p, Medienteile& ton, Dienste& d, const Feldmodul& feld);

}  // namespace spiel
