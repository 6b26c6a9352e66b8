#include "world/builder/bilder/besetzung.h"

namespace welt::bilder {

namespace {

// The face of a figure takes over its colours and hair.
Gesicht gesicht_zu(const Figur& f) {
    Gesicht g;
    g.haut = f.haut;
    g.haare = f.haare;
    g.frisur = f.frisur;
    g.bart = f.bart;
    g.langbart = f.langbart;
    g.bartfarbe = f.bartfarbe;
    g.kleid = f.oberteil;
    g.besatz = f.besatz;
    g.haarband = f.haarband;
    g.haarbandfarbe = f.haarbandfarbe;
    g.umhang = f.umhang;
    g.umhangfarbe = f.umhangfarbe;
    g.tuch = f.tuch;
    g.tuchfarbe = f.tuchfarbe;
    g.kind = f.groesse < 0.9;
    g.alter = f.gebeugt ? 0.95 : (g.kind ? 0.0 : 0.3);
    return g;
}

}  // namespace

std::vector<Rolle> besetzung() {
    std::vector<Rolle> rollen;

    {  // the hero: brown hair, green tunic, red cape, a sword at his side
        Figur f;
        f.haut = QColor(238, 196, 158);
        f.haare = QColor(112, 68, 34);
        f.frisur = Frisur::Kurz;
        f.oberteil = QColor(56, 132, 64);
        f.besatz = QColor(214, 184, 84);
        f.hose = QColor(86, 90, 118);
        f.schuhe = QColor(100, 62, 32);
        f.guertel = QColor(124, 76, 36);
        f.umhang = true;
        f.umhangfarbe = QColor(176, 40, 40);
        f.schwert = true;
        Gesicht g = gesicht_zu(f);
        g.augen = QColor(70, 120, 60);
        g.grund = QColor(150, 190, 235);
        rollen.push_back({"M", 0, f, g});
    }
    {  // the heroine: a fair braid with a red ribbon, blue dress over leggings
        Figur f;
        f.haut = QColor(244, 206, 176);
        f.haare = QColor(236, 194, 84);
        f.frisur = Frisur::Zopf;
        f.haarband = true;
        f.haarbandfarbe = QColor(206, 36, 48);
        f.oberteil = QColor(58, 98, 186);
        f.besatz = QColor(236, 226, 176);
        f.kleid = true;
        f.kleidlaenge = 0.36;
        f.breite = 0.92;
        f.hose = QColor(118, 76, 50);
        f.schuhe = QColor(100, 60, 34);
        f.guertel = QColor(140, 86, 40);
        f.umhang = true;
        f.umhangfarbe = QColor(150, 32, 70);
        f.schwert = true;
        Gesicht g = gesicht_zu(f);
        g.weiblich = true;
        g.augen = QColor(60, 100, 170);
        g.grund = QColor(236, 200, 150);
        rollen.push_back({"W", 0, f, g});
    }
    {  // AlterMann: bald with a white fringe, a long white beard, a robe and a stick
        Figur f;
        f.groesse = 0.97;
        f.gebeugt = true;
        f.haut = QColor(230, 188, 158);
        f.haare = QColor(232, 232, 236);
        f.frisur = Frisur::Kranz;
        f.bart = true;
        f.langbart = true;
        f.bartfarbe = QColor(242, 242, 246);
        f.oberteil = QColor(118, 98, 76);
        f.besatz = QColor(176, 154, 108);
        f.kleid = true;
        f.kleidlaenge = 0.9;
        f.hose = QColor(90, 80, 70);
        f.schuhe = QColor(82, 56, 36);
        f.guertel = QColor(196, 176, 122);
        f.stock = true;
        Gesicht g = gesicht_zu(f);
        g.augen = QColor(90, 110, 140);
        g.grund = QColor(190, 180, 160);
        rollen.push_back({"", 1, f, g});
    }
    {  // Rothaarige: long red hair, a green dress
        Figur f;
        f.haut = QColor(246, 214, 190);
        f.haare = QColor(206, 72, 28);
        f.frisur = Frisur::Lang;
        f.oberteil = QColor(40, 124, 84);
        f.besatz = QColor(226, 204, 120);
        f.kleid = true;
        f.kleidlaenge = 0.78;
        f.breite = 0.92;
        f.hose = QColor(86, 64, 52);
        f.schuhe = QColor(72, 46, 30);
        f.guertel = QColor(156, 104, 42);
        Gesicht g = gesicht_zu(f);
        g.weiblich = true;
        g.sommersprossen = true;
        g.augen = QColor(50, 130, 80);
        g.grund = QColor(200, 226, 190);
        rollen.push_back({"", 2, f, g});
    }
    {  // kleinerJ: a small boy with tousled hair, blue shirt, short trousers
        Figur f;
        f.groesse = 0.74;
        f.haut = QColor(240, 200, 164);
        f.haare = QColor(124, 82, 40);
        f.frisur = Frisur::Wuschel;
        f.oberteil = QColor(72, 124, 206);
        f.besatz = QColor(240, 240, 240);
        f.hose = QColor(124, 88, 52);
        f.kurzehose = true;
        f.schuhe = QColor(82, 52, 32);
        f.guertel = QColor(90, 60, 36);
        Gesicht g = gesicht_zu(f);
        g.sommersprossen = true;
        g.augen = QColor(90, 70, 40);
        g.grund = QColor(200, 230, 160);
        rollen.push_back({"", 3, f, g});
    }
    {  // kleinesM: a small girl with fair pigtails and a pink dress
        Figur f;
        f.groesse = 0.72;
        f.haut = QColor(246, 210, 182);
        f.haare = QColor(242, 202, 104);
        f.frisur = Frisur::Zoepfe;
        f.haarbandfarbe = QColor(232, 74, 140);
        f.oberteil = QColor(226, 104, 138);
        f.besatz = QColor(250, 246, 240);
        f.kleid = true;
        f.kleidlaenge = 0.58;
        f.hose = QColor(246, 242, 236);
        f.schuhe = QColor(156, 42, 44);
        f.guertel = QColor(250, 246, 240);
        Gesicht g = gesicht_zu(f);
        g.weiblich = true;
        g.augen = QColor(70, 110, 180);
        g.grund = QColor(246, 206, 220);
        rollen.push_back({"", 4, f, g});
    }
    {  // Mann: black hair, a short beard, a brown jerkin over a white shirt
        Figur f;
        f.breite = 1.1;
        f.haut = QColor(222, 176, 136);
        f.haare = QColor(48, 38, 34);
        f.frisur = Frisur::Kurz;
        f.bart = true;
        f.bartfarbe = QColor(48, 38, 34);
        f.oberteil = QColor(138, 88, 48);
        f.besatz = QColor(232, 224, 204);
        f.hose = QColor(62, 62, 72);
        f.schuhe = QColor(52, 36, 26);
        f.guertel = QColor(60, 40, 26);
        Gesicht g = gesicht_zu(f);
        g.augen = QColor(80, 60, 40);
        g.grund = QColor(206, 190, 150);
        rollen.push_back({"", 5, f, g});
    }
    {  // Frau: fair hair in a bun, a red dress with a white apron
        Figur f;
        f.breite = 0.95;
        f.haut = QColor(238, 198, 166);
        f.haare = QColor(220, 180, 90);
        f.frisur = Frisur::Dutt;
        f.oberteil = QColor(170, 50, 60);
        f.besatz = QColor(244, 244, 236);
        f.kleid = true;
        f.kleidlaenge = 0.82;
        f.schuerze = true;
        f.hose = QColor(72, 52, 42);
        f.schuhe = QColor(62, 42, 30);
        f.guertel = QColor(244, 244, 236);
        Gesicht g = gesicht_zu(f);
        g.weiblich = true;
        g.augen = QColor(100, 70, 40);
        g.grund = QColor(180, 200, 230);
        rollen.push_back({"", 6, f, g});
    }
    {  // AlteFrau: grey bun, bent, a purple dress under a green shawl
        Figur f;
        f.groesse = 0.93;
        f.gebeugt = true;
        f.breite = 0.95;
        f.haut = QColor(232, 194, 170);
        f.haare = QColor(204, 204, 210);
        f.frisur = Frisur::Dutt;
        f.oberteil = QColor(112, 62, 112);
        f.besatz = QColor(196, 170, 196);
        f.kleid = true;
        f.kleidlaenge = 0.92;
        f.tuch = true;
        f.tuchfarbe = QColor(96, 120, 84);
        f.hose = QColor(70, 60, 60);
        f.schuhe = QColor(60, 46, 36);
        f.guertel = QColor(80, 44, 80);
        Gesicht g = gesicht_zu(f);
        g.weiblich = true;
        g.augen = QColor(110, 110, 120);
        g.grund = QColor(214, 196, 214);
        rollen.push_back({"", 7, f, g});
    }
    return rollen;
}

}  // namespace welt::bilder
