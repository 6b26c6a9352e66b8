#pragma once
// The hero's walk on the field: the movement keys, the step of a movement
// tick, the hero's feet cell and the debug labels. The obstacle rule is
// formate::weg_frei. What the walk meets (exits, doors, monsters) the shell's
// movement tick decides.
#include <cstdint>

#include "formats/welt.h"
#include "game/field/spielfeld.h"
#include "game/hero/held.h"
#include "game/kern/dienste.h"

namespace spiel {

// Key down (gedrueckt true) and key up on the field: a movement key starts or
// stops the walk and sets `bewegung`; any key up makes him stand.
void feldtaste(Feldmodul& m, const Held& held, std::int32_t& bewegung, bool gedrueckt, int taste);
// Stops the walk: the hero stands until the next movement key goes down.
void laufen_anhalten(Feldmodul& m);
// HeldSpalte and HeldZeile from the hero image's left and top.
void heldposition_berechnen(Feldmodul& m);
// Whether the next step in direction `richtung` (a Bewegung value) is free; a
// cell read off the grid shows the error notice 9 and the result reached so far stands.
bool schritt_frei(Feldmodul& m, Dienste& d, int richtung);
// Writes the two debug labels; `monsterkarte` holds the hidden monsters.
void debuglabels_schreiben(Feldmodul& m, Dienste& d, const formate::Schicht<std::int32_t>& monsterkarte);
// Shows or hides the two debug labels.
void debuglabels_zeigen(Feldmodul& m, bool an);
// Shows the hero standing in the direction of a movement key: frame 1.
void held_stehend_zeigen(Feldmodul& m, const Held& held, int taste);
// The step of a movement tick in direction `bewegung`: the next frame of his
// walk, and a step when `frei`. Nothing for 4, standing.
void held_schreiten(Feldmodul& m, const Held& held, int bewegung, bool frei);

}  // namespace spiel
