#include "game/hero/held.h"

#include "formats/welt.h"

namespace spiel {

void heldbilder_laden(Held& h, Dienste& d) {
    struct Reihe {
        const char* wort;
        std::array<QImage, 4>* bilder;
    };
    const Reihe reihen[4] = {{"rechts", &h.Rechts}, {"links", &h.Links}, {"hoch", &h.Hoch}, {"runter", &h.Runter}};
    for (int i = 1; i <= 3; ++i) {
        for (const Reihe& reihe : reihen) {
            const auto [bild, f] = d.bild_laden(formate::heldbild_pfad(h.Geschlecht, reihe.wort, i));
            if (f) return d.fehler_anzeigen(f);
            (*reihe.bilder)[i] = bild;
        }
    }
    const auto [gesicht, f] = d.bild_laden(formate::heldgesicht_pfad(h.Geschlecht));
    if (f) return d.fehler_anzeigen(f);
    h.Gesichtsbild = gesicht;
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

const QImage* heldbild(const Held& held, formate::Richtung richtung, int frame) {
    if (frame < 1 || frame > 3) return nullptr;
    const auto i = static_cast<std::size_t>(frame);
    switch (richtung) {
    case formate::Richtung::Rechts: return &held.Rechts[i];
    case formate::Richtung::Links: return &held.Links[i];
    case formate::Richtung::Hoch: return &held.Hoch[i];
    case formate::Richtung::Runter: return &held.Runter[i];
    }
    return nullptr;
}

}  // namespace spiel
