#pragma once
// The intro: the rising story text after a new hero was named.

namespace spiel {

struct Spiel;

struct Intro {};

void intro_aufbauen(Spiel& s);
// Characters while fenster is 3.
void tasten_intro(Spiel& s, int zeichen);
// Ends the intro and begins the game on field 11.
void intro_beenden(Spiel& s);
// The tick of Timer_Intro.
void intro_tick(Spiel& s);

}  // namespace spiel
