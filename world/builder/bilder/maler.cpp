#include "world/builder/bilder/maler.h"

#include <QRawFont>
#include <algorithm>

namespace welt::bilder {

QImage leinwand(int w, int h) {
    QImage bild(w, h, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    return bild;
}

QColor umriss(const QColor& f) {
    QColor c = f.darker(230);
    return QColor(std::max(0, c.red() - 10), std::max(0, c.green() - 10), std::max(0, c.blue() - 10), f.alpha());
}

void form(QPainter& p, const QPainterPath& pfad, const QColor& fuellung, double strich) {
    p.setBrush(fuellung);
    if (strich > 0) {
        QPen stift(umriss(fuellung), strich);
        stift.setJoinStyle(Qt::RoundJoin);
        stift.setCapStyle(Qt::RoundCap);
        p.setPen(stift);
    } else {
        p.setPen(Qt::NoPen);
    }
    p.drawPath(pfad);
}

void glatt(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

QPainterPath textpfad(const QString& text, double pixel) {
    const QRawFont schrift(QStringLiteral("/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"), pixel,
                           QFont::PreferNoHinting);
    QPainterPath pfad;
    if (!schrift.isValid()) return pfad;
    const QList<quint32> glyphen = schrift.glyphIndexesForString(text);
    const QList<QPointF> vorschub = schrift.advancesForGlyphIndexes(glyphen);
    double x = 0;
    for (qsizetype i = 0; i < glyphen.size(); ++i) {
        pfad.addPath(schrift.pathForGlyph(glyphen[i]).translated(x, 0));
        x += vorschub[i].x();
    }
    return pfad;
}

QColor mischen(const QColor& a, const QColor& b, double t) {
    auto m = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
    return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()), m(a.alpha(), b.alpha()));
}

}  // namespace welt::bilder
