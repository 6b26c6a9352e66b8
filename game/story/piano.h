#pragma once
// The piano.
#include <cstdint>

namespace spiel {

struct Spiel;

struct Piano {
    std::int16_t pianostueck = 0;
    bool piano_spielt = false;
};

void piano_spielen(Spiel& s);
// The tick of Timer_Pause: the key guard ends after one interval, and while
// the piano plays the watch stops it as soon as the hero no longer faces it.
void pause_tick(Spiel& s);

}  // namespace spiel
