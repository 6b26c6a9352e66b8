#pragma once
// The piano.
#include <cstdint>

namespace spiel {

struct Spiel;

struct Piano {
    std::int16_t pianostueck = 0;  // the piece played last, 1 to 19; 0 before the first
    bool piano_spielt = false;
};

// '5' on the piano: pauses the background tune and plays the next piece.
void piano_spielen(Spiel& s);
// Ends the piece the piano plays, if any (the background tune stays as it is).
void piano_beenden(Spiel& s);
// The tick of Timer_Pause: the key guard ends after one interval, and while
// the piano plays the watch stops it as soon as the hero no longer faces it.
void pause_tick(Spiel& s);

}  // namespace spiel
