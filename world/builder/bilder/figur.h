#pragma once
// The figure painter: every walking figure of the world (the hero and the
// persons) is painted by this one routine from a few parameters, so the cast
// shares one style and the four facings and the walk cycle agree.
#include <QColor>
#include <QImage>

namespace welt::bilder {

enum class Frisur { Kurz, Wuschel, Lang, Zopf, Zoepfe, Dutt, Kranz };
enum class Richtung { Rechts, Links, Hoch, Runter };

struct Figur {
    double groesse = 1.0;  // 1 a grown-up, about 0.75 a child
    double breite = 1.0;   // width of the shoulders
    bool gebeugt = false;  // old and bent
    QColor haut{236, 196, 160};
    QColor haare{90, 60, 30};
    Frisur frisur = Frisur::Kurz;
    bool bart = false;
    bool langbart = false;
    QColor bartfarbe{90, 60, 30};
    QColor oberteil{60, 140, 60};
    QColor besatz{200, 170, 80};  // collar and hem
    QColor hose{70, 80, 120};
    QColor schuhe{90, 55, 30};
    QColor guertel{110, 70, 30};
    bool kleid = false;
    double kleidlaenge = 0.5;  // how much of the legs the skirt covers, 0 to 1
    bool schuerze = false;
    QColor schuerzenfarbe{240, 240, 230};
    bool umhang = false;
    QColor umhangfarbe{150, 40, 40};
    bool stock = false;
    bool schwert = false;
    bool haarband = false;
    QColor haarbandfarbe{200, 40, 40};
    bool tuch = false;  // a shawl over the shoulders
    QColor tuchfarbe{120, 90, 140};
    bool kurzehose = false;
};

// Width and height of a figure picture: one grid unit a pixel, small enough
// to stand on the name screen's sex buttons at its own size.
constexpr int FIGUR_B = 32;
constexpr int FIGUR_H = 64;

// The figure seen in `richtung`; frame 1 stands, 2 and 3 are the two steps
// of the walk (3, 2, 3, 2 walks). Transparent ground.
QImage figur_malen(const Figur& f, Richtung richtung, int bild);

}  // namespace welt::bilder
