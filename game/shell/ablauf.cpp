// The routines that change several parts of the game at once: entering a
// field (the field, its persons, the hero, the tune, the monsters), its exits
// and doors, the movement tick, the field's keys and its action key, and
// loading a saved game.
#include "formats/welt.h"
#include "game/field/bewegung.h"
#include "game/kern/tasten.h"
#include "game/shell/feldwache.h"
#include "game/shell/spiel.h"

namespace spiel {

plattform::Fehler feld_betreten(Spiel& s) {
    if (auto f = spielfeld_einlesen(s.feld, s.dienste, s.z.level)) return f;
    feldwache_folgen(s);  // a game started with --feld watches the field the hero is on
    // On the start cell (start-up, new game, loaded game, the notice's reload)
    // no door was walked through: the field's number names it, a sub-field's
    // last digit. Else a door out would look for a door the field does not
    // have and put the hero off the field, and exits would step as in a sub-field.
    if (s.z.levelwechsel_ueber == formate::UEBER_START)
        s.feld.Tuernummer = static_cast<std::int16_t>(s.z.level >= 100 ? s.z.level % 10 : 0);
    personen_aufstellen(s.personen, s.feld.feld);
    if (auto f = held_aufstellen(s.feld, s.held, s.dienste, s.z.levelwechsel_ueber)) return f;
    feldmusik_pruefen(s.musik, s.ton, s.dienste, s.z.level);
    if (s.feld.feld.Monsterlevel != 0) monster_verteilen(s.kampf.Monsterkarte, s.feld.feld, s.zufall);
    return {};
}

void feldwechsel_pruefen(Spiel& s) {
    const int c = s.feld.HeldSpalte;
    const int r = s.feld.HeldZeile;
    s.z.levelwechsel_ueber = 0;
    letztes_gutes_feld(s) = s.z.level;
    // Each exit is tested on the field in memory: after a change, the later
    // tests look at the new field with the same cell.
    for (int ueber : {formate::UEBER_HOCH, formate::UEBER_RECHTS, formate::UEBER_RUNTER, formate::UEBER_LINKS}) {
        const auto [ausgang, af] = formate::ausgang_test(s.feld.feld, ueber, c, r);
        if (af) return fehler_anzeigen(s, af);
        if (!ausgang) continue;
        const auto [u, uf] = formate::uebergang(s.feld.feld, s.z.level, s.feld.Tuernummer, ueber, c, r);
        if (uf)
            return fehler_anzeigen(s, uf);
        s.z.level = u.level;
        s.z.levelwechsel_ueber = static_cast<std::int16_t>(ueber);
        if (auto f = feld_betreten(s)) return fehler_anzeigen(s, f);
    }
}

void tuer_pruefen(Spiel& s) {
    const int c = s.feld.HeldSpalte;
    const int r = s.feld.HeldZeile;
    const auto [typ, tf] = formate::zelle_lesen(s.feld.feld.Feldtyp, c, r);
    if (tf) return fehler_anzeigen(s, tf);
    if (typ == formate::Feldtyp::TuerRein) {
        // The door number counts from the moment it is read, also when the sub-field's number overflows.
        const auto [u, uf] = formate::uebergang(s.feld.feld, s.z.level, s.feld.Tuernummer, formate::UEBER_TUER_REIN, c, r);
        s.feld.Tuernummer = static_cast<std::int16_t>(u.tuernummer);
        s.z.level = u.level;
        if (uf) return fehler_anzeigen(s, uf);
        s.z.levelwechsel_ueber = formate::UEBER_TUER_REIN;
        if (auto f = feld_betreten(s)) return fehler_anzeigen(s, f);
    } else if (typ == formate::Feldtyp::TuerRaus) {
        const auto [u, uf] = formate::uebergang(s.feld.feld, s.z.level, s.feld.Tuernummer, formate::UEBER_TUER_RAUS, c, r);
        if (uf)
            return fehler_anzeigen(s, uf);
        s.z.level = u.level;
        s.z.levelwechsel_ueber = formate::UEBER_TUER_RAUS;
        // The arrival looks for the door of the sub-field left, so its number goes only afterwards.
        if (auto f = feld_betreten(s)) return fehler_anzeigen(s, f);
        s.feld.Tuernummer = static_cast<std::int16_t>(u.tuernummer);
    }
}

void spielstand_laden(Spiel& s, int n) {
    const std::optional<formate::Spielstand> slot = spielstand_zum_laden(s.spielstaende, s.dienste, n);
    if (!slot) return;
    held_aus_spielstand(s.held, *slot);
    s.z.level = slot->Feld;
    s.z.levelwechsel_ueber = formate::UEBER_START;
    heldbilder_laden(s.held, s.dienste);
    const bool gut = !feld_betreten(s) && s.feld.geladenes_level == slot->Feld;
    // On a field that could not be entered the notice has put the hero on the last good one.
    if (gut) held_versetzen(s.feld, slot->Links, slot->Oben);
    feldmusik_pruefen(s.musik, s.ton, s.dienste, s.z.level);
    inventar_uhr_anhalten(s.inventar);
    spiel_begonnen(s);
    bildschirm_wechseln(s, Fenster::Spielfeld);
    if (!gut) {
        s.feld.Fr_Spiel->hide();  // the notice stays in front
        s.notiz.Fr_Fehler->show();
    }
}

void tasten_spielstand(Spiel& s, int zeichen) {
    if (const int n = tasten_spielstand(s.spielstaende, s.held, s.feld, s.dienste, s.z.level, zeichen))
        spielstand_laden(s, n);
}

void bewegung_tick(Spiel& s) {
    const QPointF ort = heldort(s.feld);
    const std::int16_t feld_vorher = s.z.level;
    heldposition_berechnen(s.feld);
    bool frei = schritt_frei(s.feld, s.dienste, s.z.Bewegung);
    if (s.z.debugmode == -1) {
        debuglabels_schreiben(s.feld, s.dienste, s.kampf.Monsterkarte);
        frei = true;
    }
    const std::int16_t vorher = s.z.level;
    feldwechsel_pruefen(s);
    tuer_pruefen(s);
    // After a change of field the monster test looks at the hero's cell on
    // the new field (an arrival cell, which never holds a monster), not at
    // the cell he left.
    if (s.z.level != vorher) heldposition_berechnen(s.feld);
    if (s.feld.feld.Monsterlevel != 0 && monster_pruefen(s.kampf, s.feld, s.dienste, s.z.debugmode != 0) > 0) {
        fortschritt_merken(s);
        kampf_beginnen(kampfumgebung(s));
    }
    held_schreiten(s.feld, s.held, s.z.Bewegung, frei);
    if (heldort(s.feld) != ort || s.z.level != feld_vorher) fortschritt_merken(s);
}

void aktion_waehlen(Spiel& s) {
    // The cell under the hero's feet now: after a change of field the image
    // already stands on the new field before the next movement tick.
    heldposition_berechnen(s.feld);
    if (person_gegenueber(s.personen, s.feld, s.dienste) > 0) {
        fortschritt_merken(s);
        dialog_beginnen(s.dialog, s.personen, s.dienste, s.z.level);
        dialog_oeffnen(s.dialog, s.personen, s.feld, s.dienste);
        return;
    }
    const auto [e, f] = formate::zelle_lesen(s.feld.feld.Eventtyp, s.feld.HeldSpalte, s.feld.HeldZeile);
    if (f)
        return fehler_anzeigen(s, f);
    if (e == formate::Eventtyp::Leer) return;
    fortschritt_merken(s);  // the piano, a sign, a healing spot or an object
    if (e == formate::Eventtyp::Piano) return piano_spielen(s.piano, s.ton, s.dienste);
    schild_zeigen(s.schild, s.held, s.feld, s.dienste, s.z.level, e);
}

void tasten_spielfeld(Spiel& s, bool gedrueckt, int taste) {
    feldtaste(s.feld, s.held, s.z.Bewegung, gedrueckt, taste);
    // At the piano '0' opens the menu as elsewhere: the piano's watch is no key guard.
    if (taste == TASTE_NUM0 && (s.piano.piano_spielt || !s.grund.Timer_Pause->aktiv())) {
        piano_verlassen(s.piano, s.ton);
        menue_oeffnen(inventarumgebung(s));
    }
    if (gedrueckt && taste == TASTE_NUM5) aktion_waehlen(s);
}

void tasten_spielfeld_runter(Spiel& s, int taste) { tasten_spielfeld(s, true, taste); }
void tasten_spielfeld_hoch(Spiel& s, int taste) { tasten_spielfeld(s, false, taste); }

}  // namespace spiel
