#pragma once
// The dialog window of the persons on the field.
#include "game/shell/fenster.h"

namespace spiel {

struct Dialogfenster {
    Rahmen* Fr_Dialog = nullptr;
    Bildelement* Bild_Textrahmen = nullptr;
};

// Creates the dialog window at the bottom of the field screen.
void dialog_aufbauen(Spiel& s);
void dialog_schliessen(Spiel& s);
// Characters while the dialog window is open.
void tasten_dialog(Spiel& s, int zeichen);

}  // namespace spiel
