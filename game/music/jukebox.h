#pragma once
// The jukebox of the inventory menu: seven player keys with a key cursor and
// six lines about a tune (title, work and length from the music database,
// file name and the running position). It plays the nineteen tunes on the
// background player.
#include <array>

#include "game/kern/dienste.h"
#include "game/music/musik.h"

namespace spiel {

struct Jukebox {
    int nummer = 1;  // the jukebox number: the tune it plays and shows, the first at start
    Rahmen* Fr_Jukebox = nullptr;
    std::array<Bildelement*, 7> JB_Tasten{};   // the keys' black symbols
    std::array<Bildelement*, 7> JB_TastenA{};  // the same in red; the one visible is the cursor
    std::array<Beschriftung*, 6> L_Jukebox{};  // Nr, Titel, aus, Länge, Position, Dateiname
};

// Creates the jukebox panel inside `eltern`, the inventory panel.
void jukebox_aufbauen(Jukebox& j, Dienste& d, QWidget* eltern);
// Shows the panel with record nr, which becomes the jukebox number.
void jukebox_einblenden(Jukebox& j, Dienste& d, int nr);
// Hides the panel, and whether it is shown.
void jukebox_ausblenden(Jukebox& j);
bool jukebox_gezeigt(const Jukebox& j);
// Shows record nr of the music database on the panel.
void jukebox_anzeigen(Jukebox& j, Dienste& d, int nr);
// The character keys '4', '6' and '5' while the item "Jukebox" is marked.
void jukebox_tasten(Jukebox& j, Medienteile& ton, Dienste& d, int zeichen);
// Carries out key k (0 to 6).
void jukebox_funktion(Jukebox& j, Medienteile& ton, Dienste& d, int k);
// Rewrites the position line from the background player (every inventory tick).
void jukebox_position_zeigen(Jukebox& j, const Medienteile& ton);
// The jukebox number.
int jukebox_nummer(const Jukebox& j);

}  // namespace spiel
