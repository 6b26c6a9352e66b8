#pragma once
// Hidden monsters and fights.
#include <cstdint>

#include "game/field/spielfeld.h"

namespace spiel {

struct Spiel;

struct Kampf {
    Schicht<std::int32_t> Monsterkarte{};
};

void kampf_aufbauen(Spiel& s);
// Hides monsters on the field; called by field loading when Monsterlevel is not 0.
void monster_verteilen(Spiel& s);
// Monsterlevel when a monster lurks on the hero's cell, else 0.
int monster_pruefen(Spiel& s);
void kampf_beginnen(Spiel& s);
// Key downs of the fight.
void kampftasten(Spiel& s, int taste);

}  // namespace spiel
