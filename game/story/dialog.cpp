#include "game/story/dialog.h"

#include "game/shell/spiel.h"

namespace spiel {

void dialog_aufbauen(Spiel&) {}

void dialog_schliessen(Spiel& s) {
    s.el.Fr_Dialog->hide();
    s.Timer_Pause->starten();
    s.z.fenster = 4;
}

void tasten_dialog(Spiel&, int) {}

}  // namespace spiel
