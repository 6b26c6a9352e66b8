#pragma once
// The inventory menu with the hero's profile, the key help, the jukebox page
// and the play time.
#include <memory>

#include "game/shell/fenster.h"
#include "platform/zeit/zeitgeber.h"

namespace spiel {

struct Inventar {
    Rahmen* Fr_Inventar = nullptr;
    Bildelement* Bild_Inventar = nullptr;
    Rahmen* Fr_Jukebox = nullptr;  // its tag holds the jukebox's tune number
    std::unique_ptr<plattform::Zeitgeber> Timer_Inventar;  // 100 ms, play time and jukebox position
};

void inventar_aufbauen(Spiel& s);
void menue_oeffnen(Spiel& s);
void menue_schliessen(Spiel& s);
// Characters while the inventory menu is shown.
void tasten_menue(Spiel& s, int zeichen);
// The tick of Timer_Inventar.
void inventar_tick(Spiel& s);

}  // namespace spiel
