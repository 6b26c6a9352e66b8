#pragma once
// The inventory menu with the hero's profile, the key help, the jukebox page
// and the play time.
#include <array>
#include <functional>
#include <memory>

#include "game/hero/held.h"
#include "game/kern/dienste.h"
#include "game/music/jukebox.h"
#include "game/music/musik.h"
#include "game/saves/spielstand.h"
#include "platform/zeit/zeitgeber.h"

namespace spiel {

// The items of the inventory menu, top to bottom; the first five have a page of their own.
enum class Menueeintrag { Eigenschaften, Gegenstaende, Magie, Tasten, Jukebox, Speichern, Laden, Beenden, Zurueck };

struct Inventar {
    Rahmen* Fr_Inventar = nullptr;
    Bildelement* Bild_Inventar = nullptr;
    std::array<Beschriftung*, 9> Inv_Ausw{};    // the items by Menueeintrag; the marked one in oberflaeche::MARKIERT
    Menueeintrag markiert = Menueeintrag::Eigenschaften;
    std::array<Beschriftung*, 11> Inv_Zeile{};  // the lines of the page
    std::array<Beschriftung*, 3> Inv_Besch{};   // three lines under the page
    Bildelement* Bild_HeldGesicht = nullptr;
    Beschriftung* Inv_L_Spielzeit = nullptr;
    Beschriftung* Inv_Spielzeit = nullptr;
    std::unique_ptr<plattform::Zeitgeber> Timer_Inventar;  // 100 ms, play time and jukebox position
};

// What the inventory works with: its own state, the hero it shows, the
// jukebox on its page with the tune number and the players, the save slots it
// opens and the services. The shell makes it from its parts.
struct Inventarumgebung {
    Inventar& inventar;
    const Held& held;
    Jukebox& jukebox;
    Musikzustand& musik;
    Medienteile& ton;
    Spielstaende& spielstaende;
    Dienste& d;
};

// Creates the inventory panel; `tick` is the tick of Timer_Inventar (the shell's inventar_tick).
void inventar_aufbauen(Inventar& i, Dienste& d, std::function<void()> tick);
void menue_oeffnen(const Inventarumgebung& u);
void menue_schliessen(Dienste& d);
// Leaving the inventory: for the save slots it only gives way (its play time
// runs on); any other way closes it, and the jukebox's last number becomes the
// current tune number.
void inventar_verlassen(const Inventarumgebung& u, Fenster nach);
// Stops the play time and the jukebox position (the inventory is closed).
void inventar_uhr_anhalten(Inventar& i);
// Shows page p (0 properties, 1 and 2 empty, 3 key help, 4 jukebox).
void menueseite_zeigen(const Inventarumgebung& u, int p);
// Characters while the inventory menu is shown; true when "Spiel Beenden" was chosen, which the shell carries out.
bool tasten_menue(const Inventarumgebung& u, int zeichen);
// The tick of Timer_Inventar: the play time since `startzeit` (seconds since midnight) and the jukebox position.
void inventar_tick(const Inventarumgebung& u, float startzeit);
// The play time of d whole seconds: minutes with at least two digits, ":", two digits.
QString spielzeit_text(long long sekunden);
// The marked item, 0 to 8.
int markierter_eintrag(const Inventar& i);

}  // namespace spiel
