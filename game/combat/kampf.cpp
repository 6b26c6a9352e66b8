#include "game/combat/kampf.h"

#include "game/shell/spiel.h"

namespace spiel {

void kampf_aufbauen(Spiel&) {}

void monster_verteilen(Spiel&) {}

int monster_pruefen(Spiel&) { return 0; }

void kampf_beginnen(Spiel&) {}

void kampftasten(Spiel&, int) {}

}  // namespace spiel
