#pragma once
// The intro: the story text, completed with the hero's sex and name, rising
// from the bottom of its screen while the intro tune plays, and a line at the
// foot that says how to go on. It ends when the text is through or the tune
// is over, whichever comes first.
#include <memory>

#include "game/hero/held.h"
#include "game/kern/dienste.h"
#include "game/music/musik.h"
#include "platform/zeit/zeitgeber.h"

namespace spiel {

struct Intro {
    Rahmen* Fr_Intro = nullptr;
    Bildelement* Bild_Intro = nullptr;
    Bildelement* Textflaeche = nullptr;  // no picture: the text rises inside it, above the hint
    Beschriftung* Introtext = nullptr;
    Beschriftung* Hinweis = nullptr;     // the line at the panel's foot: how to go on
    std::unique_ptr<plattform::Zeitgeber> Timer_Intro;  // 80 ms, the rise of the text
};

void intro_aufbauen(Intro& i, Dienste& d);
// Builds the text from the intro file, completed with the hero's sex and name, and starts the tune and the rise.
void intro_zeigen(Intro& i, const Held& held, Medienteile& ton, Dienste& d);
// Characters while the intro is shown: '5' and Enter end it.
void tasten_intro(Dienste& d, int zeichen);
// Ends the intro: the field screen.
void intro_beenden(Dienste& d);
// The rise stops and the text goes back to its place below the screen.
void intro_anhalten(Intro& i);
// The tick of Timer_Intro: the text rises; once its last line has left the top, the intro ends.
void intro_tick(Intro& i, Dienste& d);
// The height of the intro's text as it is drawn, in twips.
double introtext_hoehe(const Intro& i);

}  // namespace spiel
