#pragma once
// The hero's walk on the field: the key handler of the field screens, the
// movement tick of 40 ms, the obstacle test, the hero's feet cell, the key
// guard and the debug labels.

namespace spiel {

struct Spiel;

constexpr int SCHRITTWEITE = 100;  // twips per tick

// Key down (gedrueckt true) and key up of the field screens (fenster 0 and 4).
void tasten_spielfeld(Spiel& s, bool gedrueckt, int taste);
// The tick of Timer_Bewegungsanimation.
void bewegung_tick(Spiel& s);
// HeldSpalte and HeldZeile from the hero image's left and top.
void heldposition_berechnen(Spiel& s);
// 1 when the next step in direction `richtung` (a Bewegung value) is free, else 0.
int weg_frei(Spiel& s, int richtung);
// The tick of Timer_Pause: the key guard and the piano watch.
void pause_tick(Spiel& s);
// Writes the two debug labels.
void debuglabels_schreiben(Spiel& s);
// Shows the hero standing in the direction of a movement key: tag and frame 1.
void held_stehend_zeigen(Spiel& s, int taste);

}  // namespace spiel
