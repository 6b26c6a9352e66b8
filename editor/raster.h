#pragma once
// The grid panel of the field editor: the field's picture behind the grid
// lines and the 800 digit cells. One widget paints all cells and answers
// clicks and tooltips by cell; each cell has its digit (its caption), its
// colour and whether it is shown, as a label of its own would.
#include <QColor>
#include <QImage>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "editor/dokument.h"
#include "oberflaeche/elemente.h"

class QPainter;

namespace editor {

constexpr double ZELLE = 400;  // twips

// The small pictures of the combined view, [layer 1 to 3 as 0 to 2][digit],
// each as large as a cell; a null one draws nothing.
using Sinnbilder = std::array<std::array<QImage, 10>, 3>;
// The world's pictures (signs, persons' faces) and the editor's own shapes for
// what the world has none (start, exits, doors, healing, object, piano, the
// persons without a face), each drawn to fit `zelle`.
Sinnbilder sinnbilder_machen(const std::filesystem::path& spielordner, QSize zelle);

class Raster : public QWidget, public oberflaeche::Geometrie {
public:
    explicit Raster(QWidget* eltern);

    void setze_bild(const QImage& bild);  // at 400, 400 twips, at its own size
    const QImage& bild() const { return bild_; }
    void setze_ziffer(int n, int ziffer);
    int ziffer(int n) const { return zellen_[static_cast<std::size_t>(n)].ziffer; }
    void setze_farbe(int n, QColor farbe);
    QColor farbe(int n) const { return zellen_[static_cast<std::size_t>(n)].farbe; }
    void setze_verborgen(int n, bool verborgen);
    bool verborgen(int n) const { return zellen_[static_cast<std::size_t>(n)].verborgen; }
    // Changes to several cells: no repaint until the end, then one for the
    // cells changed (a few) or for the whole grid (many, as a layer or a
    // conversion): painting all 800 cells for one click would cost ten times
    // the click.
    void sammeln(bool an) {
        sammeln_ = an;
        if (an) {
            gesammelt_.clear();
            return;
        }
        if (gesammelt_.size() > WENIGE_ZELLEN) {
            update();
        } else {
            for (const int n : gesammelt_) update(rechteck(n));
        }
        gesammelt_.clear();
    }
    // No cell takes clicks (all digits hidden).
    void setze_gesperrt(bool gesperrt) { gesperrt_ = gesperrt; }
    bool gesperrt() const { return gesperrt_; }
    // The cell under a point of the widget, 0 for none.
    int zelle_bei(QPoint punkt) const;
    // The pixel rectangle of cell n.
    QRect rechteck(int n) const;
    // "1 , 0" for cell 1: the column counted from 1, the row counted from 0.
    static QString tooltip(int n);

    std::function<void(int n, Qt::MouseButton knopf)> beim_klick;

    // Painting (malen.h): while it is on, the left button paints instead of
    // clicking: a press begins a stroke on its cell (with Shift a rectangle),
    // each other cell the held mouse reaches continues it (outside the grid:
    // the nearest cell), the release ends it.
    struct Strich {
        std::function<void(int n, bool rechteck)> beginn;
        std::function<void(int n)> weiter;
        std::function<void()> ende;
    };
    Strich strich;
    void setze_malen(bool an) { malen_ = an; }
    bool malt() const { return malen_; }
    // The opacity of the grid lines and the digits, 0 to 100 %.
    void setze_deckkraft(int prozent);
    int deckkraft() const { return deckkraft_; }
    // The combined view: the pictures of the first three layers of `ebenen`
    // over the field's picture, under the digits; nullptr turns it off.
    void setze_bildansicht(const Felddaten* ebenen, Sinnbilder bilder = {});
    bool bildansicht() const { return ebenen_ != nullptr; }

    // The cell a check names (1 to 800), framed over its digit; 0 for none.
    void setze_markiert(int n);
    int markiert() const { return markiert_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;

private:
    struct Zelle {
        int ziffer = 0;
        QColor farbe = Qt::white;
        bool verborgen = false;
    };
    // A digit's picture in one colour, drawn once and then only copied: painting
    // 800 texts anew for every layer would take milliseconds.
    const QImage& glyphe(int ziffer, QColor farbe);
    std::array<Zelle, ZELLEN + 1> zellen_{};
    QImage bild_;
    QImage bild_gezeichnet_;  // the picture in the screen's format
    std::vector<std::pair<QRgb, std::array<QImage, 10>>> glyphen_;
    QFont schrift_;
    bool gesperrt_ = false;
    int markiert_ = 0;  // the framed cell, painted after the digits
    void markierung_zeichnen(QPainter& p);
    bool sammeln_ = false;
    static constexpr std::size_t WENIGE_ZELLEN = 32;
    std::vector<int> gesammelt_;  // the cells changed while collecting, up to a few more than WENIGE_ZELLEN
    bool malen_ = false;
    bool strich_laeuft_ = false;
    int strich_zelle_ = 0;  // the cell the stroke reached last
    int deckkraft_ = 100;
    const Felddaten* ebenen_ = nullptr;
    Sinnbilder sinnbilder_;
    // The cell under a point, or the nearest one for a point outside the grid.
    int naechste_zelle(QPoint punkt) const;
    void neu_zeichnen(int n) {
        if (!sammeln_) return update(rechteck(n));
        if (!gesammelt_.empty() && gesammelt_.back() == n) return;  // digit, colour and hiding of one cell
        if (gesammelt_.size() <= WENIGE_ZELLEN) gesammelt_.push_back(n);
    }
};

}  // namespace editor
