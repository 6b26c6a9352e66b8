#include "game/story/personen.h"

#include "game/shell/elemente.h"
#include "game/shell/spiel.h"

namespace spiel {

std::string personenordner(int code) {
    switch (code) {
    case 1: return "AlterMann";
    case 2: return "Rothaarige";
    case 3: return "kleinerJ";
    case 4: return "kleinesM";
    case 5: return "Mann";
    case 6: return "Frau";
    case 7: return "AlteFrau";
    default: return {};
    }
}

void personen_startbilder(Spiel& s) {
    for (int i = 1; i <= 4; ++i) {
        QImage bild;
        const std::string pfad = "grafiken\\personen\\" + personenordner(i) + "\\" + s.el.Person[i]->Tag + ".ico";
        if (bild_laden(s.spielordner, pfad, bild) == 0) s.el.Person[i]->setze_bild(bild);
    }
}

}  // namespace spiel
