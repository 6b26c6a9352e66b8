#pragma once
// The intro: the rising story text after a new hero was named.
#include <memory>

#include "game/shell/fenster.h"
#include "platform/zeit/zeitgeber.h"

namespace spiel {

struct Intro {
    Rahmen* Fr_Intro = nullptr;
    Bildelement* Bild_Intro = nullptr;
    std::unique_ptr<plattform::Zeitgeber> Timer_Intro;  // 80 ms, the rise of the text
};

void intro_aufbauen(Spiel& s);
// Characters while the intro is shown.
void tasten_intro(Spiel& s, int zeichen);
// Ends the intro and begins the game on field 11.
void intro_beenden(Spiel& s);
// The tick of Timer_Intro.
void intro_tick(Spiel& s);

}  // namespace spiel
