#pragma once
// Background music: starting a tune on the background player, the check at
// every field load and the end-of-stream handling of both players. The tune
// table is formate::MUSIKDATEIEN.
#include <cstdint>
#include <string_view>

namespace spiel {

struct Spiel;

struct Musikzustand {
    std::uint8_t Musiknummer = 0;
    std::uint8_t letzte_musiknummer = 0;
};

// Stops the background player and plays musik\<name>; a missing file shows the error notice 53.
void musik_spielen(Spiel& s, std::string_view name);
// Reads the tune number of the current field and starts it when it differs from the one before.
void feldmusik_pruefen(Spiel& s);
// End of a pass of the background tune.
void hmusik_ende(Spiel& s);
// End of a piano tune.
void musikpiano_ende(Spiel& s);

}  // namespace spiel
