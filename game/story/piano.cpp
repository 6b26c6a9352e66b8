#include "game/story/piano.h"

#include "formats/welt.h"

namespace spiel {

void piano_spielen(Piano& p, Medienteile& ton, Dienste& d) {
    // The pieces come in turn for the whole run, on every piano alike.
    p.pianostueck = static_cast<std::int16_t>(p.pianostueck % static_cast<int>(formate::PIANOSTUECKE.size()) + 1);
    d.grund.Timer_Pause->starten();
    ton.HMusik->pausieren();
    const auto datei = d.pfad(formate::piano_pfad(formate::PIANOSTUECKE[p.pianostueck - 1]));
    if (!datei) return d.fehler_anzeigen(plattform::FEHLER_DATEI_FEHLT);
    ton.MusikPiano->setze_datei(*datei);
    if (auto f = ton.MusikPiano->fehler()) return d.fehler_anzeigen(f);
    ton.MusikPiano->spielen();
    p.piano_spielt = true;
}

void piano_beenden(Piano& p, Medienteile& ton) {
    if (!p.piano_spielt) return;
    ton.MusikPiano->stoppen();
    p.piano_spielt = false;
}

void pause_tick(Piano& p, Medienteile& ton, Dienste& d, const Feldmodul& feld) {
    const bool steht_hoch = feld.heldstellung == Heldstellung{formate::Richtung::Hoch, 1};
    if (!steht_hoch && p.piano_spielt) {
        ton.MusikPiano->stoppen();
        ton.HMusik->spielen();
        d.grund.Timer_Pause->stoppen();
        p.piano_spielt = false;
    } else if (!steht_hoch || !p.piano_spielt) {
        d.grund.Timer_Pause->stoppen();
    }
}

}  // namespace spiel
