#pragma once
// The title menu and the screen of the new hero's name and sex.
#include <array>
#include <functional>
#include <optional>

#include "game/hero/held.h"
#include "game/kern/dienste.h"
#include "game/menues/intro.h"
#include "game/music/musik.h"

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
    // The characters of the name box and the sex buttons (tasten_name with the shell's parts).
    std::function<bool(int zeichen)> name_taste;
};

// Creates Fr_Menue and Fr_Name with their pictures, items and the sex buttons.
// The name box and the sex buttons hand their characters to `name_taste`.
void titelmenue_aufbauen(Titelmenue& t, Dienste& d, std::function<bool(int zeichen)> name_taste);
// Creates the name box of Fr_Name, once. The toolkit sets up its text input
// with the first text box, several milliseconds that field 1 does not need:
// the program makes the box once the field is on the screen, and the title
// menu makes it at the latest when the name screen opens.
void namensfeld_anlegen(Titelmenue& t, Dienste& d);
// The name screen entered: its box and sex buttons take the keys, the box the
// focus; Escape on them leads back to the title menu.
void name_betreten(Titelmenue& t, Dienste& d);
// The name screen left: its box and buttons are disabled, the window has the focus.
void name_verlassen(Titelmenue& t, Dienste& d);
// Characters while the title menu is shown: '2' and '8' move the mark; '5'
// or Enter returns the marked item, which the shell carries out.
std::optional<Menuepunkt> tasten_titelmenue(Titelmenue& t, int zeichen);
// Characters of the name box and the sex buttons while the name screen is
// shown; false for a key left to the element (typing into the name box).
// Enter on a sex button takes the name and sex and begins the intro.
bool tasten_name(Titelmenue& t, Held& held, Intro& intro, Medienteile& ton, Dienste& d, int zeichen);
// The marked item, 0 to 3.
int markierter_menuepunkt(const Titelmenue& t);

}  // namespace spiel
