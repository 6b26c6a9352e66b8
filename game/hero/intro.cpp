#include "game/hero/intro.h"

#include "game/shell/spiel.h"

namespace spiel {

void intro_aufbauen(Spiel&) {}

void tasten_intro(Spiel&, int) {}

void intro_beenden(Spiel&) {}

void intro_tick(Spiel&) {}

}  // namespace spiel
