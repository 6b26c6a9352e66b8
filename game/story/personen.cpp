#include "game/story/personen.h"

#include <optional>

#include "formats/welt.h"
#include "game/shell/spiel.h"

namespace spiel {

void personen_aufbauen(Spiel& s) {
    for (int i = 1; i < formate::PERSON_OHNE_BILD; ++i) {
        auto* bild = new Bildelement(s.feld.Fr_Spiel, true);
        bild->setze(0, 0, 400, 800);
        bild->hide();
        s.personen.Person[i] = bild;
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

void personen_startbilder(Spiel& s) {
    for (int i = 1; i < formate::PERSON_OHNE_BILD; ++i) {
        const auto [bild, f] = bild_laden(s, formate::personenbild_pfad(i, formate::stehbild(s.personen.blick[i])));
        if (!f)
            s.personen.Person[i]->setze_bild(bild);
    }
}

int person_gegenueber(Spiel& s) {
    const Heldstellung held = s.feld.heldstellung;
    const formate::Blick blick = formate::blickzelle(held.richtung, s.feld.HeldSpalte, s.feld.HeldZeile);
    const auto [code, f] = formate::zelle_lesen(s.feld.feld.Personentyp, blick.c, blick.r);
    if (f) {
        fehler_anzeigen(s, f);
        return 0;
    }
    if (held.frame != 1 || code <= 0) return 0;
    s.personen.dialog_person = static_cast<std::uint8_t>(code);
    return blick.code;
}

void person_drehen(Spiel& s) {
    const int blick = person_gegenueber(s);
    const int code = s.personen.dialog_person;
    // Persons 5 to 7 stand on the field without an image: there is nothing to
    // turn, and talking to them is no failure. Codes 8 and 9 name no person.
    if (code >= formate::PERSON_OHNE_BILD && code <= formate::LETZTE_PERSON) return;
    if (code < 1 || code >= formate::PERSON_OHNE_BILD) return fehler_anzeigen(s, plattform::FEHLER_KEIN_ELEMENT);
    // An error notice met while the dialog opened has put the hero back on the
    // start cell: nobody faces him now, so nobody turns (and the notice keeps its number).
    const std::optional<formate::Richtung> richtung = formate::zugewandte_richtung(blick);
    if (!richtung) return;
    s.personen.blick[code] = *richtung;
    const auto [bild, f] = bild_laden(s, formate::personenbild_pfad(code, formate::stehbild(*richtung)));
    if (f) return fehler_anzeigen(s, f);
    s.personen.Person[code]->setze_bild(bild);
}

void gesicht_laden(Spiel& s) {
    const std::string pfad = formate::personengesicht_pfad(s.personen.dialog_person);
    if (pfad.empty()) return fehler_anzeigen(s, plattform::FEHLER_DATEI_FEHLT);  // codes 8 and 9 have no folder
    const auto [bild, f] = bild_laden(s, pfad);
    if (f) return fehler_anzeigen(s, f);
    s.dialog.Bild_Gesicht->setze_bild(bild);
}

}  // namespace spiel
