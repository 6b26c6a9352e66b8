#pragma once
// The world rules the map draws by, in one place: the world read from the
// game folder, every exit and door with where it leads and whether it is
// broken, and the fields nothing leads to. The map has no rules of its own;
// this file only names the shared ones it uses.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "formats/welt.h"

namespace editor::kartenregeln {

struct Weltfeld {
    int nummer = 0;
    formate::Spielfeld spiel;
};
using Welt = std::map<int, Weltfeld>;

// One exit or door: from cell (c, r) of layer `schicht` of field `feld` to
// field `ziel` (-1 when none can be computed), arriving on (ziel_c, ziel_r).
struct Verbindung {
    int feld = 0;
    int c = 0, r = 0;
    int schicht = 1;
    bool tuer = false;
    int ziel = -1;
    int ziel_c = -1, ziel_r = -1;
    bool kaputt = false;
    std::string worte;
};

Welt welt_lesen(const std::filesystem::path& spielordner);
std::vector<Verbindung> verbindungen(const Welt& welt);
// The fields nothing leads to (the world's findings of that kind).
std::set<int> ohne_zugang(const Welt& welt, const std::filesystem::path& spielordner);

}  // namespace editor::kartenregeln
