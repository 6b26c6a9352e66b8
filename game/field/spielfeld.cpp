#include "game/field/spielfeld.h"

#include "formats/feld.h"
#include "game/field/bewegung.h"
#include "game/shell/spiel.h"
#include "oberflaeche/bild.h"

namespace spiel {

void feld_aufbauen(Spiel& s) {
    Feldmodul& m = s.feld;
    Rahmen* spiel = m.Fr_Spiel = bildschirm_anlegen(s, QColor(224, 224, 224));
    m.Spielfeldhintergrund = new Bildelement(spiel, false);
    m.Label1 = new Beschriftung(spiel, QStringLiteral("Label1"), s.grund.schrift);
    m.Label2 = new Beschriftung(spiel, QStringLiteral("Label2"), s.grund.schrift);
    m.Held = new Bildelement(spiel, true);
    m.Held->setze(0, 0, 400, 800);
    for (Beschriftung* l : {m.Label1, m.Label2}) {
        l->setze_transparent(false, QColor(224, 224, 224));
        l->hide();
    }
    m.Label1->setze(5880, 840, 3735, 615);
    m.Label2->setze(5880, 1560, 3735, 615);
    m.Timer_Bewegungsanimation = std::make_unique<plattform::Zeitgeber>(s.uhr, 40, [&s] { bewegung_tick(s); });
}

plattform::Fehler spielfeld_einlesen(Spiel& s) {
    const auto fd = s.pfad(formate::felddatei(s.z.level, ".fd"));
    const auto jpg = s.pfad(formate::felddatei(s.z.level, ".jpg"));
    if (!fd || !jpg) {
        fehler_anzeigen(s, plattform::FEHLER_DATEI_FEHLT);
        return {};
    }
    // A file that cannot be read goes to the notice as a missing one does (at
    // start-up too), with its own number; an undecodable picture is returned.
    const auto [datei, f] = formate::feld_lesen(*fd);
    if (f) {
        if (!plattform::datei_unlesbar(f)) return f;
        fehler_anzeigen(s, f);
        return {};
    }
    s.feld.feld = formate::spielfeld_aus_datei(datei);
    s.feld.geladenes_level = s.z.level;
    const auto bild = oberflaeche::bild_lesen(*jpg);
    if (auto f = bild.fehler) {
        if (!plattform::datei_unlesbar(f)) return f;
        fehler_anzeigen(s, f);
        return {};
    }
    s.feld.Spielfeldhintergrund->setze_bild(bild.wert);
    return {};
}

plattform::Fehler feld_betreten(Spiel& s) {
    if (auto f = spielfeld_einlesen(s)) return f;
    // On the start cell (start-up, new game, loaded game, the notice's reload)
    // no door was walked through: the field's number names it, a sub-field's
    // last digit. Else a door out would look for a door the field does not
    // have and put the hero off the field, and exits would step as in a sub-field.
    if (s.z.levelwechsel_ueber == formate::UEBER_START)
        s.feld.Tuernummer = static_cast<std::int16_t>(s.z.level >= 100 ? s.z.level % 10 : 0);
    personen_aufstellen(s);
    if (auto f = held_aufstellen(s, s.z.levelwechsel_ueber)) return f;
    feldmusik_pruefen(s);
    if (s.feld.feld.Monsterlevel != 0) monster_verteilen(s);
    return {};
}

void personen_aufstellen(Spiel& s) {
    for (int i = 1; i < formate::PERSON_OHNE_BILD; ++i) {
        // Nobody holding the code puts the image on (1, 2), at the panel's corner, unseen.
        const auto [c, r] = formate::personenzelle(s.feld.feld, i);
        Bildelement* bild = s.personen.Person[i];
        bild->setze_ort((c - 1) * formate::ZELLE_TWIPS, (r - 2) * formate::ZELLE_TWIPS);
        bild->setVisible(!(c - 1 == 0 && r - 2 == 0));
    }
}

plattform::Fehler held_aufstellen(Spiel& s, int ueber) {
    const auto [c, r] =
        formate::ankunftszelle(s.feld.feld, ueber, s.feld.HeldSpalte, s.feld.HeldZeile, s.feld.Tuernummer);
    s.feld.Held->setze_ort((c - 1) * formate::ZELLE_TWIPS, (r - 2) * formate::ZELLE_TWIPS);
    if (ueber == formate::UEBER_START) {
        const Heldstellung start{formate::Richtung::Runter, 1};
        const std::string pfad =
            formate::heldbild_pfad(s.held.Geschlecht, formate::richtungswort(start.richtung), start.frame);
        const auto [bild, f] = bild_laden(s, pfad);
        if (f) return f;
        s.feld.Held->setze_bild(bild);
        s.feld.heldstellung = start;
    }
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

}  // namespace spiel
