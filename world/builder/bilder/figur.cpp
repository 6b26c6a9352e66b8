#include "world/builder/bilder/figur.h"

#include <QPainterPathStroker>
#include <cmath>

#include "world/builder/bilder/maler.h"

namespace welt::bilder {

namespace {

constexpr double STRICH = 0.75;
constexpr double PI = 3.14159265358979323846;

// Key heights and widths of a figure on the 32 × 64 grid.
struct Mass {
    double fuss, bein, huefte, schulter, kopfy, kopfr;
    double sb, tb;      // shoulder and waist width
    double glied;       // width of legs and arms
    double armlaenge;
};

Mass masse(const Figur& f) {
    Mass m{};
    const double s = f.groesse;
    const double koerper = 0.6 + 0.4 * s;
    m.fuss = 62.5;
    m.bein = 16.5 * s;
    m.huefte = m.fuss - m.bein;
    m.schulter = m.huefte - 14.0 * s;
    m.kopfr = s < 0.9 ? 5.5 : 6.0;
    m.kopfy = m.schulter - m.kopfr * 0.85;
    if (f.gebeugt) {
        m.kopfy += 1.6;
        m.schulter += 0.8;
    }
    m.sb = 12.5 * f.breite * koerper;
    m.tb = 10.0 * f.breite * koerper;
    m.glied = 4.2 * koerper;
    m.armlaenge = (m.huefte + 1.0) - (m.schulter + 1.6);
    return m;
}

// A limb: a capsule from a to b.
QPainterPath glied(QPointF a, QPointF b, double breite) {
    QPainterPath linie;
    linie.moveTo(a);
    linie.lineTo(b);
    QPainterPathStroker st;
    st.setWidth(breite);
    st.setCapStyle(Qt::RoundCap);
    st.setJoinStyle(Qt::RoundJoin);
    return st.createStroke(linie).simplified();
}

QPainterPath ellipse(double cx, double cy, double rx, double ry) {
    QPainterPath p;
    p.addEllipse(QPointF(cx, cy), rx, ry);
    return p;
}

QPainterPath rechteck(double x1, double y1, double x2, double y2) {
    QPainterPath p;
    p.addRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)));
    return p;
}

QPainterPath vieleck(std::initializer_list<QPointF> punkte) {
    QPainterPath p;
    bool erst = true;
    for (const QPointF& q : punkte) {
        if (erst) p.moveTo(q);
        else p.lineTo(q);
        erst = false;
    }
    p.closeSubpath();
    return p;
}

// A braid: a chain of small ellipses from a to b.
void zopf(QPainter& p, QPointF a, QPointF b, double breite, const QColor& farbe, const QColor& band, bool mitband) {
    const int glieder = std::max(3, static_cast<int>(std::hypot(b.x() - a.x(), b.y() - a.y()) / 2.0));
    for (int i = 0; i <= glieder; ++i) {
        const double t = static_cast<double>(i) / glieder;
        const QPointF q = a + (b - a) * t;
        const double w = breite * (1.0 - 0.35 * t);
        form(p, ellipse(q.x(), q.y(), w / 2, 1.5), farbe, STRICH * 0.8);
    }
    if (mitband) form(p, ellipse(b.x(), b.y() + 0.6, breite * 0.45, 0.9), band, STRICH * 0.6);
}

void schuh(QPainter& p, double x, double y, double vor, const QColor& farbe) {
    QPainterPath s;
    s.moveTo(x - 2.4 + vor * 0.2, y + 1.2);
    s.lineTo(x + 2.4 + vor, y + 1.2);
    s.quadTo(x + 2.6 + vor, y - 1.3, x + vor * 0.3, y - 1.4);
    s.quadTo(x - 2.6, y - 1.2, x - 2.4 + vor * 0.2, y + 1.2);
    form(p, s, farbe, STRICH);
}

// ---- face and hair, front and back ----

void gesicht_vorne(QPainter& p, const Figur& f, const Mass& m) {
    const double cx = 16, cy = m.kopfy;
    const QColor augen(40, 30, 30);
    p.setPen(Qt::NoPen);
    // cheeks
    p.setBrush(QColor(230, 110, 110, 70));
    p.drawEllipse(QPointF(cx - 3.4, cy + 2.2), 1.4, 0.9);
    p.drawEllipse(QPointF(cx + 3.4, cy + 2.2), 1.4, 0.9);
    // eyes
    for (double sx : {-2.3, 2.3}) {
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(cx + sx, cy + 0.5), 1.15, 1.3);
        p.setBrush(augen);
        p.drawEllipse(QPointF(cx + sx, cy + 0.65), 0.8, 1.05);
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawEllipse(QPointF(cx + sx + 0.3, cy + 0.25), 0.28, 0.28);
    }
    // brows
    QColor braue = f.frisur == Frisur::Kranz ? f.bartfarbe : f.haare.darker(130);
    p.setPen(QPen(braue, f.gebeugt ? 0.8 : 0.55, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(cx - 3.3, cy - 1.2), QPointF(cx - 1.4, cy - 1.35));
    p.drawLine(QPointF(cx + 1.4, cy - 1.35), QPointF(cx + 3.3, cy - 1.2));
    // nose and mouth
    p.setPen(QPen(f.haut.darker(135), 0.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(cx - 0.3, cy + 2.3), QPointF(cx + 0.5, cy + 2.3));
    p.setPen(QPen(QColor(160, 60, 60), 0.6, Qt::SolidLine, Qt::RoundCap));
    QPainterPath mund;
    mund.moveTo(cx - 1.2, cy + 3.7);
    mund.quadTo(cx, cy + 4.3, cx + 1.2, cy + 3.7);
    p.setBrush(Qt::NoBrush);
    p.drawPath(mund);
    if (f.gebeugt) {
        p.setPen(QPen(f.haut.darker(125), 0.4));
        p.drawLine(QPointF(cx - 4.2, cy + 0.6), QPointF(cx - 3.6, cy + 1.2));
        p.drawLine(QPointF(cx + 4.2, cy + 0.6), QPointF(cx + 3.6, cy + 1.2));
    }
}

// The top of the hair, shared by several styles: a cap with the fringe at
// `stirn` and sides reaching down to `seite`.
QPainterPath haarkappe(const Mass& m, double stirn, double seite, double dicke) {
    const double cx = 16, cy = m.kopfy, r = m.kopfr;
    QPainterPath kappe = ellipse(cx, cy - 0.4, r + dicke, r * 1.02 + dicke);
    QPainterPath oben = rechteck(cx - r - 3, cy - r - 4, cx + r + 3, cy - stirn);
    QPainterPath seiten = rechteck(cx - r - 3, cy - r - 4, cx - r + 1.6, cy + seite)
                              .united(rechteck(cx + r - 1.6, cy - r - 4, cx + r + 3, cy + seite));
    return kappe.intersected(oben.united(seiten));
}

void haare_hinten_vorne(QPainter& p, const Figur& f, const Mass& m) {
    // hair that lies behind the head when seen from the front
    const double cx = 16, cy = m.kopfy, r = m.kopfr;
    if (f.frisur == Frisur::Lang) {
        QPainterPath h;
        h.moveTo(cx - r - 1.0, cy - 1);
        h.lineTo(cx - r - 1.8, m.schulter + 6.5);
        h.quadTo(cx, m.schulter + 8.0, cx + r + 1.8, m.schulter + 6.5);
        h.lineTo(cx + r + 1.0, cy - 1);
        h.closeSubpath();
        form(p, h, f.haare, STRICH);
    }
    if (f.frisur == Frisur::Dutt) form(p, ellipse(cx, cy - r - 0.6, 2.6, 2.1), f.haare, STRICH);
    if (f.frisur == Frisur::Zoepfe) {
        zopf(p, QPointF(cx - r - 0.4, cy + 0.5), QPointF(cx - r - 1.2, m.schulter + 4), 3.0, f.haare, f.haarbandfarbe, true);
        zopf(p, QPointF(cx + r + 0.4, cy + 0.5), QPointF(cx + r + 1.2, m.schulter + 4), 3.0, f.haare, f.haarbandfarbe, true);
    }
}

void haare_vorne(QPainter& p, const Figur& f, const Mass& m) {
    const double cx = 16, cy = m.kopfy, r = m.kopfr;
    switch (f.frisur) {
    case Frisur::Kurz:
        form(p, haarkappe(m, r * 0.42, -0.5, 0.7), f.haare, STRICH);
        break;
    case Frisur::Wuschel: {
        QPainterPath h = haarkappe(m, r * 0.35, -0.2, 0.8);
        for (int i = 0; i < 5; ++i) h = h.united(ellipse(cx - r + 1 + i * (2 * r - 2) / 4.0, cy - r + 0.3 - (i % 2) * 0.8, 1.6, 1.5));
        form(p, h, f.haare, STRICH);
        break;
    }
    case Frisur::Lang: {
        QPainterPath h = haarkappe(m, r * 0.3, r * 0.9, 0.9);
        form(p, h, f.haare, STRICH);
        break;
    }
    case Frisur::Zopf:
        form(p, haarkappe(m, r * 0.35, 0.8, 0.8), f.haare, STRICH);
        // the braid lies over the right shoulder
        zopf(p, QPointF(cx - r + 0.6, cy + 2.5), QPointF(cx - m.sb / 2 + 2.2, m.schulter + 9), 2.8, f.haare, f.haarbandfarbe,
             f.haarband);
        break;
    case Frisur::Zoepfe:
        form(p, haarkappe(m, r * 0.4, 0.5, 0.8), f.haare, STRICH);
        break;
    case Frisur::Dutt:
        form(p, haarkappe(m, r * 0.55, -0.6, 0.6), f.haare, STRICH);
        break;
    case Frisur::Kranz: {
        // a bald crown with tufts over the ears
        form(p, ellipse(cx - r + 0.2, cy - 0.3, 1.6, 2.4), f.haare, STRICH);
        form(p, ellipse(cx + r - 0.2, cy - 0.3, 1.6, 2.4), f.haare, STRICH);
        break;
    }
    }
    if (f.haarband && f.frisur != Frisur::Zoepfe) {
        QPainterPath band = ellipse(cx, cy - 0.4, r + 0.95, r * 1.02 + 0.95)
                                .subtracted(ellipse(cx, cy - 0.4, r + 0.1, r * 1.02 + 0.1))
                                .intersected(rechteck(cx - r - 3, cy - r * 0.62, cx + r + 3, cy - r * 0.34));
        form(p, band, f.haarbandfarbe, STRICH * 0.5);
    }
}

void bart_vorne(QPainter& p, const Figur& f, const Mass& m) {
    if (!f.bart) return;
    const double cx = 16, cy = m.kopfy, r = m.kopfr;
    QPainterPath b;
    if (f.langbart) {
        b.moveTo(cx - r + 0.3, cy + 0.8);
        b.quadTo(cx - r, m.schulter + 4, cx - 1.5, m.schulter + 8.5);
        b.lineTo(cx, m.schulter + 10.5);
        b.lineTo(cx + 1.5, m.schulter + 8.5);
        b.quadTo(cx + r, m.schulter + 4, cx + r - 0.3, cy + 0.8);
        b.quadTo(cx + r - 1.0, cy + 3.0, cx + 1.5, cy + 2.9);
        b.quadTo(cx, cy + 2.5, cx - 1.5, cy + 2.9);
        b.quadTo(cx - r + 1.0, cy + 3.0, cx - r + 0.3, cy + 0.8);
    } else {
        b.moveTo(cx - r + 0.2, cy + 0.4);
        b.quadTo(cx - r + 0.5, cy + r + 1.4, cx, cy + r + 1.3);
        b.quadTo(cx + r - 0.5, cy + r + 1.4, cx + r - 0.2, cy + 0.4);
        b.quadTo(cx + r - 1.4, cy + 3.3, cx + 1.6, cy + 2.9);
        b.quadTo(cx, cy + 2.6, cx - 1.6, cy + 2.9);
        b.quadTo(cx - r + 1.4, cy + 3.3, cx - r + 0.2, cy + 0.4);
    }
    form(p, b, f.bartfarbe, STRICH);
    // the mouth shows through the beard
    p.setPen(QPen(QColor(120, 50, 50), 0.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(cx - 1.0, cy + 3.9), QPointF(cx + 1.0, cy + 3.9));
}

void haare_hinten(QPainter& p, const Figur& f, const Mass& m) {
    // the head seen from behind
    const double cx = 16, cy = m.kopfy, r = m.kopfr;
    QPainterPath voll = ellipse(cx, cy - 0.3, r + 0.8, r * 1.02 + 0.8);
    switch (f.frisur) {
    case Frisur::Kurz:
    case Frisur::Wuschel: {
        QPainterPath h = voll.intersected(rechteck(cx - r - 3, cy - r - 4, cx + r + 3, cy + r * 0.62));
        if (f.frisur == Frisur::Wuschel)
            for (int i = 0; i < 5; ++i) h = h.united(ellipse(cx - r + 1 + i * (2 * r - 2) / 4.0, cy - r + 0.3 - (i % 2) * 0.8, 1.6, 1.5));
        form(p, h, f.haare, STRICH);
        break;
    }
    case Frisur::Lang: {
        QPainterPath h = voll;
        QPainterPath unten;
        unten.moveTo(cx - r - 0.9, cy);
        unten.lineTo(cx - r - 1.8, m.schulter + 7.0);
        unten.quadTo(cx, m.schulter + 9.0, cx + r + 1.8, m.schulter + 7.0);
        unten.lineTo(cx + r + 0.9, cy);
        unten.closeSubpath();
        form(p, h.united(unten), f.haare, STRICH);
        p.setPen(QPen(f.haare.darker(125), 0.45));
        for (double dx : {-2.5, 0.0, 2.5}) p.drawLine(QPointF(cx + dx, cy + 1), QPointF(cx + dx * 1.2, m.schulter + 7));
        break;
    }
    case Frisur::Zopf:
        form(p, voll.intersected(rechteck(cx - r - 3, cy - r - 4, cx + r + 3, cy + r * 0.75)), f.haare, STRICH);
        zopf(p, QPointF(cx, cy + r * 0.6), QPointF(cx, m.huefte - 3), 3.0, f.haare, f.haarbandfarbe, f.haarband);
        break;
    case Frisur::Zoepfe:
        form(p, voll.intersected(rechteck(cx - r - 3, cy - r - 4, cx + r + 3, cy + r * 0.6)), f.haare, STRICH);
        zopf(p, QPointF(cx - r - 0.4, cy + 0.5), QPointF(cx - r - 1.2, m.schulter + 4), 3.0, f.haare, f.haarbandfarbe, true);
        zopf(p, QPointF(cx + r + 0.4, cy + 0.5), QPointF(cx + r + 1.2, m.schulter + 4), 3.0, f.haare, f.haarbandfarbe, true);
        break;
    case Frisur::Dutt:
        form(p, voll.intersected(rechteck(cx - r - 3, cy - r - 4, cx + r + 3, cy + r * 0.55)), f.haare, STRICH);
        form(p, ellipse(cx, cy - r * 0.2, 2.3, 2.0), f.haare.lighter(108), STRICH);
        p.setPen(QPen(f.haare.darker(135), 0.45, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(cx - 1.2, cy - r * 0.2 - 1.0, 2.4, 2.0), 30 * 16, 240 * 16);
        break;
    case Frisur::Kranz:
        form(p, voll.intersected(rechteck(cx - r - 3, cy - r * 0.1, cx + r + 3, cy + r * 0.65)), f.haare, STRICH);
        break;
    }
    if (f.haarband && f.frisur != Frisur::Zoepfe) {
        QPainterPath band = ellipse(cx, cy - 0.3, r + 1.0, r * 1.02 + 1.0)
                                .subtracted(ellipse(cx, cy - 0.3, r - 0.2, r))
                                .intersected(rechteck(cx - r - 3, cy - r * 0.62, cx + r + 3, cy - r * 0.34));
        form(p, band, f.haarbandfarbe, STRICH * 0.5);
    }
}

// ---- front and back ----

void vorne_hinten(QPainter& p, const Figur& f, const Mass& m, bool vorne, int bild) {
    const double cx = 16;
    double hebe[2] = {0, 0};
    double schwung[2] = {0, 0};  // arm swing: negative forward
    double wehen = 0;  // the cape's hem swings against the lifted leg
    if (bild == 2) {
        hebe[0] = 3.0;
        schwung[1] = -1.8;
        schwung[0] = 0.6;
        wehen = 1.2;
    } else if (bild == 3) {
        hebe[1] = 3.0;
        schwung[0] = -1.8;
        schwung[1] = 0.6;
        wehen = -1.2;
    }
    if (!vorne) {
        std::swap(hebe[0], hebe[1]);
        std::swap(schwung[0], schwung[1]);
    }
    const double beinabstand = 2.4 * (0.6 + 0.4 * f.groesse) * f.breite;

    auto umhang_form = [&]() {
        QPainterPath u;
        u.moveTo(cx - m.sb / 2 + 0.5, m.schulter + 0.5);
        u.lineTo(cx + m.sb / 2 - 0.5, m.schulter + 0.5);
        u.lineTo(cx + m.sb / 2 + 2.6 + wehen, m.huefte + m.bein * 0.5);
        u.quadTo(cx + wehen, m.huefte + m.bein * 0.58, cx - m.sb / 2 - 2.6 + wehen, m.huefte + m.bein * 0.5);
        u.closeSubpath();
        return u;
    };
    if (f.umhang && vorne) form(p, umhang_form(), f.umhangfarbe.darker(125), STRICH);
    if (vorne) haare_hinten_vorne(p, f, m);
    if (f.stock && !vorne) {
        p.setPen(QPen(QColor(90, 60, 30).darker(150), 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(cx - m.sb / 2 - 1.2, m.huefte - 0.5), QPointF(cx - m.sb / 2 - 1.6, m.fuss - 0.4));
        p.setPen(QPen(QColor(130, 90, 50), 1.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(cx - m.sb / 2 - 1.2, m.huefte - 0.5), QPointF(cx - m.sb / 2 - 1.6, m.fuss - 0.4));
    }

    // legs and shoes
    for (int i = 0; i < 2; ++i) {
        const double x = cx + (i == 0 ? -beinabstand : beinabstand);
        const double unten = m.fuss - 1.5 - hebe[i];
        form(p, glied(QPointF(x, m.huefte - 1), QPointF(x, unten), m.glied), f.kurzehose ? f.haut : f.hose, STRICH);
        if (f.kurzehose)
            form(p, rechteck(x - m.glied / 2 - 0.2, m.huefte - 1, x + m.glied / 2 + 0.2, m.huefte + m.bein * 0.42),
                 f.hose, STRICH);
        schuh(p, x + (i == 0 ? -0.2 : 0.2), unten + 0.4, 0, f.schuhe);
    }

    // skirt or tunic hem
    const double saum = f.kleid ? m.huefte + f.kleidlaenge * m.bein : m.huefte + 2.8 * f.groesse;
    {
        const double oben = m.huefte - 2.5;
        const double wb = m.tb / 2 + (f.kleid ? 2.8 + 2.5 * f.kleidlaenge : 1.0);
        QPainterPath r;
        r.moveTo(cx - m.tb / 2, oben);
        r.lineTo(cx + m.tb / 2, oben);
        r.lineTo(cx + wb, saum);
        r.quadTo(cx, saum + 1.2, cx - wb, saum);
        r.closeSubpath();
        form(p, r, f.oberteil, STRICH);
        p.setPen(QPen(f.besatz, 0.9));
        p.setBrush(Qt::NoBrush);
        QPainterPath kante;
        kante.moveTo(cx - wb + 0.3, saum - 0.6);
        kante.quadTo(cx, saum + 0.6, cx + wb - 0.3, saum - 0.6);
        p.drawPath(kante);
    }

    // neck and body
    form(p, rechteck(cx - 1.5, m.kopfy + 2, cx + 1.5, m.schulter + 1.5), f.haut.darker(108), 0);
    {
        QPainterPath k;
        k.moveTo(cx - m.sb / 2, m.schulter + 2.2);
        k.quadTo(cx - m.sb / 2, m.schulter, cx - m.sb / 2 + 2.4, m.schulter);
        k.lineTo(cx + m.sb / 2 - 2.4, m.schulter);
        k.quadTo(cx + m.sb / 2, m.schulter, cx + m.sb / 2, m.schulter + 2.2);
        k.lineTo(cx + m.tb / 2, m.huefte);
        k.lineTo(cx - m.tb / 2, m.huefte);
        k.closeSubpath();
        form(p, k, f.oberteil, STRICH);
        if (vorne) {
            // collar
            QPainterPath kragen;
            kragen.moveTo(cx - 2.4, m.schulter + 0.1);
            kragen.lineTo(cx, m.schulter + 2.6);
            kragen.lineTo(cx + 2.4, m.schulter + 0.1);
            p.setPen(QPen(f.besatz, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(f.haut.darker(108));
            p.drawPath(kragen);
        }
    }
    if (f.schuerze && vorne) {
        QPainterPath s;
        s.moveTo(cx - m.tb / 2 + 1.2, m.huefte - 1.5);
        s.lineTo(cx + m.tb / 2 - 1.2, m.huefte - 1.5);
        s.lineTo(cx + m.tb / 2 + 0.2, saum - 1.5);
        s.quadTo(cx, saum - 0.6, cx - m.tb / 2 - 0.2, saum - 1.5);
        s.closeSubpath();
        form(p, s, f.schuerzenfarbe, STRICH * 0.8);
    }
    // belt
    form(p, rechteck(cx - m.tb / 2, m.huefte - 2.5, cx + m.tb / 2, m.huefte - 1.0), f.guertel, STRICH * 0.7);
    if (vorne && !f.kleid) form(p, rechteck(cx - 0.9, m.huefte - 2.7, cx + 0.9, m.huefte - 0.8), QColor(230, 200, 80), STRICH * 0.6);
    if (f.schwert) {
        // the hilt at the left hip, the scabbard behind the leg
        const double sx = vorne ? cx + m.tb / 2 + 0.3 : cx - m.tb / 2 - 0.3;
        form(p, glied(QPointF(sx, m.huefte - 1.5), QPointF(sx + (vorne ? 1.2 : -1.2), m.huefte + 7.5), 1.6),
             QColor(90, 60, 40), STRICH * 0.6);
        form(p, rechteck(sx - 1.6, m.huefte - 2.6, sx + 1.6, m.huefte - 1.8), QColor(220, 190, 70), STRICH * 0.5);
    }

    // arms and hands
    for (int i = 0; i < 2; ++i) {
        const double seite = i == 0 ? -1 : 1;
        const QPointF schulter(cx + seite * (m.sb / 2 - 1.3), m.schulter + 1.6);
        const QPointF hand(cx + seite * (m.sb / 2 + 0.2 - (schwung[i] < 0 ? 0.8 : 0)), m.huefte + 0.8 + schwung[i]);
        form(p, glied(schulter, hand, m.glied * 0.85), f.oberteil.darker(106), STRICH);
        form(p, ellipse(hand.x(), hand.y() + 0.9, 1.5, 1.6), f.haut, STRICH * 0.8);
    }
    if (f.stock && vorne) {
        const double x = cx + m.sb / 2 + 0.2;
        p.setPen(QPen(QColor(90, 60, 30).darker(150), 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, m.huefte - 0.5), QPointF(x + 0.6, m.fuss - 0.4));
        p.setPen(QPen(QColor(130, 90, 50), 1.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, m.huefte - 0.5), QPointF(x + 0.6, m.fuss - 0.4));
        form(p, ellipse(x, m.huefte + 0.8, 1.5, 1.6), f.haut, STRICH * 0.8);
    }
    if (f.tuch) {
        QPainterPath t;
        t.moveTo(cx - m.sb / 2 - 0.4, m.schulter + 2.6);
        t.quadTo(cx - m.sb / 2, m.schulter - 0.6, cx, m.schulter - 0.4);
        t.quadTo(cx + m.sb / 2, m.schulter - 0.6, cx + m.sb / 2 + 0.4, m.schulter + 2.6);
        t.lineTo(cx, m.schulter + (vorne ? 6.5 : 7.5));
        t.closeSubpath();
        form(p, t, f.tuchfarbe, STRICH);
    }
    if (f.umhang && !vorne) {
        QPainterPath u = umhang_form();
        form(p, u, f.umhangfarbe, STRICH);
        p.setPen(QPen(f.umhangfarbe.darker(130), 0.5));
        p.drawLine(QPointF(cx - 2, m.schulter + 3), QPointF(cx - 3 + wehen, m.huefte + m.bein * 0.45));
        p.drawLine(QPointF(cx + 2, m.schulter + 3), QPointF(cx + 3 + wehen, m.huefte + m.bein * 0.45));
    }
    if (f.umhang && vorne) {
        form(p, ellipse(cx - m.sb / 2 + 1.2, m.schulter + 0.8, 1.0, 1.0), QColor(230, 200, 80), STRICH * 0.5);
        form(p, ellipse(cx + m.sb / 2 - 1.2, m.schulter + 0.8, 1.0, 1.0), QColor(230, 200, 80), STRICH * 0.5);
    }

    // head
    const double r = m.kopfr;
    form(p, ellipse(cx - r + 0.1, m.kopfy + 0.8, 1.2, 1.7), f.haut, STRICH);
    form(p, ellipse(cx + r - 0.1, m.kopfy + 0.8, 1.2, 1.7), f.haut, STRICH);
    form(p, ellipse(cx, m.kopfy, r, r * 1.02), f.haut, STRICH);
    if (vorne) {
        gesicht_vorne(p, f, m);
        haare_vorne(p, f, m);
        bart_vorne(p, f, m);
    } else {
        haare_hinten(p, f, m);
        if (f.bart) {
            // the beard peeks out under the ears
            form(p, ellipse(cx - r + 0.6, m.kopfy + 3.2, 1.1, 1.6), f.bartfarbe, STRICH * 0.7);
            form(p, ellipse(cx + r - 0.6, m.kopfy + 3.2, 1.1, 1.6), f.bartfarbe, STRICH * 0.7);
        }
    }
}

// ---- profile, facing right ----

void seite(QPainter& p, const Figur& f, const Mass& m, int bild) {
    // Frame 2 is the stride (near leg forward, far leg back), frame 3 the
    // passing step (standing on the near leg, the far one swinging through
    // with a bent knee); 3, 2, 3, 2 walks.
    const double grad = PI / 180.0;
    struct Bein {
        double oben, unten;  // thigh and shin angles from the vertical, forward positive
    };
    Bein nah{0, 0}, fern{0, 0};
    double arm_nah = 0, arm_fern = 0, senken = 0;
    if (bild == 2) {
        nah = {26 * grad, 26 * grad};
        fern = {-26 * grad, -26 * grad};
        arm_nah = -24 * grad;
        arm_fern = 24 * grad;
        senken = (m.bein - 0.5) * (1.0 - std::cos(26 * grad));
    } else if (bild == 3) {
        nah = {-4 * grad, -4 * grad};
        fern = {24 * grad, -22 * grad};
        arm_nah = 8 * grad;
        arm_fern = -8 * grad;
    }
    p.translate(0, senken);
    const double neige = f.gebeugt ? 1.8 : 0.0;
    const double cx = 16;
    const double tiefe = 7.8 * f.breite * (0.6 + 0.4 * f.groesse);
    const double vorn = cx + tiefe / 2, hinten = cx - tiefe / 2;
    const double armlaenge = m.armlaenge;

    // far arm, cape, far leg
    auto arm = [&](double a, bool nah_seite) {
        const QPointF schulter(cx + 0.4 + neige * 0.4, m.schulter + 1.6);
        const QPointF hand(schulter.x() + std::sin(a) * armlaenge, schulter.y() + std::cos(a) * armlaenge);
        const QColor stoff = nah_seite ? f.oberteil.darker(106) : f.oberteil.darker(140);
        form(p, glied(schulter, hand, m.glied * 0.85), stoff, STRICH);
        form(p, ellipse(hand.x() + 0.3, hand.y() + 0.7, 1.5, 1.6), nah_seite ? f.haut : f.haut.darker(118), STRICH * 0.8);
        return hand;
    };
    auto bein = [&](Bein b, bool nah_seite) {
        const QPointF huefte(cx, m.huefte - 1);
        const double l = (m.bein - 0.5) / 2;
        const QPointF knie(huefte.x() + std::sin(b.oben) * l, huefte.y() + std::cos(b.oben) * l);
        const QPointF fuss(knie.x() + std::sin(b.unten) * l, knie.y() + std::cos(b.unten) * l - 1.0);
        const QColor hose = f.kurzehose ? f.haut : f.hose;
        const int dunkel = nah_seite ? 100 : 140;
        QPainterPath pfad = glied(huefte, knie, m.glied).united(glied(knie, fuss, m.glied * 0.92));
        form(p, pfad, hose.darker(dunkel), STRICH);
        if (f.kurzehose) form(p, glied(huefte, huefte + (knie - huefte) * 0.9, m.glied + 0.6), f.hose.darker(dunkel), STRICH);
        schuh(p, fuss.x() + 0.4, fuss.y() + 0.5, 1.6, f.schuhe.darker(dunkel));
    };
    if (f.umhang) {
        const double wehen = bild == 1 ? 0.0 : 2.0;
        QPainterPath u;
        u.moveTo(cx + 1.0, m.schulter + 0.4);
        u.quadTo(hinten - 1.5, m.schulter + 1.0, hinten - 2.8 - wehen, m.huefte + m.bein * 0.5);
        u.lineTo(hinten + 1.5, m.huefte + m.bein * 0.48);
        u.lineTo(hinten + 1.0, m.schulter + 2);
        u.closeSubpath();
        form(p, u, f.umhangfarbe.darker(115), STRICH);
    }
    arm(arm_fern + (f.stock ? 0.3 : 0.0), false);
    bein(fern, false);
    bein(nah, true);

    // skirt or hem
    const double saum = f.kleid ? m.huefte + f.kleidlaenge * m.bein : m.huefte + 2.8 * f.groesse;
    {
        const double breit = f.kleid ? 2.2 + 2.6 * f.kleidlaenge + (bild == 1 ? 0 : 0.8) : 0.8;
        QPainterPath r;
        r.moveTo(hinten + 0.2, m.huefte - 2.5);
        r.lineTo(vorn - 0.2, m.huefte - 2.5);
        r.lineTo(vorn + breit, saum);
        r.quadTo(cx, saum + 1.0, hinten - breit, saum);
        r.closeSubpath();
        form(p, r, f.oberteil, STRICH);
        p.setPen(QPen(f.besatz, 0.9));
        p.drawLine(QPointF(hinten - breit + 0.4, saum - 0.2), QPointF(vorn + breit - 0.4, saum - 0.2));
    }
    // body
    {
        QPainterPath k;
        k.moveTo(hinten + neige * 0.3, m.schulter + 1.5);
        k.quadTo(hinten + neige * 0.3, m.schulter - 0.2, cx + neige * 0.4, m.schulter - 0.2);
        k.quadTo(vorn + 0.6 + neige * 0.5, m.schulter, vorn + 0.5, m.schulter + 4);
        k.lineTo(vorn - 0.2, m.huefte);
        k.lineTo(hinten + 0.2, m.huefte);
        k.closeSubpath();
        form(p, k, f.oberteil, STRICH);
    }
    if (f.schuerze) {
        QPainterPath s;
        s.moveTo(vorn - 1.2, m.huefte - 1.8);
        s.lineTo(vorn + 0.1, m.huefte - 1.8);
        s.lineTo(vorn + 1.6, saum - 1.2);
        s.lineTo(vorn - 0.6, saum - 1.0);
        s.closeSubpath();
        form(p, s, f.schuerzenfarbe, STRICH * 0.8);
    }
    form(p, rechteck(hinten + 0.1, m.huefte - 2.5, vorn - 0.1, m.huefte - 1.0), f.guertel, STRICH * 0.7);
    if (f.schwert) {
        form(p, glied(QPointF(cx - 0.5, m.huefte - 1.5), QPointF(hinten - 4.5, m.huefte + 6.5), 1.6), QColor(90, 60, 40),
             STRICH * 0.6);
        form(p, glied(QPointF(cx - 0.2, m.huefte - 1.6), QPointF(cx + 2.2, m.huefte - 3.2), 1.0), QColor(200, 200, 210),
             STRICH * 0.5);
        form(p, glied(QPointF(cx - 0.8, m.huefte - 3.0), QPointF(cx + 0.4, m.huefte - 0.2), 0.9), QColor(220, 190, 70),
             STRICH * 0.5);
    }
    if (f.tuch) {
        QPainterPath t;
        t.moveTo(hinten - 0.6, m.schulter + 0.2);
        t.quadTo(cx, m.schulter - 1.2, vorn + 0.8, m.schulter + 0.8);
        t.lineTo(vorn - 0.5, m.schulter + 5.5);
        t.lineTo(hinten - 0.3, m.schulter + 7.0);
        t.closeSubpath();
        form(p, t, f.tuchfarbe, STRICH);
    }
    if (f.umhang) form(p, ellipse(cx + 1.8, m.schulter + 0.9, 1.0, 1.0), QColor(230, 200, 80), STRICH * 0.5);

    // head
    const double r = m.kopfr;
    const double kx = cx + 0.6 + neige;
    const double ky = m.kopfy;
    form(p, rechteck(kx - 1.8, ky + 2, kx + 1.0, m.schulter + 1.0), f.haut.darker(108), 0);

    // hair behind the head
    if (f.frisur == Frisur::Lang) {
        QPainterPath h;
        h.moveTo(kx - 0.5, ky - r + 1);
        h.lineTo(kx - r - 1.2, ky);
        h.lineTo(hinten - 0.8, m.schulter + 7.0);
        h.lineTo(hinten + 3.0, m.schulter + 6.0);
        h.lineTo(kx, ky + 2);
        h.closeSubpath();
        form(p, h, f.haare, STRICH);
    }
    if (f.frisur == Frisur::Zopf)
        zopf(p, QPointF(kx - r * 0.7, ky + 2.4), QPointF(hinten - 0.5, m.huefte - 3), 2.8, f.haare, f.haarbandfarbe, f.haarband);
    if (f.frisur == Frisur::Zoepfe)
        zopf(p, QPointF(kx - r * 0.4, ky + 1.5), QPointF(kx - r - 1.0, m.schulter + 4), 3.0, f.haare, f.haarbandfarbe, true);
    if (f.frisur == Frisur::Dutt) form(p, ellipse(kx - r * 0.75, ky - r * 0.55, 2.6, 2.4), f.haare, STRICH);

    QPainterPath kopf = ellipse(kx, ky, r, r * 1.02);
    kopf = kopf.united(ellipse(kx + r - 0.2, ky + 1.0, 1.2, 1.2));  // nose
    kopf = kopf.united(ellipse(kx + r * 0.55, ky + r * 0.72, r * 0.42, r * 0.32));  // chin
    form(p, kopf, f.haut, STRICH);
    // eye, brow, mouth
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(kx + r * 0.55, ky + 0.4), 0.8, 1.25);
    p.setBrush(QColor(40, 30, 30));
    p.drawEllipse(QPointF(kx + r * 0.62, ky + 0.55), 0.6, 1.0);
    p.setBrush(QColor(230, 110, 110, 70));
    p.drawEllipse(QPointF(kx + r * 0.35, ky + 2.3), 1.3, 0.9);
    const QColor braue = f.frisur == Frisur::Kranz ? f.bartfarbe : f.haare.darker(130);
    p.setPen(QPen(braue, f.gebeugt ? 0.8 : 0.55, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(kx + r * 0.3, ky - 1.2), QPointF(kx + r * 0.85, ky - 1.35));
    p.setPen(QPen(QColor(160, 60, 60), 0.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(kx + r * 0.6, ky + 3.7), QPointF(kx + r * 0.85, ky + 3.6));
    // ear
    form(p, ellipse(kx - 0.8, ky + 0.9, 1.1, 1.6), f.haut, STRICH * 0.8);

    // hair on the head
    QPainterPath voll = ellipse(kx - 0.2, ky - 0.4, r + 0.8, r * 1.02 + 0.8);
    auto kappe = [&](double stirn, double nacken) {
        QPainterPath grenze = vieleck({QPointF(kx + r + 2, ky - r * stirn), QPointF(kx + r * 0.25, ky - r * stirn + 0.3),
                                       QPointF(kx + 0.4, ky - 0.4), QPointF(kx - 0.2, ky + r * nacken),
                                       QPointF(kx - r - 3, ky + r * nacken), QPointF(kx - r - 3, ky - r - 3),
                                       QPointF(kx + r + 2, ky - r - 3)});
        return voll.intersected(grenze).subtracted(ellipse(kx - 0.8, ky + 0.9, 1.2, 1.7));
    };
    switch (f.frisur) {
    case Frisur::Kurz:
        form(p, kappe(0.45, 0.6), f.haare, STRICH);
        break;
    case Frisur::Wuschel: {
        QPainterPath h = kappe(0.38, 0.55);
        for (int i = 0; i < 4; ++i) h = h.united(ellipse(kx - r + 1.0 + i * 2.6, ky - r + 0.4 - (i % 2) * 0.8, 1.6, 1.5));
        form(p, h, f.haare, STRICH);
        break;
    }
    case Frisur::Lang:
        form(p, kappe(0.32, 0.9), f.haare, STRICH);
        break;
    case Frisur::Zopf:
    case Frisur::Zoepfe:
        form(p, kappe(0.38, 0.7), f.haare, STRICH);
        break;
    case Frisur::Dutt:
        form(p, kappe(0.55, 0.55), f.haare, STRICH);
        break;
    case Frisur::Kranz:
        form(p, voll.intersected(vieleck({QPointF(kx - 0.5, ky - 0.8), QPointF(kx - 0.2, ky + r * 0.6),
                                          QPointF(kx - r - 3, ky + r * 0.6), QPointF(kx - r - 3, ky - r * 0.2)}))
                    .subtracted(ellipse(kx - 0.8, ky + 0.9, 1.2, 1.7)),
             f.haare, STRICH);
        break;
    }
    if (f.haarband && f.frisur != Frisur::Zoepfe) {
        QPainterPath band = ellipse(kx - 0.2, ky - 0.4, r + 1.0, r * 1.02 + 1.0)
                                .subtracted(ellipse(kx - 0.2, ky - 0.4, r - 0.2, r))
                                .intersected(vieleck({QPointF(kx + r + 2, ky - r * 0.55), QPointF(kx - r - 3, ky - r * 0.1),
                                                      QPointF(kx - r - 3, ky + r * 0.2), QPointF(kx + r + 2, ky - r * 0.28)}));
        form(p, band, f.haarbandfarbe, STRICH * 0.5);
    }
    if (f.bart) {
        QPainterPath b;
        if (f.langbart) {
            b.moveTo(kx - 0.2, ky + 2.0);
            b.quadTo(kx + r + 1.2, ky + 2.6, kx + r + 0.4, ky + 4.6);
            b.quadTo(kx + r + 0.6, m.schulter + 5, kx + 2.6, m.schulter + 9.5);
            b.quadTo(kx + 0.6, m.schulter + 4, kx - 0.8, ky + 4.5);
            b.closeSubpath();
        } else {
            b.moveTo(kx - 0.4, ky + 1.8);
            b.quadTo(kx + r * 0.5, ky + 3.0, kx + r + 0.6, ky + 3.0);
            b.quadTo(kx + r + 0.4, ky + r + 1.4, kx + r * 0.3, ky + r + 1.2);
            b.quadTo(kx - 0.6, ky + r * 0.8, kx - 0.4, ky + 1.8);
        }
        form(p, b, f.bartfarbe, STRICH);
    }
    if (f.stock) {
        // the stick stands in front of the near hand
        const QPointF hand = arm(0.5, true);
        p.setPen(QPen(QColor(90, 60, 30).darker(150), 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(hand.x() + 0.3, hand.y() - 0.5), QPointF(hand.x() + 1.2, m.fuss - senken - 0.4));
        p.setPen(QPen(QColor(130, 90, 50), 1.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(hand.x() + 0.3, hand.y() - 0.5), QPointF(hand.x() + 1.2, m.fuss - senken - 0.4));
        form(p, ellipse(hand.x() + 0.3, hand.y() + 0.7, 1.5, 1.6), f.haut, STRICH * 0.8);
    } else {
        arm(arm_nah, true);
    }
}

}  // namespace

QImage figur_malen(const Figur& f, Richtung richtung, int bild) {
    if (richtung == Richtung::Links) return figur_malen(f, Richtung::Rechts, bild).mirrored(true, false);
    QImage leer = leinwand(FIGUR_B, FIGUR_H);
    {
        QPainter p(&leer);
        glatt(p);
        p.scale(FIGUR_B / 32.0, FIGUR_H / 64.0);
        const Mass m = masse(f);
        // a soft shadow on the ground
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawEllipse(QPointF(16, m.fuss), 6.5 * (0.6 + 0.4 * f.groesse), 1.3);
        if (richtung == Richtung::Rechts) seite(p, f, m, bild);
        else vorne_hinten(p, f, m, richtung == Richtung::Runter, bild);
    }
    return leer;
}

}  // namespace welt::bilder
