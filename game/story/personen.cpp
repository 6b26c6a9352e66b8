#include "game/story/personen.h"

#include "formats/welt.h"
#include "game/shell/spiel.h"

namespace spiel {

void personen_aufbauen(Spiel& s) {
    static constexpr const char* anfang[5] = {"", "links1", "links1", "runter1", "links1"};
    for (int i = 1; i < formate::PERSON_OHNE_BILD; ++i) {
        auto* bild = new Bildelement(s.feld.Fr_Spiel, true);
        bild->setze(0, 0, 400, 800);
        bild->Tag = anfang[i];
        bild->hide();
        s.personen.Person[i] = bild;
    }
}

void personen_startbilder(Spiel& s) {
    for (int i = 1; i < formate::PERSON_OHNE_BILD; ++i) {
        QImage bild;
        if (!bild_laden(s, formate::personenbild_pfad(i, s.personen.Person[i]->Tag), bild))
            s.personen.Person[i]->setze_bild(bild);
    }
}

}  // namespace spiel
