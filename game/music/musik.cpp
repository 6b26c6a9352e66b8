#include "game/music/musik.h"

#include "formats/fehler.h"
#include "formats/feld.h"
#include "game/shell/spiel.h"

namespace spiel {

std::string musikdatei(int nummer) {
    static const char* const namen[19] = {
        "top-fld.mid",     "iot-town.mid",      "ff6-dayafter.mid", "ff6-esper2.mid", "ff6-figaro2.mid",
        "ff6-setzer2.mid", "ff6-zozo3.mid",     "iot-castle.mid",   "iot-final.mid",  "sw-imperial.mid",
        "top-emergency.mid", "top-fld2.mid",    "top-morlia.mid",   "ct_600ad.mid",   "ct_Chrono3.mid",
        "ct_fair.mid",     "ct_spekkio.mid",    "sf2-ken.mid",      "sw-theme.mid",
    };
    if (nummer < 1 || nummer > 19) return {};
    return namen[nummer - 1];
}

void musik_spielen(Spiel& s, const std::string& name) {
    s.HMusik->stoppen();
    const std::string pfad = "musik\\" + name;
    if (s.datei_da(pfad)) {
        s.HMusik->setze_datei(*s.pfad(pfad));
        s.HMusik->spielen();
    } else {
        fehler_anzeigen(s, formate::FEHLER_DATEI_FEHLT);
    }
}

void feldmusik_pruefen(Spiel& s) {
    s.musik.letzte_musiknummer = s.musik.Musiknummer;
    const std::string fd = felddatei(s.z.level, ".fd");
    if (!s.datei_da(fd)) return fehler_anzeigen(s, formate::FEHLER_DATEI_FEHLT);
    std::uint8_t nummer = 0;
    if (const int f = formate::feldbyte_lesen(*s.pfad(fd), formate::POS_MUSIKNUMMER, nummer); f != 0)
        return fehler_anzeigen(s, f);
    s.musik.Musiknummer = nummer;
    if (s.musik.Musiknummer != s.musik.letzte_musiknummer) musik_spielen(s, musikdatei(s.musik.Musiknummer));
}

void hmusik_ende(Spiel& s) {
    if (s.z.fenster == 3) intro_beenden(s);
}

void musikpiano_ende(Spiel& s) { s.HMusik->spielen(); }

}  // namespace spiel
