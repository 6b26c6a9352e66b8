#pragma once
// The intro: the story text, completed with the hero's sex and name, rising
// from the bottom of its screen while the intro tune plays.
#include <memory>

#include "game/kern/fenster.h"
#include "platform/zeit/zeitgeber.h"

namespace spiel {

struct Intro {
    Rahmen* Fr_Intro = nullptr;
    Bildelement* Bild_Intro = nullptr;
    Beschriftung* Introtext = nullptr;
    std::unique_ptr<plattform::Zeitgeber> Timer_Intro;  // 80 ms, the rise of the text
};

void intro_aufbauen(Spiel& s);
// Builds the text from the intro file and starts the tune and the rise.
void intro_zeigen(Spiel& s);
// Characters while the intro is shown: '5' and Enter end it.
void tasten_intro(Spiel& s, int zeichen);
// Ends the intro: the field screen.
void intro_beenden(Spiel& s);
// Leaving the intro for `nach` (the field, or the title menu by Escape) ends
// it: the game begins on field 11 with the hero's starting values, and the
// field's tune plays unless the title menu plays its own.
void intro_verlassen(Spiel& s, Fenster nach);
// The tick of Timer_Intro.
void intro_tick(Spiel& s);

}  // namespace spiel
