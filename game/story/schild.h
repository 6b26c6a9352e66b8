#pragma once
// Sign, healing and object texts, the sign window and the action key '5'.
#include <array>

#include "game/kern/fenster.h"

namespace spiel {

struct Schildfenster {
    Rahmen* Fr_Schild = nullptr;
    Bildelement* Schildhintergrund = nullptr;   // the picture of the background number, stretched
    std::array<Beschriftung*, 3> Schildtext{};  // the three centred lines
};

// Creates the sign window on the field screen.
void schild_aufbauen(Spiel& s);
// The action key '5' on the field: the faced person's dialog, else what the
// hero's cell holds (nothing, the piano, or a sign, healing spot or object).
void aktion_waehlen(Spiel& s);
// Opens the sign window with entry e of the field's texts (and heals on a healing spot).
void schild_zeigen(Spiel& s, int e);
void schild_schliessen(Spiel& s);
// Leaving the sign window (closed, or Escape): the key guard starts.
void schild_verlassen(Spiel& s, Fenster nach);
// Characters while the sign window is open: any closes it once the key guard has ended.
void tasten_schild(Spiel& s, int zeichen);

}  // namespace spiel
