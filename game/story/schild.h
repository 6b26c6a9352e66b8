#pragma once
// Sign, healing and object texts, the sign window and the action key '5'.

namespace spiel {

struct Spiel;

struct Schildfenster {};

void schild_aufbauen(Spiel& s);
// The action key '5' on the field: dialog, piano or sign.
void aktion_waehlen(Spiel& s);
void schild_zeigen(Spiel& s, int e);
void schild_schliessen(Spiel& s);

}  // namespace spiel
