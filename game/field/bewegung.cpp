#include "game/field/bewegung.h"

#include <cmath>

#include "formats/text.h"
#include "game/shell/spiel.h"
#include "game/shell/tasten.h"

namespace spiel {

namespace {

bool ist_bewegungstaste(int taste) {
    return taste == TASTE_NUM2 || taste == TASTE_NUM4 || taste == TASTE_NUM6 || taste == TASTE_NUM8;
}

const char* richtungswort(int bewegung) {
    switch (bewegung) {
    case 0: return "links";
    case 1: return "rechts";
    case 2: return "hoch";
    case 3: return "runter";
    default: return "stop";
    }
}

void heldbild_zeigen(Spiel& s, const std::string& wort, int frame) {
    s.el.Held->Tag = wort + std::to_string(frame);
    if (const QImage* bild = heldbild(s.held, wort, frame)) s.el.Held->setze_bild(*bild);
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
    case TASTE_NUM2: heldbild_zeigen(s, "runter", 1); break;
    case TASTE_NUM4: heldbild_zeigen(s, "links", 1); break;
    case TASTE_NUM6: heldbild_zeigen(s, "rechts", 1); break;
    case TASTE_NUM8: heldbild_zeigen(s, "hoch", 1); break;
    default: break;
    }
}

void tasten_spielfeld(Spiel& s, bool gedrueckt, int taste) {
    if (ist_bewegungstaste(taste)) s.Timer_Bewegungsanimation->setze_aktiv(gedrueckt);
    if (taste == TASTE_NUM0 && !s.Timer_Pause->aktiv()) menue_oeffnen(s);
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

void heldposition_berechnen(Spiel& s) {
    const double oben = s.el.Held->Top();
    const double links = s.el.Held->Left();
    s.feld.HeldZeile = static_cast<std::int16_t>(std::floor((oben + 200) / 400) + 2);
    s.feld.HeldSpalte = static_cast<std::int16_t>(std::floor((links + 200) / 400) + 1);
}

int weg_frei(Spiel& s, int richtung) {
    const int c = s.feld.HeldSpalte;
    const int r = s.feld.HeldZeile;
    const long long L = formate::runden_gerade(s.el.Held->Left());
    const long long T = formate::runden_gerade(s.el.Held->Top());
    const auto& typ = s.feld.feld.Feldtyp;
    int frei = 1;
    // Reads a cell; on a cell outside the layer the error notice is shown and
    // the result reached so far stands.
    int wert = 0;
    auto lesen = [&](int x, int y) {
        if (const int f = zelle_lesen(typ, x, y, wert); f != 0) {
            fehler_anzeigen(s, f);
            return false;
        }
        return true;
    };
    switch (richtung) {
    case 0:
        if (!lesen(c - 1, r)) return frei;
        if (wert > 7 && (L - 300) % 400 == 0) frei = 0;
        if (!lesen(c - 1, r + 1)) return frei;
        if (wert == 8 && (L - 300) % 400 == 0) frei = 0;
        break;
    case 1:
        if (!lesen(c + 1, r)) return frei;
        if (wert > 7 && (L + 300) % 400 == 0) frei = 0;
        if (!lesen(c + 1, r + 1)) return frei;
        if (wert == 8 && (L + 300) % 400 == 0) frei = 0;
        break;
    case 2:
        if (!lesen(c, r - 1)) return frei;
        if (wert > 7 && (T - 300) % 400 == 0) frei = 0;
        break;
    case 3:
        if (!lesen(c, r + 1)) return frei;
        if (wert > 7 && (T + 300) % 400 == 0) frei = 0;
        if (r < 23) {
            if (!lesen(c, r + 2)) return frei;
            if (wert == 8 && (T + 300) % 400 == 0) frei = 0;
        }
        break;
    default: break;
    }
    return frei;
}

void debuglabels_schreiben(Spiel& s) {
    const int c = s.feld.HeldSpalte;
    const int r = s.feld.HeldZeile;
    s.el.Label1->setze_text(zahlen({c, r, formate::runden_gerade(s.el.Held->Left()),
                                    formate::runden_gerade(s.el.Held->Top())}));
    const Spielfeld& feld = s.feld.feld;
    int typ = 0, event = 0, person = 0, monster = 0;
    if (const int f = zelle_lesen(feld.Feldtyp, c, r, typ); f != 0) return fehler_anzeigen(s, f);
    zelle_lesen(feld.Eventtyp, c, r, event);
    zelle_lesen(feld.Personentyp, c, r, person);
    zelle_lesen(s.kampf.Monsterkarte, c, r, monster);
    s.el.Label2->setze_text(zahlen({typ, event, person, monster, s.feld.Tuernummer}));
}

void bewegung_tick(Spiel& s) {
    heldposition_berechnen(s);
    int f = weg_frei(s, s.z.Bewegung);
    if (s.z.debugmode == -1) {
        debuglabels_schreiben(s);
        f = 1;
    }
    feldwechsel_pruefen(s);
    tuer_pruefen(s);
    if (s.feld.feld.Monsterlevel != 0 && monster_pruefen(s) > 0) kampf_beginnen(s);

    const std::string wort = richtungswort(s.z.Bewegung);
    if (wort == "stop") return;
    if (s.el.Held->Tag != wort + "3") heldbild_zeigen(s, wort, 3);
    else heldbild_zeigen(s, wort, 2);

    Bildelement* held = s.el.Held;
    const double schritt = f * SCHRITTWEITE;
    if (wort == "hoch") held->setze_oben(held->Top() - schritt);
    else if (wort == "runter") held->setze_oben(held->Top() + schritt);
    else if (wort == "links") held->setze_links(held->Left() - schritt);
    else held->setze_links(held->Left() + schritt);
}

void pause_tick(Spiel& s) {
    const bool steht_hoch = s.el.Held->Tag == "hoch1";
    if (!steht_hoch && s.piano.piano_spielt) {
        s.MusikPiano->stoppen();
        s.HMusik->spielen();
        s.Timer_Pause->stoppen();
        s.piano.piano_spielt = false;
    } else if (!steht_hoch || !s.piano.piano_spielt) {
        s.Timer_Pause->stoppen();
    }
}

}  // namespace spiel
