#include "editor/kartenregeln.h"

namespace editor::kartenregeln {

std::set<int> ohne_zugang(const Welt& welt) {
    // The fields the rules' walk from field 11 never reached; the text widths play no part here.
    return formate::welt_befunde(welt, {}).unerreichbare_felder;
}

}  // namespace editor::kartenregeln
