#include "game/story/schild.h"

#include "game/shell/spiel.h"

namespace spiel {

void schild_aufbauen(Spiel& s) {
    s.schild.Fr_Schild = new Rahmen(s.feld.Fr_Spiel, QColor(0, 0, 255));
    s.schild.Fr_Schild->setze(3720, 2760, 5535, 2175);
    s.schild.Fr_Schild->hide();
}

void aktion_waehlen(Spiel&) {}

void schild_zeigen(Spiel&, int) {}

void schild_schliessen(Spiel& s) {
    fenster_setzen(s, Fenster::Spielfeld);
    s.schild.Fr_Schild->hide();
    s.grund.Timer_Pause->starten();
}

void tasten_schild(Spiel& s, int) {
    if (!s.grund.Timer_Pause->aktiv()) schild_schliessen(s);
}

}  // namespace spiel
