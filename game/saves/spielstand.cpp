#include "game/saves/spielstand.h"

#include "game/shell/spiel.h"

namespace spiel {

void spielstand_aufbauen(Spiel& s) {
    s.spielstaende.Fr_Spielstand = bildschirm_anlegen(s, QColor(255, 128, 128));
    s.spielstaende.Bild_Spielstand = new Bildelement(s.spielstaende.Fr_Spielstand, true);
}

void tasten_spielstand(Spiel&, int) {}

}  // namespace spiel
