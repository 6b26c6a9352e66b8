#include "game/story/piano.h"

#include "formats/welt.h"
#include "game/shell/spiel.h"

namespace spiel {

void piano_spielen(Spiel& s) {
    Piano& p = s.piano;
    // The pieces come in turn for the whole run, on every piano alike.
    p.pianostueck = static_cast<std::int16_t>(p.pianostueck % static_cast<int>(formate::PIANOSTUECKE.size()) + 1);
    s.grund.Timer_Pause->starten();
    s.ton.HMusik->pausieren();
    const auto datei = s.pfad(formate::piano_pfad(formate::PIANOSTUECKE[p.pianostueck - 1]));
    if (!datei) return fehler_anzeigen(s, plattform::FEHLER_DATEI_FEHLT);
    s.ton.MusikPiano->setze_datei(*datei);
    if (auto f = s.ton.MusikPiano->fehler()) return fehler_anzeigen(s, f);
    s.ton.MusikPiano->spielen();
    p.piano_spielt = true;
}

void piano_beenden(Spiel& s) {
    if (!s.piano.piano_spielt) return;
    s.ton.MusikPiano->stoppen();
    s.piano.piano_spielt = false;
}

void pause_tick(Spiel& s) {
    const bool steht_hoch = s.feld.heldstellung == Heldstellung{formate::Richtung::Hoch, 1};
    if (!steht_hoch && s.piano.piano_spielt) {
        s.ton.MusikPiano->stoppen();
        s.ton.HMusik->spielen();
        s.grund.Timer_Pause->stoppen();
        s.piano.piano_spielt = false;
    } else if (!steht_hoch || !s.piano.piano_spielt) {
        s.grund.Timer_Pause->stoppen();
    }
}

}  // namespace spiel
