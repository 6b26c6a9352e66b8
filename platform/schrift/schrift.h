#pragma once
// Fonts. The programs name the font "Comic Sans MS", which Linux does not
// have: it is mapped to Comic Neue at the same point size. Sizes are taken at
// 96 dots per inch, the resolution on which every place and size in twips
// rests (15 twips a pixel), so that text keeps its size against the panels
// whatever the screen reports.
#include <QFont>
#include <QString>

namespace plattform {

// The font named `name` at `punkt` points (at 96 dpi), bold or not.
// "Comic Sans MS" (any case) becomes Comic Neue.
QFont schrift(const QString& name, double punkt, bool fett = false);

// Shorthand for the programs' usual font.
inline QFont comic(double punkt, bool fett = false) { return schrift(QStringLiteral("Comic Sans MS"), punkt, fett); }

// The family that stands in for `name` ("Comic Neue" for "Comic Sans MS").
QString schriftfamilie(const QString& name);

// Pixels of `punkt` points at 96 dpi, rounded to the nearest pixel.
int punkt_zu_pixel(double punkt);

}  // namespace plattform
