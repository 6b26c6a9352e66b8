#pragma once
// The cast of the world: the two heroes and the seven persons, each given as
// the parameters of the figure painter and of the face painter.
#include <string>
#include <vector>

#include "world/builder/bilder/figur.h"
#include "world/builder/bilder/gesicht.h"

namespace welt::bilder {

struct Rolle {
    std::string held;  // "M" or "W" for the hero and the heroine, empty for a person
    int person = 0;    // the person code 1 to 7 (its folder: formate::personenordner), 0 for the heroes
    Figur figur;
    Gesicht gesicht;
};

// Hero M, hero W, then the persons 1 to 7 (AlterMann, Rothaarige, kleinerJ, kleinesM, Mann, Frau, AlteFrau).
std::vector<Rolle> besetzung();

}  // namespace welt::bilder
