#pragma once
// A composed piece as a Standard MIDI File of format 1: a conductor track
// with tempo, metre and key, then one track per voice with its bank, program,
// volume, pan and reverb before the notes, every track ended on the final bar
// line.
#include <cstdint>
#include <vector>

#include "formats/smf.h"
#include "world/builder/musik/komponist.h"

namespace welt::musik {

formate::Midistueck partitur_zu_midi(const Partitur& p);

}  // namespace welt::musik
