#pragma once
// The title menu and the screen of the new hero's name and sex.

namespace spiel {

struct Spiel;

// State of the two screens beyond their elements.
struct Titelmenue {};

// Creates the elements of Fr_Menue and Fr_Name beyond the start-up's.
void titelmenue_aufbauen(Spiel& s);
// Characters while fenster is 1.
void tasten_titelmenue(Spiel& s, int zeichen);
// Characters of the name box and the sex buttons while the name screen is shown.
void tasten_name(Spiel& s, int zeichen);

}  // namespace spiel
