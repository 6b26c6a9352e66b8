#pragma once
// The inventory menu with the hero's profile, the key help, the jukebox page
// and the play time.
#include <array>
#include <memory>

#include "game/kern/fenster.h"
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

void inventar_aufbauen(Spiel& s);
void menue_oeffnen(Spiel& s);
void menue_schliessen(Spiel& s);
// Leaving the inventory: for the save slots it only gives way (its play time
// runs on); any other way closes it, and the jukebox's last number becomes the
// current tune number.
void inventar_verlassen(Spiel& s, Fenster nach);
// Shows page p (0 properties, 1 and 2 empty, 3 key help, 4 jukebox).
void menueseite_zeigen(Spiel& s, int p);
// Characters while the inventory menu is shown.
void tasten_menue(Spiel& s, int zeichen);
// The tick of Timer_Inventar.
void inventar_tick(Spiel& s);
// The play time of d whole seconds: minutes with at least two digits, ":", two digits.
QString spielzeit_text(long long sekunden);
// The marked item, 0 to 8.
int markierter_eintrag(const Inventar& i);

}  // namespace spiel
