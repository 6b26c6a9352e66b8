#pragma once
// The title menu and the screen of the new hero's name and sex.
#include <array>

#include "game/shell/fenster.h"

namespace spiel {

struct Titelmenue {
    Rahmen* Fr_Menue = nullptr;
    Bildelement* Bild_Start = nullptr;
    Rahmen* Fr_Name = nullptr;
    Bildelement* Bild_Name = nullptr;
    std::array<Optionsknopf*, 2> OB_geschl{};  // male, female
};

// Creates Fr_Menue and Fr_Name with their pictures and the sex buttons.
void titelmenue_aufbauen(Spiel& s);
// Characters while the title menu is shown.
void tasten_titelmenue(Spiel& s, int zeichen);
// Characters of the name box and the sex buttons while the name screen is shown.
void tasten_name(Spiel& s, int zeichen);

}  // namespace spiel
