#include "game/hero/inventar.h"

#include "formats/text.h"
#include "game/shell/spiel.h"

namespace spiel {

void inventar_aufbauen(Spiel&) {}

void menue_oeffnen(Spiel&) {}

void menue_schliessen(Spiel& s) {
    s.Timer_Inventar->stoppen();
    s.Timer_Pause->starten();
    s.el.Fr_Spiel->show();
    s.el.Fr_Inventar->hide();
    s.el.Fr_Jukebox->hide();
    s.z.fenster = 4;
    // The jukebox's last number becomes the current tune number.
    s.musik.Musiknummer = static_cast<std::uint8_t>(formate::zahl_aus_text(s.el.Fr_Jukebox->Tag));
}

void tasten_menue(Spiel&, int) {}

void inventar_tick(Spiel&) {}

}  // namespace spiel
