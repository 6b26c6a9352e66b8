// The screen pictures: the title landscape, the intro parchment, the menu,
// the save-slot screen, the dialog frame and the fight background.
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

#include "platform/schrift/schrift.h"
#include "world/builder/bilder/maler.h"
#include "world/builder/bilder/sammlung.h"

namespace welt::bilder {

namespace {

constexpr double PI = 3.14159265358979323846;

// A line of hills: a smooth ridge through the given heights, filled down to `unten`.
QPainterPath huegel(double breite, double unten, std::initializer_list<double> hoehen) {
    QPainterPath p;
    const int n = static_cast<int>(hoehen.size());
    const double schritt = breite / (n - 1);
    auto it = hoehen.begin();
    p.moveTo(0, unten);
    p.lineTo(0, *it);
    double x = 0, y = *it;
    ++it;
    for (; it != hoehen.end(); ++it) {
        const double nx = x + schritt, ny = *it;
        p.cubicTo(x + schritt * 0.5, y, nx - schritt * 0.5, ny, nx, ny);
        x = nx;
        y = ny;
    }
    p.lineTo(breite, unten);
    p.closeSubpath();
    return p;
}

void wolke(QPainter& p, double x, double y, double s, int alpha) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, alpha));
    QPainterPath w;
    w.addEllipse(QPointF(x, y), 40 * s, 14 * s);
    w.addEllipse(QPointF(x - 26 * s, y + 4 * s), 26 * s, 10 * s);
    w.addEllipse(QPointF(x + 28 * s, y + 3 * s), 30 * s, 11 * s);
    w.addEllipse(QPointF(x + 4 * s, y - 8 * s), 24 * s, 12 * s);
    w.setFillRule(Qt::WindingFill);
    p.drawPath(w.simplified());
}

void baum(QPainter& p, double x, double boden, double h, const QColor& laub, bool tanne) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 60, 36));
    p.drawRect(QRectF(x - h * 0.06, boden - h * 0.3, h * 0.12, h * 0.3));
    if (tanne) {
        for (int i = 0; i < 3; ++i) {
            const double oben = boden - h + i * h * 0.22, unten = boden - h * 0.25 - (2 - i) * h * 0.12;
            const double w = h * (0.22 + i * 0.08);
            QLinearGradient lg(x - w, 0, x + w, 0);
            lg.setColorAt(0, laub.lighter(115));
            lg.setColorAt(1, laub.darker(130));
            p.setBrush(lg);
            p.drawPolygon(QPolygonF({QPointF(x, oben), QPointF(x + w, unten), QPointF(x - w, unten)}));
        }
    } else {
        QRadialGradient rg(QPointF(x - h * 0.12, boden - h * 0.78), h * 0.5);
        rg.setColorAt(0, laub.lighter(125));
        rg.setColorAt(1, laub.darker(130));
        p.setBrush(rg);
        QPainterPath krone;
        krone.addEllipse(QPointF(x, boden - h * 0.65), h * 0.34, h * 0.32);
        krone.addEllipse(QPointF(x - h * 0.2, boden - h * 0.52), h * 0.22, h * 0.2);
        krone.addEllipse(QPointF(x + h * 0.2, boden - h * 0.54), h * 0.22, h * 0.2);
        krone.setFillRule(Qt::WindingFill);
        p.drawPath(krone.simplified());
    }
}

void burg(QPainter& p, double x, double boden, double s) {
    const QColor mauer(196, 190, 182), dach(180, 54, 48);
    auto turm = [&](double tx, double breite, double hoehe) {
        QLinearGradient lg(tx - breite / 2, 0, tx + breite / 2, 0);
        lg.setColorAt(0, mauer.lighter(112));
        lg.setColorAt(1, mauer.darker(125));
        p.setPen(QPen(mauer.darker(170), 1));
        p.setBrush(lg);
        p.drawRect(QRectF(tx - breite / 2, boden - hoehe, breite, hoehe));
        p.setBrush(dach);
        p.setPen(QPen(dach.darker(150), 1));
        p.drawPolygon(QPolygonF({QPointF(tx - breite / 2 - 3 * s, boden - hoehe), QPointF(tx + breite / 2 + 3 * s, boden - hoehe),
                                 QPointF(tx, boden - hoehe - breite * 1.3)}));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 50, 60));
        p.drawRect(QRectF(tx - 1.5 * s, boden - hoehe + 8 * s, 3 * s, 6 * s));
    };
    // the wall with battlements
    p.setPen(QPen(mauer.darker(170), 1));
    p.setBrush(mauer.darker(108));
    p.drawRect(QRectF(x - 46 * s, boden - 28 * s, 92 * s, 28 * s));
    for (int i = 0; i < 9; ++i) p.drawRect(QRectF(x - 46 * s + i * 11 * s, boden - 33 * s, 6 * s, 5 * s));
    p.setBrush(QColor(70, 50, 40));
    p.drawRoundedRect(QRectF(x - 7 * s, boden - 18 * s, 14 * s, 18 * s), 6 * s, 6 * s);
    turm(x - 46 * s, 16 * s, 52 * s);
    turm(x + 46 * s, 16 * s, 52 * s);
    turm(x, 22 * s, 74 * s);
    // a banner on the keep
    p.setPen(QPen(QColor(60, 40, 30), 1));
    p.drawLine(QPointF(x, boden - 74 * s - 28 * s), QPointF(x, boden - 74 * s - 44 * s));
    p.setBrush(QColor(240, 200, 40));
    p.drawPolygon(QPolygonF({QPointF(x, boden - 118 * s), QPointF(x + 14 * s, boden - 114 * s), QPointF(x, boden - 110 * s)}));
}

void titel(QPainter& p, const QString& text, double mitte_x, double grundlinie, double punkt) {
    QPainterPath pfad = textpfad(text, plattform::punkt_zu_pixel(punkt));
    const QRectF r = pfad.boundingRect();
    pfad.translate(mitte_x - r.center().x(), grundlinie);
    // shadow, thick outline, golden fill
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawPath(pfad.translated(4, 5));
    p.setPen(QPen(QColor(70, 36, 14), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(pfad);
    QLinearGradient lg(0, grundlinie - r.height(), 0, grundlinie);
    lg.setColorAt(0, QColor(255, 246, 170));
    lg.setColorAt(0.5, QColor(246, 196, 60));
    lg.setColorAt(1, QColor(196, 120, 30));
    p.setPen(QPen(QColor(255, 250, 220), 1.5));
    p.setBrush(lg);
    p.drawPath(pfad);
}

QImage start() {
    QImage bild(800, 600, QImage::Format_RGB32);
    bild.fill(Qt::black);
    QPainter p(&bild);
    glatt(p);
    Zufall z(101);
    // dawn sky
    QLinearGradient himmel(0, 0, 0, 230);
    himmel.setColorAt(0, QColor(62, 112, 196));
    himmel.setColorAt(0.6, QColor(150, 190, 236));
    himmel.setColorAt(1, QColor(252, 226, 180));
    p.fillRect(QRectF(0, 0, 800, 240), himmel);
    QRadialGradient sonne(QPointF(560, 200), 140);
    sonne.setColorAt(0, QColor(255, 250, 220, 230));
    sonne.setColorAt(0.2, QColor(255, 230, 160, 140));
    sonne.setColorAt(1, QColor(255, 200, 120, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sonne);
    p.drawEllipse(QPointF(560, 200), 140, 140);
    wolke(p, 110, 70, 1.2, 200);
    wolke(p, 690, 50, 1.0, 190);
    wolke(p, 330, 170, 0.7, 150);
    // far mountains with snow
    QPainterPath berge;
    berge.moveTo(0, 220);
    const double spitzen[][2] = {{0, 178}, {70, 140}, {130, 176}, {210, 118}, {290, 168}, {350, 150}, {420, 182},
                                 {500, 132}, {580, 176}, {650, 146}, {730, 172}, {800, 150}};
    for (const auto& s : spitzen) berge.lineTo(s[0], s[1]);
    berge.lineTo(800, 230);
    berge.lineTo(0, 230);
    berge.closeSubpath();
    QLinearGradient bl(0, 118, 0, 230);
    bl.setColorAt(0, QColor(120, 130, 170));
    bl.setColorAt(1, QColor(170, 180, 200));
    p.setBrush(bl);
    p.drawPath(berge);
    p.setBrush(QColor(246, 248, 255));
    for (const auto& s : spitzen) {
        if (s[1] > 160) continue;
        const double t = 16;
        p.drawPolygon(QPolygonF({QPointF(s[0], s[1]), QPointF(s[0] + t, s[1] + t * 0.7), QPointF(s[0] + 4, s[1] + t * 0.5),
                                 QPointF(s[0] - 5, s[1] + t * 0.75), QPointF(s[0] - t, s[1] + t * 0.7)}));
    }
    // distant hills and a small lake below the mountains
    p.setBrush(QColor(150, 190, 130));
    p.drawPath(huegel(800, 300, {214, 206, 216, 204, 212, 200, 210}));
    p.setBrush(QColor(170, 210, 236));
    p.drawEllipse(QPointF(200, 222), 90, 8);
    p.setBrush(QColor(220, 236, 246));
    p.drawRect(QRectF(160, 220, 40, 1.5));
    // the castle on its hill on the right
    p.setBrush(QColor(136, 180, 110));
    p.drawPath(huegel(800, 300, {240, 236, 230, 226, 200, 196, 224}));
    burg(p, 668, 204, 0.9);
    for (int i = 0; i < 22; ++i) baum(p, z.zwischen(0, 800), 226 + z.zwischen(0, 8), z.zwischen(12, 20), QColor(70, 120, 70), z.zahl() < 0.5);
    // wide light meadows, where the menu and the name entry lie
    QLinearGradient wiese(0, 230, 0, 600);
    wiese.setColorAt(0, QColor(182, 220, 132));
    wiese.setColorAt(1, QColor(150, 204, 104));
    p.setBrush(wiese);
    p.drawPath(huegel(800, 600, {250, 244, 252, 246, 240, 248, 242}));
    // a winding path from the front to the castle
    QPainterPath weg;
    weg.moveTo(540, 600);
    weg.cubicTo(720, 520, 740, 420, 660, 340);
    weg.cubicTo(610, 290, 700, 260, 668, 206);
    weg.lineTo(672, 206);
    weg.cubicTo(710, 262, 630, 290, 682, 338);
    weg.cubicTo(770, 420, 750, 530, 620, 600);
    weg.closeSubpath();
    p.setBrush(QColor(226, 206, 156));
    p.drawPath(weg);
    // flowers sprinkled thinly away from the texts
    for (int i = 0; i < 260; ++i) {
        const QPointF q(z.zwischen(0, 800), z.zwischen(260, 600));
        const bool frei = (q.x() > 60 && q.x() < 740 && q.y() < 420) || (q.x() > 220 && q.x() < 580) || (q.x() < 140 && q.y() > 560);
        if (frei) continue;
        const double a = z.zahl();
        p.setBrush(a < 0.4 ? QColor(250, 250, 250) : (a < 0.7 ? QColor(250, 220, 60) : QColor(230, 90, 120)));
        const double r = 1.2 + (q.y() - 260) / 140.0;
        p.drawEllipse(q, r, r);
    }
    // framing trees in the front corners
    baum(p, 30, 560, 190, QColor(60, 120, 56), false);
    baum(p, 92, 520, 110, QColor(50, 104, 60), true);
    baum(p, 782, 570, 200, QColor(56, 112, 52), false);
    baum(p, 742, 520, 100, QColor(50, 104, 60), true);
    // a soft light mist over the middle so that the texts stand out
    QRadialGradient nebel(QPointF(400, 430), 300);
    nebel.setColorAt(0, QColor(255, 255, 240, 90));
    nebel.setColorAt(1, QColor(255, 255, 240, 0));
    p.setBrush(nebel);
    p.drawEllipse(QPointF(400, 430), 300, 220);
    titel(p, QStringLiteral("Morvandel"), 400, 118, 66);
    return bild;
}

// Old paper with soft stains and a darker edge.
void pergament(QPainter& p, const QRectF& r, std::uint64_t saat, bool flecken) {
    Zufall z(saat);
    p.fillRect(r, QColor(240, 226, 188));
    p.setPen(Qt::NoPen);
    if (flecken)
        for (int i = 0; i < 40; ++i) {
            const QPointF q(z.zwischen(r.left(), r.right()), z.zwischen(r.top(), r.bottom()));
            const double rad = z.zwischen(20, 70);
            QRadialGradient rg(q, rad);
            rg.setColorAt(0, QColor(214, 190, 140, z.ganz(20, 50)));
            rg.setColorAt(1, QColor(214, 190, 140, 0));
            p.setBrush(rg);
            p.drawEllipse(q, rad, rad);
        }
    const double rad = std::max(r.width(), r.height()) * 0.75;
    QRadialGradient rand(r.center(), rad);
    rand.setColorAt(0.6, QColor(160, 110, 50, 0));
    rand.setColorAt(1, QColor(150, 100, 40, 110));
    p.setBrush(rand);
    p.drawRect(r);
}

QImage intro() {
    QImage bild(800, 600, QImage::Format_RGB32);
    bild.fill(Qt::black);
    QPainter p(&bild);
    glatt(p);
    pergament(p, QRectF(0, 0, 800, 600), 202, true);
    // a faint map of the land behind the text
    Zufall z(203);
    QColor tinte(150, 110, 70, 70);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(tinte, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath kueste;
    for (int i = 0; i < 20; ++i) {
        const double w = i * 2 * PI / 20;
        const double r = 230 + z.zwischen(-30, 30);
        const QPointF q(400 + std::cos(w) * r * 1.35, 300 + std::sin(w) * r);
        if (i == 0) kueste.moveTo(q);
        else kueste.lineTo(q);
    }
    kueste.closeSubpath();
    p.drawPath(kueste);
    p.setPen(QPen(tinte, 1.6));
    for (int i = 0; i < 9; ++i) {
        const double x = 180 + i * 34, y = 150 + (i % 3) * 10;
        p.drawPolyline(QPolygonF({QPointF(x - 14, y + 14), QPointF(x, y - 6), QPointF(x + 14, y + 14)}));
    }
    for (int i = 0; i < 14; ++i) {
        const double x = z.zwischen(220, 600), y = z.zwischen(330, 450);
        p.drawEllipse(QPointF(x, y), 6, 6);
        p.drawLine(QPointF(x, y + 6), QPointF(x, y + 11));
    }
    QPainterPath fluss;
    fluss.moveTo(330, 170);
    fluss.cubicTo(300, 260, 420, 300, 380, 400);
    fluss.cubicTo(360, 450, 420, 500, 470, 540);
    p.drawPath(fluss);
    // compass rose
    p.save();
    p.translate(680, 470);
    p.setPen(QPen(tinte, 1.6));
    p.drawEllipse(QPointF(0, 0), 40, 40);
    for (int i = 0; i < 4; ++i) {
        p.drawPolygon(QPolygonF({QPointF(0, -56), QPointF(8, -8), QPointF(-8, -8)}));
        p.rotate(90);
    }
    p.restore();
    // a border of two brown lines
    p.setPen(QPen(QColor(120, 76, 36), 4));
    p.drawRect(QRectF(14, 14, 772, 572));
    p.setPen(QPen(QColor(120, 76, 36), 1.5));
    p.drawRect(QRectF(24, 24, 752, 552));
    return bild;
}

// Dark wood with grain, the ground of the menu and the dialog frame.
void holzgrund(QPainter& p, const QRectF& r, std::uint64_t saat) {
    Zufall z(saat);
    QLinearGradient lg(r.topLeft(), r.bottomRight());
    lg.setColorAt(0, QColor(110, 66, 34));
    lg.setColorAt(1, QColor(82, 48, 24));
    p.fillRect(r, lg);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < static_cast<int>(r.height() / 5); ++i) {
        const double y = r.top() + z.zwischen(0, r.height());
        QPainterPath maser;
        maser.moveTo(r.left(), y);
        maser.cubicTo(r.left() + r.width() * 0.3, y + z.zwischen(-4, 4), r.left() + r.width() * 0.7, y + z.zwischen(-4, 4),
                      r.right(), y + z.zwischen(-3, 3));
        p.setPen(QPen(QColor(60, 34, 16, 90), z.zwischen(0.8, 2)));
        p.drawPath(maser);
    }
}

void goldrand(QPainter& p, const QRectF& r, double radius) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(60, 36, 16), 5));
    p.drawRoundedRect(r, radius, radius);
    p.setPen(QPen(QColor(222, 182, 80), 2.5));
    p.drawRoundedRect(r, radius, radius);
}

QImage inventar() {
    QImage bild(800, 600, QImage::Format_RGB32);
    bild.fill(Qt::black);
    QPainter p(&bild);
    glatt(p);
    holzgrund(p, QRectF(0, 0, 800, 600), 301);
    // the page on the left (with the lines under it), the items on the right, the play time below them
    const QRectF seite(14, 14, 532, 574), liste(556, 14, 232, 460), zeit(552, 482, 224, 106);
    for (const QRectF& r : {seite, liste, zeit}) {
        p.save();
        QPainterPath rund;
        rund.addRoundedRect(r, 10, 10);
        p.setClipPath(rund);
        pergament(p, r, static_cast<std::uint64_t>(r.left() + r.top()), false);
        p.restore();
        goldrand(p, r, 10);
    }
    // thin rules between the groups of items, clear of their text
    p.setPen(QPen(QColor(176, 140, 90), 1.5));
    for (int top : {2100, 3060, 3990, 6000}) {
        const double y = (top + 150) / 15.0;
        p.drawLine(QPointF(liste.left() + 30, y), QPointF(liste.right() - 30, y));
    }
    // small corner ornaments of the page
    p.setBrush(QColor(196, 150, 70));
    p.setPen(Qt::NoPen);
    for (QPointF e : {seite.topLeft() + QPointF(14, 14), seite.topRight() + QPointF(-14, 14),
                      seite.bottomLeft() + QPointF(14, -14), seite.bottomRight() + QPointF(-14, -14)}) {
        p.drawPolygon(QPolygonF({e + QPointF(0, -6), e + QPointF(6, 0), e + QPointF(0, 6), e + QPointF(-6, 0)}));
    }
    return bild;
}

QImage spielstand() {
    QImage bild(800, 600, QImage::Format_RGB32);
    bild.fill(Qt::black);
    QPainter p(&bild);
    glatt(p);
    // night sky with stars over a dark stone floor
    QLinearGradient himmel(0, 0, 0, 600);
    himmel.setColorAt(0, QColor(14, 20, 58));
    himmel.setColorAt(0.7, QColor(36, 44, 100));
    himmel.setColorAt(1, QColor(30, 24, 50));
    p.fillRect(QRectF(0, 0, 800, 600), himmel);
    Zufall z(401);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 160; ++i) {
        const double r = z.zwischen(0.5, 1.6);
        p.setBrush(QColor(255, 255, 230, z.ganz(120, 255)));
        p.drawEllipse(QPointF(z.zwischen(0, 800), z.zwischen(0, 600)), r, r);
    }
    QRadialGradient mond(QPointF(720, 60), 40);
    mond.setColorAt(0, QColor(255, 252, 220));
    mond.setColorAt(0.5, QColor(250, 240, 190));
    mond.setColorAt(0.55, QColor(250, 240, 190, 60));
    mond.setColorAt(1, QColor(250, 240, 190, 0));
    p.setBrush(mond);
    p.drawEllipse(QPointF(720, 60), 40, 40);
    // a frame of dark stone
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(70, 70, 90), 10));
    p.drawRect(QRectF(5, 5, 790, 590));
    p.setPen(QPen(QColor(200, 170, 90), 2));
    p.drawRect(QRectF(12, 12, 776, 576));
    // a faint band behind the heading and the question
    for (double y : {14.0, 494.0}) {
        QLinearGradient band(0, y, 0, y + 44);
        band.setColorAt(0, QColor(0, 0, 0, 0));
        band.setColorAt(0.5, QColor(0, 0, 20, 110));
        band.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(QRectF(14, y, 772, 44), band);
    }
    return bild;
}

QImage textrahmen() {
    QImage bild(800, 200, QImage::Format_RGB32);
    bild.fill(Qt::black);
    QPainter p(&bild);
    glatt(p);
    holzgrund(p, QRectF(0, 0, 800, 200), 501);
    // the paper for the four lines, from the left edge to the face
    const QRectF papier(8, 8, 596, 184);
    p.save();
    QPainterPath rund;
    rund.addRoundedRect(papier, 8, 8);
    p.setClipPath(rund);
    pergament(p, papier, 502, false);
    p.restore();
    goldrand(p, papier, 8);
    // the sunken frame of the face (160 × 160 at 616, 16)
    const QRectF gesicht(612, 12, 168, 168);
    p.fillRect(gesicht, QColor(40, 24, 12));
    goldrand(p, gesicht.adjusted(-1, -1, 1, 1), 4);
    return bild;
}

QImage gras() {
    // The fight background: stretched over the upper part of the fight box
    // (800 × about 490 pixels), the monster on the far side, the hero near.
    QImage bild(800, 490, QImage::Format_RGB32);
    bild.fill(Qt::black);
    QPainter p(&bild);
    glatt(p);
    Zufall z(601);
    QLinearGradient himmel(0, 0, 0, 150);
    himmel.setColorAt(0, QColor(110, 170, 236));
    himmel.setColorAt(1, QColor(210, 232, 250));
    p.fillRect(QRectF(0, 0, 800, 160), himmel);
    wolke(p, 140, 50, 1.1, 220);
    wolke(p, 650, 36, 0.9, 210);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 160, 120));
    p.drawPath(huegel(800, 200, {130, 118, 128, 112, 124, 116, 130}));
    for (int i = 0; i < 40; ++i) baum(p, z.zwischen(0, 800), 148 + z.zwischen(0, 6), z.zwischen(18, 30), QColor(60, 110, 60), z.zahl() < 0.4);
    QLinearGradient wiese(0, 145, 0, 490);
    wiese.setColorAt(0, QColor(140, 196, 90));
    wiese.setColorAt(1, QColor(70, 150, 50));
    p.setBrush(wiese);
    p.drawPath(huegel(800, 490, {150, 146, 152, 148, 150}));
    // grass tufts, smaller in the distance
    for (int i = 0; i < 900; ++i) {
        const double y = 150 + std::pow(z.zahl(), 0.8) * 340;
        const double x = z.zwischen(0, 800);
        const double h = 2 + (y - 150) / 22;
        p.setPen(QPen(z.zahl() < 0.5 ? QColor(60, 130, 40) : QColor(150, 210, 100), 1 + (y - 150) / 200));
        p.drawLine(QPointF(x, y), QPointF(x - h * 0.3, y - h));
        p.drawLine(QPointF(x, y), QPointF(x + h * 0.3, y - h));
        p.drawLine(QPointF(x, y), QPointF(x, y - h * 1.2));
    }
    for (int i = 0; i < 60; ++i) {
        const double y = z.zwischen(170, 480), x = z.zwischen(0, 800);
        p.setPen(Qt::NoPen);
        p.setBrush(z.zahl() < 0.5 ? QColor(250, 250, 250) : QColor(250, 220, 60));
        const double r = 1 + (y - 150) / 120;
        p.drawEllipse(QPointF(x, y), r, r);
    }
    // worn ground where the two stand
    for (QPointF o : {QPointF(400, 212), QPointF(400, 470)}) {
        QRadialGradient fleck(o, 90);
        fleck.setColorAt(0, QColor(170, 150, 90, 140));
        fleck.setColorAt(1, QColor(170, 150, 90, 0));
        p.setBrush(fleck);
        p.drawEllipse(o, 110, o.y() < 300 ? 22 : 40);
    }
    return bild;
}

}  // namespace

void bildschirme_hinzufuegen(std::vector<Bildeintrag>& liste) {
    const QSize voll(800, 600);
    liste.push_back({"grafiken/start.jpg", start(), Format::Jpeg, voll, "Bildschirme"});
    liste.push_back({"grafiken/Intro.jpg", intro(), Format::Jpeg, voll, "Bildschirme"});
    liste.push_back({"grafiken/inventar.gif", inventar(), Format::Gif, voll, "Bildschirme"});
    liste.push_back({"grafiken/spielstand.gif", spielstand(), Format::Gif, voll, "Bildschirme"});
    liste.push_back({"grafiken/textrahmen.gif", textrahmen(), Format::Gif, QSize(800, 200), "Bildschirme"});
    liste.push_back({"grafiken/hintergrund/gras.jpg", gras(), Format::Jpeg, QSize(800, 490), "Bildschirme"});
}

}  // namespace welt::bilder
