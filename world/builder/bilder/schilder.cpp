// The pictures behind the sign texts: wood, rotten wood, granite, light
// stone and the info board, 369 × 145 (the sign window's size), and the
// editor's small picker of the info board.
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

#include "world/builder/bilder/maler.h"
#include "world/builder/bilder/sammlung.h"

namespace welt::bilder {

namespace {

constexpr int SB = 369;
constexpr int SH = 145;

QImage holz(bool vermodert) {
    QImage bild(SB, SH, QImage::Format_RGB32);
    bild.fill(Qt::black);
    QPainter p(&bild);
    glatt(p);
    Zufall z(vermodert ? 23 : 17);
    const QColor grund = vermodert ? QColor(150, 142, 104) : QColor(214, 168, 110);
    const int bretter = 3;
    const double hoehe = static_cast<double>(SH) / bretter;
    for (int b = 0; b < bretter; ++b) {
        const QRectF r(0, b * hoehe, SB, hoehe);
        const QColor ton = grund.lighter(100 + z.ganz(-6, 8));
        QLinearGradient lg(0, r.top(), 0, r.bottom());
        lg.setColorAt(0, ton.lighter(108));
        lg.setColorAt(1, ton.darker(108));
        p.fillRect(r, lg);
        // grain
        for (int i = 0; i < 14; ++i) {
            const double y0 = r.top() + z.zwischen(4, hoehe - 4);
            QPainterPath maser;
            maser.moveTo(0, y0);
            double y = y0;
            for (int x = 0; x <= SB; x += 40) {
                y += z.zwischen(-1.5, 1.5);
                maser.quadTo(x + 20, y + z.zwischen(-2, 2), x + 40, y);
            }
            p.setBrush(Qt::NoBrush);
            QColor linie = ton.darker(125 + z.ganz(0, 20));
            linie.setAlpha(90);
            p.setPen(QPen(linie, z.zwischen(0.6, 1.4)));
            p.drawPath(maser);
        }
        // a knot
        const QPointF ast(z.zwischen(60, SB - 60), r.top() + z.zwischen(12, hoehe - 12));
        p.setPen(QPen(ton.darker(150), 1.2));
        p.setBrush(ton.darker(125));
        p.drawEllipse(ast, 7, 3.5);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(ast, 11, 5.5);
        // joint and nails
        p.setPen(QPen(ton.darker(210), 2));
        p.drawLine(QPointF(0, r.bottom() - 1), QPointF(SB, r.bottom() - 1));
        for (double x : {12.0, SB - 12.0}) {
            p.setPen(QPen(QColor(60, 50, 40), 1));
            p.setBrush(QColor(140, 140, 140));
            p.drawEllipse(QPointF(x, r.center().y()), 3, 3);
        }
    }
    if (vermodert) {
        // moss, dark rot and cracks
        for (int i = 0; i < 26; ++i) {
            const QPointF q(z.zwischen(0, SB), z.zahl() < 0.5 ? z.zwischen(0, 25) : z.zwischen(SH - 30, SH));
            QRadialGradient rg(q, z.zwischen(8, 22));
            rg.setColorAt(0, QColor(70, 110, 40, 190));
            rg.setColorAt(1, QColor(70, 110, 40, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(rg);
            p.drawEllipse(q, 22, 22);
        }
        for (int i = 0; i < 10; ++i) {
            const QPointF q(z.zwischen(0, SB), z.zwischen(0, SH));
            QRadialGradient rg(q, 14);
            rg.setColorAt(0, QColor(50, 40, 30, 110));
            rg.setColorAt(1, QColor(50, 40, 30, 0));
            p.setBrush(rg);
            p.drawEllipse(q, 14, 14);
        }
        p.setPen(QPen(QColor(50, 40, 30), 1.4));
        for (int i = 0; i < 6; ++i) {
            QPointF a(z.zwischen(0, SB), z.zwischen(0, SH));
            for (int k = 0; k < 4; ++k) {
                const QPointF b = a + QPointF(z.zwischen(6, 16), z.zwischen(-4, 4));
                p.drawLine(a, b);
                a = b;
            }
        }
        // a broken corner
        p.setBrush(QColor(40, 60, 30));
        p.setPen(QPen(QColor(30, 30, 20), 1.5));
        QPainterPath ecke;
        ecke.moveTo(SB, SH - 26);
        ecke.lineTo(SB - 14, SH - 14);
        ecke.lineTo(SB - 22, SH - 18);
        ecke.lineTo(SB - 30, SH);
        ecke.lineTo(SB, SH);
        ecke.closeSubpath();
        p.drawPath(ecke);
    }
    // a frame of darker edge
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(grund.darker(220), 3));
    p.drawRect(QRectF(1.5, 1.5, SB - 3, SH - 3));
    return bild;
}

QImage stein(bool hell) {
    QImage bild(SB, SH, QImage::Format_RGB32);
    bild.fill(Qt::black);
    QPainter p(&bild);
    glatt(p);
    Zufall z(hell ? 41 : 43);
    const QColor grund = hell ? QColor(232, 218, 184) : QColor(172, 172, 178);
    QLinearGradient lg(0, 0, SB, SH);
    lg.setColorAt(0, grund.lighter(106));
    lg.setColorAt(1, grund.darker(106));
    p.fillRect(QRectF(0, 0, SB, SH), lg);
    p.setPen(Qt::NoPen);
    if (hell) {
        // soft layers of sandstone
        for (int i = 0; i < 9; ++i) {
            QPainterPath schicht;
            const double y = i * 17 + z.zwischen(-3, 3);
            schicht.moveTo(0, y);
            schicht.cubicTo(120, y + z.zwischen(-6, 6), 250, y + z.zwischen(-6, 6), SB, y + z.zwischen(-4, 4));
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(196, 170, 120, 90), z.zwischen(2, 5)));
            p.drawPath(schicht);
        }
        for (int i = 0; i < 500; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(z.zahl() < 0.5 ? QColor(200, 180, 140, 120) : QColor(250, 244, 226, 140));
            p.drawEllipse(QPointF(z.zwischen(0, SB), z.zwischen(0, SH)), 0.9, 0.9);
        }
    } else {
        // speckles of black, white and pink crystals
        for (int i = 0; i < 2200; ++i) {
            const double a = z.zahl();
            QColor c = a < 0.4 ? QColor(70, 70, 76) : (a < 0.75 ? QColor(230, 230, 232) : QColor(200, 150, 150));
            c.setAlpha(z.ganz(110, 220));
            p.setBrush(c);
            const double r = z.zwischen(0.5, 1.6);
            p.drawEllipse(QPointF(z.zwischen(0, SB), z.zwischen(0, SH)), r, r * z.zwischen(0.6, 1.0));
        }
    }
    // a chiselled bevel
    const QColor licht = grund.lighter(125), schatten = grund.darker(150);
    p.setPen(Qt::NoPen);
    p.setBrush(licht);
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(SB, 0), QPointF(SB - 6, 6), QPointF(6, 6), QPointF(6, SH - 6), QPointF(0, SH)}));
    p.setBrush(schatten);
    p.drawPolygon(QPolygonF({QPointF(SB, SH), QPointF(0, SH), QPointF(6, SH - 6), QPointF(SB - 6, SH - 6), QPointF(SB - 6, 6), QPointF(SB, 0)}));
    return bild;
}

// A white "i" centred on `mitte`.
void i_zeichen(QPainter& p, QPointF mitte, double pixel) {
    QPainterPath i = textpfad(QStringLiteral("i"), pixel);
    i.translate(mitte - i.boundingRect().center());
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(i);
}

void infoschild_malen(QPainter& p, double w, double h, double rand, bool zeichen) {
    QPainterPath tafel;
    tafel.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), rand * 1.6, rand * 1.6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 70, 160));
    p.drawPath(tafel);
    QPainterPath innen;
    innen.addRoundedRect(QRectF(rand, rand, w - 2 * rand, h - 2 * rand), rand * 0.8, rand * 0.8);
    QLinearGradient lg(0, 0, 0, h);
    lg.setColorAt(0, QColor(246, 250, 255));
    lg.setColorAt(1, QColor(214, 228, 246));
    p.setBrush(lg);
    p.drawPath(innen);
    if (!zeichen) return;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 70, 160));
    const double r = h * 0.33;
    p.drawEllipse(QPointF(w / 2, h / 2), r, r);
    i_zeichen(p, QPointF(w / 2, h / 2), r * 1.5);
}

QImage infoschild() {
    QImage bild = leinwand(SB, SH);
    QPainter p(&bild);
    glatt(p);
    infoschild_malen(p, SB, SH, 7, false);
    // small "i" marks in the upper corners, clear of the text
    for (double x : {20.0, SB - 20.0}) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 70, 160));
        p.drawEllipse(QPointF(x, 20), 8, 8);
        i_zeichen(p, QPointF(x, 20), 13);
    }
    return bild;
}

QImage infoschild_klein() {
    QImage bild = leinwand(33, 25);
    QPainter p(&bild);
    glatt(p);
    infoschild_malen(p, 33, 25, 2.5, true);
    return bild;
}

}  // namespace

void schilder_hinzufuegen(std::vector<Bildeintrag>& liste) {
    const QSize gezeigt(SB, SH);  // 5535 × 2175 twips
    liste.push_back({"grafiken/holz.jpg", holz(false), Format::Jpeg, gezeigt, "Schilder"});
    liste.push_back({"grafiken/holz(vermodert).jpg", holz(true), Format::Jpeg, gezeigt, "Schilder"});
    liste.push_back({"grafiken/granit.jpg", stein(false), Format::Jpeg, gezeigt, "Schilder"});
    liste.push_back({"grafiken/hellesgestein.jpg", stein(true), Format::Jpeg, gezeigt, "Schilder"});
    liste.push_back({"grafiken/infoschild.gif", infoschild(), Format::GifTransparent, gezeigt, "Schilder"});
    liste.push_back({"grafiken/infoschild(klein).gif", infoschild_klein(), Format::GifTransparent, QSize(33, 25), "Schilder"});
}

}  // namespace welt::bilder
