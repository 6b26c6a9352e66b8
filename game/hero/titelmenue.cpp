#include "game/hero/titelmenue.h"

#include "game/shell/spiel.h"

namespace spiel {

void titelmenue_aufbauen(Spiel&) {}

void tasten_titelmenue(Spiel&, int) {}

void tasten_name(Spiel&, int) {}

}  // namespace spiel
