#pragma once
// The field pictures: each field's look map painted cell for cell on the
// game's grid (cell (1, 1) at the top-left corner, 400 twips a cell).
#include <QImage>
#include <utility>
#include <vector>

#include "world/builder/quelle.h"

namespace welt {

constexpr int BILD_BREITE = 800;
constexpr int BILD_HOEHE = 600;

// Paints the 800 x 600 picture of a field. The same source gives the same pixels.
QImage feld_malen(const Feldquelle& feld);

// All field pictures on one sheet, each labelled with number and name.
QImage kontaktbogen_malen(const std::vector<std::pair<int, QImage>>& bilder, const std::vector<Feldquelle>& felder);

}  // namespace welt
