#include "game/saves/spielstand.h"

#include "game/shell/spiel.h"

namespace spiel {

void spielstand_aufbauen(Spiel&) {}

void tasten_spielstand(Spiel&, int) {}

}  // namespace spiel
