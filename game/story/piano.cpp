#include "game/story/piano.h"

#include "game/shell/spiel.h"

namespace spiel {

void piano_spielen(Spiel&) {}

void pause_tick(Spiel& s) {
    const bool steht_hoch = s.feld.Held->Tag == "hoch1";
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
