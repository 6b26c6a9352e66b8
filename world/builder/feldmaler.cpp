#include "world/builder/feldmaler.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "world/builder/bilder/besetzung.h"
#include "world/builder/legende.h"

namespace welt {

namespace {

// Pixels per cell: 400 twips at 15 twips a pixel.
constexpr double K = 400.0 / 15.0;

using formate::FELD_SPALTEN;
using formate::FELD_ZEILEN;

std::uint32_t mischen(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

std::uint32_t hash3(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    return mischen(a * 0x9E3779B1U ^ mischen(b * 0x85EBCA77U ^ mischen(c + 0x27d4eb2fU)));
}

double zufall(std::uint32_t a, std::uint32_t b, std::uint32_t c) { return (hash3(a, b, c) & 0xFFFFFF) / double(0x1000000); }

// The face of person `code` in the cast: what the field shows of a person without an image.
bilder::Gesicht person_aussehen(int code) {
    static const std::vector<bilder::Rolle> rollen = bilder::besetzung();
    for (const bilder::Rolle& r : rollen)
        if (r.held.empty() && r.person == code) return r.gesicht;
    return {};
}

// Value noise on a lattice, smoothly interpolated; seeded per field and per use.
double rauschen(double x, double y, std::uint32_t saat) {
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    double tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto w = [&](int dx, int dy) {
        return zufall(static_cast<std::uint32_t>(ix + dx), static_cast<std::uint32_t>(iy + dy), saat);
    };
    const double a = w(0, 0) + (w(1, 0) - w(0, 0)) * tx;
    const double b = w(0, 1) + (w(1, 1) - w(0, 1)) * tx;
    return a + (b - a) * ty;
}

double fbm(double x, double y, std::uint32_t saat, int oktaven = 3) {
    double s = 0, amp = 0.5, norm = 0;
    for (int o = 0; o < oktaven; ++o) {
        s += amp * rauschen(x, y, saat + static_cast<std::uint32_t>(o) * 101U);
        norm += amp;
        amp *= 0.5;
        x *= 2.03;
        y *= 2.03;
    }
    return s / norm;
}

struct Farbe {
    double r, g, b;
};
Farbe operator*(Farbe f, double k) { return {f.r * k, f.g * k, f.b * k}; }
Farbe operator+(Farbe a, Farbe b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Farbe mix(Farbe a, Farbe b, double t) { return a * (1 - t) + b * t; }
QRgb rgb(Farbe f) {
    auto k = [](double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
    return qRgb(k(f.r), k(f.g), k(f.b));
}
QColor qf(Farbe f, int alpha = 255) {
    QColor c = QColor::fromRgb(rgb(f));
    c.setAlpha(alpha);
    return c;
}

// Kinds painted pixel by pixel as ground; everything else is an object on ground.
bool flaechig(Art a) {
    switch (a) {
        case Art::Gras: case Art::HohesGras: case Art::Blumen: case Art::Weg: case Art::Pflaster: case Art::Sand:
        case Art::Wasser: case Art::Schlamm: case Art::Dielen: case Art::Fliesen: case Art::Hoehlenboden:
        case Art::Teppich: case Art::Leere: case Art::Hoehlenfels: case Art::Innenwand:
            return true;
        default:
            return false;
    }
}

// Hard borders: rooms, floors and the dark outside.
bool scharf(Art a) {
    return a == Art::Innenwand || a == Art::Leere || a == Art::Dielen || a == Art::Fliesen || a == Art::Teppich;
}

class Maler {
public:
    explicit Maler(const Feldquelle& f) : feld_(f), saat_(static_cast<std::uint32_t>(f.nummer) * 7919U + 17U) {
        for (int r = 0; r < FELD_ZEILEN; ++r)
            for (int c = 0; c < FELD_SPALTEN; ++c) {
                const Aussehen* a = aussehen_von(f.aussehen[r][c]);
                art_[r][c] = a ? a->art : Art::Gras;
            }
        // In a swamp the water is murky and the tall grass is reed.
        sumpf_ = haeufigster_boden() == Art::Schlamm;
        for (int r = 0; r < FELD_ZEILEN; ++r)
            for (int c = 0; c < FELD_SPALTEN; ++c) boden_[r][c] = boden_unter(c, r);
    }

    QImage malen() {
        QImage bild(BILD_BREITE, BILD_HOEHE, QImage::Format_RGB32);
        boden_malen(bild);
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing, true);
        // Row by row from the top, so that what stands lower overlaps what stands behind it.
        for (int r = 0; r < FELD_ZEILEN; ++r)
            for (int c = 0; c < FELD_SPALTEN; ++c) schatten_malen(p, c, r);
        for (int r = 0; r < FELD_ZEILEN; ++r)
            for (int c = 0; c < FELD_SPALTEN; ++c) ding_malen(p, c, r);
        for (int r = 0; r < FELD_ZEILEN; ++r)
            for (int c = 0; c < FELD_SPALTEN; ++c) davor_malen(p, c, r);
        // A soft light from the upper left over the whole field.
        QLinearGradient licht(0, 0, BILD_BREITE, BILD_HOEHE);
        licht.setColorAt(0, QColor(255, 245, 210, 28));
        licht.setColorAt(0.5, QColor(0, 0, 0, 0));
        licht.setColorAt(1, QColor(0, 0, 40, 40));
        p.fillRect(QRectF(0, 0, BILD_BREITE, BILD_HOEHE), licht);
        p.end();
        return bild;
    }

private:
    Art art(int c, int r) const {
        c = std::clamp(c, 0, FELD_SPALTEN - 1);
        r = std::clamp(r, 0, FELD_ZEILEN - 1);
        return art_[r][c];
    }
    Art boden(int c, int r) const {
        c = std::clamp(c, 0, FELD_SPALTEN - 1);
        r = std::clamp(r, 0, FELD_ZEILEN - 1);
        return boden_[r][c];
    }
    bool ist(int c, int r, Art a) const { return art(c, r) == a; }

    // The ground under an object: the most common plain ground around it.
    Art boden_unter(int c, int r) const {
        const Art a = art_[r][c];
        if (flaechig(a)) return a;
        if (a == Art::Bruecke) return Art::Wasser;
        std::array<int, 64> zahl{};
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                const int cc = c + dc, rr = r + dr;
                if (cc < 0 || cc >= FELD_SPALTEN || rr < 0 || rr >= FELD_ZEILEN) continue;
                const Art b = art_[rr][cc];
                if (!flaechig(b) || b == Art::Wasser || b == Art::Leere || b == Art::Hoehlenfels ||
                    b == Art::Innenwand)
                    continue;
                zahl[static_cast<int>(b)] += (dr == 0 || dc == 0) ? 2 : 1;
            }
        int beste = -1, wert = 0;
        for (int i = 0; i < 64; ++i)
            if (zahl[i] > wert) {
                wert = zahl[i];
                beste = i;
            }
        if (beste >= 0) return static_cast<Art>(beste);
        // Deep inside a block of rocks: stony ground; else the field's commonest ground.
        if (a == Art::Fels || a == Art::Ruine) return Art::Hoehlenboden;
        return haeufigster_boden();
    }

    Art haeufigster_boden() const {
        std::array<int, 64> zahl{};
        for (int rr = 0; rr < FELD_ZEILEN; ++rr)
            for (int cc = 0; cc < FELD_SPALTEN; ++cc) {
                const Art b = art_[rr][cc];
                if (flaechig(b) && b != Art::Wasser && b != Art::Leere && b != Art::Hoehlenfels && b != Art::Innenwand)
                    ++zahl[static_cast<int>(b)];
            }
        int beste = static_cast<int>(Art::Gras), wert = 0;
        for (int i = 0; i < 64; ++i)
            if (zahl[i] > wert) {
                wert = zahl[i];
                beste = i;
            }
        return static_cast<Art>(beste);
    }

    // Colour of plain ground at pixel (x, y); u, v are the cell coordinates.
    Farbe bodenfarbe(Art a, double x, double y, double u, double v, int c, int r) const {
        const std::uint32_t s = saat_;
        switch (a) {
            case Art::Gras: case Art::Blumen: case Art::HohesGras: {
                const double grob = fbm(x / 60.0, y / 60.0, s + 1);
                const double fein = rauschen(x / 2.2, y / 2.2, s + 2);
                Farbe f = mix(Farbe{70, 128, 48}, Farbe{112, 158, 62}, grob);
                f = f * (0.86 + 0.24 * fein);
                if (a == Art::HohesGras) {
                    const double halm = rauschen(x / 1.6, y / 7.0, s + 3);
                    f = mix(f * 0.86, mix(Farbe{52, 108, 42}, Farbe{100, 152, 58}, halm), 0.5);
                    if (sumpf_) f = mix(f, Farbe{92, 96, 52} * (0.8 + 0.3 * halm), 0.5);
                }
                if (sumpf_) f = mix(f, Farbe{96, 100, 56} * (0.85 + 0.2 * grob), 0.55);
                return f;
            }
            case Art::Weg: {
                const double grob = fbm(x / 40.0, y / 40.0, s + 4);
                const double fein = rauschen(x / 1.8, y / 1.8, s + 5);
                Farbe f = mix(Farbe{138, 108, 70}, Farbe{178, 146, 100}, grob) * (0.88 + 0.2 * fein);
                if (rauschen(x / 3.0, y / 3.0, s + 6) > 0.82) f = f * 0.78;  // pebbles
                if (sumpf_) f = mix(f, Farbe{110, 96, 66}, 0.45);
                return f;
            }
            case Art::Pflaster: {
                // Stones of a third of a cell, every other row shifted.
                const double h = K / 3.0;
                const double zr = std::floor(y / h);
                const double sx = x + (static_cast<long>(zr) % 2 ? h * 0.5 : 0.0);
                const double zc = std::floor(sx / h);
                const double fx = sx / h - zc, fy = y / h - zr;
                const double kante = std::min({fx, 1 - fx, fy, 1 - fy});
                const double ton = zufall(static_cast<std::uint32_t>(zc), static_cast<std::uint32_t>(zr), s + 7);
                Farbe f = mix(Farbe{130, 126, 118}, Farbe{170, 164, 150}, ton);
                f = f * (0.9 + 0.15 * rauschen(x / 2.0, y / 2.0, s + 8));
                if (fy < 0.2) f = f * 1.08;
                if (kante < 0.09) f = Farbe{88, 84, 76};
                return f;
            }
            case Art::Sand: {
                const double grob = fbm(x / 50.0, y / 50.0, s + 9);
                const double welle = 0.5 + 0.5 * std::sin((y + 1.2 * K * fbm(x / 90.0, y / 40.0, s + 31)) / 3.5);
                Farbe f = mix(Farbe{212, 190, 130}, Farbe{236, 218, 160}, grob);
                return f * (0.95 + 0.05 * welle + 0.1 * (rauschen(x / 1.5, y / 1.5, s + 10) - 0.5));
            }
            case Art::Wasser: {
                const double grob = fbm(x / 70.0, y / 50.0, s + 11);
                const double welle = std::sin(y / 5.0 + 9.0 * fbm(x / 40.0, y / 14.0, s + 12));
                const double glanz = rauschen(x / 18.0, y / 6.0, s + 30);
                Farbe f = sumpf_ ? mix(Farbe{34, 52, 40}, Farbe{62, 82, 56}, grob)
                                 : mix(Farbe{30, 74, 140}, Farbe{52, 112, 178}, grob);
                if (welle > 0.9 && glanz > 0.55) f = mix(f, Farbe{170, 205, 235}, (welle - 0.9) * 5.0 * (glanz - 0.55) * 2.2);
                // Shallow, lighter water along the shore.
                const double ufer = ufer_naehe(u, v);
                f = mix(f, sumpf_ ? Farbe{80, 96, 60} : Farbe{90, 160, 190}, 0.55 * ufer);
                if (ufer > 0.85 && !sumpf_) f = mix(f, Farbe{200, 225, 235}, 0.25);
                return f;
            }
            case Art::Schlamm: {
                const double grob = fbm(x / 35.0, y / 35.0, s + 13);
                Farbe f = mix(Farbe{62, 60, 36}, Farbe{104, 98, 58}, grob);
                if (grob < 0.36) f = mix(Farbe{40, 52, 42}, Farbe{70, 84, 70}, rauschen(x / 4, y / 4, s + 14));
                return f * (0.9 + 0.15 * rauschen(x / 2.0, y / 2.0, s + 15));
            }
            case Art::Dielen: {
                const double h = K / 3.0;
                const double zr = std::floor(y / h);
                const double laenge = 2.5 * K;
                const double versatz = zufall(static_cast<std::uint32_t>(zr), 1, s + 16) * laenge;
                const double zc = std::floor((x + versatz) / laenge);
                const double fy = y / h - zr;
                const double fx = (x + versatz) / laenge - zc;
                const double ton = zufall(static_cast<std::uint32_t>(zc), static_cast<std::uint32_t>(zr), s + 17);
                Farbe f = mix(Farbe{128, 84, 46}, Farbe{164, 112, 64}, ton);
                f = f * (0.88 + 0.2 * rauschen(x / 14.0, y / 1.2, s + 18));
                if (fy < 0.08 || fx * laenge < 1.0) f = Farbe{70, 44, 24};
                return f;
            }
            case Art::Fliesen: {
                const double h = K / 2.0;
                const double fx = x / h - std::floor(x / h), fy = y / h - std::floor(y / h);
                const bool dunkel = (static_cast<long>(std::floor(x / h)) + static_cast<long>(std::floor(y / h))) % 2;
                Farbe f = dunkel ? Farbe{150, 140, 124} : Farbe{182, 172, 152};
                f = f * (0.9 + 0.14 * fbm(x / 8.0, y / 8.0, s + 19, 2));
                if (std::min({fx, 1 - fx, fy, 1 - fy}) < 0.05) f = Farbe{96, 90, 80};
                return f;
            }
            case Art::Hoehlenboden: {
                const double grob = fbm(x / 45.0, y / 45.0, s + 20);
                Farbe f = mix(Farbe{78, 66, 56}, Farbe{116, 100, 82}, grob);
                if (rauschen(x / 3.2, y / 3.2, s + 21) > 0.8) f = f * 1.25;
                return f * (0.9 + 0.15 * rauschen(x / 1.7, y / 1.7, s + 22));
            }
            case Art::Teppich: {
                Farbe f = Farbe{138, 32, 40} * (0.9 + 0.12 * rauschen(x / 1.5, y / 1.5, s + 23));
                // A golden border where the carpet ends.
                const double fu = u - c, fv = v - r;
                const double rand = 0.16;
                if ((!ist(c - 1, r, Art::Teppich) && fu < rand) || (!ist(c + 1, r, Art::Teppich) && fu > 1 - rand) ||
                    (!ist(c, r - 1, Art::Teppich) && fv < rand) || (!ist(c, r + 1, Art::Teppich) && fv > 1 - rand))
                    f = Farbe{196, 160, 60} * (0.9 + 0.1 * rauschen(x / 2, y / 2, s + 24));
                return f;
            }
            case Art::Hoehlenfels: {
                const double grob = fbm(x / 26.0, y / 26.0, s + 25, 4);
                Farbe f = mix(Farbe{46, 40, 36}, Farbe{98, 88, 78}, grob);
                f = f * (0.92 + 0.14 * rauschen(x / 2.5, y / 2.5, s + 26));
                // Lit rim toward the upper left, shadowed rim toward the lower right.
                auto fels = [&](double du, double dv) {
                    const Art b = art(static_cast<int>(std::floor(u + du)), static_cast<int>(std::floor(v + dv)));
                    return b == Art::Hoehlenfels || b == Art::Leere;
                };
                if (!fels(-0.12, -0.12) || !fels(0, -0.14) || !fels(-0.14, 0)) f = mix(f, Farbe{150, 138, 120}, 0.55);
                else if (!fels(-0.26, -0.26) || !fels(0, -0.28) || !fels(-0.28, 0)) f = mix(f, Farbe{130, 118, 102}, 0.3);
                if (!fels(0.12, 0.12) || !fels(0, 0.14) || !fels(0.14, 0)) f = f * 0.55;
                return f;
            }
            case Art::Innenwand: {
                const double fv = v - r;
                Farbe f = Farbe{196, 176, 140} * (0.92 + 0.1 * fbm(x / 10.0, y / 10.0, s + 27, 2));
                if (!ist(c, r + 1, Art::Innenwand) && fv > 0.45) {
                    // Wooden panelling at the foot of the wall.
                    f = mix(Farbe{96, 62, 34}, Farbe{122, 80, 44}, rauschen(x / 12.0, y / 1.5, s + 28));
                    if (fv < 0.52) f = Farbe{60, 38, 20};
                }
                // Timber posts along a long wall.
                const double abstand = 2.5 * K;
                const double pos = std::fmod(x + 0.6 * K, abstand);
                if (ist(c - 1, r, Art::Innenwand) && ist(c + 1, r, Art::Innenwand) && pos < 0.2 * K)
                    f = mix(Farbe{92, 60, 34}, Farbe{120, 80, 46}, pos / (0.2 * K));
                if (!ist(c, r - 1, Art::Innenwand) && fv < 0.15) f = Farbe{90, 70, 52};
                return f;
            }
            case Art::Leere:
                return Farbe{12, 10, 14} + Farbe{1, 1, 1} * (6 * rauschen(x / 20, y / 20, s + 29));
            default:
                return Farbe{255, 0, 255};
        }
    }

    // 0 far from land, 1 right at the shore (checks the cells around the point).
    double ufer_naehe(double u, double v) const {
        double naehe = 0;
        for (int k = 0; k < 8; ++k) {
            const double w = k * 0.785398;
            for (double d : {0.18, 0.32}) {
                const int cc = static_cast<int>(std::floor(u + d * std::cos(w)));
                const int rr = static_cast<int>(std::floor(v + d * std::sin(w)));
                const Art b = art(cc, rr);
                if (b != Art::Wasser && b != Art::Bruecke) naehe = std::max(naehe, d < 0.2 ? 1.0 : 0.55);
            }
        }
        return naehe;
    }

    void boden_malen(QImage& bild) const {
        for (int y = 0; y < BILD_HOEHE; ++y) {
            auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
            for (int x = 0; x < BILD_BREITE; ++x) {
                const double u = (x + 0.5) / K + 1.0, v = (y + 0.5) / K + 1.0;
                const int c0 = static_cast<int>(std::floor(u)), r0 = static_cast<int>(std::floor(v));
                // Borders between kinds of ground wander a little.
                const double du = (fbm(u * 1.3, v * 1.3, saat_ + 40, 3) - 0.5) * 0.95;
                const double dv = (fbm(u * 1.3, v * 1.3, saat_ + 41, 3) - 0.5) * 0.95;
                const int c1 = static_cast<int>(std::floor(u + du)), r1 = static_cast<int>(std::floor(v + dv));
                Art a = boden(c0, r0);
                int c = c0, r = r0;
                double uu = u, vv = v;
                const Art b = boden(c1, r1);
                if (!scharf(a) && !scharf(b)) {
                    a = b;
                    c = c1;
                    r = r1;
                    uu = u + du;
                    vv = v + dv;
                }
                zeile[x] = rgb(bodenfarbe(a, x, y, uu, vv, c, r));
            }
        }
    }

    QRectF zelle(int c, int r) const { return QRectF((c - 1) * K, (r - 1) * K, K, K); }
    double zz(int c, int r, int k) const {
        return zufall(static_cast<std::uint32_t>(c * 64 + r), static_cast<std::uint32_t>(k), saat_ + 99);
    }

    void schatten_malen(QPainter& p, int c, int r) {
        const QRectF z = zelle(c, r);
        const QPointF m = z.center();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        switch (art(c, r)) {
            case Art::Baum:
                p.drawEllipse(QPointF(m.x() + 0.32 * K, m.y() + 0.28 * K), 0.62 * K, 0.42 * K);
                break;
            case Art::Busch: case Art::Fels: case Art::Truhe: case Art::Fass: case Art::Grabstein:
            case Art::Brunnen: case Art::ToterBaum:
                p.drawEllipse(QPointF(m.x() + 0.22 * K, m.y() + 0.26 * K), 0.46 * K, 0.3 * K);
                break;
            case Art::Hauswand: case Art::Fenster: case Art::Ruine:
                if (!ist(c + 1, r, art(c, r)) && !ist(c + 1, r, Art::Hauswand) && !ist(c + 1, r, Art::Fenster) &&
                    !ist(c + 1, r, Art::Tuer))
                    p.drawRect(QRectF(z.right(), z.top() + 0.25 * K, 0.3 * K, K));
                if (!ist(c, r + 1, Art::Hauswand) && !ist(c, r + 1, Art::Fenster) && !ist(c, r + 1, Art::Tuer) &&
                    !ist(c, r + 1, Art::Ruine))
                    p.drawRect(QRectF(z.left() + 0.3 * K, z.bottom(), K, 0.22 * K));
                break;
            case Art::Dach:
                if (!ist(c + 1, r, Art::Dach) && !ist(c + 1, r, Art::Hauswand))
                    p.drawRect(QRectF(z.right(), z.top() + 0.3 * K, 0.3 * K, K));
                break;
            case Art::Hoehlenfels:
                if (!ist(c, r + 1, Art::Hoehlenfels) && !ist(c, r + 1, Art::Leere)) {
                    QLinearGradient g(0, z.bottom(), 0, z.bottom() + 0.5 * K);
                    g.setColorAt(0, QColor(0, 0, 0, 120));
                    g.setColorAt(1, QColor(0, 0, 0, 0));
                    p.setBrush(g);
                    p.drawRect(QRectF(z.left(), z.bottom(), K, 0.5 * K));
                }
                break;
            case Art::Innenwand:
                if (!ist(c, r + 1, Art::Innenwand) && !ist(c, r + 1, Art::Leere)) {
                    QLinearGradient g(0, z.bottom(), 0, z.bottom() + 0.35 * K);
                    g.setColorAt(0, QColor(0, 0, 0, 100));
                    g.setColorAt(1, QColor(0, 0, 0, 0));
                    p.setBrush(g);
                    p.drawRect(QRectF(z.left(), z.bottom(), K, 0.35 * K));
                }
                break;
            case Art::Tisch: case Art::Tresen: case Art::Bett: case Art::Regal: case Art::Klavier:
                p.drawRect(QRectF(z.left() + 0.2 * K, z.top() + 0.3 * K, K, K * 0.85));
                break;
            default:
                break;
        }
    }

    void baum(QPainter& p, int c, int r) {
        const QRectF z = zelle(c, r);
        const double mx = z.center().x() + (zz(c, r, 1) - 0.5) * 0.34 * K;
        const double my = z.center().y() - 0.12 * K + (zz(c, r, 8) - 0.5) * 0.26 * K;
        const double gr = 0.85 + 0.3 * zz(c, r, 9);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(92, 62, 34));
        p.drawRect(QRectF(mx - 0.09 * K, my + 0.2 * K, 0.18 * K, 0.4 * K));
        const Farbe dunkel{28, 74, 32}, hell{86, 146, 60};
        const double ton = zz(c, r, 2);
        for (int k = 0; k < 6; ++k) {
            const double w = k * 1.047 + zz(c, r, 3) * 6.28;
            const double rr = 0.26 * K * gr;
            const QPointF q(mx + std::cos(w) * rr * 0.9, my + std::sin(w) * rr * 0.8);
            QRadialGradient g(q - QPointF(0.12 * K, 0.14 * K), 0.42 * K);
            g.setColorAt(0, qf(mix(hell, Farbe{150, 190, 90}, 0.2 + 0.3 * ton)));
            g.setColorAt(0.6, qf(mix(dunkel, hell, 0.55 + 0.2 * ton)));
            g.setColorAt(1, qf(dunkel * 0.8));
            p.setBrush(g);
            p.drawEllipse(q, 0.34 * K * gr, 0.32 * K * gr);
        }
        QRadialGradient g(QPointF(mx - 0.14 * K, my - 0.18 * K), 0.5 * K * gr);
        g.setColorAt(0, qf(Farbe{140, 190, 84}));
        g.setColorAt(0.55, qf(mix(dunkel, hell, 0.6 + 0.2 * ton)));
        g.setColorAt(1, qf(dunkel));
        p.setBrush(g);
        p.drawEllipse(QPointF(mx, my), 0.4 * K * gr, 0.38 * K * gr);
        // Leaf speckles.
        for (int k = 0; k < 14; ++k) {
            const double a = zz(c, r, 10 + k) * 6.28, d = zz(c, r, 30 + k) * 0.4 * K;
            p.setBrush(QColor(170, 210, 110, 90));
            p.drawEllipse(QPointF(mx + std::cos(a) * d - 0.05 * K, my + std::sin(a) * d * 0.9 - 0.05 * K), 0.045 * K,
                          0.035 * K);
        }
    }

    void busch(QPainter& p, int c, int r) {
        const QRectF z = zelle(c, r);
        const QPointF m = z.center() + QPointF(0, 0.08 * K);
        p.setPen(Qt::NoPen);
        for (int k = 0; k < 5; ++k) {
            const double w = k * 1.256 + zz(c, r, 4) * 6.28;
            const QPointF q = m + QPointF(std::cos(w) * 0.2 * K, std::sin(w) * 0.14 * K);
            QRadialGradient g(q - QPointF(0.08 * K, 0.1 * K), 0.3 * K);
            g.setColorAt(0, QColor(120, 176, 70));
            g.setColorAt(1, QColor(30, 84, 34));
            p.setBrush(g);
            p.drawEllipse(q, 0.24 * K, 0.2 * K);
        }
        if (zz(c, r, 5) > 0.5)
            for (int k = 0; k < 4; ++k) {
                p.setBrush(QColor(200, 40, 50));
                p.drawEllipse(m + QPointF((zz(c, r, 6 + k) - 0.5) * 0.5 * K, (zz(c, r, 12 + k) - 0.5) * 0.3 * K),
                              0.04 * K, 0.04 * K);
            }
    }

    void fels(QPainter& p, int c, int r) {
        const QRectF z = zelle(c, r);
        int nachbarn = 0;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc)
                if ((dr || dc) && ist(c + dc, r + dr, Art::Fels)) ++nachbarn;
        const double gross = (0.85 + 0.06 * nachbarn) * (0.8 + 0.4 * zz(c, r, 17));
        const QPointF m = z.center() + QPointF((zz(c, r, 18) - 0.5) * 0.3 * K, 0.05 * K + (zz(c, r, 19) - 0.5) * 0.26 * K);
        QPainterPath pfad;
        const int n = 9;
        for (int k = 0; k < n; ++k) {
            const double w = k * 6.2832 / n;
            const double rad = (0.36 + 0.12 * zz(c, r, 20 + k)) * K * gross;
            const QPointF q = m + QPointF(std::cos(w) * rad, std::sin(w) * rad * 0.82);
            if (k == 0) pfad.moveTo(q);
            else pfad.lineTo(q);
        }
        pfad.closeSubpath();
        QLinearGradient g(m - QPointF(0.4 * K, 0.4 * K), m + QPointF(0.4 * K, 0.4 * K));
        const double ton = zz(c, r, 7) * 25;
        g.setColorAt(0, QColor(186 + int(ton / 2), 182 + int(ton / 2), 172));
        g.setColorAt(0.5, QColor(128 + int(ton), 122 + int(ton), 112));
        g.setColorAt(1, QColor(64, 60, 56));
        p.setPen(QPen(QColor(48, 44, 40), 1.0));
        p.setBrush(g);
        p.drawPath(pfad);
        p.setPen(QPen(QColor(70, 66, 60, 160), 1.0));
        p.drawLine(m + QPointF(-0.1 * K, -0.15 * K), m + QPointF(0.08 * K, 0.1 * K));
    }

    // Continuous bricks over the whole wall in picture coordinates.
    void wand(QPainter& p, const QRectF& z, int c, int r, bool holz_oben) {
        p.save();
        p.setClipRect(z);
        p.fillRect(z, QColor(196, 178, 146));
        const double h = K / 4.0, b = K / 2.0;
        p.setPen(Qt::NoPen);
        for (double y = std::floor(z.top() / h) * h; y < z.bottom(); y += h) {
            const long zr = std::lround(y / h);
            const double off = (zr % 2) ? b / 2 : 0;
            for (double x = std::floor((z.left() - off) / b) * b + off; x < z.right(); x += b) {
                const double ton = zufall(static_cast<std::uint32_t>(std::lround(x)), static_cast<std::uint32_t>(zr),
                                          saat_ + 50);
                p.setBrush(qf(mix(Farbe{170, 150, 120}, Farbe{214, 196, 162}, ton)));
                p.drawRect(QRectF(x + 0.6, y + 0.6, b - 1.2, h - 1.2));
            }
        }
        if (holz_oben) {
            p.fillRect(QRectF(z.left(), z.top(), z.width(), 0.12 * K), QColor(96, 64, 36));
        }
        // Corner posts where the wall ends.
        auto wandteil = [&](int cc, int rr) {
            const Art a = art(cc, rr);
            return a == Art::Hauswand || a == Art::Fenster || a == Art::Tuer;
        };
        if (!wandteil(c - 1, r)) p.fillRect(QRectF(z.left(), z.top(), 0.14 * K, K), QColor(110, 74, 42));
        if (!wandteil(c + 1, r)) p.fillRect(QRectF(z.right() - 0.14 * K, z.top(), 0.14 * K, K), QColor(80, 52, 30));
        if (!wandteil(c, r + 1)) p.fillRect(QRectF(z.left(), z.bottom() - 0.1 * K, K, 0.1 * K), QColor(90, 84, 76));
        p.restore();
    }

    void dach(QPainter& p, int c, int r) {
        const QRectF z = zelle(c, r);
        // Extent of the roof in this row, for the light on its two halves.
        int l = c, rr = c;
        while (ist(l - 1, r, Art::Dach)) --l;
        while (ist(rr + 1, r, Art::Dach)) ++rr;
        const double mitte = (l + rr + 1) / 2.0;
        p.save();
        p.setClipRect(z);
        const double h = K / 4.0, b = K / 3.0;
        p.setPen(Qt::NoPen);
        for (double y = std::floor(z.top() / h) * h; y < z.bottom(); y += h) {
            const long zr = std::lround(y / h);
            const double off = (zr % 2) ? b / 2 : 0;
            for (double x = std::floor((z.left() - off) / b) * b + off; x < z.right(); x += b) {
                const double u = x / K + 1.0;
                const bool links = u + b / K / 2 < mitte;
                const double ton = zufall(static_cast<std::uint32_t>(std::lround(x)), static_cast<std::uint32_t>(zr),
                                          saat_ + 60);
                Farbe f = mix(Farbe{150, 52, 38}, Farbe{186, 72, 48}, ton);
                if (!links) f = f * 0.72;
                QLinearGradient g(0, y, 0, y + h);
                g.setColorAt(0, qf(f * 1.1));
                g.setColorAt(1, qf(f * 0.7));
                p.setBrush(g);
                p.drawRoundedRect(QRectF(x + 0.5, y, b - 1.0, h + 1.0), 2, 2);
            }
        }
        if (!ist(c, r - 1, Art::Dach)) p.fillRect(QRectF(z.left(), z.top(), K, 0.12 * K), QColor(110, 40, 30));
        if (!ist(c, r + 1, Art::Dach)) p.fillRect(QRectF(z.left(), z.bottom() - 0.14 * K, K, 0.14 * K), QColor(70, 28, 22));
        // Ridge line down the middle.
        if (mitte > c && mitte < c + 1) {
            const double x = (mitte - 1) * K;
            p.fillRect(QRectF(x - 1.5, z.top(), 3, K), QColor(90, 34, 26));
        }
        p.restore();
    }

    void fenster(QPainter& p, int c, int r) {
        const QRectF z = zelle(c, r);
        wand(p, z, c, r, false);
        const QRectF f(z.left() + 0.22 * K, z.top() + 0.2 * K, 0.56 * K, 0.56 * K);
        p.setPen(QPen(QColor(86, 56, 30), 2.0));
        QLinearGradient g(f.topLeft(), f.bottomRight());
        g.setColorAt(0, QColor(190, 220, 240));
        g.setColorAt(0.45, QColor(90, 130, 170));
        g.setColorAt(1, QColor(40, 60, 90));
        p.setBrush(g);
        p.drawRect(f);
        p.drawLine(QPointF(f.center().x(), f.top()), QPointF(f.center().x(), f.bottom()));
        p.drawLine(QPointF(f.left(), f.center().y()), QPointF(f.right(), f.center().y()));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 110, 60));
        p.drawRect(QRectF(f.left() - 0.14 * K, f.top(), 0.12 * K, f.height()));
        p.drawRect(QRectF(f.right() + 0.02 * K, f.top(), 0.12 * K, f.height()));
        p.setBrush(QColor(120, 80, 40));
        p.drawRect(QRectF(f.left() - 0.05 * K, f.bottom(), f.width() + 0.1 * K, 0.08 * K));
    }

    void tuer(QPainter& p, int c, int r) {
        const QRectF z = zelle(c, r);
        const Art oben = art(c, r - 1);
        const bool innen = oben == Art::Innenwand || art(c - 1, r) == Art::Innenwand;
        if (oben == Art::Hauswand || oben == Art::Fenster) wand(p, z, c, r, false);
        else if (innen) p.fillRect(z, QColor(70, 46, 26));
        // The door leaf reaches up into the wall above.
        const double oben_y = (oben == Art::Hauswand || oben == Art::Dach) ? z.top() - 0.35 * K : z.top() + 0.05 * K;
        QRectF f(z.left() + 0.14 * K, oben_y, 0.72 * K, z.bottom() - oben_y);
        QPainterPath pfad;
        pfad.moveTo(f.bottomLeft());
        pfad.lineTo(f.left(), f.top() + 0.3 * K);
        pfad.quadTo(f.left(), f.top(), f.center().x(), f.top());
        pfad.quadTo(f.right(), f.top(), f.right(), f.top() + 0.3 * K);
        pfad.lineTo(f.bottomRight());
        pfad.closeSubpath();
        QLinearGradient g(f.topLeft(), f.topRight());
        g.setColorAt(0, QColor(140, 90, 48));
        g.setColorAt(1, QColor(88, 54, 28));
        p.setPen(QPen(QColor(60, 36, 18), 2.0));
        p.setBrush(g);
        p.drawPath(pfad);
        p.setPen(QPen(QColor(70, 44, 22), 1.0));
        for (double x = f.left() + f.width() / 3; x < f.right() - 1; x += f.width() / 3)
            p.drawLine(QPointF(x, f.top() + 0.12 * K), QPointF(x, f.bottom()));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 190, 80));
        p.drawEllipse(QPointF(f.right() - 0.14 * K, f.center().y() + 0.1 * K), 0.05 * K, 0.05 * K);
        // A worn doorstep.
        p.setBrush(QColor(150, 140, 126));
        p.drawRect(QRectF(z.left() + 0.08 * K, z.bottom() - 0.1 * K, 0.84 * K, 0.1 * K));
    }

    void hoehleneingang(QPainter& p, int c, int r) {
        const QRectF z = zelle(c, r);
        QPainterPath rand, loch;
        rand.moveTo(z.left() - 0.2 * K, z.bottom());
        rand.quadTo(z.left() - 0.25 * K, z.top() - 0.55 * K, z.center().x(), z.top() - 0.5 * K);
        rand.quadTo(z.right() + 0.25 * K, z.top() - 0.55 * K, z.right() + 0.2 * K, z.bottom());
        rand.closeSubpath();
        loch.moveTo(z.left() + 0.02 * K, z.bottom());
        loch.quadTo(z.left(), z.top() - 0.3 * K, z.center().x(), z.top() - 0.28 * K);
        loch.quadTo(z.right(), z.top() - 0.3 * K, z.right() - 0.02 * K, z.bottom());
        loch.closeSubpath();
        QLinearGradient g(z.topLeft(), z.bottomRight());
        g.setColorAt(0, QColor(150, 140, 126));
        g.setColorAt(1, QColor(70, 64, 58));
        p.setPen(QPen(QColor(40, 36, 32), 1.0));
        p.setBrush(g);
        p.drawPath(rand);
        QRadialGradient h(QPointF(z.center().x(), z.top()), 0.9 * K);
        h.setColorAt(0, QColor(0, 0, 0));
        h.setColorAt(1, QColor(40, 32, 26));
        p.setPen(Qt::NoPen);
        p.setBrush(h);
        p.drawPath(loch);
    }

    void zaun(QPainter& p, int c, int r) {
        const QRectF z = zelle(c, r);
        const bool links = ist(c - 1, r, Art::Zaun), rechts = ist(c + 1, r, Art::Zaun);
        const bool oben = ist(c, r - 1, Art::Zaun), unten = ist(c, r + 1, Art::Zaun);
        const QColor holz(150, 110, 66), dunkel(86, 60, 34);
        p.setPen(QPen(dunkel, 1.0));
        p.setBrush(holz);
        const double mx = z.center().x(), my = z.center().y();
        if (links || rechts || !(oben || unten)) {
            const double x0 = links ? z.left() : mx, x1 = rechts ? z.right() : mx;
            p.drawRect(QRectF(std::min(x0, mx - 0.1 * K), my - 0.22 * K, std::max(x1, mx + 0.1 * K) - std::min(x0, mx - 0.1 * K), 0.08 * K));
            p.drawRect(QRectF(std::min(x0, mx - 0.1 * K), my + 0.06 * K, std::max(x1, mx + 0.1 * K) - std::min(x0, mx - 0.1 * K), 0.08 * K));
        }
        if (oben || unten) {
            const double y0 = oben ? z.top() : my, y1 = unten ? z.bottom() : my;
            p.drawRect(QRectF(mx - 0.2 * K, y0, 0.08 * K, y1 - y0));
            p.drawRect(QRectF(mx + 0.12 * K, y0, 0.08 * K, y1 - y0));
        }
        p.setBrush(QColor(170, 128, 80));
        p.drawRect(QRectF(mx - 0.07 * K, my - 0.38 * K, 0.14 * K, 0.66 * K));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawRect(QRectF(mx + 0.07 * K, my - 0.2 * K, 0.1 * K, 0.5 * K));
    }

    void holzmoebel(QPainter& p, const QRectF& f, Farbe basis) {
        QLinearGradient g(f.topLeft(), f.bottomLeft());
        g.setColorAt(0, qf(basis * 1.2));
        g.setColorAt(1, qf(basis * 0.75));
        p.setPen(QPen(qf(basis * 0.45), 1.2));
        p.setBrush(g);
        p.drawRoundedRect(f, 2, 2);
    }

    // A person without an image of its own, seen behind a counter, a table or a
    // window: hair, skin, beard and dress of the cast, so that the field shows
    // the person whose face the dialog shows.
    void person_dahinter(QPainter& p, int c, int r, int code) {
        const QRectF z = zelle(c, r);
        const bilder::Gesicht a = person_aussehen(code);
        const bool fenster = art(c, r) == Art::Fenster;
        const double s = fenster ? 0.55 : 1.3;
        const QPointF kopf(z.center().x(), fenster ? z.center().y() - 0.02 * K : z.top() - 0.18 * K);
        p.save();
        if (fenster) p.setClipRect(QRectF(z.left() + 0.22 * K, z.top() + 0.2 * K, 0.56 * K, 0.56 * K));
        p.setPen(QPen(QColor(40, 30, 24), 1.0));
        p.setBrush(a.kleid);
        p.drawRoundedRect(QRectF(kopf.x() - 0.32 * K * s, kopf.y() + 0.2 * K * s, 0.64 * K * s, 0.5 * K * s), 5, 5);
        p.setBrush(a.haut);
        p.drawEllipse(kopf, 0.2 * K * s, 0.22 * K * s);
        p.setPen(Qt::NoPen);
        if (a.bart) {
            p.setBrush(a.bartfarbe);
            QPainterPath bart;
            bart.moveTo(kopf + QPointF(-0.17 * K * s, 0.08 * K * s));
            bart.quadTo(kopf + QPointF(0, 0.36 * K * s), kopf + QPointF(0.17 * K * s, 0.08 * K * s));
            bart.quadTo(kopf + QPointF(0, 0.2 * K * s), kopf + QPointF(-0.17 * K * s, 0.08 * K * s));
            p.drawPath(bart);
        }
        p.setBrush(a.haare);
        QPainterPath haar;
        haar.moveTo(kopf + QPointF(-0.22 * K * s, 0.02 * K * s));
        haar.quadTo(kopf + QPointF(-0.22 * K * s, -0.3 * K * s), kopf + QPointF(0, -0.26 * K * s));
        haar.quadTo(kopf + QPointF(0.22 * K * s, -0.3 * K * s), kopf + QPointF(0.22 * K * s, 0.02 * K * s));
        haar.quadTo(kopf + QPointF(0, -0.1 * K * s), kopf + QPointF(-0.22 * K * s, 0.02 * K * s));
        p.drawPath(haar);
        p.setBrush(QColor(40, 30, 30));
        p.drawEllipse(kopf + QPointF(-0.07 * K * s, 0.02 * K * s), 0.025 * K * s, 0.03 * K * s);
        p.drawEllipse(kopf + QPointF(0.07 * K * s, 0.02 * K * s), 0.025 * K * s, 0.03 * K * s);
        p.restore();
    }

    void ding_malen(QPainter& p, int c, int r) {
        ding_art_malen(p, c, r);
        const char m = feld_.marken[std::clamp(r, 0, FELD_ZEILEN - 1)][std::clamp(c, 0, FELD_SPALTEN - 1)];
        if (m == 'e' || m == 'f' || m == 'g') {
            // Behind a counter or table the figure stands before the furniture is drawn over it.
            if (art(c, r) == Art::Fenster) person_dahinter(p, c, r, m - 'a' + 1);
        }
    }

    void davor_malen(QPainter& p, int c, int r) {
        const char m = feld_.marken[std::clamp(r, 0, FELD_ZEILEN - 1)][std::clamp(c, 0, FELD_SPALTEN - 1)];
        if ((m == 'e' || m == 'f' || m == 'g') && art(c, r) != Art::Fenster) {
            person_dahinter(p, c, r, m - 'a' + 1);
            // The whole piece of furniture again, in front of the person.
            const Art a = art(c, r);
            int l = c, re = c;
            while (l > 0 && ist(l - 1, r, a)) --l;
            while (re < FELD_SPALTEN - 1 && ist(re + 1, r, a)) ++re;
            for (int k = l; k <= re; ++k) ding_art_malen(p, k, r);
        }
    }

    void ding_art_malen(QPainter& p, int c, int r) {
        const QRectF z = zelle(c, r);
        if (z.right() < -K || z.left() > BILD_BREITE + K || z.bottom() < -K || z.top() > BILD_HOEHE + K) return;
        switch (art(c, r)) {
            case Art::Blumen: {
                p.setPen(Qt::NoPen);
                static const QColor farben[] = {QColor(240, 230, 90), QColor(235, 90, 120), QColor(250, 250, 250),
                                                QColor(170, 110, 230), QColor(250, 150, 60)};
                for (int k = 0; k < 9; ++k) {
                    const QPointF q(z.left() + (0.1 + 0.8 * zz(c, r, 40 + k)) * K, z.top() + (0.1 + 0.8 * zz(c, r, 60 + k)) * K);
                    p.setBrush(QColor(40, 100, 30));
                    p.drawEllipse(q + QPointF(0.5, 1.5), 2.0, 1.4);
                    p.setBrush(farben[hash3(c, r, 80 + k) % 5]);
                    p.drawEllipse(q, 1.9, 1.9);
                    p.setBrush(QColor(255, 240, 120));
                    p.drawEllipse(q, 0.7, 0.7);
                }
                break;
            }
            case Art::HohesGras: {
                p.setPen(QPen(sumpf_ ? QColor(70, 74, 36, 210) : QColor(40, 96, 36, 200), 1.0));
                for (int k = 0; k < 10; ++k) {
                    const double x = z.left() + zz(c, r, 90 + k) * K, y = z.top() + (0.3 + 0.7 * zz(c, r, 110 + k)) * K;
                    p.drawLine(QPointF(x, y), QPointF(x + (zz(c, r, 130 + k) - 0.5) * 4, y - 0.3 * K));
                }
                break;
            }
            case Art::Baum: baum(p, c, r); break;
            case Art::Busch: busch(p, c, r); break;
            case Art::Fels: fels(p, c, r); break;
            case Art::Hauswand: {
                const Art oben = art(c, r - 1);
                wand(p, z, c, r, oben != Art::Hauswand && oben != Art::Fenster && oben != Art::Dach);
                break;
            }
            case Art::Dach: dach(p, c, r); break;
            case Art::Fenster: fenster(p, c, r); break;
            case Art::Tuer: tuer(p, c, r); break;
            case Art::Hoehleneingang: hoehleneingang(p, c, r); break;
            case Art::Zaun: zaun(p, c, r); break;
            case Art::Bruecke: {
                const bool quer = !ist(c, r - 1, Art::Wasser) || !ist(c, r + 1, Art::Wasser);
                p.setPen(QPen(QColor(70, 46, 24), 1.0));
                for (int k = 0; k < 4; ++k) {
                    const double t = k / 4.0;
                    const double ton = zz(c, r, 150 + k);
                    p.setBrush(qf(mix(Farbe{140, 96, 56}, Farbe{176, 128, 76}, ton)));
                    if (quer) p.drawRect(QRectF(z.left() + 0.08 * K, z.top() + t * K, 0.84 * K, K / 4.0));
                    else p.drawRect(QRectF(z.left() + t * K, z.top() + 0.08 * K, K / 4.0, 0.84 * K));
                }
                p.setBrush(QColor(100, 66, 36));
                if (quer) {
                    p.drawRect(QRectF(z.left(), z.top(), 0.1 * K, K));
                    p.drawRect(QRectF(z.right() - 0.1 * K, z.top(), 0.1 * K, K));
                } else {
                    p.drawRect(QRectF(z.left(), z.top(), K, 0.1 * K));
                    p.drawRect(QRectF(z.left(), z.bottom() - 0.1 * K, K, 0.1 * K));
                }
                break;
            }
            case Art::Heilquelle: {
                QRadialGradient g(z.center(), 0.55 * K);
                g.setColorAt(0, QColor(230, 255, 255, 240));
                g.setColorAt(0.35, QColor(120, 220, 240, 200));
                g.setColorAt(0.8, QColor(40, 160, 200, 90));
                g.setColorAt(1, QColor(40, 160, 200, 0));
                p.setPen(Qt::NoPen);
                p.setBrush(g);
                p.drawEllipse(z.center(), 0.55 * K, 0.45 * K);
                p.setPen(QPen(QColor(140, 130, 120), 2.0));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(z.center(), 0.42 * K, 0.32 * K);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(255, 255, 255, 220));
                for (int k = 0; k < 5; ++k)
                    p.drawEllipse(z.center() + QPointF((zz(c, r, 170 + k) - 0.5) * 0.6 * K, (zz(c, r, 180 + k) - 0.5) * 0.4 * K), 1.2, 1.2);
                break;
            }
            case Art::Tisch: {
                // Neighbouring tables make one long table.
                if (!ist(c - 1, r, Art::Tisch)) {
                    int ende = c;
                    while (ist(ende + 1, r, Art::Tisch)) ++ende;
                    const QRectF e = zelle(ende, r);
                    holzmoebel(p, QRectF(z.left() + 0.08 * K, z.top() + 0.15 * K, e.right() - z.left() - 0.16 * K, 0.6 * K),
                               Farbe{140, 92, 50});
                }
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(230, 230, 220));
                p.drawEllipse(z.center() + QPointF(-0.15 * K, -0.05 * K), 0.1 * K, 0.08 * K);
                p.setBrush(QColor(180, 120, 60));
                p.drawEllipse(z.center() + QPointF(0.18 * K, 0.0), 0.07 * K, 0.07 * K);
                break;
            }
            case Art::Tresen: {
                const bool l = ist(c - 1, r, Art::Tresen), rr = ist(c + 1, r, Art::Tresen);
                QRectF f(z.left() + (l ? 0 : 0.05 * K), z.top() + 0.1 * K, K - (l ? 0 : 0.05 * K) - (rr ? 0 : 0.05 * K), 0.85 * K);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(80, 50, 26));
                p.drawRect(f);
                p.setBrush(QColor(160, 110, 62));
                p.drawRect(QRectF(f.left(), f.top(), f.width(), 0.32 * K));
                p.setBrush(QColor(200, 150, 90));
                p.drawRect(QRectF(f.left(), f.top(), f.width(), 0.06 * K));
                p.setPen(QPen(QColor(60, 36, 18), 1.0));
                p.drawLine(QPointF(f.left(), f.top() + 0.32 * K), QPointF(f.right(), f.top() + 0.32 * K));
                if (zz(c, r, 190) > 0.5) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(QColor(210, 200, 120));
                    p.drawRect(QRectF(z.center().x() - 0.08 * K, f.top() + 0.02 * K, 0.16 * K, 0.2 * K));
                }
                break;
            }
            case Art::Klavier: {
                QRectF f(z.left() + 0.02 * K, z.top() - 0.25 * K, 0.96 * K, 1.1 * K);
                holzmoebel(p, f, Farbe{40, 30, 28});
                p.fillRect(QRectF(f.left() + 0.06 * K, f.bottom() - 0.32 * K, f.width() - 0.12 * K, 0.2 * K), QColor(245, 245, 235));
                p.setPen(QPen(QColor(30, 30, 30), 1.0));
                for (int k = 1; k < 8; ++k) {
                    const double x = f.left() + 0.06 * K + k * (f.width() - 0.12 * K) / 8;
                    p.drawLine(QPointF(x, f.bottom() - 0.32 * K), QPointF(x, f.bottom() - 0.12 * K));
                    if (k % 7 != 3) p.fillRect(QRectF(x - 1.2, f.bottom() - 0.32 * K, 2.4, 0.12 * K), QColor(20, 20, 20));
                }
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(240, 220, 150));
                p.drawRect(QRectF(f.center().x() - 0.18 * K, f.top() + 0.12 * K, 0.36 * K, 0.22 * K));
                break;
            }
            case Art::Schildpfahl: {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(0, 0, 0, 60));
                p.drawEllipse(QPointF(z.center().x() + 0.12 * K, z.bottom() - 0.08 * K), 0.2 * K, 0.08 * K);
                p.setBrush(QColor(96, 64, 34));
                p.drawRect(QRectF(z.center().x() - 0.05 * K, z.top() + 0.3 * K, 0.1 * K, 0.65 * K));
                QRectF b(z.left() + 0.08 * K, z.top() + 0.08 * K, 0.84 * K, 0.44 * K);
                QLinearGradient g(b.topLeft(), b.bottomLeft());
                g.setColorAt(0, QColor(200, 150, 90));
                g.setColorAt(1, QColor(140, 96, 54));
                p.setPen(QPen(QColor(70, 44, 22), 1.2));
                p.setBrush(g);
                p.drawRoundedRect(b, 2, 2);
                p.setPen(QPen(QColor(60, 40, 20), 1.0));
                for (int k = 0; k < 2; ++k)
                    p.drawLine(QPointF(b.left() + 0.12 * K, b.top() + (0.14 + 0.16 * k) * K),
                               QPointF(b.right() - (0.12 + 0.2 * zz(c, r, 200 + k)) * K, b.top() + (0.14 + 0.16 * k) * K));
                break;
            }
            case Art::Truhe: {
                QRectF f(z.left() + 0.12 * K, z.top() + 0.25 * K, 0.76 * K, 0.55 * K);
                holzmoebel(p, f, Farbe{130, 80, 36});
                p.fillRect(QRectF(f.left(), f.top() + 0.16 * K, f.width(), 0.07 * K), QColor(210, 180, 70));
                p.fillRect(QRectF(f.center().x() - 0.06 * K, f.top() + 0.12 * K, 0.12 * K, 0.16 * K), QColor(230, 200, 80));
                break;
            }
            case Art::Bett: {
                const bool oben = !ist(c, r - 1, Art::Bett);
                QRectF f(z.left() + 0.1 * K, z.top() + (oben ? 0.1 * K : 0), 0.8 * K, K - (oben ? 0.1 * K : 0) - (ist(c, r + 1, Art::Bett) ? 0 : 0.1 * K));
                holzmoebel(p, f, Farbe{120, 76, 40});
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(70, 100, 170));
                p.drawRect(QRectF(f.left() + 0.06 * K, f.top() + (oben ? 0.35 * K : 0), f.width() - 0.12 * K, f.height() - (oben ? 0.4 * K : 0.06 * K)));
                if (oben) {
                    p.setBrush(QColor(240, 240, 230));
                    p.drawRoundedRect(QRectF(f.left() + 0.12 * K, f.top() + 0.08 * K, f.width() - 0.24 * K, 0.24 * K), 3, 3);
                }
                break;
            }
            case Art::Regal: {
                QRectF f(z.left() + 0.04 * K, z.top() - 0.2 * K, 0.92 * K, 1.05 * K);
                holzmoebel(p, f, Farbe{110, 70, 36});
                static const QColor buch[] = {QColor(150, 40, 40), QColor(40, 90, 150), QColor(60, 130, 60),
                                              QColor(200, 170, 60), QColor(110, 60, 130)};
                for (int reihe = 0; reihe < 3; ++reihe) {
                    const double y = f.top() + 0.08 * K + reihe * 0.32 * K;
                    double x = f.left() + 0.06 * K;
                    int k = 0;
                    while (x < f.right() - 0.12 * K) {
                        const double w = (0.07 + 0.05 * zz(c, r, 210 + reihe * 20 + k)) * K;
                        p.fillRect(QRectF(x, y + 0.04 * K, w - 1, 0.24 * K), buch[hash3(c, r, 300 + reihe * 20 + k) % 5]);
                        x += w;
                        ++k;
                    }
                    p.fillRect(QRectF(f.left(), y + 0.28 * K, f.width(), 0.04 * K), QColor(70, 44, 22));
                }
                break;
            }
            case Art::Ruine: {
                p.save();
                p.setClipRect(z.adjusted(0, -0.3 * K, 0, 0));
                const double h = K / 4.0, b = K / 2.0;
                const double kante = z.top() + (ist(c, r - 1, Art::Ruine) ? -0.01 : (0.1 + 0.35 * zz(c, r, 220)) * K);
                p.setPen(QPen(QColor(60, 58, 54), 1.0));
                for (double y = z.bottom() - h; y > kante - h; y -= h) {
                    const long zr = std::lround(y / h);
                    const double off = (zr % 2) ? b / 2 : 0;
                    for (double x = std::floor((z.left() - off) / b) * b + off; x < z.right(); x += b) {
                        const double ton = zufall(static_cast<std::uint32_t>(std::lround(x)), static_cast<std::uint32_t>(zr), saat_ + 70);
                        if (y < kante && ton < 0.5) continue;
                        QLinearGradient g(0, y, 0, y + h);
                        const Farbe f = mix(Farbe{120, 118, 110}, Farbe{168, 164, 152}, ton);
                        g.setColorAt(0, qf(f * 1.12));
                        g.setColorAt(1, qf(f * 0.8));
                        p.setBrush(g);
                        p.drawRect(QRectF(x, y, b, h));
                    }
                }
                p.setPen(Qt::NoPen);
                if (!ist(c, r + 1, Art::Ruine) && !ist(c, r + 1, Art::Tuer)) {
                    // The face of the wall toward the viewer lies in shadow.
                    p.setBrush(QColor(0, 0, 0, 70));
                    p.drawRect(QRectF(z.left(), z.bottom() - 0.35 * K, K, 0.35 * K));
                }
                if (!ist(c, r - 1, Art::Ruine)) {
                    p.setBrush(QColor(255, 255, 240, 50));
                    p.drawRect(QRectF(z.left(), kante, K, 0.12 * K));
                }
                p.setBrush(QColor(70, 110, 50, 150));
                for (int k = 0; k < 4; ++k)
                    p.drawEllipse(QPointF(z.left() + zz(c, r, 230 + k) * K, z.top() + (0.4 + 0.6 * zz(c, r, 240 + k)) * K), 0.08 * K, 0.05 * K);
                p.restore();
                break;
            }
            case Art::ToterBaum: {
                const QPointF fuss(z.center().x(), z.bottom() - 0.1 * K);
                p.setPen(QPen(QColor(60, 46, 36), 0.16 * K, Qt::SolidLine, Qt::RoundCap));
                const QPointF oben = fuss + QPointF((zz(c, r, 250) - 0.5) * 0.2 * K, -0.85 * K);
                p.drawLine(fuss, oben);
                p.setPen(QPen(QColor(70, 54, 42), 0.07 * K, Qt::SolidLine, Qt::RoundCap));
                for (int k = 0; k < 4; ++k) {
                    const QPointF a = fuss + (oben - fuss) * (0.45 + 0.15 * k);
                    const double s = (k % 2 ? 1 : -1) * (0.25 + 0.15 * zz(c, r, 260 + k)) * K;
                    p.drawLine(a, a + QPointF(s, -0.2 * K));
                }
                break;
            }
            case Art::Grabstein: {
                QRectF f(z.left() + 0.25 * K, z.top() + 0.15 * K, 0.5 * K, 0.7 * K);
                QPainterPath pfad;
                pfad.moveTo(f.bottomLeft());
                pfad.lineTo(f.left(), f.top() + 0.25 * K);
                pfad.quadTo(f.left(), f.top(), f.center().x(), f.top());
                pfad.quadTo(f.right(), f.top(), f.right(), f.top() + 0.25 * K);
                pfad.lineTo(f.bottomRight());
                pfad.closeSubpath();
                QLinearGradient g(f.topLeft(), f.bottomRight());
                g.setColorAt(0, QColor(170, 170, 165));
                g.setColorAt(1, QColor(90, 90, 88));
                p.setPen(QPen(QColor(50, 50, 50), 1.0));
                p.setBrush(g);
                p.drawPath(pfad);
                p.drawLine(QPointF(f.center().x(), f.top() + 0.15 * K), QPointF(f.center().x(), f.top() + 0.45 * K));
                p.drawLine(QPointF(f.center().x() - 0.1 * K, f.top() + 0.25 * K), QPointF(f.center().x() + 0.1 * K, f.top() + 0.25 * K));
                break;
            }
            case Art::Brunnen: {
                const QPointF m = z.center();
                QRadialGradient g(m - QPointF(0.15 * K, 0.15 * K), 0.6 * K);
                g.setColorAt(0, QColor(190, 184, 172));
                g.setColorAt(1, QColor(100, 96, 88));
                p.setPen(QPen(QColor(60, 58, 54), 1.2));
                p.setBrush(g);
                p.drawEllipse(m, 0.46 * K, 0.42 * K);
                p.setBrush(QColor(30, 70, 120));
                p.drawEllipse(m, 0.28 * K, 0.25 * K);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(160, 200, 230, 160));
                p.drawEllipse(m + QPointF(-0.08 * K, -0.06 * K), 0.08 * K, 0.05 * K);
                break;
            }
            case Art::Fass: {
                QRectF f(z.left() + 0.2 * K, z.top() + 0.12 * K, 0.6 * K, 0.75 * K);
                QLinearGradient g(f.topLeft(), f.topRight());
                g.setColorAt(0, QColor(120, 76, 40));
                g.setColorAt(0.4, QColor(170, 116, 66));
                g.setColorAt(1, QColor(90, 56, 28));
                p.setPen(QPen(QColor(60, 40, 20), 1.0));
                p.setBrush(g);
                p.drawRoundedRect(f, 5, 5);
                p.fillRect(QRectF(f.left(), f.top() + 0.15 * K, f.width(), 0.05 * K), QColor(60, 60, 64));
                p.fillRect(QRectF(f.left(), f.bottom() - 0.2 * K, f.width(), 0.05 * K), QColor(60, 60, 64));
                break;
            }
            default:
                break;
        }
    }

    const Feldquelle& feld_;
    std::uint32_t saat_;
    bool sumpf_ = false;
    std::array<std::array<Art, FELD_SPALTEN>, FELD_ZEILEN> art_{};
    std::array<std::array<Art, FELD_SPALTEN>, FELD_ZEILEN> boden_{};
};

}  // namespace

QImage feld_malen(const Feldquelle& feld) { return Maler(feld).malen(); }

QImage kontaktbogen_malen(const std::vector<std::pair<int, QImage>>& bilder, const std::vector<Feldquelle>& felder) {
    const int spalten = 4, bw = 400, bh = 300, rand = 8, schrift = 22;
    const int zeilen = static_cast<int>((bilder.size() + spalten - 1) / spalten);
    QImage bogen(spalten * (bw + rand) + rand, zeilen * (bh + schrift + rand) + rand, QImage::Format_RGB32);
    bogen.fill(QColor(40, 40, 44));
    QPainter p(&bogen);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    QFont f("DejaVu Sans");
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    for (std::size_t i = 0; i < bilder.size(); ++i) {
        const int x = rand + static_cast<int>(i % spalten) * (bw + rand);
        const int y = rand + static_cast<int>(i / spalten) * (bh + schrift + rand);
        p.drawImage(QRect(x, y + schrift, bw, bh), bilder[i].second);
        std::string name;
        for (const Feldquelle& q : felder)
            if (q.nummer == bilder[i].first) name = q.name;
        p.setPen(QColor(235, 235, 235));
        p.drawText(QRect(x, y, bw, schrift), Qt::AlignLeft | Qt::AlignVCenter,
                   QString("Feld %1: %2").arg(bilder[i].first).arg(QString::fromStdString(name)));
    }
    p.end();
    return bogen;
}

}  // namespace welt
