#pragma once
// Background music: starting a tune on the background player, the check at
// every field load and the end-of-stream handling of both players. The tune
// table is formate::MUSIKDATEIEN.
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/kern/dienste.h"
#include "platform/medien/medien.h"

namespace spiel {

// The two MIDI players on one synthesizer and the sound device.
struct Medienteile {
    std::unique_ptr<plattform::Medien> medien;
    std::unique_ptr<plattform::Midispieler> HMusik;      // background music, repeating
    std::unique_ptr<plattform::Midispieler> MusikPiano;  // the piano, once
    std::unique_ptr<plattform::Klanggeraet> MMControl_Sound;
};

struct Musikzustand {
    std::uint8_t Musiknummer = 0;
    std::uint8_t letzte_musiknummer = 0;
};

// Stops the background player and plays musik\<name>; a missing file shows the error notice 53.
void musik_spielen(Medienteile& ton, Dienste& d, std::string_view name);
// Reads the tune number of field `level` and starts it when it differs from the one before.
void feldmusik_pruefen(Musikzustand& m, Medienteile& ton, Dienste& d, int level);
// End of a piano tune: the background tune goes on.
void musikpiano_ende(Medienteile& ton);

}  // namespace spiel
