#include "game/kern/dienste.h"

#include "basis/pfade.h"
#include "oberflaeche/bild.h"

namespace spiel {

std::optional<std::filesystem::path> Dienste::pfad(std::string_view p) const {
    return plattform::pfad_finden(spielordner, p);
}

plattform::Ergebnis<QImage> Dienste::bild_laden(std::string_view p) const {
    return oberflaeche::bild_laden(spielordner, p);
}

Rahmen* bildschirm_anlegen(Dienste& d, QColor farbe) {
    auto* r = new Rahmen(d.grund.Hauptfenster, farbe);
    r->setze(0, 0, 12000, 9000);
    r->hide();
    return r;
}

}  // namespace spiel
