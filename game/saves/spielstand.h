#pragma once
// The four save slots and their screen.
#include "game/shell/fenster.h"

namespace spiel {

enum class Spielstandmodus { Laden, Speichern };

struct Spielstaende {
    Rahmen* Fr_Spielstand = nullptr;  // its tag holds the mode, "load" or "save"
    Bildelement* Bild_Spielstand = nullptr;
    Fenster fenster_vorher = Fenster::Start;  // the screen the slots were shown from
};

void spielstand_aufbauen(Spiel& s);
// Shows the slot screen in a mode, from the title menu or the inventory menu.
void spielstaende_zeigen(Spiel& s, Spielstandmodus modus);
// Characters while the save slots are shown, from the window or a slot box.
void tasten_spielstand(Spiel& s, int zeichen);

}  // namespace spiel
