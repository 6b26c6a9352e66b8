#include "game/field/bewegung.h"

#include <optional>

#include "formats/text.h"
#include "formats/welt.h"
#include "game/shell/spiel.h"
#include "game/shell/tasten.h"

namespace spiel {

namespace {

bool ist_bewegungstaste(int taste) {
    return taste == TASTE_NUM2 || taste == TASTE_NUM4 || taste == TASTE_NUM6 || taste == TASTE_NUM8;
}

// The direction of a Bewegung value; none for 4, standing.
std::optional<formate::Richtung> richtung_von(int bewegung) {
    switch (bewegung) {
    case 0: return formate::Richtung::Links;
    case 1: return formate::Richtung::Rechts;
    case 2: return formate::Richtung::Hoch;
    case 3: return formate::Richtung::Runter;
    default: return std::nullopt;
    }
}

void heldbild_zeigen(Spiel& s, formate::Richtung richtung, int frame) {
    s.feld.heldstellung = {richtung, frame};
    if (const QImage* bild = heldbild(s.held, richtung, frame)) s.feld.Held->setze_bild(*bild);
}

QString zahlen(std::initializer_list<long long> werte) {
    QString text;
    for (long long w : werte) {
        if (!text.isEmpty()) text += QLatin1Char(' ');
        text += QString::number(w);
    }
    return text;
}

}  // namespace

void held_stehend_zeigen(Spiel& s, int taste) {
    switch (taste) {
    case TASTE_NUM2: heldbild_zeigen(s, formate::Richtung::Runter, 1); break;
    case TASTE_NUM4: heldbild_zeigen(s, formate::Richtung::Links, 1); break;
    case TASTE_NUM6: heldbild_zeigen(s, formate::Richtung::Rechts, 1); break;
    case TASTE_NUM8: heldbild_zeigen(s, formate::Richtung::Hoch, 1); break;
    default: break;
    }
}

void tasten_spielfeld(Spiel& s, bool gedrueckt, int taste) {
    if (ist_bewegungstaste(taste)) s.feld.Timer_Bewegungsanimation->setze_aktiv(gedrueckt);
    if (taste == TASTE_NUM0 && !s.grund.Timer_Pause->aktiv()) menue_oeffnen(s);
    if (gedrueckt) {
        switch (taste) {
        case TASTE_NUM2: s.z.Bewegung = 3; break;
        case TASTE_NUM4: s.z.Bewegung = 0; break;
        case TASTE_NUM6: s.z.Bewegung = 1; break;
        case TASTE_NUM8: s.z.Bewegung = 2; break;
        case TASTE_NUM5: aktion_waehlen(s); break;
        default: break;
        }
    } else {
        s.z.Bewegung = 4;
        held_stehend_zeigen(s, taste);
    }
}

void tasten_spielfeld_runter(Spiel& s, int taste) { tasten_spielfeld(s, true, taste); }
void tasten_spielfeld_hoch(Spiel& s, int taste) { tasten_spielfeld(s, false, taste); }

void heldposition_berechnen(Spiel& s) {
    const auto [c, r] = formate::fusszelle(s.feld.Held->Left(), s.feld.Held->Top());
    s.feld.HeldSpalte = static_cast<std::int16_t>(c);
    s.feld.HeldZeile = static_cast<std::int16_t>(r);
}

bool schritt_frei(Spiel& s, int richtung) {
    const auto [frei, f] = formate::weg_frei(s.feld.feld.Feldtyp, s.feld.HeldSpalte, s.feld.HeldZeile,
                                             formate::runden_gerade(s.feld.Held->Left()),
                                             formate::runden_gerade(s.feld.Held->Top()), richtung);
    if (f)
        fehler_anzeigen(s, f);
    return frei;
}

void debuglabels_schreiben(Spiel& s) {
    const int c = s.feld.HeldSpalte;
    const int r = s.feld.HeldZeile;
    s.feld.Label1->setze_text(zahlen({c, r, formate::runden_gerade(s.feld.Held->Left()),
                                      formate::runden_gerade(s.feld.Held->Top())}));
    const Spielfeld& feld = s.feld.feld;
    const auto [typ, f] = formate::zelle_lesen(feld.Feldtyp, c, r);
    if (f) return fehler_anzeigen(s, f);
    // The cell was inside the grid, so these reads cannot fail.
    const int event = formate::zelle_lesen(feld.Eventtyp, c, r).wert;
    const int person = formate::zelle_lesen(feld.Personentyp, c, r).wert;
    const int monster = formate::zelle_lesen(s.kampf.Monsterkarte, c, r).wert;
    s.feld.Label2->setze_text(zahlen({typ, event, person, monster, s.feld.Tuernummer}));
}

void laufen_anhalten(Spiel& s) { s.feld.Timer_Bewegungsanimation->stoppen(); }

void bewegung_tick(Spiel& s) {
    heldposition_berechnen(s);
    bool frei = schritt_frei(s, s.z.Bewegung);
    if (s.z.debugmode == -1) {
        debuglabels_schreiben(s);
        frei = true;
    }
    const std::int16_t vorher = s.z.level;
    feldwechsel_pruefen(s);
    tuer_pruefen(s);
    // After a change of field the monster test looks at the hero's cell on
    // the new field (an arrival cell, which never holds a monster), not at
    // the cell he left.
    if (s.z.level != vorher) heldposition_berechnen(s);
    if (s.feld.feld.Monsterlevel != 0 && monster_pruefen(s) > 0) kampf_beginnen(s);

    const std::optional<formate::Richtung> richtung = richtung_von(s.z.Bewegung);
    if (!richtung) return;
    if (s.feld.heldstellung != Heldstellung{*richtung, 3}) heldbild_zeigen(s, *richtung, 3);
    else heldbild_zeigen(s, *richtung, 2);

    Bildelement* held = s.feld.Held;
    const double schritt = frei ? formate::SCHRITT_TWIPS : 0;
    if (*richtung == formate::Richtung::Hoch) held->setze_oben(held->Top() - schritt);
    else if (*richtung == formate::Richtung::Runter) held->setze_oben(held->Top() + schritt);
    else if (*richtung == formate::Richtung::Links) held->setze_links(held->Left() - schritt);
    else held->setze_links(held->Left() + schritt);
}

}  // namespace spiel
