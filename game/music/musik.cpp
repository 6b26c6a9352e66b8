#include "game/music/musik.h"

#include "formats/feld.h"
#include "formats/welt.h"
#include "game/shell/spiel.h"

namespace spiel {

void musik_spielen(Spiel& s, std::string_view name) {
    s.ton.HMusik->stoppen();
    // No name (a number outside the tune table) names no file: the music folder is no tune.
    if (const auto datei = name.empty() ? std::nullopt : s.pfad(formate::musik_pfad(name))) {
        s.ton.HMusik->setze_datei(*datei);
        // A tune that is there but cannot be read says why, as a missing one; a damaged one is silence.
        if (const auto f = s.ton.HMusik->fehler(); plattform::datei_unlesbar(f)) return fehler_anzeigen(s, f);
        s.ton.HMusik->spielen();
    } else {
        fehler_anzeigen(s, plattform::FEHLER_DATEI_FEHLT);
    }
}

void feldmusik_pruefen(Spiel& s) {
    s.musik.letzte_musiknummer = s.musik.Musiknummer;
    const auto fd = s.pfad(formate::felddatei(s.z.level, ".fd"));
    if (!fd) return fehler_anzeigen(s, plattform::FEHLER_DATEI_FEHLT);
    const auto [nummer, f] = formate::feldbyte_lesen(*fd, formate::POS_MUSIKNUMMER);
    if (f) return fehler_anzeigen(s, f);
    s.musik.Musiknummer = nummer;
    if (s.musik.Musiknummer != s.musik.letzte_musiknummer)
        musik_spielen(s, formate::musikdatei(s.musik.Musiknummer));
}

void hmusik_ende(Spiel& s) {
    if (s.z.fenster() == Fenster::Intro) intro_beenden(s);
}

void musikpiano_ende(Spiel& s) { s.ton.HMusik->spielen(); }

}  // namespace spiel
