#include "editor/raster.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "formats/feld.h"
#include "formats/welt.h"
#include "oberflaeche/bild.h"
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
        const QRect platz(QPoint(0, 0), zelle.size());
        const QString text = QString::number(ziffer);
        // A thin dark outline, the digit one pixel off on every side: a digit
        // of any colour reads on any picture, a white one on white too.
        p.setPen(oberflaeche::UMRISS);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dx != 0 || dy != 0) p.drawText(platz.translated(dx, dy), Qt::AlignHCenter | Qt::AlignTop, text);
        p.setPen(farbe);
        p.drawText(platz, Qt::AlignHCenter | Qt::AlignTop, text);
    }
    return g;
}

void Raster::setze_deckkraft(int prozent) {
    deckkraft_ = std::clamp(prozent, 0, 100);
    update();
}

void Raster::setze_bildansicht(const Felddaten* ebenen, Sinnbilder bilder) {
    ebenen_ = ebenen;
    sinnbilder_ = std::move(bilder);
    update();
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

int Raster::naechste_zelle(QPoint punkt) const {
    const QRect letzte = rechteck(ZELLEN);
    return zelle_bei(QPoint(std::clamp(punkt.x(), 0, letzte.right()), std::clamp(punkt.y(), 0, letzte.bottom())));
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
    // The grid's lines and digits at the opacity chosen, the combined view's pictures at full.
    const double deckkraft = deckkraft_ / 100.0;
    p.setOpacity(deckkraft);
    // Vertical lines in the colour of inactive window borders, horizontal ones in that of active ones.
    p.setPen(palette().color(QPalette::Inactive, QPalette::Mid));
    constexpr int Z = formate::ZELLE_TWIPS;
    if (deckkraft_ > 0) {
        for (int k = 1; k < formate::FELD_SPALTEN; ++k) p.drawLine(px(Z * k), 0, px(Z * k), px(Z * formate::FELD_ZEILEN));
        p.setPen(palette().color(QPalette::Active, QPalette::Dark));
        for (int k = 1; k < formate::FELD_ZEILEN; ++k) p.drawLine(0, px(Z * k), px(Z * formate::FELD_SPALTEN), px(Z * k));
    }
    if (ebenen_ != nullptr) {
        p.setOpacity(1.0);
        for (int n = 1; n <= ZELLEN; ++n) {
            const QRect r = rechteck(n);
            if (!e->rect().intersects(r)) continue;
            const int zeile = (n - 1) / 32, spalte = (n - 1) % 32;
            // The ground's symbol first, the event over it, the person on top.
            for (std::size_t l = 0; l < sinnbilder_.size(); ++l) {
                const int ziffer = (*ebenen_)[l][static_cast<std::size_t>(zeile)][static_cast<std::size_t>(spalte)];
                if (ziffer > 9) continue;
                const QImage& b = sinnbilder_[l][static_cast<std::size_t>(ziffer)];
                if (!b.isNull())
                    p.drawImage(r.x() + (r.width() - b.width()) / 2, r.y() + (r.height() - b.height()) / 2, b);
            }
        }
        p.setOpacity(deckkraft);
    }
    const int breite = rechteck(1).width();
    for (int n = 1; deckkraft_ > 0 && n <= ZELLEN; ++n) {
        const Zelle& z = zellen_[static_cast<std::size_t>(n)];
        if (z.verborgen || z.ziffer < 0 || z.ziffer > 9) continue;
        const QRect r = rechteck(n);
        if (!e->rect().intersects(r)) continue;
        // Centred as the text would be in its own cell, which is a pixel wider or narrower.
        p.drawImage(r.x() + (r.width() - breite) / 2, r.y(), glyphe(z.ziffer, z.farbe));
    }
    p.setOpacity(1.0);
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
    if (n == 0 || gesperrt_) return;
    // While painting only the left button acts, and a stroke may begin on a hidden cell (it paints none).
    if (malen_) {
        if (e->button() != Qt::LeftButton || !strich.beginn) return;
        strich_laeuft_ = true;
        strich_zelle_ = n;
        strich.beginn(n, e->modifiers().testFlag(Qt::ShiftModifier));
        return;
    }
    // A hidden cell, or every cell while all digits are hidden, takes no click.
    if (verborgen(n)) return;
    if (beim_klick) beim_klick(n, e->button());
}

void Raster::mouseMoveEvent(QMouseEvent* e) {
    if (!strich_laeuft_) return QWidget::mouseMoveEvent(e);
    e->accept();
    const int n = naechste_zelle(e->position().toPoint());
    if (n == strich_zelle_) return;
    strich_zelle_ = n;
    if (strich.weiter) strich.weiter(n);
}

void Raster::mouseReleaseEvent(QMouseEvent* e) {
    if (!strich_laeuft_ || e->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(e);
    e->accept();
    // The release's own cell too: a window system may merge the last moves into it.
    const int n = naechste_zelle(e->position().toPoint());
    if (n != strich_zelle_ && strich.weiter) strich.weiter(n);
    strich_laeuft_ = false;
    if (strich.ende) strich.ende();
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

// ---------------------------------------------------------------- the combined view's pictures

namespace {

// A transparent picture of the cell's size, drawn by `zeichnen` with smooth edges in the
// rectangle a pixel inside the cell.
template <typename F>
QImage form(QSize zelle, F zeichnen) {
    QImage b(zelle, QImage::Format_ARGB32_Premultiplied);
    b.fill(Qt::transparent);
    QPainter p(&b);
    p.setRenderHint(QPainter::Antialiasing);
    zeichnen(p, QRectF(QPointF(1.5, 1.5), QSizeF(zelle.width() - 3.0, zelle.height() - 3.0)));
    return b;
}

// A picture of the world, scaled to fit the cell with its aspect, in the middle of it.
QImage eingepasst(const QImage& bild, QSize zelle) {
    if (bild.isNull()) return {};
    const QImage klein = bild.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                             .scaled(zelle - QSize(2, 2), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return form(zelle, [&](QPainter& p, QRectF) {
        p.drawImage((zelle.width() - klein.width()) / 2, (zelle.height() - klein.height()) / 2, klein);
    });
}

QImage weltbild(const std::filesystem::path& spielordner, std::string_view pfad, QSize zelle) {
    if (pfad.empty()) return {};
    const auto geladen = oberflaeche::bild_laden(spielordner, pfad);
    return geladen.fehler ? QImage() : eingepasst(geladen.wert, zelle);
}

// A letter in white with a dark rim, in the middle of r.
void buchstabe(QPainter& p, const QRectF& r, const QString& text) {
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(std::max(6, static_cast<int>(r.height() * 0.55)));
    QPainterPath pfad;
    const QFontMetricsF m(f);
    pfad.addText(r.center().x() - m.horizontalAdvance(text) / 2, r.center().y() + (m.ascent() - m.descent()) / 2, f,
                 text);
    p.setPen(QPen(QColor(0, 0, 0), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(pfad);
    p.fillPath(pfad, Qt::white);
}

// A round plate in `farbe` with a letter.
QImage plakette(QSize zelle, QColor farbe, const QString& text) {
    return form(zelle, [&](QPainter& p, QRectF r) {
        p.setPen(QPen(QColor(0, 0, 0), 1.5));
        p.setBrush(farbe);
        p.drawEllipse(r);
        buchstabe(p, r, text);
    });
}

// A door: a dark frame, a brown leaf with a round top, a knob; then what `innen` draws on it.
template <typename F>
QImage tuer(QSize zelle, F innen) {
    return form(zelle, [&](QPainter& p, QRectF r) {
        const QRectF blatt(r.x() + r.width() * 0.18, r.y(), r.width() * 0.64, r.height());
        QPainterPath umriss;
        umriss.moveTo(blatt.bottomLeft());
        umriss.lineTo(blatt.left(), blatt.top() + blatt.width() / 2);
        umriss.arcTo(QRectF(blatt.topLeft(), QSizeF(blatt.width(), blatt.width())), 180, -180);
        umriss.lineTo(blatt.bottomRight());
        umriss.closeSubpath();
        p.setPen(QPen(QColor(40, 20, 0), 1.5));
        p.setBrush(QColor(150, 85, 30));
        p.drawPath(umriss);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 210, 60));
        p.drawEllipse(QPointF(blatt.right() - blatt.width() * 0.2, blatt.center().y() + 2), 1.5, 1.5);
        innen(p, blatt);
    });
}

// An arrow pointing along `winkel` degrees (0 to the right, 90 down): the exits.
QImage pfeil(QSize zelle, double winkel) {
    return form(zelle, [&](QPainter& p, QRectF r) {
        p.translate(r.center());
        p.rotate(winkel);
        const double a = std::min(r.width(), r.height()) / 2;
        const QPointF spitze[] = {{a, 0}, {0, -a * 0.8}, {0, -a * 0.35}, {-a, -a * 0.35},
                                  {-a, a * 0.35}, {0, a * 0.35}, {0, a * 0.8}};
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(QColor(20, 90, 220));
        p.drawPolygon(spitze, 7);
    });
}

// A small white arrow up (out) or down (in) on a door's leaf.
void tuerpfeil(QPainter& p, const QRectF& blatt, bool hinein) {
    const double x = blatt.center().x(), oben = blatt.top() + blatt.height() * 0.25,
                 unten = blatt.bottom() - blatt.height() * 0.15, b = blatt.width() * 0.3;
    const double spitze = hinein ? unten : oben, fuss = hinein ? oben : unten;
    const double schaft = hinein ? spitze - b : spitze + b;
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(x, fuss), QPointF(x, spitze));
    p.drawLine(QPointF(x - b, schaft), QPointF(x, spitze));
    p.drawLine(QPointF(x + b, schaft), QPointF(x, spitze));
}

}  // namespace

Sinnbilder sinnbilder_machen(const std::filesystem::path& spielordner, QSize zelle) {
    Sinnbilder b;
    auto& grund = b[0];
    auto& ereignis = b[1];
    auto& person = b[2];
    using namespace formate;
    // The ground: the start, the four exits, the doors in and out.
    grund[Feldtyp::Start] = plakette(zelle, QColor(0, 140, 0), QStringLiteral("S"));
    grund[Feldtyp::WechselHoch] = pfeil(zelle, -90);
    grund[Feldtyp::WechselRechts] = pfeil(zelle, 0);
    grund[Feldtyp::WechselRunter] = pfeil(zelle, 90);
    grund[Feldtyp::WechselLinks] = pfeil(zelle, 180);
    grund[Feldtyp::TuerRein] = tuer(zelle, [](QPainter& p, const QRectF& blatt) { tuerpfeil(p, blatt, true); });
    grund[Feldtyp::TuerRaus] = tuer(zelle, [](QPainter& p, const QRectF& blatt) { tuerpfeil(p, blatt, false); });
    // The events: the signs as the world shows them (or a board with their
    // number), healing, object, piano, the three doors with their numbers.
    const QImage schild = weltbild(spielordner, SCHILDBILD_KLEIN, zelle);
    for (int s = Eventtyp::Schild1; s <= Eventtyp::Schild3; ++s)
        ereignis[static_cast<std::size_t>(s)] =
            !schild.isNull() ? schild : form(zelle, [&](QPainter& p, QRectF r) {
                p.setPen(QPen(QColor(40, 20, 0), 1.5));
                p.setBrush(QColor(190, 130, 60));
                p.drawRect(QRectF(r.x(), r.y() + r.height() * 0.1, r.width(), r.height() * 0.6));
                p.drawLine(QPointF(r.center().x(), r.y() + r.height() * 0.7), QPointF(r.center().x(), r.bottom()));
                buchstabe(p, QRectF(r.x(), r.y() + r.height() * 0.1, r.width(), r.height() * 0.6), QString::number(s));
            });
    ereignis[Eventtyp::Heilung] = form(zelle, [](QPainter& p, QRectF r) {
        p.setPen(QPen(QColor(0, 0, 0), 1.5));
        p.setBrush(Qt::white);
        p.drawEllipse(r);
        const double a = r.width() * 0.3, d = r.width() * 0.11;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 0, 0));
        p.drawRect(QRectF(r.center().x() - a, r.center().y() - d, 2 * a, 2 * d));
        p.drawRect(QRectF(r.center().x() - d, r.center().y() - a, 2 * d, 2 * a));
    });
    ereignis[Eventtyp::Objekt] = form(zelle, [](QPainter& p, QRectF r) {
        // A chest: its body, the lid's edge and a golden lock.
        const QRectF kiste(r.x(), r.y() + r.height() * 0.25, r.width(), r.height() * 0.7);
        p.setPen(QPen(QColor(40, 20, 0), 1.5));
        p.setBrush(QColor(160, 95, 35));
        p.drawRoundedRect(kiste, 2, 2);
        p.drawLine(QPointF(kiste.left(), kiste.top() + kiste.height() * 0.35),
                   QPointF(kiste.right(), kiste.top() + kiste.height() * 0.35));
        p.setBrush(QColor(250, 210, 60));
        p.drawRect(QRectF(kiste.center().x() - 2.5, kiste.top() + kiste.height() * 0.2, 5, 6));
    });
    ereignis[Eventtyp::Piano] = form(zelle, [](QPainter& p, QRectF r) {
        // Four white keys and three black ones.
        const QRectF tasten(r.x(), r.y() + r.height() * 0.2, r.width(), r.height() * 0.7);
        p.setPen(QPen(QColor(0, 0, 0), 1.2));
        p.setBrush(Qt::white);
        p.drawRect(tasten);
        const double w = tasten.width() / 4;
        for (int k = 1; k < 4; ++k)
            p.drawLine(QPointF(tasten.left() + k * w, tasten.top()), QPointF(tasten.left() + k * w, tasten.bottom()));
        p.setBrush(QColor(0, 0, 0));
        for (int k = 1; k < 4; ++k)
            p.drawRect(QRectF(tasten.left() + k * w - w * 0.3, tasten.top(), w * 0.6, tasten.height() * 0.55));
    });
    for (int t = Eventtyp::Tuer1; t <= Eventtyp::Tuer3; ++t)
        ereignis[static_cast<std::size_t>(t)] = tuer(zelle, [t](QPainter& p, const QRectF& blatt) {
            buchstabe(p, blatt.adjusted(0, blatt.height() * 0.2, 0, 0), QString::number(t - Eventtyp::Tuer1 + 1));
        });
    // The persons: their faces, or a plate with the name's first letter.
    for (int c = 1; c < PERSONENCODES; ++c) {
        QImage gesicht = weltbild(spielordner, personengesicht_pfad(c), zelle);
        if (gesicht.isNull()) {
            const std::string name = personenbezeichnung(c);
            const QString zeichen = PERSONENNAMEN[static_cast<std::size_t>(c)].empty()
                                        ? QStringLiteral("P")
                                        : QString(QChar::fromLatin1(name.front())).toUpper();
            gesicht = plakette(zelle, c == 9 ? QColor(150, 0, 0) : QColor(120, 80, 160), zeichen);
        }
        person[static_cast<std::size_t>(c)] = gesicht;
    }
    return b;
}

}  // namespace editor
