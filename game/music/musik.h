#pragma once
// Background music: the tune table, starting a tune on the background
// player, the check at every field load and the end-of-stream handling of
// both players.
#include <cstdint>
#include <string>

namespace spiel {

struct Spiel;

struct Musikzustand {
    std::uint8_t Musiknummer = 0;
    std::uint8_t letzte_musiknummer = 0;
};

// File name of tune 1 to 19; empty for any other number.
std::string musikdatei(int nummer);
// Stops the background player and plays musik\<name>; a missing file shows the error notice 53.
void musik_spielen(Spiel& s, const std::string& name);
// Reads the tune number of the current field and starts it when it differs from the one before.
void feldmusik_pruefen(Spiel& s);
// End of a pass of the background tune.
void hmusik_ende(Spiel& s);
// End of a piano tune.
void musikpiano_ende(Spiel& s);

}  // namespace spiel
