#include "game/field/bewegung.h"

#include <optional>

#include "formats/text.h"
#include "formats/welt.h"
#include "game/kern/tasten.h"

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

void heldbild_zeigen(Feldmodul& m, const Held& held, formate::Richtung richtung, int frame) {
    m.heldstellung = {richtung, frame};
    if (const QImage* bild = heldbild(held, richtung, frame)) m.Held->setze_bild(*bild);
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

void held_stehend_zeigen(Feldmodul& m, const Held& held, int taste) {
    switch (taste) {
    case TASTE_NUM2: heldbild_zeigen(m, held, formate::Richtung::Runter, 1); break;
    case TASTE_NUM4: heldbild_zeigen(m, held, formate::Richtung::Links, 1); break;
    case TASTE_NUM6: heldbild_zeigen(m, held, formate::Richtung::Rechts, 1); break;
    case TASTE_NUM8: heldbild_zeigen(m, held, formate::Richtung::Hoch, 1); break;
    default: break;
    }
}

void feldtaste(Feldmodul& m, const Held& held, std::int32_t& bewegung, bool gedrueckt, int taste) {
    if (ist_bewegungstaste(taste)) m.Timer_Bewegungsanimation->setze_aktiv(gedrueckt);
    if (gedrueckt) {
        switch (taste) {
        case TASTE_NUM2: bewegung = 3; break;
        case TASTE_NUM4: bewegung = 0; break;
        case TASTE_NUM6: bewegung = 1; break;
        case TASTE_NUM8: bewegung = 2; break;
        default: break;
        }
    } else {
        bewegung = 4;
        held_stehend_zeigen(m, held, taste);
    }
}

void heldposition_berechnen(Feldmodul& m) {
    const auto [c, r] = formate::fusszelle(m.Held->Left(), m.Held->Top());
    m.HeldSpalte = static_cast<std::int16_t>(c);
    m.HeldZeile = static_cast<std::int16_t>(r);
}

bool schritt_frei(Feldmodul& m, Dienste& d, int richtung) {
    const auto [frei, f] = formate::weg_frei(m.feld.Feldtyp, m.HeldSpalte, m.HeldZeile,
                                             formate::runden_gerade(m.Held->Left()),
                                             formate::runden_gerade(m.Held->Top()), richtung);
    if (f) d.fehler_anzeigen(f);
    return frei;
}

void debuglabels_zeigen(Feldmodul& m, bool an) {
    m.Label1->setVisible(an);
    m.Label2->setVisible(an);
}

void debuglabels_schreiben(Feldmodul& m, Dienste& d, const formate::Schicht<std::int32_t>& monsterkarte) {
    const int c = m.HeldSpalte;
    const int r = m.HeldZeile;
    m.Label1->setze_text(
        zahlen({c, r, formate::runden_gerade(m.Held->Left()), formate::runden_gerade(m.Held->Top())}));
    const Spielfeld& feld = m.feld;
    const auto [typ, f] = formate::zelle_lesen(feld.Feldtyp, c, r);
    if (f) return d.fehler_anzeigen(f);
    // The cell was inside the grid, so these reads cannot fail.
    const int event = formate::zelle_lesen(feld.Eventtyp, c, r).wert;
    const int person = formate::zelle_lesen(feld.Personentyp, c, r).wert;
    const int monster = formate::zelle_lesen(monsterkarte, c, r).wert;
    m.Label2->setze_text(zahlen({typ, event, person, monster, m.Tuernummer}));
}

void laufen_anhalten(Feldmodul& m) { m.Timer_Bewegungsanimation->stoppen(); }

void held_schreiten(Feldmodul& m, const Held& h, int bewegung, bool frei) {
    const std::optional<formate::Richtung> richtung = richtung_von(bewegung);
    if (!richtung) return;
    if (m.heldstellung != Heldstellung{*richtung, 3}) heldbild_zeigen(m, h, *richtung, 3);
    else heldbild_zeigen(m, h, *richtung, 2);

    Bildelement* held = m.Held;
    const double schritt = frei ? formate::SCHRITT_TWIPS : 0;
    if (*richtung == formate::Richtung::Hoch) held->setze_oben(held->Top() - schritt);
    else if (*richtung == formate::Richtung::Runter) held->setze_oben(held->Top() + schritt);
    else if (*richtung == formate::Richtung::Links) held->setze_links(held->Left() - schritt);
    else held->setze_links(held->Left() + schritt);
}

}  // namespace spiel
