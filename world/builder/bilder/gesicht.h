#pragma once
// The face painter: a bust portrait for the dialog window and the hero's
// page, painted from the same kind of parameters as the figures.
#include <QColor>
#include <QImage>

#include "world/builder/bilder/figur.h"

namespace welt::bilder {

struct Gesicht {
    QColor haut{236, 196, 160};
    QColor haare{90, 60, 30};
    Frisur frisur = Frisur::Kurz;
    bool bart = false;
    bool langbart = false;
    QColor bartfarbe{90, 60, 30};
    QColor augen{70, 110, 60};
    QColor kleid{60, 140, 60};
    QColor besatz{200, 170, 80};
    QColor grund{170, 200, 230};  // the backdrop of the portrait
    double alter = 0.3;           // 0 a child, 1 very old: wrinkles, thinner lips
    bool weiblich = false;
    bool kind = false;
    bool haarband = false;
    QColor haarbandfarbe{200, 40, 40};
    bool umhang = false;
    QColor umhangfarbe{150, 40, 40};
    bool tuch = false;
    QColor tuchfarbe{120, 90, 140};
    bool sommersprossen = false;
};

constexpr int GESICHT_GROESSE = 160;

QImage gesicht_malen(const Gesicht& g);
// The same portrait painted at `groesse` × `groesse` pixels (the program icons).
QImage gesicht_malen(const Gesicht& g, int groesse);

// The boss monster's face: a horned demon.
QImage boss_gesicht_malen();

}  // namespace welt::bilder
