#pragma once
// The inventory menu with the hero's profile, the key help, the jukebox page
// and the play time.

namespace spiel {

struct Spiel;

struct Inventar {};

void inventar_aufbauen(Spiel& s);
void menue_oeffnen(Spiel& s);
void menue_schliessen(Spiel& s);
// Characters while fenster is 9.
void tasten_menue(Spiel& s, int zeichen);
// The tick of Timer_Inventar.
void inventar_tick(Spiel& s);

}  // namespace spiel
