#include "game/music/musik.h"

#include "formats/feld.h"
#include "formats/welt.h"
#include "game/kern/messpunkte.h"

namespace spiel {

void musik_spielen(Medienteile& ton, Dienste& d, std::string_view name) {
    ton.HMusik->stoppen();
    // No name (a number outside the tune table) names no file: the music folder is no tune.
    if (const auto datei = name.empty() ? std::nullopt : d.pfad(formate::musik_pfad(name))) {
        ton.HMusik->setze_datei(*datei);
        // A tune that is there but cannot be read says why, as a missing one; a damaged one is silence.
        if (const auto f = ton.HMusik->fehler(); plattform::datei_unlesbar(f)) return d.fehler_anzeigen(f);
        ton.HMusik->spielen();
        messpunkt("stueck");
    } else {
        d.fehler_anzeigen(plattform::FEHLER_DATEI_FEHLT);
    }
}

void feldmusik_pruefen(Musikzustand& m, Medienteile& ton, Dienste& d, int level) {
    m.letzte_musiknummer = m.Musiknummer;
    const auto fd = d.pfad(formate::felddatei(level, ".fd"));
    if (!fd) return d.fehler_anzeigen(plattform::FEHLER_DATEI_FEHLT);
    const auto [nummer, f] = formate::feldbyte_lesen(*fd, formate::POS_MUSIKNUMMER);
    if (f) return d.fehler_anzeigen(f);
    m.Musiknummer = nummer;
    if (m.Musiknummer != m.letzte_musiknummer) musik_spielen(ton, d, formate::musikdatei(m.Musiknummer));
}

void musikpiano_ende(Medienteile& ton) { ton.HMusik->spielen(); }

}  // namespace spiel
