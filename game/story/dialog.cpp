#include "game/story/dialog.h"

#include "game/shell/spiel.h"

namespace spiel {

void dialog_aufbauen(Spiel& s) {
    Dialogfenster& d = s.dialog;
    d.Fr_Dialog = new Rahmen(s.feld.Fr_Spiel, QColor(255, 0, 0));
    d.Fr_Dialog->setze(0, 6000, 12000, 3000);
    d.Fr_Dialog->hide();
    d.Bild_Textrahmen = new Bildelement(d.Fr_Dialog, true);
}

void dialog_schliessen(Spiel& s) {
    s.dialog.Fr_Dialog->hide();
    s.grund.Timer_Pause->starten();
    fenster_setzen(s, Fenster::Spielfeld);
}

void tasten_dialog(Spiel&, int) {}

}  // namespace spiel
