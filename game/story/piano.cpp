#include "game/story/piano.h"

#include "game/shell/spiel.h"

namespace spiel {

void piano_spielen(Spiel&) {}

}  // namespace spiel
