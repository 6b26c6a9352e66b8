#include "game/hero/inventar.h"

#include "formats/text.h"
#include "game/shell/spiel.h"

namespace spiel {

void inventar_aufbauen(Spiel& s) {
    Inventar& i = s.inventar;
    i.Fr_Inventar = bildschirm_anlegen(s, QColor(255, 255, 0));
    i.Bild_Inventar = new Bildelement(i.Fr_Inventar, true);
    i.Fr_Jukebox = new Rahmen(i.Fr_Inventar, QColor(0, 0, 255));
    i.Fr_Jukebox->setze(360, 480, 7695, 6375);
    i.Fr_Jukebox->Tag = std::to_string(1);  // the first tune
    i.Fr_Jukebox->hide();
    i.Timer_Inventar = std::make_unique<plattform::Zeitgeber>(s.uhr, 100, [&s] { inventar_tick(s); });
}

void menue_oeffnen(Spiel&) {}

void menue_schliessen(Spiel& s) {
    s.inventar.Timer_Inventar->stoppen();
    s.grund.Timer_Pause->starten();
    s.feld.Fr_Spiel->show();
    s.inventar.Fr_Inventar->hide();
    s.inventar.Fr_Jukebox->hide();
    fenster_setzen(s, Fenster::Spielfeld);
    // The jukebox's last number becomes the current tune number.
    s.musik.Musiknummer = static_cast<std::uint8_t>(formate::zahl_aus_text(s.inventar.Fr_Jukebox->Tag));
}

void tasten_menue(Spiel&, int) {}

void inventar_tick(Spiel&) {}

}  // namespace spiel
