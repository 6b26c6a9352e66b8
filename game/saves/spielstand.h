#pragma once
// The four save slots and their screen.
#include "game/shell/fenster.h"

namespace spiel {

struct Spielstaende {
    Rahmen* Fr_Spielstand = nullptr;
    Bildelement* Bild_Spielstand = nullptr;
};

void spielstand_aufbauen(Spiel& s);
// Characters while the save slots are shown, from the window or a slot box.
void tasten_spielstand(Spiel& s, int zeichen);

}  // namespace spiel
