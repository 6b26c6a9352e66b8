#pragma once
// The four save slots and their screen.

namespace spiel {

struct Spiel;

struct Spielstaende {};

void spielstand_aufbauen(Spiel& s);
// Characters while fenster is 11, from the window or a slot box.
void tasten_spielstand(Spiel& s, int zeichen);

}  // namespace spiel
