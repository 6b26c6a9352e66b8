#pragma once
// The hero record: name, sex, the 13 pictures and the six numbers of fights
// and healing, with the two reserve numbers.
#include <QImage>
#include <array>
#include <cstdint>
#include <string>

#include "formats/welt.h"
#include "game/kern/dienste.h"

namespace spiel {

struct Held {
    std::string Name;
    std::string Geschlecht = "M";  // "M" or "W"
    QImage Gesichtsbild;
    // Frames 1 to 3 (index 0 unused).
    std::array<QImage, 4> Rechts;
    std::array<QImage, 4> Links;
    std::array<QImage, 4> Hoch;
    std::array<QImage, 4> Runter;
    std::uint8_t Staerke = 0;
    std::uint8_t Schild = 0;
    std::int16_t HP = 0;
    std::int16_t MP = 0;
    std::int16_t HPmax = 0;
    std::int16_t MPmax = 0;
    std::int16_t Reserve1 = 0;
    std::int16_t Reserve2 = 0;
};

// Loads the 13 pictures from grafiken\personen\held\<Geschlecht>\. A picture
// that is missing or cannot be read ends the loading there (the pictures
// before it are new, the rest keep their content) and shows the error notice.
void heldbilder_laden(Held& h, Dienste& d);
// HP := HPmax, MP := MPmax.
void held_auffrischen(Held& held);
// The starting values of a new game.
void Startwerte(Held& held);

// The frame picture of a direction and frame 1 to 3; none for another frame.
const QImage* heldbild(const Held& held, formate::Richtung richtung, int frame);

}  // namespace spiel
