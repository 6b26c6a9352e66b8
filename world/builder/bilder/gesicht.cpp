#include "world/builder/bilder/gesicht.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

#include "world/builder/bilder/maler.h"

namespace welt::bilder {

namespace {

constexpr double STRICH = 1.6;

QPainterPath ellipse(double cx, double cy, double rx, double ry) {
    QPainterPath p;
    p.addEllipse(QPointF(cx, cy), rx, ry);
    return p;
}

void hintergrund(QPainter& p, const QColor& grund) {
    QRadialGradient g(QPointF(80, 60), 120);
    g.setColorAt(0, grund.lighter(125));
    g.setColorAt(1, grund.darker(125));
    p.fillRect(QRectF(0, 0, 160, 160), g);
}

void rahmen(QPainter& p, const QColor& grund) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(grund.darker(200), 3));
    p.drawRect(QRectF(1.5, 1.5, 157, 157));
    p.setPen(QPen(grund.lighter(140), 1));
    p.drawRect(QRectF(4, 4, 152, 152));
}

// The outline of a head: rounder for a child, a narrower chin for a woman.
QPainterPath kopfform(const Gesicht& g) {
    const double breit = g.kind ? 40 : (g.weiblich ? 35 : 37);
    const double kinn = g.kind ? 116 : (g.weiblich ? 118 : 121);
    const double oben = g.kind ? 28 : 24;
    QPainterPath k;
    k.moveTo(80, oben);
    k.cubicTo(80 + breit * 1.12, oben, 80 + breit * 1.1, 66, 80 + breit * 0.92, 90);
    k.cubicTo(80 + breit * 0.7, kinn - 8, 92, kinn, 80, kinn);
    k.cubicTo(68, kinn, 80 - breit * 0.7, kinn - 8, 80 - breit * 0.92, 90);
    k.cubicTo(80 - breit * 1.1, 66, 80 - breit * 1.12, oben, 80, oben);
    return k;
}

void schultern(QPainter& p, const Gesicht& g) {
    QPainterPath s;
    const double w = g.kind ? 0.85 : 1.0;
    s.moveTo(80 - 78 * w, 162);
    s.cubicTo(80 - 76 * w, 132, 80 - 50 * w, 124, 80 - 18, 118);
    s.lineTo(80 + 18, 118);
    s.cubicTo(80 + 50 * w, 124, 80 + 76 * w, 132, 80 + 78 * w, 162);
    s.closeSubpath();
    QLinearGradient lg(0, 118, 0, 160);
    lg.setColorAt(0, g.kleid.lighter(112));
    lg.setColorAt(1, g.kleid.darker(118));
    p.setBrush(lg);
    p.setPen(QPen(umriss(g.kleid), STRICH));
    p.drawPath(s);
    if (g.umhang) {
        for (int seite : {-1, 1}) {
            QPainterPath u;
            u.moveTo(80 + seite * 80 * w, 162);
            u.cubicTo(80 + seite * 78 * w, 132, 80 + seite * 54 * w, 124, 80 + seite * 34, 121);
            u.lineTo(80 + seite * 44, 162);
            u.closeSubpath();
            form(p, u, g.umhangfarbe, STRICH);
        }
        form(p, ellipse(80 - 36, 128, 5, 5), QColor(230, 200, 80), STRICH * 0.7);
        form(p, ellipse(80 + 36, 128, 5, 5), QColor(230, 200, 80), STRICH * 0.7);
    }
    // neck opening with the collar
    QPainterPath hals;
    hals.moveTo(80 - 20, 118);
    hals.quadTo(80, 146, 80 + 20, 118);
    hals.closeSubpath();
    p.setBrush(g.haut.darker(112));
    p.setPen(QPen(g.besatz, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(hals);
    if (g.tuch) {
        QPainterPath t;
        t.moveTo(80 - 78 * w, 150);
        t.cubicTo(80 - 70 * w, 126, 80 - 40, 116, 80 - 22, 120);
        t.quadTo(80, 136, 80 + 22, 120);
        t.cubicTo(80 + 40, 116, 80 + 70 * w, 126, 80 + 78 * w, 150);
        t.lineTo(80 + 30, 162);
        t.lineTo(80 - 30, 162);
        t.closeSubpath();
        form(p, t, g.tuchfarbe, STRICH);
        p.setPen(QPen(g.tuchfarbe.darker(125), 1.2));
        for (int i = 0; i < 4; ++i) p.drawLine(QPointF(80 - 60 + i * 8, 136 + i * 3), QPointF(80 - 44 + i * 8, 160));
    }
}

void zopfglieder(QPainter& p, QPointF a, QPointF b, double breite, const QColor& farbe) {
    const int n = std::max(3, static_cast<int>(std::hypot(b.x() - a.x(), b.y() - a.y()) / 9));
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        const QPointF q = a + (b - a) * t;
        const double w = breite * (1 - 0.3 * t);
        QRadialGradient rg(q - QPointF(w * 0.2, 2), w * 0.7);
        rg.setColorAt(0, farbe.lighter(125));
        rg.setColorAt(1, farbe);
        p.setBrush(rg);
        p.setPen(QPen(umriss(farbe), STRICH));
        p.drawEllipse(q, w / 2, 6.5);
    }
}

void haare_hinten(QPainter& p, const Gesicht& g) {
    if (g.frisur == Frisur::Lang) {
        QPainterPath h;
        h.moveTo(80, 14);
        h.cubicTo(138, 14, 134, 80, 140, 124);
        h.quadTo(146, 150, 132, 164);
        h.lineTo(28, 164);
        h.quadTo(14, 150, 20, 124);
        h.cubicTo(26, 80, 22, 14, 80, 14);
        form(p, h, g.haare.darker(108), STRICH);
    }
    if (g.frisur == Frisur::Dutt) {
        QRadialGradient rg(QPointF(74, 14), 22);
        rg.setColorAt(0, g.haare.lighter(125));
        rg.setColorAt(1, g.haare);
        p.setBrush(rg);
        p.setPen(QPen(umriss(g.haare), STRICH));
        p.drawEllipse(QPointF(80, 18), 20, 14);
    }
    if (g.frisur == Frisur::Zoepfe) {
        zopfglieder(p, QPointF(38, 70), QPointF(22, 128), 22, g.haare);
        zopfglieder(p, QPointF(122, 70), QPointF(138, 128), 22, g.haare);
        form(p, ellipse(22, 134, 9, 5), g.haarbandfarbe, STRICH);
        form(p, ellipse(138, 134, 9, 5), g.haarbandfarbe, STRICH);
    }
}

QPainterPath kappe(const Gesicht& g, double stirn, double seite) {
    // the hair over the crown, down to the temples, with a wavy fringe at `stirn`
    QPainterPath h;
    h.moveTo(80 - 41, seite);
    h.cubicTo(80 - 50, -4, 80 + 50, -4, 80 + 41, seite);
    h.lineTo(80 + 35, seite);
    h.quadTo(80 + 32, stirn - 2, 80 + 18, stirn + 2);
    h.quadTo(80 + 6, stirn - 6, 80 - 4, stirn + 1);
    h.quadTo(80 - 16, stirn + 6, 80 - 26, stirn - 1);
    h.quadTo(80 - 33, stirn + 2, 80 - 35, seite);
    h.closeSubpath();
    (void)g;
    return h;
}

void haar_malen(QPainter& p, const QPainterPath& h, const QColor& farbe) {
    QLinearGradient lg(40, 10, 110, 90);
    lg.setColorAt(0, farbe.lighter(130));
    lg.setColorAt(1, farbe.darker(112));
    p.setBrush(lg);
    p.setPen(QPen(umriss(farbe), STRICH));
    p.drawPath(h);
    // a shine on the hair
    p.setPen(QPen(QColor(255, 255, 255, 70), 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath glanz;
    glanz.moveTo(58, 30);
    glanz.quadTo(70, 22, 86, 23);
    p.drawPath(glanz);
}

void haare_vorne(QPainter& p, const Gesicht& g) {
    switch (g.frisur) {
    case Frisur::Kurz:
        haar_malen(p, kappe(g, 44, 70), g.haare);
        break;
    case Frisur::Wuschel: {
        QPainterPath h = kappe(g, 46, 68);
        for (int i = 0; i < 7; ++i) h = h.united(ellipse(44 + i * 12, 26 - (i % 2) * 6 + std::abs(i - 3) * 3, 10, 9));
        haar_malen(p, h.simplified(), g.haare);
        break;
    }
    case Frisur::Lang: {
        QPainterPath h;
        h.moveTo(80, 16);
        h.cubicTo(126, 16, 126, 60, 122, 100);
        h.lineTo(114, 102);
        h.cubicTo(114, 70, 108, 46, 82, 38);
        h.lineTo(80, 34);
        h.lineTo(78, 38);
        h.cubicTo(52, 46, 46, 70, 46, 102);
        h.lineTo(38, 100);
        h.cubicTo(34, 60, 34, 16, 80, 16);
        haar_malen(p, h, g.haare);
        break;
    }
    case Frisur::Zopf:
        haar_malen(p, kappe(g, 42, 74), g.haare);
        zopfglieder(p, QPointF(42, 92), QPointF(34, 160), 20, g.haare);
        if (g.haarband) form(p, ellipse(34, 152, 10, 5), g.haarbandfarbe, STRICH);
        break;
    case Frisur::Zoepfe:
        haar_malen(p, kappe(g, 46, 72), g.haare);
        break;
    case Frisur::Dutt: {
        QPainterPath h;
        h.moveTo(80 - 41, 70);
        h.cubicTo(80 - 50, -2, 80 + 50, -2, 80 + 41, 70);
        h.lineTo(80 + 35, 70);
        h.cubicTo(80 + 32, 44, 80 + 10, 38, 80, 40);
        h.cubicTo(80 - 10, 38, 80 - 32, 44, 80 - 35, 70);
        h.closeSubpath();
        haar_malen(p, h, g.haare);
        p.setPen(QPen(g.haare.darker(125), 1.2));
        for (int i = -2; i <= 2; ++i) p.drawLine(QPointF(80 + i * 4, 40), QPointF(80 + i * 14, 26));
        break;
    }
    case Frisur::Kranz: {
        for (int seite : {-1, 1}) {
            QPainterPath h;
            h.moveTo(80 + seite * 30, 44);
            h.cubicTo(80 + seite * 46, 46, 80 + seite * 48, 70, 80 + seite * 42, 92);
            h.lineTo(80 + seite * 36, 90);
            h.cubicTo(80 + seite * 36, 70, 80 + seite * 34, 56, 80 + seite * 28, 48);
            h.closeSubpath();
            haar_malen(p, h, g.haare);
        }
        // a shine on the bald crown
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 80));
        p.drawEllipse(QPointF(70, 34), 12, 6);
        break;
    }
    }
    if (g.haarband && g.frisur != Frisur::Zopf && g.frisur != Frisur::Zoepfe) {
        QPainterPath band;
        band.moveTo(40, 52);
        band.cubicTo(50, 20, 110, 20, 120, 52);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(g.haarbandfarbe, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(band);
    }
}

void auge(QPainter& p, const Gesicht& g, double x, double y, int seite) {
    const double w = g.kind ? 10 : 9;
    const double h = g.kind ? 6.5 : 5.2;
    QPainterPath mandel;
    mandel.moveTo(x - w, y);
    mandel.quadTo(x, y - h * 1.8, x + w, y);
    mandel.quadTo(x, y + h * 1.4, x - w, y);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 248, 244));
    p.drawPath(mandel);
    p.save();
    p.setClipPath(mandel);
    const double ir = g.kind ? 5.6 : 4.8;
    QRadialGradient rg(QPointF(x, y - 0.5), ir);
    rg.setColorAt(0, g.augen.lighter(150));
    rg.setColorAt(1, g.augen.darker(130));
    p.setBrush(rg);
    p.drawEllipse(QPointF(x, y - 0.5), ir, ir);
    p.setBrush(QColor(20, 16, 16));
    p.drawEllipse(QPointF(x, y - 0.5), ir * 0.45, ir * 0.45);
    p.restore();
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(x + 1.6, y - 2.2), 1.5, 1.5);
    // the upper lid
    QPainterPath lid;
    lid.moveTo(x - w - 0.5, y + 0.5);
    lid.quadTo(x, y - h * 1.9, x + w + 0.5, y + 0.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(50, 30, 26), g.weiblich ? 2.4 : 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(lid);
    if (g.weiblich) p.drawLine(QPointF(x + seite * (w + 0.3), y + 0.3), QPointF(x + seite * (w + 3.5), y - 2.5));
    // brow
    const QColor braue = g.frisur == Frisur::Kranz ? g.bartfarbe.darker(110) : g.haare.darker(135);
    QPainterPath b;
    b.moveTo(x - seite * 9, y - 11);
    b.quadTo(x, y - 16 - (g.alter > 0.8 ? 1 : 0), x + seite * 11, y - 10);
    p.setPen(QPen(braue, g.alter > 0.8 ? 4.2 : (g.weiblich ? 2.2 : 3.2), Qt::SolidLine, Qt::RoundCap));
    p.drawPath(b);
}

void gesichtszuege(QPainter& p, const Gesicht& g) {
    const double augeny = g.kind ? 76 : 72;
    auge(p, g, 64, augeny, -1);
    auge(p, g, 96, augeny, 1);
    // nose
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(g.haut.darker(140), 1.6, Qt::SolidLine, Qt::RoundCap));
    QPainterPath nase;
    nase.moveTo(82, augeny + 4);
    nase.quadTo(86, augeny + 16, 84, augeny + 20);
    p.drawPath(nase);
    QPainterPath nloch;
    nloch.moveTo(74, augeny + 20);
    nloch.quadTo(80, augeny + 24, 86, augeny + 20);
    p.drawPath(nloch);
    // cheeks
    if (g.weiblich || g.kind) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(236, 110, 110, 60));
        p.drawEllipse(QPointF(56, augeny + 18), 9, 5.5);
        p.drawEllipse(QPointF(104, augeny + 18), 9, 5.5);
    }
    if (g.sommersprossen) {
        Zufall z(7);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 100, 60, 150));
        for (int i = 0; i < 22; ++i) {
            const double sx = (z.zahl() < 0.5 ? 60 : 100) + z.zwischen(-10, 10);
            p.drawEllipse(QPointF(sx, augeny + 12 + z.zwischen(-3, 5)), 1.0, 1.0);
        }
    }
    // mouth
    const double my = g.kind ? 100 : 102;
    if (g.weiblich && !g.kind && g.alter < 0.8) {
        QPainterPath lippen;
        lippen.moveTo(70, my);
        lippen.quadTo(76, my - 5, 80, my - 2.5);
        lippen.quadTo(84, my - 5, 90, my);
        lippen.quadTo(80, my + 8, 70, my);
        form(p, lippen, QColor(200, 80, 90), 1.2);
        p.setPen(QPen(QColor(130, 40, 50), 1.2));
        p.drawLine(QPointF(71, my), QPointF(89, my));
    } else {
        QPainterPath m;
        m.moveTo(70, my - 1);
        m.quadTo(80, my + 5, 90, my - 1);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(150, 60, 60), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(m);
        p.setPen(QPen(g.haut.darker(125), 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(76, my + 6), QPointF(84, my + 6));
    }
    if (g.alter > 0.8) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(g.haut.darker(130), 1.3, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 3; ++i) {
            QPainterPath f;
            f.moveTo(64, 46 + i * 5);
            f.quadTo(80, 42 + i * 5, 96, 46 + i * 5);
            p.drawPath(f);
        }
        for (int seite : {-1, 1}) {
            p.drawLine(QPointF(80 + seite * 27, augeny - 1), QPointF(80 + seite * 32, augeny - 4));
            p.drawLine(QPointF(80 + seite * 27, augeny + 2), QPointF(80 + seite * 32, augeny + 3));
            QPainterPath falte;
            falte.moveTo(80 + seite * 10, augeny + 20);
            falte.quadTo(80 + seite * 16, augeny + 28, 80 + seite * 14, augeny + 34);
            p.drawPath(falte);
        }
    }
}

void bart(QPainter& p, const Gesicht& g) {
    if (!g.bart) return;
    QPainterPath b;
    if (g.langbart) {
        b.moveTo(44, 84);
        b.cubicTo(40, 120, 56, 140, 70, 156);
        b.lineTo(80, 166);
        b.lineTo(90, 156);
        b.cubicTo(104, 140, 120, 120, 116, 84);
        b.cubicTo(110, 100, 100, 96, 88, 96);
        b.quadTo(80, 92, 72, 96);
        b.cubicTo(60, 96, 50, 100, 44, 84);
    } else {
        b.moveTo(45, 84);
        b.cubicTo(46, 112, 66, 126, 80, 126);
        b.cubicTo(94, 126, 114, 112, 115, 84);
        b.cubicTo(110, 98, 100, 97, 90, 97);
        b.quadTo(80, 93, 70, 97);
        b.cubicTo(60, 97, 50, 98, 45, 84);
    }
    QLinearGradient lg(0, 84, 0, 160);
    lg.setColorAt(0, g.bartfarbe.lighter(110));
    lg.setColorAt(1, g.bartfarbe.darker(112));
    p.setBrush(lg);
    p.setPen(QPen(umriss(g.bartfarbe), STRICH));
    p.drawPath(b);
    p.setPen(QPen(g.bartfarbe.darker(125), 1.1));
    if (g.langbart)
        for (int i = -3; i <= 3; ++i) p.drawLine(QPointF(80 + i * 7, 108), QPointF(80 + i * 5, 146 - std::abs(i) * 4));
    // the mouth shows through
    p.setPen(QPen(QColor(120, 50, 50), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(73, 104), QPointF(87, 104));
}

}  // namespace

QImage gesicht_malen(const Gesicht& g) { return gesicht_malen(g, GESICHT_GROESSE); }

QImage gesicht_malen(const Gesicht& g, int groesse) {
    QImage bild(groesse, groesse, QImage::Format_ARGB32_Premultiplied);
    bild.fill(g.grund);
    QPainter p(&bild);
    glatt(p);
    p.scale(groesse / 160.0, groesse / 160.0);
    hintergrund(p, g.grund);
    haare_hinten(p, g);
    schultern(p, g);
    // neck
    p.setPen(Qt::NoPen);
    p.setBrush(g.haut.darker(112));
    p.drawRect(QRectF(66, 100, 28, 24));
    // ears
    form(p, ellipse(43, 80, 6, 10), g.haut.darker(104), STRICH);
    form(p, ellipse(117, 80, 6, 10), g.haut.darker(104), STRICH);
    // head with a soft shading
    QRadialGradient rg(QPointF(70, 62), 62);
    rg.setColorAt(0, g.haut.lighter(108));
    rg.setColorAt(0.7, g.haut);
    rg.setColorAt(1, g.haut.darker(118));
    p.setBrush(rg);
    p.setPen(QPen(umriss(g.haut), STRICH));
    p.drawPath(kopfform(g));
    gesichtszuege(p, g);
    bart(p, g);
    haare_vorne(p, g);
    rahmen(p, g.grund);
    p.end();
    return bild;
}

QImage boss_gesicht_malen() {
    QImage bild(GESICHT_GROESSE, GESICHT_GROESSE, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::black);
    QPainter p(&bild);
    glatt(p);
    p.scale(GESICHT_GROESSE / 160.0, GESICHT_GROESSE / 160.0);
    QRadialGradient grund(QPointF(80, 90), 110);
    grund.setColorAt(0, QColor(150, 30, 10));
    grund.setColorAt(0.6, QColor(70, 8, 8));
    grund.setColorAt(1, QColor(10, 0, 0));
    p.fillRect(QRectF(0, 0, 160, 160), grund);
    // flames behind
    Zufall z(31);
    for (int i = 0; i < 14; ++i) {
        const double x = 8 + i * 11 + z.zwischen(-3, 3);
        QPainterPath fl;
        fl.moveTo(x - 8, 162);
        fl.quadTo(x - 6, 120 - z.zwischen(0, 30), x + z.zwischen(-4, 4), 96 - z.zwischen(0, 30));
        fl.quadTo(x + 6, 120, x + 8, 162);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 120 + z.ganz(0, 80), 20, 110));
        p.drawPath(fl);
    }
    const QColor haut(110, 40, 90);
    // shoulders with spiked armour
    QPainterPath s;
    s.moveTo(-2, 162);
    s.cubicTo(0, 128, 40, 120, 62, 116);
    s.lineTo(98, 116);
    s.cubicTo(120, 120, 160, 128, 162, 162);
    s.closeSubpath();
    form(p, s, QColor(50, 50, 60), STRICH);
    for (int seite : {-1, 1}) {
        QPainterPath d;
        d.moveTo(80 + seite * 40, 128);
        d.lineTo(80 + seite * 62, 104);
        d.lineTo(80 + seite * 56, 134);
        d.closeSubpath();
        form(p, d, QColor(160, 160, 170), STRICH);
    }
    // horns
    for (int seite : {-1, 1}) {
        QPainterPath h;
        h.moveTo(80 + seite * 22, 34);
        h.cubicTo(80 + seite * 44, 26, 80 + seite * 60, 10, 80 + seite * 58, -4);
        h.cubicTo(80 + seite * 70, 16, 80 + seite * 60, 40, 80 + seite * 34, 52);
        h.closeSubpath();
        QLinearGradient lg(80, 50, 80 + seite * 60, 0);
        lg.setColorAt(0, QColor(230, 220, 190));
        lg.setColorAt(1, QColor(120, 100, 80));
        p.setBrush(lg);
        p.setPen(QPen(QColor(60, 40, 30), STRICH));
        p.drawPath(h);
    }
    // head
    QPainterPath k;
    k.moveTo(80, 22);
    k.cubicTo(124, 22, 124, 70, 116, 92);
    k.cubicTo(108, 114, 92, 126, 80, 128);
    k.cubicTo(68, 126, 52, 114, 44, 92);
    k.cubicTo(36, 70, 36, 22, 80, 22);
    QRadialGradient rg(QPointF(72, 60), 70);
    rg.setColorAt(0, haut.lighter(135));
    rg.setColorAt(1, haut.darker(150));
    p.setBrush(rg);
    p.setPen(QPen(QColor(30, 8, 24), STRICH));
    p.drawPath(k);
    // pointed ears
    for (int seite : {-1, 1}) {
        QPainterPath o;
        o.moveTo(80 + seite * 38, 66);
        o.lineTo(80 + seite * 62, 50);
        o.lineTo(80 + seite * 40, 88);
        o.closeSubpath();
        form(p, o, haut, STRICH);
    }
    // brow ridge and glowing eyes
    p.setPen(QPen(QColor(40, 10, 30), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(52, 60), QPointF(76, 70));
    p.drawLine(QPointF(108, 60), QPointF(84, 70));
    for (double x : {64.0, 96.0}) {
        QRadialGradient glut(QPointF(x, 74), 12);
        glut.setColorAt(0, QColor(255, 255, 160));
        glut.setColorAt(0.5, QColor(255, 200, 0));
        glut.setColorAt(1, QColor(255, 80, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glut);
        p.drawEllipse(QPointF(x, 74), 12, 9);
        p.setBrush(QColor(40, 0, 0));
        p.drawEllipse(QPointF(x, 74), 1.6, 4);
    }
    // nose slits
    p.setPen(QPen(QColor(40, 10, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(76, 90), QPointF(78, 94));
    p.drawLine(QPointF(84, 90), QPointF(82, 94));
    // a grinning mouth with fangs
    QPainterPath m;
    m.moveTo(58, 102);
    m.quadTo(80, 122, 102, 102);
    m.quadTo(80, 110, 58, 102);
    form(p, m, QColor(30, 0, 0), STRICH);
    for (double x : {66.0, 94.0}) {
        QPainterPath zahn;
        zahn.moveTo(x - 4, 105);
        zahn.lineTo(x, 117);
        zahn.lineTo(x + 4, 106);
        zahn.closeSubpath();
        form(p, zahn, QColor(250, 250, 235), 1.0);
    }
    rahmen(p, QColor(120, 20, 20));
    p.end();
    return bild;
}

}  // namespace welt::bilder
