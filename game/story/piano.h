#pragma once
// The piano, and the caption that says which piece plays and what the keys do.
#include <cstdint>

#include "game/field/spielfeld.h"
#include "game/kern/dienste.h"
#include "game/music/musik.h"

namespace spiel {

struct Piano {
    std::int16_t pianostueck = 0;  // the piece played last, 1 to 19; 0 before the first
    bool piano_spielt = false;
    Beschriftung* Anzeige = nullptr;  // shown while a piece plays: its number and the keys
};

// Creates the caption on `feld`, the field screen's panel, hidden.
void piano_aufbauen(Piano& p, Dienste& d, Rahmen* feld);
// The caption's text for piece n of `anzahl`.
QString pianoanzeige_text(int n, int anzahl);
// '5' on the piano: pauses the background tune and plays the next piece.
void piano_spielen(Piano& p, Medienteile& ton, Dienste& d);
// Ends the piece the piano plays, if any (the background tune stays as it is).
void piano_beenden(Piano& p, Medienteile& ton);
// Leaves the piano for another screen: the piece ends and the background tune goes on where it paused.
void piano_verlassen(Piano& p, Medienteile& ton);
// The piece has played to its end: the caption goes (the background tune goes on by itself).
void piano_ausgeklungen(Piano& p);
// The tick of Timer_Pause: the key guard ends after one interval, and while
// the piano plays the watch stops it as soon as the hero no longer faces it.
void pause_tick(Piano& p, Medienteile& ton, Dienste& d, const Feldmodul& feld);

}  // namespace spiel
