#pragma once
// The hero's walk on the field: the key handler of the field screens, the
// movement tick of 40 ms, the hero's feet cell and the debug labels. The
// obstacle rule is formate::weg_frei.

namespace spiel {

struct Spiel;

// Key down (gedrueckt true) and key up of the field screens.
void tasten_spielfeld(Spiel& s, bool gedrueckt, int taste);
void tasten_spielfeld_runter(Spiel& s, int taste);
void tasten_spielfeld_hoch(Spiel& s, int taste);
// Stops the walk: the hero stands until the next movement key goes down.
void laufen_anhalten(Spiel& s);
// The tick of Timer_Bewegungsanimation.
void bewegung_tick(Spiel& s);
// HeldSpalte and HeldZeile from the hero image's left and top.
void heldposition_berechnen(Spiel& s);
// Whether the next step in direction `richtung` (a Bewegung value) is free; a
// cell read off the grid shows the error notice 9 and the result reached so far stands.
bool schritt_frei(Spiel& s, int richtung);
// Writes the two debug labels.
void debuglabels_schreiben(Spiel& s);
// Shows the hero standing in the direction of a movement key: frame 1.
void held_stehend_zeigen(Spiel& s, int taste);

}  // namespace spiel
