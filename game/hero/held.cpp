#include "game/hero/held.h"

#include "game/shell/spiel.h"

namespace spiel {

void heldbilder_laden(Spiel& s) {
    Held& h = s.held;
    const std::string ordner = "grafiken\\personen\\held\\" + h.Geschlecht + "\\";
    struct Reihe {
        const char* wort;
        std::array<QImage, 4>* bilder;
    };
    const Reihe reihen[4] = {{"rechts", &h.Rechts}, {"links", &h.Links}, {"hoch", &h.Hoch}, {"runter", &h.Runter}};
    for (int i = 1; i <= 3; ++i) {
        for (const Reihe& reihe : reihen) {
            const std::string pfad = ordner + reihe.wort + std::to_string(i) + ".ico";
            if (const int f = bild_laden(s.spielordner, pfad, (*reihe.bilder)[i]); f != 0) return fehler_anzeigen(s, f);
        }
    }
    if (const int f = bild_laden(s.spielordner, ordner + "gesicht.gif", h.Gesichtsbild); f != 0)
        return fehler_anzeigen(s, f);
}

void held_auffrischen(Held& held) {
    held.HP = held.HPmax;
    held.MP = held.MPmax;
}

void Startwerte(Held& held) {
    held.Staerke = 4;
    held.Schild = 1;
    held.HP = 5;
    held.MP = 0;
    held.HPmax = 10;
    held.MPmax = 1;
    held.Reserve1 = 0;
    held.Reserve2 = 0;
}

const QImage* heldbild(const Held& held, const std::string& wort, int frame) {
    if (frame < 1 || frame > 3) return nullptr;
    if (wort == "rechts") return &held.Rechts[frame];
    if (wort == "links") return &held.Links[frame];
    if (wort == "hoch") return &held.Hoch[frame];
    if (wort == "runter") return &held.Runter[frame];
    return nullptr;
}

}  // namespace spiel
