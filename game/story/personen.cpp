#include "game/story/personen.h"

#include <optional>

#include "formats/welt.h"

namespace spiel {

void personen_aufbauen(Personen& p, Rahmen* feld) {
    for (int i = 1; i < formate::PERSON_OHNE_BILD; ++i) {
        auto* bild = new Bildelement(feld, true);
        bild->setze(0, 0, 400, 800);
        bild->hide();
        p.Person[i] = bild;
    }
}

void personen_aufstellen(Personen& p, const formate::Spielfeld& feld) {
    for (int i = 1; i < formate::PERSON_OHNE_BILD; ++i) {
        // Nobody holding the code puts the image on (1, 2), at the panel's corner, unseen.
        const auto [c, r] = formate::personenzelle(feld, i);
        Bildelement* bild = p.Person[i];
        bild->setze_ort((c - 1) * formate::ZELLE_TWIPS, (r - 2) * formate::ZELLE_TWIPS);
        bild->setVisible(!(c - 1 == 0 && r - 2 == 0));
    }
}

void personen_startbilder(Personen& p, Dienste& d) {
    for (int i = 1; i < formate::PERSON_OHNE_BILD; ++i) {
        const auto [bild, f] = d.bild_laden(formate::personenbild_pfad(i, formate::stehbild(p.blick[i])));
        if (!f)
            p.Person[i]->setze_bild(bild);
    }
}

int person_gegenueber(Personen& p, const Feldmodul& feld, Dienste& d) {
    const Heldstellung held = feld.heldstellung;
    const formate::Blick blick = formate::blickzelle(held.richtung, feld.HeldSpalte, feld.HeldZeile);
    const auto [code, f] = formate::zelle_lesen(feld.feld.Personentyp, blick.c, blick.r);
    if (f) {
        d.fehler_anzeigen(f);
        return 0;
    }
    if (held.frame != 1 || code <= 0) return 0;
    p.dialog_person = static_cast<std::uint8_t>(code);
    return blick.code;
}

void person_drehen(Personen& p, const Feldmodul& feld, Dienste& d) {
    const int blick = person_gegenueber(p, feld, d);
    const int code = p.dialog_person;
    // Persons 5 to 7 stand on the field without an image: there is nothing to
    // turn, and talking to them is no failure. Codes 8 and 9 name no person.
    if (code >= formate::PERSON_OHNE_BILD && code <= formate::LETZTE_PERSON) return;
    if (code < 1 || code >= formate::PERSON_OHNE_BILD) return d.fehler_anzeigen(plattform::FEHLER_KEIN_ELEMENT);
    // An error notice met while the dialog opened has put the hero back on the
    // start cell: nobody faces him now, so nobody turns (and the notice keeps its number).
    const std::optional<formate::Richtung> richtung = formate::zugewandte_richtung(blick);
    if (!richtung) return;
    p.blick[code] = *richtung;
    const auto [bild, f] = d.bild_laden(formate::personenbild_pfad(code, formate::stehbild(*richtung)));
    if (f) return d.fehler_anzeigen(f);
    p.Person[code]->setze_bild(bild);
}

}  // namespace spiel
