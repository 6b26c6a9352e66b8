#pragma once
// The title menu and the screen of the new hero's name and sex.
#include <array>

#include "game/kern/fenster.h"

namespace spiel {

// The items of the title menu, top to bottom.
enum class Menuepunkt { NeuesSpiel, Laden, Zurueck, Ende };

struct Titelmenue {
    Rahmen* Fr_Menue = nullptr;
    Bildelement* Bild_Start = nullptr;
    std::array<Beschriftung*, 4> L_Menu{};  // by Menuepunkt; the marked one in oberflaeche::MARKIERT
    Menuepunkt markiert = Menuepunkt::NeuesSpiel;
    Beschriftung* L_Version = nullptr;

    Rahmen* Fr_Name = nullptr;
    Bildelement* Bild_Name = nullptr;
    Beschriftung* L_Name = nullptr;
    Beschriftung* L_Bitte = nullptr;
    Textfeld* T_Name = nullptr;
    std::array<Optionsknopf*, 2> OB_geschl{};  // male, female
};

// Creates Fr_Menue and Fr_Name with their pictures, items and the sex buttons.
void titelmenue_aufbauen(Spiel& s);
// Creates the name box of Fr_Name, once. The toolkit sets up its text input
// with the first text box, several milliseconds that field 1 does not need:
// the program makes the box once the field is on the screen, and the title
// menu makes it at the latest when the name screen opens.
void namensfeld_anlegen(Spiel& s);
// The name screen entered: its box and sex buttons take the keys, the box the focus.
void name_betreten(Spiel& s, Fenster von);
// The name screen left: its box and buttons are disabled, the window has the focus.
void name_verlassen(Spiel& s, Fenster nach);
// Characters while the title menu is shown.
void tasten_titelmenue(Spiel& s, int zeichen);
// Characters of the name box and the sex buttons while the name screen is
// shown; false for a key left to the element (typing into the name box).
bool tasten_name(Spiel& s, int zeichen);
// The marked item, 0 to 3.
int markierter_menuepunkt(const Titelmenue& t);

}  // namespace spiel
