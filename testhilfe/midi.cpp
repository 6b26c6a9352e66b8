#include "testhilfe/midi.h"

#include <cmath>

#include "formats/smf.h"

namespace testhilfe {

std::vector<std::uint8_t> midi(double sekunden) {
    formate::Midistueck stueck;
    stueck.format = 0;
    stueck.teilung = 480;  // at the default 120 beats a minute: 960 ticks a second
    formate::Midispur spur;
    formate::MidiEreignis an;
    an.tick = 0;
    an.status = 0x90;
    an.daten1 = 60;
    an.daten2 = 90;
    formate::MidiEreignis aus = an;
    aus.tick = static_cast<std::uint32_t>(std::lround(sekunden * 960));
    aus.status = 0x80;
    aus.daten2 = 0;
    spur.ereignisse = {an, aus};
    stueck.spuren.push_back(spur);
    return formate::smf_schreiben(stueck);
}

}  // namespace testhilfe
