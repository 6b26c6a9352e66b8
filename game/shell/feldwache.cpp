#include "game/shell/feldwache.h"

#include "formats/welt.h"
#include "game/shell/spiel.h"

namespace spiel {

Feldwache::Feldwache(Spiel& s) : verzoegerung(s.uhr, NACHLADEN_MS, [&s] { feld_nachladen(s); }) {
    QObject::connect(&waechter, &QFileSystemWatcher::directoryChanged, &waechter, [this] {
        // Every change starts the wait anew: the field is read once the save is done.
        verzoegerung.stoppen();
        verzoegerung.starten();
    });
}

void feldwache_anlegen(Spiel& s) {
    if (!s.testort || s.feldwache) return;
    s.feldwache = std::make_unique<Feldwache>(s);
    feldwache_folgen(s);
}

void feldwache_folgen(Spiel& s) {
    if (!s.feldwache) return;
    Feldwache& w = *s.feldwache;
    if (w.feld == s.feld.geladenes_level) return;
    if (!w.ordner.empty()) w.waechter.removePath(QString::fromStdString(w.ordner.string()));
    w.verzoegerung.stoppen();
    w.fehlversuche = 0;
    w.feld = s.feld.geladenes_level;
    w.ordner.clear();
    if (!w.feld) return;
    if (const auto o = s.pfad(formate::feldordner(*w.feld))) {
        w.ordner = *o;
        w.waechter.addPath(QString::fromStdString(o->string()));
    }
}

void feld_nachladen(Spiel& s) {
    Feldwache& w = *s.feldwache;
    w.verzoegerung.stoppen();
    if (w.feld != s.feld.geladenes_level) return;
    const formate::Spielfeld vorher = s.feld.feld;
    if (const plattform::Fehler f = spielfeld_nachladen(s.feld, s.dienste)) {
        if (++w.fehlversuche < NACHLADEN_VERSUCHE) return w.verzoegerung.starten();
        w.fehlversuche = 0;
        return fehler_anzeigen(s, f);
    }
    w.fehlversuche = 0;
    ++w.nachgeladen;
    personen_aufstellen(s.personen, s.feld.feld);
    // As when the field is entered; unchanged monster cells keep their monsters.
    if ((s.feld.feld.Monstergebiet != vorher.Monstergebiet || s.feld.feld.Monsterlevel != vorher.Monsterlevel) &&
        s.feld.feld.Monsterlevel != 0)
        monster_verteilen(s.kampf.Monsterkarte, s.feld.feld, s.zufall);
    feldmusik_pruefen(s.musik, s.ton, s.dienste, s.z.level);
}

}  // namespace spiel
