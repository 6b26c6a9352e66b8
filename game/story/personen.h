#pragma once
// The persons on the field: the images of persons 1 to 4 and their pictures.
// Person codes and picture folders are those of formats/welt.h.
#include <array>

#include "game/shell/fenster.h"

namespace spiel {

struct Personen {
    // Person(1) to Person(4) (index 0 unused); each tag holds the picture's
    // name ("links1", "runter1", …).
    std::array<Bildelement*, 5> Person{};
};

// Creates the four person images on the field screen.
void personen_aufbauen(Spiel& s);
// Gives the four person images the standing pictures of their tags; a person
// without them stays unseen.
void personen_startbilder(Spiel& s);

}  // namespace spiel
