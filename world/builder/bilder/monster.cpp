// The six monsters of the fight box, 144 × 192 on a transparent ground.
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

#include "world/builder/bilder/maler.h"
#include "world/builder/bilder/sammlung.h"

namespace welt::bilder {

namespace {

constexpr int MB = 144;
constexpr int MH = 192;
constexpr double S = 2.2;  // outline width

QPainterPath ell(double cx, double cy, double rx, double ry) {
    QPainterPath p;
    p.addEllipse(QPointF(cx, cy), rx, ry);
    return p;
}

QPainterPath poly(std::initializer_list<QPointF> pts) {
    QPainterPath p;
    bool erst = true;
    for (const QPointF& q : pts) {
        if (erst) p.moveTo(q);
        else p.lineTo(q);
        erst = false;
    }
    p.closeSubpath();
    return p;
}

void verlauf(QPainter& p, const QPainterPath& pfad, const QColor& farbe, QPointF licht, double radius) {
    QRadialGradient rg(licht, radius);
    rg.setColorAt(0, farbe.lighter(140));
    rg.setColorAt(0.6, farbe);
    rg.setColorAt(1, farbe.darker(140));
    p.setBrush(rg);
    p.setPen(QPen(umriss(farbe), S, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(pfad);
}

void linie(QPainter& p, QPointF a, QPointF b, const QColor& c, double w) {
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(a, b);
}

void glutauge(QPainter& p, double x, double y, double r, const QColor& c) {
    QRadialGradient g(QPointF(x, y), r * 1.8);
    g.setColorAt(0, QColor(255, 255, 200));
    g.setColorAt(0.4, c);
    g.setColorAt(1, QColor(c.red(), c.green(), c.blue(), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(x, y), r * 1.8, r * 1.8);
    p.setBrush(QColor(255, 255, 230));
    p.drawEllipse(QPointF(x, y), r * 0.6, r * 0.6);
}

QImage biene() {
    QImage bild = leinwand(MB, MH);
    QPainter p(&bild);
    glatt(p);
    // wings behind
    for (int s : {-1, 1}) {
        p.save();
        p.translate(72 + s * 24, 70);
        p.rotate(s * 38);
        QLinearGradient lg(0, -40, 0, 0);
        lg.setColorAt(0, QColor(230, 245, 255, 170));
        lg.setColorAt(1, QColor(170, 210, 240, 200));
        p.setBrush(lg);
        p.setPen(QPen(QColor(70, 100, 130), 1.6));
        p.drawEllipse(QPointF(0, -30), 18, 34);
        p.drawEllipse(QPointF(s * 14, -12), 11, 20);
        p.setPen(QPen(QColor(90, 120, 150, 180), 1));
        p.drawLine(QPointF(0, 0), QPointF(0, -60));
        p.restore();
    }
    // legs
    for (int s : {-1, 1})
        for (int i = 0; i < 3; ++i) {
            const QPointF a(72 + s * 14, 84 + i * 8);
            const QPointF k(72 + s * (34 + i * 4), 96 + i * 10);
            const QPointF f(72 + s * (30 + i * 6), 120 + i * 14);
            linie(p, a, k, QColor(30, 24, 20), 3.5);
            linie(p, k, f, QColor(30, 24, 20), 3);
        }
    // abdomen with stripes and the sting
    p.setBrush(QColor(40, 30, 20));
    p.setPen(QPen(QColor(20, 14, 10), S));
    p.drawPath(poly({QPointF(64, 164), QPointF(80, 164), QPointF(72, 190)}));
    QPainterPath bauch = ell(72, 128, 33, 42);
    verlauf(p, bauch, QColor(250, 200, 30), QPointF(60, 110), 50);
    p.save();
    p.setClipPath(bauch);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 24, 20));
    for (int i = 0; i < 3; ++i) {
        QPainterPath streifen;
        const double y = 108 + i * 22;
        streifen.moveTo(30, y);
        streifen.quadTo(72, y + 10, 114, y);
        streifen.lineTo(114, y + 10);
        streifen.quadTo(72, y + 20, 30, y + 10);
        streifen.closeSubpath();
        p.drawPath(streifen);
    }
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(umriss(QColor(250, 200, 30)), S));
    p.drawPath(bauch);
    // fuzzy thorax
    QPainterPath brust = ell(72, 82, 23, 19);
    verlauf(p, brust, QColor(120, 80, 30), QPointF(64, 72), 30);
    p.setPen(QPen(QColor(170, 120, 50), 1.2));
    Zufall z(11);
    for (int i = 0; i < 40; ++i) {
        const double w = z.zwischen(0, 6.283), r = z.zwischen(4, 22);
        const QPointF q(72 + std::cos(w) * r, 80 + std::sin(w) * r * 0.8);
        p.drawLine(q, q + QPointF(z.zwischen(-2, 2), z.zwischen(-3, -1)));
    }
    // head with big eyes, feelers and mandibles
    for (int s : {-1, 1}) {
        QPainterPath fuehler;
        fuehler.moveTo(72 + s * 6, 34);
        fuehler.cubicTo(72 + s * 10, 10, 72 + s * 26, 4, 72 + s * 32, 12);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(30, 24, 20), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(fuehler);
        p.setBrush(QColor(30, 24, 20));
        p.drawEllipse(QPointF(72 + s * 32, 13), 3.5, 3.5);
    }
    verlauf(p, ell(72, 48, 25, 21), QColor(60, 46, 30), QPointF(66, 40), 28);
    for (int s : {-1, 1}) {
        verlauf(p, ell(72 + s * 13, 45, 11, 14), QColor(150, 20, 20), QPointF(72 + s * 11, 40), 14);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 210));
        p.drawEllipse(QPointF(72 + s * 11, 39), 3.5, 4);
        // mandibles
        p.setBrush(QColor(30, 24, 20));
        p.drawPath(poly({QPointF(72 + s * 3, 60), QPointF(72 + s * 11, 62), QPointF(72 + s * 4, 70)}));
    }
    return bild;
}

QImage gnom() {
    QImage bild = leinwand(MB, MH);
    QPainter p(&bild);
    glatt(p);
    const QColor haut(232, 180, 140);
    // club, held in the right hand
    QPainterPath keule;
    keule.moveTo(112, 150);
    keule.lineTo(116, 148);
    keule.lineTo(130, 70);
    keule.quadTo(140, 50, 126, 48);
    keule.quadTo(114, 52, 118, 70);
    keule.closeSubpath();
    verlauf(p, keule, QColor(130, 84, 40), QPointF(124, 60), 30);
    // boots and legs
    for (int s : {-1, 1}) {
        verlauf(p, QPainterPath(ell(72 + s * 14, 176, 12, 7)), QColor(80, 50, 30), QPointF(72 + s * 12, 172), 12);
        QPainterPath bein;
        bein.addRoundedRect(QRectF(72 + s * 14 - 7, 150, 14, 24), 5, 5);
        verlauf(p, bein, QColor(90, 110, 60), QPointF(72 + s * 12, 156), 16);
    }
    // round body in a blue coat
    QPainterPath koerper;
    koerper.moveTo(40, 160);
    koerper.quadTo(34, 104, 72, 100);
    koerper.quadTo(110, 104, 104, 160);
    koerper.closeSubpath();
    verlauf(p, koerper, QColor(50, 90, 170), QPointF(60, 120), 60);
    p.setBrush(QColor(90, 60, 30));
    p.setPen(QPen(QColor(40, 26, 10), S));
    p.drawRect(QRectF(38, 140, 68, 8));
    p.setBrush(QColor(230, 200, 80));
    p.drawRect(QRectF(66, 138, 12, 12));
    // arms
    for (int s : {-1, 1}) {
        const QPointF schulter(72 + s * 28, 112);
        const QPointF hand = s > 0 ? QPointF(114, 140) : QPointF(30, 138);
        linie(p, schulter, hand, umriss(QColor(50, 90, 170)), 15);
        linie(p, schulter, hand, QColor(50, 90, 170), 11);
        verlauf(p, ell(hand.x(), hand.y(), 8, 8), haut, hand - QPointF(2, 2), 10);
    }
    // head, big nose, beard, pointed hat
    verlauf(p, ell(72, 76, 26, 24), haut, QPointF(64, 68), 30);
    for (int s : {-1, 1}) verlauf(p, QPainterPath(poly({QPointF(72 + s * 22, 70), QPointF(72 + s * 40, 62), QPointF(72 + s * 24, 84)})), haut, QPointF(72 + s * 28, 70), 14);
    QPainterPath bart;
    bart.moveTo(48, 80);
    bart.quadTo(46, 120, 72, 134);
    bart.quadTo(98, 120, 96, 80);
    bart.quadTo(84, 94, 72, 92);
    bart.quadTo(60, 94, 48, 80);
    verlauf(p, bart, QColor(236, 236, 240), QPointF(64, 96), 40);
    verlauf(p, ell(72, 82, 8, 7), haut.darker(110), QPointF(70, 79), 8);  // nose
    for (int s : {-1, 1}) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 20, 20));
        p.drawEllipse(QPointF(72 + s * 11, 72), 3.5, 4);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(72 + s * 11 + 1, 70.5), 1.2, 1.2);
        linie(p, QPointF(72 + s * 5, 64), QPointF(72 + s * 17, 60), QColor(236, 236, 240), 3.5);  // angry white brows
    }
    QPainterPath mund;
    mund.moveTo(64, 96);
    mund.quadTo(72, 104, 80, 96);
    p.setBrush(QColor(120, 30, 30));
    p.setPen(QPen(QColor(60, 10, 10), 1.5));
    p.drawPath(mund);
    QPainterPath hut;
    hut.moveTo(40, 64);
    hut.quadTo(72, 48, 104, 64);
    hut.lineTo(84, 20);
    hut.quadTo(76, 0, 60, 4);
    hut.quadTo(70, 12, 66, 20);
    hut.closeSubpath();
    verlauf(p, hut, QColor(200, 30, 30), QPointF(66, 30), 40);
    p.setBrush(QColor(150, 20, 20));
    p.setPen(QPen(QColor(80, 10, 10), S));
    QPainterPath krempe;
    krempe.moveTo(38, 64);
    krempe.quadTo(72, 46, 106, 64);
    krempe.quadTo(72, 56, 38, 64);
    p.drawPath(krempe);
    return bild;
}

QImage dunkelelf() {
    QImage bild = leinwand(MB, MH);
    QPainter p(&bild);
    glatt(p);
    const QColor haut(96, 84, 130);
    const QColor ruestung(44, 36, 60);
    // cloak behind
    QPainterPath umhang;
    umhang.moveTo(48, 62);
    umhang.quadTo(20, 120, 22, 186);
    umhang.quadTo(72, 176, 122, 186);
    umhang.quadTo(124, 120, 96, 62);
    umhang.closeSubpath();
    verlauf(p, umhang, QColor(70, 20, 60), QPointF(72, 90), 90);
    // legs
    for (int s : {-1, 1}) {
        QPainterPath bein;
        bein.addRoundedRect(QRectF(72 + s * 10 - 6, 128, 12, 52), 5, 5);
        verlauf(p, bein, ruestung, QPointF(72 + s * 9, 140), 30);
        verlauf(p, QPainterPath(ell(72 + s * 11, 182, 9, 5)), QColor(30, 24, 40), QPointF(72 + s * 10, 180), 9);
    }
    // slender body in dark armour
    QPainterPath leib;
    leib.moveTo(52, 66);
    leib.lineTo(92, 66);
    leib.lineTo(88, 132);
    leib.lineTo(56, 132);
    leib.closeSubpath();
    verlauf(p, leib, ruestung, QPointF(66, 80), 50);
    p.setPen(QPen(QColor(150, 60, 160), 2));
    p.drawLine(QPointF(72, 70), QPointF(72, 128));
    p.drawLine(QPointF(56, 110), QPointF(88, 110));
    // arms: the left hangs, the right holds a curved blade up
    linie(p, QPointF(54, 72), QPointF(40, 122), umriss(ruestung), 13);
    linie(p, QPointF(54, 72), QPointF(40, 122), ruestung.lighter(130), 9);
    verlauf(p, ell(40, 126, 6, 6), haut, QPointF(38, 124), 6);
    linie(p, QPointF(90, 72), QPointF(110, 98), umriss(ruestung), 13);
    linie(p, QPointF(90, 72), QPointF(110, 98), ruestung.lighter(130), 9);
    QPainterPath klinge;
    klinge.moveTo(112, 96);
    klinge.quadTo(132, 66, 118, 28);
    klinge.quadTo(124, 64, 106, 92);
    klinge.closeSubpath();
    QLinearGradient lg(110, 90, 124, 30);
    lg.setColorAt(0, QColor(160, 170, 190));
    lg.setColorAt(1, QColor(240, 240, 255));
    p.setBrush(lg);
    p.setPen(QPen(QColor(50, 50, 70), 1.6));
    p.drawPath(klinge);
    linie(p, QPointF(102, 92), QPointF(120, 104), QColor(150, 60, 160), 4);
    verlauf(p, ell(110, 98, 6, 6), haut, QPointF(108, 96), 6);
    // long white hair behind the head
    QPainterPath haar;
    haar.moveTo(52, 36);
    haar.quadTo(44, 80, 50, 100);
    haar.lineTo(94, 100);
    haar.quadTo(100, 80, 92, 36);
    haar.closeSubpath();
    verlauf(p, haar, QColor(226, 226, 236), QPointF(66, 50), 50);
    // long pointed ears and the narrow face
    for (int s : {-1, 1}) verlauf(p, QPainterPath(poly({QPointF(72 + s * 14, 40), QPointF(72 + s * 36, 24), QPointF(72 + s * 15, 52)})), haut, QPointF(72 + s * 20, 38), 16);
    QPainterPath kopf;
    kopf.moveTo(72, 18);
    kopf.cubicTo(92, 18, 90, 46, 84, 56);
    kopf.quadTo(78, 66, 72, 66);
    kopf.quadTo(66, 66, 60, 56);
    kopf.cubicTo(54, 46, 52, 18, 72, 18);
    verlauf(p, kopf, haut, QPointF(66, 34), 30);
    QPainterPath scheitel;
    scheitel.moveTo(52, 40);
    scheitel.cubicTo(50, 12, 94, 12, 92, 40);
    scheitel.quadTo(80, 26, 72, 24);
    scheitel.quadTo(64, 26, 52, 40);
    verlauf(p, scheitel, QColor(226, 226, 236), QPointF(66, 20), 30);
    glutauge(p, 65, 42, 3, QColor(255, 40, 40));
    glutauge(p, 79, 42, 3, QColor(255, 40, 40));
    linie(p, QPointF(59, 36), QPointF(69, 39), QColor(40, 30, 60), 2);
    linie(p, QPointF(85, 36), QPointF(75, 39), QColor(40, 30, 60), 2);
    linie(p, QPointF(67, 56), QPointF(77, 55), QColor(40, 20, 40), 1.8);
    return bild;
}

QImage chimaere() {
    QImage bild = leinwand(MB, MH);
    QPainter p(&bild);
    glatt(p);
    const QColor fell(214, 160, 80);
    // the snake tail rises from the back
    QPainterPath schwanz;
    schwanz.moveTo(116, 120);
    schwanz.cubicTo(146, 100, 104, 70, 128, 40);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(30, 70, 30), 13, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(schwanz);
    p.setPen(QPen(QColor(80, 150, 60), 9, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(schwanz);
    QPainterPath schlange;
    schlange.moveTo(120, 42);
    schlange.quadTo(128, 22, 142, 30);
    schlange.quadTo(140, 44, 128, 46);
    schlange.closeSubpath();
    verlauf(p, schlange, QColor(80, 150, 60), QPointF(130, 32), 14);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 220, 0));
    p.drawEllipse(QPointF(132, 32), 2.2, 2.2);
    linie(p, QPointF(141, 34), QPointF(143, 40), Qt::white, 1.5);
    // legs behind and body
    for (double x : {44.0, 104.0}) {
        QPainterPath bein;
        bein.addRoundedRect(QRectF(x - 8, 130, 16, 52), 6, 6);
        verlauf(p, bein, fell.darker(120), QPointF(x, 140), 30);
    }
    QPainterPath leib = ell(78, 126, 52, 30);
    verlauf(p, leib, fell, QPointF(70, 110), 70);
    for (double x : {56.0, 118.0}) {
        QPainterPath bein;
        bein.addRoundedRect(QRectF(x - 9, 136, 18, 50), 7, 7);
        verlauf(p, bein, fell, QPointF(x - 2, 146), 30);
        for (int k = -1; k <= 1; ++k) linie(p, QPointF(x + k * 5, 184), QPointF(x + k * 6, 190), QColor(250, 250, 240), 2.2);
    }
    // the goat head on the back
    QPainterPath ziegenhals;
    ziegenhals.moveTo(82, 104);
    ziegenhals.quadTo(84, 80, 96, 70);
    ziegenhals.lineTo(108, 76);
    ziegenhals.quadTo(100, 90, 102, 106);
    ziegenhals.closeSubpath();
    verlauf(p, ziegenhals, QColor(150, 140, 130), QPointF(94, 84), 20);
    for (int s : {-1, 1}) {
        QPainterPath horn;
        horn.moveTo(98 + s * 4, 58);
        horn.cubicTo(98 + s * 20, 40, 98 + s * 26, 58, 98 + s * 16, 64);
        horn.cubicTo(98 + s * 18, 54, 98 + s * 12, 50, 98 + s * 6, 62);
        horn.closeSubpath();
        verlauf(p, horn, QColor(110, 90, 70), QPointF(98 + s * 14, 50), 14);
    }
    QPainterPath ziege;
    ziege.moveTo(90, 58);
    ziege.quadTo(100, 52, 108, 60);
    ziege.lineTo(104, 80);
    ziege.quadTo(98, 86, 94, 80);
    ziege.closeSubpath();
    verlauf(p, ziege, QColor(170, 160, 150), QPointF(96, 62), 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 200, 0));
    p.drawEllipse(QPointF(94, 66), 2.4, 2);
    p.drawEllipse(QPointF(104, 66), 2.4, 2);
    verlauf(p, QPainterPath(poly({QPointF(96, 82), QPointF(102, 82), QPointF(99, 92)})), QColor(120, 110, 100), QPointF(99, 84), 6);
    // lion head with a dark mane
    QPainterPath maehne;
    for (int i = 0; i < 14; ++i) {
        const double w = i * 6.283 / 14;
        maehne = maehne.united(ell(36 + std::cos(w) * 24, 96 + std::sin(w) * 26, 12, 12));
    }
    maehne = maehne.united(ell(36, 96, 26, 28));
    verlauf(p, maehne, QColor(140, 70, 30), QPointF(30, 86), 40);
    verlauf(p, ell(36, 98, 19, 18), fell.lighter(108), QPointF(30, 92), 22);
    verlauf(p, ell(36, 110, 11, 8), QColor(240, 210, 160), QPointF(34, 106), 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 30, 20));
    p.drawPath(poly({QPointF(31, 102), QPointF(41, 102), QPointF(36, 108)}));
    for (int s : {-1, 1}) {
        p.setBrush(QColor(255, 210, 0));
        p.drawEllipse(QPointF(36 + s * 8, 92), 3.6, 3);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(36 + s * 8, 92), 1.2, 2.6);
        linie(p, QPointF(36 + s * 3, 88), QPointF(36 + s * 13, 85), QColor(80, 40, 20), 2.4);
    }
    p.setBrush(QColor(120, 20, 20));
    p.setPen(QPen(QColor(60, 10, 10), 1.4));
    QPainterPath maul;
    maul.moveTo(28, 112);
    maul.quadTo(36, 124, 44, 112);
    maul.closeSubpath();
    p.drawPath(maul);
    for (int s : {-1, 1}) {
        p.setBrush(Qt::white);
        p.drawPath(poly({QPointF(36 + s * 6, 112), QPointF(36 + s * 3, 112), QPointF(36 + s * 4.5, 118)}));
    }
    return bild;
}

QImage wasserspeier() {
    QImage bild = leinwand(MB, MH);
    QPainter p(&bild);
    glatt(p);
    const QColor stein(128, 130, 136);
    // bat wings
    for (int s : {-1, 1}) {
        QPainterPath fluegel;
        fluegel.moveTo(72 + s * 14, 86);
        fluegel.lineTo(72 + s * 40, 30);
        fluegel.lineTo(72 + s * 70, 24);
        fluegel.quadTo(72 + s * 62, 52, 72 + s * 70, 76);
        fluegel.quadTo(72 + s * 56, 74, 72 + s * 56, 96);
        fluegel.quadTo(72 + s * 42, 90, 72 + s * 38, 110);
        fluegel.quadTo(72 + s * 28, 100, 72 + s * 18, 116);
        fluegel.closeSubpath();
        verlauf(p, fluegel, stein.darker(135), QPointF(72 + s * 40, 40), 70);
        p.setPen(QPen(stein.darker(200), 2));
        p.drawLine(QPointF(72 + s * 40, 30), QPointF(72 + s * 56, 96));
        p.drawLine(QPointF(72 + s * 40, 30), QPointF(72 + s * 38, 110));
        p.drawLine(QPointF(72 + s * 40, 30), QPointF(72 + s * 70, 76));
    }
    // tail
    QPainterPath schwanz;
    schwanz.moveTo(90, 170);
    schwanz.cubicTo(130, 180, 140, 150, 128, 132);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(umriss(stein), 9, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(schwanz);
    p.setPen(QPen(stein, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(schwanz);
    verlauf(p, QPainterPath(poly({QPointF(122, 134), QPointF(128, 118), QPointF(136, 134)})), stein.darker(120), QPointF(128, 126), 8);
    // crouching legs, body, arms with claws
    for (int s : {-1, 1}) {
        verlauf(p, ell(72 + s * 26, 156, 18, 22), stein, QPointF(72 + s * 22, 146), 24);
        verlauf(p, ell(72 + s * 30, 180, 14, 8), stein.darker(110), QPointF(72 + s * 28, 176), 12);
        for (int k = 0; k < 3; ++k)
            verlauf(p, QPainterPath(poly({QPointF(72 + s * (20 + k * 8), 184), QPointF(72 + s * (24 + k * 8), 184), QPointF(72 + s * (22 + k * 8), 191)})), QColor(60, 60, 64), QPointF(72, 186), 8);
    }
    QPainterPath leib;
    leib.moveTo(50, 90);
    leib.quadTo(72, 80, 94, 90);
    leib.quadTo(102, 130, 88, 160);
    leib.lineTo(56, 160);
    leib.quadTo(42, 130, 50, 90);
    verlauf(p, leib, stein, QPointF(64, 104), 60);
    p.setPen(QPen(stein.darker(150), 1.6));
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(62, 118 + i * 12), QPointF(82, 118 + i * 12));
    for (int s : {-1, 1}) {
        linie(p, QPointF(72 + s * 22, 96), QPointF(72 + s * 18, 140), umriss(stein), 14);
        linie(p, QPointF(72 + s * 22, 96), QPointF(72 + s * 18, 140), stein.lighter(110), 10);
        for (int k = -1; k <= 1; ++k) linie(p, QPointF(72 + s * 18 + k * 4, 142), QPointF(72 + s * 18 + k * 5, 150), QColor(50, 50, 54), 2.6);
    }
    // horned head
    for (int s : {-1, 1}) {
        QPainterPath horn;
        horn.moveTo(72 + s * 10, 56);
        horn.quadTo(72 + s * 20, 36, 72 + s * 14, 20);
        horn.quadTo(72 + s * 30, 40, 72 + s * 20, 62);
        horn.closeSubpath();
        verlauf(p, horn, QColor(90, 86, 80), QPointF(72 + s * 16, 36), 16);
        verlauf(p, QPainterPath(poly({QPointF(72 + s * 16, 62), QPointF(72 + s * 30, 54), QPointF(72 + s * 18, 72)})), stein, QPointF(72 + s * 22, 60), 10);
    }
    QPainterPath kopf;
    kopf.moveTo(56, 60);
    kopf.quadTo(72, 46, 88, 60);
    kopf.quadTo(92, 84, 72, 92);
    kopf.quadTo(52, 84, 56, 60);
    verlauf(p, kopf, stein, QPointF(66, 62), 30);
    glutauge(p, 65, 68, 3.2, QColor(255, 140, 0));
    glutauge(p, 79, 68, 3.2, QColor(255, 140, 0));
    linie(p, QPointF(58, 62), QPointF(69, 66), stein.darker(200), 3);
    linie(p, QPointF(86, 62), QPointF(75, 66), stein.darker(200), 3);
    p.setBrush(QColor(30, 20, 20));
    p.setPen(QPen(stein.darker(200), 1.2));
    QPainterPath maul;
    maul.moveTo(62, 80);
    maul.quadTo(72, 88, 82, 80);
    maul.closeSubpath();
    p.drawPath(maul);
    for (double x : {66.0, 78.0}) {
        p.setBrush(QColor(230, 230, 220));
        p.drawPath(poly({QPointF(x - 2, 81), QPointF(x + 2, 81), QPointF(x, 86)}));
    }
    // stone speckles
    Zufall z(5);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 90; ++i) {
        const QPointF q(z.zwischen(44, 100), z.zwischen(90, 175));
        if (!leib.contains(q)) continue;
        p.setBrush(z.zahl() < 0.5 ? stein.darker(130) : stein.lighter(125));
        p.drawEllipse(q, 1.2, 1.2);
    }
    return bild;
}

QImage wassermann() {
    QImage bild = leinwand(MB, MH);
    QPainter p(&bild);
    glatt(p);
    const QColor schuppe(60, 150, 150);
    // trident in the right hand
    linie(p, QPointF(116, 188), QPointF(116, 24), QColor(110, 80, 20), 5);
    linie(p, QPointF(116, 188), QPointF(116, 24), QColor(230, 190, 60), 3);
    QPainterPath gabel;
    gabel.moveTo(100, 8);
    gabel.lineTo(102, 32);
    gabel.quadTo(116, 40, 130, 32);
    gabel.lineTo(132, 8);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(110, 80, 20), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(gabel);
    p.drawLine(QPointF(116, 32), QPointF(116, 4));
    p.setPen(QPen(QColor(240, 200, 70), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(gabel);
    p.drawLine(QPointF(116, 32), QPointF(116, 4));
    // legs with fins
    for (int s : {-1, 1}) {
        QPainterPath bein;
        bein.addRoundedRect(QRectF(64 + s * 12 - 7, 126, 14, 52), 6, 6);
        verlauf(p, bein, schuppe.darker(110), QPointF(64 + s * 10, 136), 30);
        verlauf(p, QPainterPath(poly({QPointF(64 + s * 12 - 8, 176), QPointF(64 + s * 12 + s * 20, 190), QPointF(64 + s * 12 + 8, 176)})), QColor(40, 110, 160), QPointF(64 + s * 16, 182), 14);
    }
    // body
    QPainterPath leib;
    leib.moveTo(40, 70);
    leib.quadTo(64, 60, 88, 70);
    leib.quadTo(90, 110, 82, 134);
    leib.lineTo(46, 134);
    leib.quadTo(38, 110, 40, 70);
    verlauf(p, leib, schuppe, QPointF(56, 84), 60);
    // pale belly with scales
    QPainterPath bauch = ell(64, 106, 14, 26);
    verlauf(p, bauch, QColor(190, 220, 190), QPointF(60, 98), 26);
    p.save();
    p.setClipPath(leib.subtracted(bauch));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(schuppe.darker(140), 1.2));
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 10; ++c) {
            const double x = 36 + c * 6 + (r % 2) * 3, y = 66 + r * 6;
            p.drawArc(QRectF(x - 3, y - 3, 6, 6), 180 * 16, 180 * 16);
        }
    p.restore();
    // arms with webbed hands
    linie(p, QPointF(42, 76), QPointF(28, 124), umriss(schuppe), 13);
    linie(p, QPointF(42, 76), QPointF(28, 124), schuppe, 9);
    verlauf(p, QPainterPath(poly({QPointF(22, 122), QPointF(34, 122), QPointF(38, 136), QPointF(28, 140), QPointF(18, 136)})), QColor(90, 180, 160), QPointF(28, 128), 10);
    linie(p, QPointF(86, 76), QPointF(112, 100), umriss(schuppe), 13);
    linie(p, QPointF(86, 76), QPointF(112, 100), schuppe, 9);
    verlauf(p, ell(116, 100, 8, 7), QColor(90, 180, 160), QPointF(114, 98), 8);
    // fish head with a fin crest, round eyes, gills
    QPainterPath kamm;
    kamm.moveTo(46, 40);
    kamm.quadTo(44, 14, 58, 6);
    kamm.quadTo(62, 16, 68, 4);
    kamm.quadTo(74, 16, 80, 8);
    kamm.quadTo(86, 22, 82, 40);
    kamm.closeSubpath();
    verlauf(p, kamm, QColor(200, 70, 60), QPointF(64, 14), 30);
    QPainterPath kopf;
    kopf.moveTo(64, 18);
    kopf.cubicTo(90, 18, 92, 50, 84, 62);
    kopf.quadTo(64, 76, 44, 62);
    kopf.cubicTo(36, 50, 38, 18, 64, 18);
    verlauf(p, kopf, schuppe.lighter(115), QPointF(58, 34), 36);
    for (int s : {-1, 1}) {
        verlauf(p, ell(64 + s * 12, 40, 8, 8), QColor(240, 240, 200), QPointF(64 + s * 11, 38), 9);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 20, 30));
        p.drawEllipse(QPointF(64 + s * 12, 41), 4, 4.5);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(64 + s * 12 + 1.5, 39), 1.4, 1.4);
        p.setPen(QPen(schuppe.darker(160), 1.6));
        for (int k = 0; k < 3; ++k) p.drawLine(QPointF(64 + s * (18 + k * 3), 54 - k), QPointF(64 + s * (16 + k * 3), 62 - k));
    }
    p.setBrush(QColor(60, 20, 40));
    p.setPen(QPen(QColor(20, 40, 40), 1.6));
    QPainterPath maul;
    maul.moveTo(54, 58);
    maul.quadTo(64, 54, 74, 58);
    maul.quadTo(64, 66, 54, 58);
    p.drawPath(maul);
    return bild;
}

}  // namespace

void monster_hinzufuegen(std::vector<Bildeintrag>& liste) {
    const QSize gezeigt(144, 192);  // 2160 × 2880 twips
    liste.push_back({"grafiken/Monster/Bee.ico", biene(), Format::Ico, gezeigt, "Monster"});
    liste.push_back({"grafiken/Monster/Gnome.ico", gnom(), Format::Ico, gezeigt, "Monster"});
    liste.push_back({"grafiken/Monster/DarkElf.ico", dunkelelf(), Format::Ico, gezeigt, "Monster"});
    liste.push_back({"grafiken/Monster/Chimera.ico", chimaere(), Format::Ico, gezeigt, "Monster"});
    liste.push_back({"grafiken/Monster/Gargoyle.ico", wasserspeier(), Format::Ico, gezeigt, "Monster"});
    liste.push_back({"grafiken/Monster/Aquamen.ico", wassermann(), Format::Ico, gezeigt, "Monster"});
}

}  // namespace welt::bilder
