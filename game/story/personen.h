#pragma once
// The persons on the field: the images of persons 1 to 4, the facing test,
// turning a person towards the hero and the face of the dialog window.
// Person codes and picture folders are those of formats/welt.h.
#include <array>
#include <cstdint>

#include "formats/welt.h"
#include "game/field/spielfeld.h"
#include "game/kern/dienste.h"

namespace spiel {

struct Personen {
    std::array<Bildelement*, 5> Person{};  // Person(1) to Person(4), index 0 unused
    // The direction of each one's standing picture (formate::stehbild), index 0 unused.
    std::array<formate::Richtung, 5> blick = {formate::Richtung::Links, formate::Richtung::Links,
                                              formate::Richtung::Links, formate::Richtung::Runter,
                                              formate::Richtung::Links};
    std::uint8_t dialog_person = 0;  // the code of the person talked to
};

// Puts the four person images on their cells of `feld`; nobody there, unseen.
void personen_aufstellen(Personen& p, const formate::Spielfeld& feld);
// Creates the four person images on `feld`, the field screen's panel.
void personen_aufbauen(Personen& p, Rahmen* feld);
// Gives the four person images the standing pictures of their directions; a
// person without them stays unseen.
void personen_startbilder(Personen& p, Dienste& d);
// The facing code 1 to 4 (hero looks up, right, down, left) when the hero
// stands, not mid-step, right in front of a person; then dialog_person holds
// its code. 0 otherwise; a cell off the grid shows the error notice 9.
int person_gegenueber(Personen& p, const Feldmodul& feld, Dienste& d);
// Turns person dialog_person towards the hero; it keeps that picture on every
// later field until it is turned again. Persons 5 to 7 have no image and stay
// as they are; codes 8 and 9 (no person) and pictures that cannot be loaded
// show the error notice.
void person_drehen(Personen& p, const Feldmodul& feld, Dienste& d);

}  // namespace spiel
