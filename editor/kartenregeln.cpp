#include "editor/kartenregeln.h"

namespace editor::kartenregeln {

std::set<int> ohne_zugang(const Welt& welt) {
    std::set<int> ohne;
    // The finding of a whole field (no layer, no cell) that the walk never reached it; the
    // text widths play no part here.
    for (const formate::Befund& b : formate::welt_befunde(welt, {}).befunde)
        if (b.schicht == 0 && b.c < 0 && welt.count(b.feld) &&
            b.worte.find("nicht erreichbar") != std::string::npos)
            ohne.insert(b.feld);
    return ohne;
}

}  // namespace editor::kartenregeln
