#pragma once
// The dialog window of the persons on the field.

namespace spiel {

struct Spiel;

struct Dialogfenster {};

void dialog_aufbauen(Spiel& s);
void dialog_schliessen(Spiel& s);
// Characters while fenster is 5.
void tasten_dialog(Spiel& s, int zeichen);

}  // namespace spiel
