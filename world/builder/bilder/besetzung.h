#pragma once
// The cast of the world: the two heroes and the seven persons, each given as
// the parameters of the figure painter and of the face painter.
#include <string>
#include <vector>

#include "world/builder/bilder/figur.h"
#include "world/builder/bilder/gesicht.h"

namespace welt::bilder {

struct Rolle {
    std::string ordner;  // folder below grafiken/personen
    Figur figur;
    Gesicht gesicht;
};

// Hero M, hero W, then AlterMann, Rothaarige, kleinerJ, kleinesM, Mann, Frau, AlteFrau.
std::vector<Rolle> besetzung();

}  // namespace welt::bilder
