#include "game/field/spielfeld.h"

#include "formats/feld.h"
#include "game/field/bewegung.h"
#include "oberflaeche/bild.h"

namespace spiel {

void feld_aufbauen(Feldmodul& m, Dienste& d, std::function<void()> tick) {
    Rahmen* spiel = m.Fr_Spiel = bildschirm_anlegen(d, QColor(224, 224, 224));
    m.Spielfeldhintergrund = new Bildelement(spiel, false);
    m.Label1 = new Beschriftung(spiel, QStringLiteral("Label1"), d.grund.schrift);
    m.Label2 = new Beschriftung(spiel, QStringLiteral("Label2"), d.grund.schrift);
    m.Held = new Bildelement(spiel, true);
    m.Held->setze(0, 0, 400, 800);
    for (Beschriftung* l : {m.Label1, m.Label2}) {
        l->setze_transparent(false, QColor(224, 224, 224));
        l->hide();
    }
    m.Label1->setze(5880, 840, 3735, 615);
    m.Label2->setze(5880, 1560, 3735, 615);
    m.Timer_Bewegungsanimation = std::make_unique<plattform::Zeitgeber>(d.uhr, 40, std::move(tick));
}

Rahmen* feldtafel(const Feldmodul& m) { return m.Fr_Spiel; }

QPointF heldort(const Feldmodul& m) { return {m.Held->Left(), m.Held->Top()}; }

void held_versetzen(Feldmodul& m, double links, double oben) { m.Held->setze_ort(links, oben); }

plattform::Fehler spielfeld_einlesen(Feldmodul& m, Dienste& d, std::int16_t level) {
    const auto fd = d.pfad(formate::felddatei(level, ".fd"));
    const auto jpg = d.pfad(formate::felddatei(level, ".jpg"));
    if (!fd || !jpg) {
        d.fehler_anzeigen(plattform::FEHLER_DATEI_FEHLT);
        return {};
    }
    // A file that cannot be read goes to the notice as a missing one does (at
    // start-up too), with its own number; an undecodable picture is returned.
    const auto [datei, f] = formate::feld_lesen(*fd);
    if (f) {
        if (!plattform::datei_unlesbar(f)) return f;
        d.fehler_anzeigen(f);
        return {};
    }
    m.feld = formate::spielfeld_aus_datei(datei);
    m.geladenes_level = level;
    const auto bild = oberflaeche::bild_lesen(*jpg);
    if (auto f = bild.fehler) {
        if (!plattform::datei_unlesbar(f)) return f;
        d.fehler_anzeigen(f);
        return {};
    }
    m.Spielfeldhintergrund->setze_bild(bild.wert);
    return {};
}

plattform::Fehler spielfeld_nachladen(Feldmodul& m, Dienste& d) {
    if (!m.geladenes_level) return {};
    const auto fd = d.pfad(formate::felddatei(*m.geladenes_level, ".fd"));
    const auto jpg = d.pfad(formate::felddatei(*m.geladenes_level, ".jpg"));
    if (!fd || !jpg) return plattform::FEHLER_DATEI_FEHLT;
    formate::Feldbefund befund;
    const auto [datei, f] = formate::feld_lesen(*fd, befund);
    if (f) return f;
    // A short file would read as a field of walls and nothing: the old field stays until a whole one is there.
    if (!befund.vollstaendig()) return plattform::FEHLER_HINTER_DATEIENDE;
    const auto bild = oberflaeche::bild_lesen(*jpg);
    if (bild.fehler) return bild.fehler;
    m.feld = formate::spielfeld_aus_datei(datei);
    m.Spielfeldhintergrund->setze_bild(bild.wert);
    return {};
}

plattform::Fehler held_aufstellen(Feldmodul& m, const Held& held, Dienste& d, int ueber) {
    const auto [c, r] = formate::ankunftszelle(m.feld, ueber, m.HeldSpalte, m.HeldZeile, m.Tuernummer);
    m.Held->setze_ort((c - 1) * formate::ZELLE_TWIPS, (r - 2) * formate::ZELLE_TWIPS);
    if (ueber == formate::UEBER_START) {
        const Heldstellung start{formate::Richtung::Runter, 1};
        const std::string pfad =
            formate::heldbild_pfad(held.Geschlecht, formate::richtungswort(start.richtung), start.frame);
        const auto [bild, f] = d.bild_laden(pfad);
        if (f) return f;
        m.Held->setze_bild(bild);
        m.heldstellung = start;
    }
    return {};
}

}  // namespace spiel
