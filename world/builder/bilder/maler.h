#pragma once
// Small painting helpers shared by the painters: a fixed-seed random source,
// outlined shapes and a blank canvas.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cstdint>

namespace welt::bilder {

// xorshift generator; the same seed gives the same pictures on every run.
struct Zufall {
    std::uint64_t zustand;
    explicit Zufall(std::uint64_t saat) : zustand(saat * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t naechste() {
        zustand ^= zustand << 13;
        zustand ^= zustand >> 7;
        zustand ^= zustand << 17;
        return zustand;
    }
    // Uniform in [0, 1).
    double zahl() { return static_cast<double>(naechste() >> 11) / 9007199254740992.0; }
    double zwischen(double a, double b) { return a + (b - a) * zahl(); }
    int ganz(int a, int b) { return a + static_cast<int>(zahl() * (b - a + 1)); }
};

// A canvas of w × h, cleared to transparent.
QImage leinwand(int w, int h);

// The colour of a shape's outline: the fill made darker.
QColor umriss(const QColor& fuellung);

// Fills the path and strokes it with its outline colour at `strich` width.
void form(QPainter& p, const QPainterPath& pfad, const QColor& fuellung, double strich);

// A painter with antialiasing on.
void glatt(QPainter& p);

// The outline of a text in Comic Neue Bold at `pixel` pixels, its baseline
// at y = 0 and starting at x = 0. Read straight from the font file, so the
// glyphs do not depend on what the process drew before.
QPainterPath textpfad(const QString& text, double pixel);

// Mixes a and b: t = 0 gives a, 1 gives b.
QColor mischen(const QColor& a, const QColor& b, double t);

}  // namespace welt::bilder
