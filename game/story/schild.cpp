#include "game/story/schild.h"

#include "game/shell/spiel.h"

namespace spiel {

void schild_aufbauen(Spiel&) {}

void aktion_waehlen(Spiel&) {}

void schild_zeigen(Spiel&, int) {}

void schild_schliessen(Spiel& s) {
    s.z.fenster = 4;
    s.el.Fr_Schild->hide();
    s.Timer_Pause->starten();
}

}  // namespace spiel
