#pragma once
// Hidden monsters and fights.
#include <cstdint>
#include <memory>

#include "formats/welt.h"
#include "game/shell/fenster.h"
#include "platform/zeit/zeitgeber.h"

namespace spiel {

struct Kampf {
    formate::Schicht<std::int32_t> Monsterkarte{};
    Kasten* PicboxHaupt = nullptr;  // the fight box
    std::unique_ptr<plattform::Zeitgeber> TmAction;        // 300 ms, the hit animation
    std::unique_ptr<plattform::Zeitgeber> TmVerzoegerung;  // 600 ms, the fight's turns
    std::unique_ptr<plattform::Zeitgeber> TmOeffnen;       // 1 ms, the box opens
    std::unique_ptr<plattform::Zeitgeber> TmSchliessen;    // 1 ms, the box closes
    std::unique_ptr<plattform::Zeitgeber> TmErscheinen;    // 320 ms, the monster appears
};

// Creates the fight box on the field screen and the fight's timers.
void kampf_aufbauen(Spiel& s);
// Hides monsters on the field; called by field loading when Monsterlevel is not 0.
void monster_verteilen(Spiel& s);
// Monsterlevel when a monster lurks on the hero's cell, else 0.
int monster_pruefen(Spiel& s);
void kampf_beginnen(Spiel& s);
// Key downs of the fight.
void kampftasten(Spiel& s, int taste);

}  // namespace spiel
