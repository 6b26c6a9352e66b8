#include "game/combat/kampf.h"

#include "game/shell/spiel.h"
#include "game/shell/tasten.h"

namespace spiel {

void kampf_aufbauen(Spiel& s) {
    Kampf& k = s.kampf;
    k.PicboxHaupt = new Kasten(s.feld.Fr_Spiel, QColor(255, 255, 255));
    k.PicboxHaupt->gerahmt = true;
    k.PicboxHaupt->hide();
    tasten_umleiten(k.PicboxHaupt, {[&s](int code, bool) { picbox_taste_runter(s, code); }, {}, {}});
    k.TmAction = std::make_unique<plattform::Zeitgeber>(s.uhr, 300);
    k.TmVerzoegerung = std::make_unique<plattform::Zeitgeber>(s.uhr, 600);
    k.TmOeffnen = std::make_unique<plattform::Zeitgeber>(s.uhr, 1);
    k.TmSchliessen = std::make_unique<plattform::Zeitgeber>(s.uhr, 1);
    k.TmErscheinen = std::make_unique<plattform::Zeitgeber>(s.uhr, 320);
}

void monster_verteilen(Spiel&) {}

int monster_pruefen(Spiel&) { return 0; }

void kampf_beginnen(Spiel&) {}

void kampftasten(Spiel&, int) {}

}  // namespace spiel
