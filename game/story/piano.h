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

}  // namespace spiel
