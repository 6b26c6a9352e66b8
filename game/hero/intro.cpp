#include "game/hero/intro.h"

#include "game/shell/spiel.h"

namespace spiel {

void intro_aufbauen(Spiel& s) {
    Intro& i = s.intro;
    i.Fr_Intro = bildschirm_anlegen(s, QColor(192, 192, 192));
    i.Bild_Intro = new Bildelement(i.Fr_Intro, true);
    i.Timer_Intro = std::make_unique<plattform::Zeitgeber>(s.uhr, 80, [&s] { intro_tick(s); });
}

void tasten_intro(Spiel&, int) {}

void intro_beenden(Spiel&) {}

void intro_tick(Spiel&) {}

}  // namespace spiel
