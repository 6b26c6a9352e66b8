#pragma once
// Sign, healing and object texts, the sign window and the action key '5'.
#include <array>
#include <cstdint>

#include "game/field/spielfeld.h"
#include "game/hero/held.h"
#include "game/kern/dienste.h"

namespace spiel {

struct Schildfenster {
    Rahmen* Fr_Schild = nullptr;
    Bildelement* Schildhintergrund = nullptr;   // the picture of the background number, stretched
    std::array<Beschriftung*, 3> Schildtext{};  // the three centred lines
    std::int16_t SchildHG = 0;  // the background number last read; an entry without one keeps it
};

// Creates the sign window on `feld`, the field screen's panel.
void schild_aufbauen(Schildfenster& w, Dienste& d, Rahmen* feld);
// Opens the sign window with entry e of the texts of field `level` (and heals the hero on a healing spot).
void schild_zeigen(Schildfenster& w, Held& held, Feldmodul& feld, Dienste& d, std::int16_t level, int e);
void schild_schliessen(Dienste& d);
// Leaving the sign window (closed, or Escape): the key guard starts.
void schild_verlassen(Dienste& d, Fenster nach);
// Characters while the sign window is open: any closes it once the key guard has ended.
void tasten_schild(Dienste& d, int zeichen);

}  // namespace spiel
