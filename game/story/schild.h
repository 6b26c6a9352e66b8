#pragma once
// Sign, healing and object texts, the sign window and the action key '5'.
#include "game/shell/fenster.h"

namespace spiel {

struct Schildfenster {
    Rahmen* Fr_Schild = nullptr;
};

// Creates the sign window on the field screen.
void schild_aufbauen(Spiel& s);
// The action key '5' on the field: dialog, piano or sign.
void aktion_waehlen(Spiel& s);
void schild_zeigen(Spiel& s, int e);
void schild_schliessen(Spiel& s);
// Characters while the sign window is open: any closes it once the key guard has ended.
void tasten_schild(Spiel& s, int zeichen);

}  // namespace spiel
