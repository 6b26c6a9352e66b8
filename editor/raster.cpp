#include "editor/raster.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "formats/feld.h"
#include "formats/welt.h"
#include "platform/schrift/schrift.h"

namespace editor {

namespace {
int px(double twips) { return oberflaeche::twips_zu_pixel(twips); }
}  // namespace

Raster::Raster(QWidget* eltern) : QWidget(eltern), Geometrie(this), schrift_(plattform::comic(12, true)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Raster::setze_bild(const QImage& bild) {
    bild_ = bild;
    bild_gezeichnet_ = bild.isNull() ? QImage() : bild.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    update();
}

const QImage& Raster::glyphe(int ziffer, QColor farbe) {
    auto it = std::find_if(glyphen_.begin(), glyphen_.end(), [&](const auto& g) { return g.first == farbe.rgba(); });
    if (it == glyphen_.end()) {
        glyphen_.emplace_back(farbe.rgba(), std::array<QImage, 10>{});
        it = glyphen_.end() - 1;
    }
    QImage& g = it->second[static_cast<std::size_t>(ziffer)];
    if (g.isNull()) {
        const QRect zelle = rechteck(1);
        g = QImage(zelle.size(), QImage::Format_ARGB32_Premultiplied);
        g.fill(Qt::transparent);
        QPainter p(&g);
        p.setFont(schrift_);
        p.setPen(farbe);
        p.drawText(QRect(QPoint(0, 0), zelle.size()), Qt::AlignHCenter | Qt::AlignTop, QString::number(ziffer));
    }
    return g;
}

void Raster::setze_ziffer(int n, int ziffer) {
    zellen_[static_cast<std::size_t>(n)].ziffer = ziffer;
    neu_zeichnen(n);
}

void Raster::setze_farbe(int n, QColor farbe) {
    zellen_[static_cast<std::size_t>(n)].farbe = farbe;
    neu_zeichnen(n);
}

void Raster::setze_verborgen(int n, bool verborgen) {
    zellen_[static_cast<std::size_t>(n)].verborgen = verborgen;
    neu_zeichnen(n);
}

QRect Raster::rechteck(int n) const {
    const int zeile = (n - 1) / 32, spalte = (n - 1) % 32;
    // 405 × 405 twips: neighbours overlap by 5 twips.
    const int l = px(spalte * ZELLE), t = px(zeile * ZELLE);
    return QRect(l, t, px(spalte * ZELLE + 405) - l, px(zeile * ZELLE + 405) - t);
}

int Raster::zelle_bei(QPoint punkt) const {
    const double x = punkt.x() * oberflaeche::TWIPS_PRO_PIXEL, y = punkt.y() * oberflaeche::TWIPS_PRO_PIXEL;
    const int spalte = static_cast<int>(std::floor(x / ZELLE)), zeile = static_cast<int>(std::floor(y / ZELLE));
    if (spalte < 0 || spalte >= formate::FELD_SPALTEN || zeile < 0 || zeile >= formate::FELD_ZEILEN) return 0;
    return zeile * 32 + spalte + 1;
}

QString Raster::tooltip(int n) {
    return QString::number((n - 1) % 32 + 1) + QStringLiteral(" , ") + QString::number((n - 1) / 32);
}

void Raster::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(e->rect(), Qt::black);
    if (!bild_gezeichnet_.isNull()) p.drawImage(px(400), px(400), bild_gezeichnet_);
    // Vertical lines in the colour of inactive window borders, horizontal ones in that of active ones.
    p.setPen(palette().color(QPalette::Inactive, QPalette::Mid));
    constexpr int Z = formate::ZELLE_TWIPS;
    for (int k = 1; k < formate::FELD_SPALTEN; ++k) p.drawLine(px(Z * k), 0, px(Z * k), px(Z * formate::FELD_ZEILEN));
    p.setPen(palette().color(QPalette::Active, QPalette::Dark));
    for (int k = 1; k < formate::FELD_ZEILEN; ++k) p.drawLine(0, px(Z * k), px(Z * formate::FELD_SPALTEN), px(Z * k));
    const int breite = rechteck(1).width();
    for (int n = 1; n <= ZELLEN; ++n) {
        const Zelle& z = zellen_[static_cast<std::size_t>(n)];
        if (z.verborgen || z.ziffer < 0 || z.ziffer > 9) continue;
        const QRect r = rechteck(n);
        if (!e->rect().intersects(r)) continue;
        // Centred as the text would be in its own cell, which is a pixel wider or narrower.
        p.drawImage(r.x() + (r.width() - breite) / 2, r.y(), glyphe(z.ziffer, z.farbe));
    }
    markierung_zeichnen(p);
}

void Raster::setze_markiert(int n) {
    if (n < 0 || n > ZELLEN) n = 0;
    if (n == markiert_) return;
    if (markiert_ != 0) update(rechteck(markiert_));
    markiert_ = n;
    if (markiert_ != 0) update(rechteck(markiert_));
}

void Raster::markierung_zeichnen(QPainter& p) {
    if (markiert_ == 0) return;
    // Inside the cell, so that the cells of the rim show it whole: magenta with a
    // dark edge, seen over the picture and over every digit colour.
    const QRect r = rechteck(markiert_);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(QPen(QColor(255, 0, 255), 3));
    p.drawRect(r.adjusted(2, 2, -3, -3));
}

void Raster::mousePressEvent(QMouseEvent* e) {
    e->accept();
    const int n = zelle_bei(e->position().toPoint());
    // A hidden cell, or every cell while all digits are hidden, takes no click.
    if (n == 0 || gesperrt_ || verborgen(n)) return;
    if (beim_klick) beim_klick(n, e->button());
}

bool Raster::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* h = static_cast<QHelpEvent*>(e);
        const int n = zelle_bei(h->pos());
        if (n != 0 && !gesperrt_ && !verborgen(n)) QToolTip::showText(h->globalPos(), tooltip(n), this, rechteck(n));
        else QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}

}  // namespace editor
