// The action pictures of the fight: the hit flash and four weapons, 29 × 29
// pixels on a transparent ground (the action image takes the picture's size).
#include <QLinearGradient>
#include <cmath>

#include "world/builder/bilder/maler.h"
#include "world/builder/bilder/sammlung.h"

namespace welt::bilder {

namespace {

constexpr int W = 29;
constexpr double PI = 3.14159265358979323846;

QImage blitz() {
    QImage bild = leinwand(W, W);
    QPainter p(&bild);
    glatt(p);
    QPainterPath stern;
    for (int i = 0; i < 16; ++i) {
        const double w = i * PI / 8 - PI / 2;
        const double r = i % 2 == 0 ? (i % 4 == 0 ? 14.0 : 11.0) : 5.0;
        const QPointF q(14.5 + std::cos(w) * r, 14.5 + std::sin(w) * r);
        if (i == 0) stern.moveTo(q);
        else stern.lineTo(q);
    }
    stern.closeSubpath();
    p.setBrush(QColor(255, 150, 20));
    p.setPen(QPen(QColor(190, 40, 10), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(stern);
    QPainterPath innen;
    innen.addEllipse(QPointF(14.5, 14.5), 5.5, 5.5);
    p.setBrush(QColor(255, 240, 120));
    p.setPen(Qt::NoPen);
    p.drawPath(innen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(14.5, 14.5), 2.6, 2.6);
    return bild;
}

// A sword lying from the lower left to the upper right.
QImage schwert(const QColor& klinge, const QColor& griff, bool krumm) {
    QImage bild = leinwand(W, W);
    QPainter p(&bild);
    glatt(p);
    p.translate(14.5, 14.5);
    p.rotate(-45);
    p.scale(1.1, 1.1);
    QPainterPath k;
    if (krumm) {
        k.moveTo(-5, -2);
        k.quadTo(6, -4.5, 14, -1);
        k.quadTo(8, 0, -5, 2);
    } else {
        k.moveTo(-5, -2);
        k.lineTo(11, -2);
        k.lineTo(14.5, 0);
        k.lineTo(11, 2);
        k.lineTo(-5, 2);
    }
    k.closeSubpath();
    QLinearGradient lg(0, -2.5, 0, 2.5);
    lg.setColorAt(0, klinge.lighter(150));
    lg.setColorAt(1, klinge.darker(130));
    p.setBrush(lg);
    p.setPen(QPen(klinge.darker(250), 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(k);
    p.setPen(QPen(QColor(255, 255, 255, 200), 0.6));
    p.drawLine(QPointF(-4, -0.6), QPointF(10, -0.6));
    p.setPen(QPen(QColor(100, 70, 10), 0.8));
    p.setBrush(QColor(230, 190, 60));
    p.drawRoundedRect(QRectF(-7, -5.5, 2.5, 11), 1, 1);
    p.setBrush(griff);
    p.setPen(QPen(griff.darker(200), 0.8));
    p.drawRoundedRect(QRectF(-12.5, -1.5, 5.6, 3), 1, 1);
    p.setBrush(QColor(230, 190, 60));
    p.setPen(QPen(QColor(100, 70, 10), 0.8));
    p.drawEllipse(QPointF(-13.5, 0), 1.8, 1.8);
    return bild;
}

// A whip: a grip at the lower left and a tapering lash in a loop.
QImage peitsche(const QColor& leder, const QColor& griff, bool stachel) {
    QImage bild = leinwand(W, W);
    QPainter p(&bild);
    glatt(p);
    QPainterPath schnur;
    schnur.moveTo(8, 21);
    schnur.cubicTo(18, 12, 26, 20, 22, 25);
    schnur.cubicTo(16, 30, 6, 14, 14, 6);
    schnur.cubicTo(18, 2, 24, 3, 27, 6);
    const int stuecke = 24;
    for (int i = 0; i < stuecke; ++i) {
        const double t0 = static_cast<double>(i) / stuecke, t1 = static_cast<double>(i + 1) / stuecke;
        const double breite = 2.6 - 1.9 * t0;
        p.setPen(QPen(leder.darker(170), breite + 0.9, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(schnur.pointAtPercent(t0), schnur.pointAtPercent(t1));
    }
    for (int i = 0; i < stuecke; ++i) {
        const double t0 = static_cast<double>(i) / stuecke, t1 = static_cast<double>(i + 1) / stuecke;
        const double breite = 2.6 - 1.9 * t0;
        p.setPen(QPen(leder, breite, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(schnur.pointAtPercent(t0), schnur.pointAtPercent(t1));
    }
    if (stachel) {
        p.setPen(QPen(QColor(60, 60, 70), 0.8));
        p.setBrush(QColor(200, 200, 215));
        QPainterPath spitze;
        spitze.moveTo(25, 4);
        spitze.lineTo(28.5, 5.5);
        spitze.lineTo(25.5, 8.5);
        spitze.closeSubpath();
        p.drawPath(spitze);
    }
    p.setPen(QPen(griff.darker(200), 4.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 25.5), QPointF(8.5, 20.5));
    p.setPen(QPen(griff, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 25.5), QPointF(8.5, 20.5));
    p.setPen(QPen(QColor(230, 190, 60), 1.2));
    p.drawLine(QPointF(6, 21.5), QPointF(8.8, 24));
    return bild;
}

}  // namespace

void waffen_hinzufuegen(std::vector<Bildeintrag>& liste) {
    const QSize gezeigt(W, W);
    liste.push_back({"grafiken/Waffen/hit.ico", blitz(), Format::Ico, gezeigt, "Waffen"});
    liste.push_back({"grafiken/Waffen/sword2.ico", schwert(QColor(200, 205, 215), QColor(120, 70, 30), false), Format::Ico,
                     gezeigt, "Waffen"});
    liste.push_back({"grafiken/Waffen/sword3.ico", schwert(QColor(120, 140, 170), QColor(150, 30, 30), true), Format::Ico,
                     gezeigt, "Waffen"});
    liste.push_back({"grafiken/Waffen/whip1.ico", peitsche(QColor(140, 90, 40), QColor(80, 50, 24), false), Format::Ico,
                     gezeigt, "Waffen"});
    liste.push_back({"grafiken/Waffen/whip2.ico", peitsche(QColor(150, 30, 40), QColor(40, 36, 40), true), Format::Ico,
                     gezeigt, "Waffen"});
}

}  // namespace welt::bilder
