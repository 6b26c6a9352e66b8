#pragma once
// The persons on the field: their folders and pictures.
#include <string>

namespace spiel {

struct Spiel;

// The folder below grafiken\personen\ of person code 1 to 7; empty for the others.
std::string personenordner(int code);
// Gives the four person images the standing pictures of their tags.
void personen_startbilder(Spiel& s);

}  // namespace spiel
