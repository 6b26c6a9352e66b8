#include "game/tests/kontrast.h"

#include <QLineEdit>
#include <functional>
#include <optional>
#include <QPixmap>
#include <algorithm>
#include <cmath>

#include "oberflaeche/elemente.h"

namespace testwelt {

double leuchtdichte(QColor farbe) {
    auto linear = [](int kanal) {
        const double c = kanal / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(farbe.red()) + 0.7152 * linear(farbe.green()) + 0.0722 * linear(farbe.blue());
}

double kontrast(QColor a, QColor b) {
    const double la = leuchtdichte(a), lb = leuchtdichte(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {

// A pixel drawn in the text's colour, at most this far off in each channel.
constexpr int FARBTOLERANZ = 16;
// A letter's contrast is the one that nine tenths of the pixels around it reach
// (a speck of the picture beside a letter does not make it unreadable).
constexpr double ANTEIL_GRUND = 0.1;

struct Textelement {
    QWidget* w;
    QString text;
    QColor farbe;
    std::function<void()> leeren, zurueck;
    QColor umriss = {};  // the outline's colour, if the text has one
    std::function<void(const QFont&)> schrift_setzen = {};
};

std::optional<Textelement> textelement(QWidget* w) {
    if (auto* l = dynamic_cast<oberflaeche::Beschriftung*>(w)) {
        const QString t = l->text();
        return Textelement{w, t, l->farbe(), [l] { l->setze_text(QString()); }, [l, t] { l->setze_text(t); },
                           l->umriss(), [l](const QFont& f) { l->setze_schrift(f); }};
    }
    if (auto* k = dynamic_cast<oberflaeche::Optionsknopf*>(w)) {
        const QString t = k->text();
        return Textelement{w, t, k->farbe(), [k] { k->setText(QString()); }, [k, t] { k->setText(t); }, {},
                           [k](const QFont& f) { k->setFont(f); }};
    }
    if (auto* e = dynamic_cast<QLineEdit*>(w)) {
        const QString t = e->text();
        const bool alles = e->hasSelectedText() && e->selectedText() == t;
        const int stelle = e->cursorPosition();
        const QColor farbe = e->palette().color(alles ? QPalette::HighlightedText : QPalette::Text);
        return Textelement{w, t, farbe, [e] { e->setText(QString()); }, [e, t, alles, stelle] {
                               e->setText(t);
                               if (alles) e->selectAll();
                               else e->setCursorPosition(stelle);
                           }, {}, [e](const QFont& f) { e->setFont(f); }};
    }
    return std::nullopt;
}

QImage greifen(QWidget* fenster, const QRect& r) {
    return fenster->grab(r).toImage().convertToFormat(QImage::Format_RGB32);
}

int abstand(QRgb a, QColor b) {
    return std::max({std::abs(qRed(a) - b.red()), std::abs(qGreen(a) - b.green()), std::abs(qBlue(a) - b.blue())});
}

// A pixel blended from `von` towards `nach` (as the soft edge of a letter is); `von` itself is none.
bool dazwischen(QRgb pixel, QColor von, QColor nach) {
    const double d[3] = {double(nach.red() - von.red()), double(nach.green() - von.green()),
                         double(nach.blue() - von.blue())};
    const double v[3] = {double(qRed(pixel) - von.red()), double(qGreen(pixel) - von.green()),
                         double(qBlue(pixel) - von.blue())};
    const double laenge = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    if (laenge < 1) return false;
    const double a = std::clamp((v[0] * d[0] + v[1] * d[1] + v[2] * d[2]) / laenge, 0.0, 1.0);
    double rest = 0;
    for (int k = 0; k < 3; ++k) rest = std::max(rest, std::abs(v[k] - a * d[k]));
    return a > 0.04 && rest <= 12;
}

// The soft edge of a letter: a blend of the text's colour into the ground behind it or,
// with an outline, into the outline.
bool kante(QRgb mit, QRgb ohne, const Textelement& t) {
    if (dazwischen(mit, QColor::fromRgb(ohne), t.farbe)) return true;
    return t.umriss.isValid() && dazwischen(mit, t.umriss, t.farbe);
}

Textkontrast messen(QWidget* fenster, const Textelement& t) {
    Textkontrast m;
    m.text = t.text;
    m.farbe = t.farbe;
    const double faktor = oberflaeche::darstellung(fenster).faktor;
    // The ring around a letter: past the soft edge (the first pixel), as wide as a logical pixel or more.
    const int innen = 2, aussen = 1 + std::max(1, static_cast<int>(std::lround(faktor)));
    const QRect r = QRect(t.w->mapTo(fenster, QPoint(0, 0)), t.w->size())
                        .adjusted(-aussen - 2, -aussen - 2, aussen + 2, aussen + 2)
                        .intersected(fenster->rect());
    m.ort = r;
    if (r.isEmpty()) return m;
    const QImage mit = greifen(fenster, r);
    t.leeren();
    const QImage ohne = greifen(fenster, r);
    t.zurueck();
    const int b = mit.width(), h = mit.height();
    // Only what the element shows itself counts: not what another element covering it draws,
    // nor what lies beyond its edges (another element's ground).
    const QRegion eigen = t.w->visibleRegion().translated(t.w->mapTo(fenster, QPoint(0, 0)) - r.topLeft());
    std::vector<char> innen_sichtbar(static_cast<std::size_t>(b * h), 0);
    for (const QRect& teil : eigen)
        for (int y = std::max(0, teil.top()); y <= std::min(h - 1, teil.bottom()); ++y)
            for (int x = std::max(0, teil.left()); x <= std::min(b - 1, teil.right()); ++x)
                innen_sichtbar[static_cast<std::size_t>(y * b + x)] = 1;
    // The letters' pixels: drawn by the text, in its colour.
    std::vector<int> kern(static_cast<std::size_t>(b * h), 0);
    std::vector<QRgb> farben_mit(kern.size()), farben_ohne(kern.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < b; ++x) {
            const QRgb a = mit.pixel(x, y), o = ohne.pixel(x, y);
            farben_mit[static_cast<std::size_t>(y * b + x)] = a;
            farben_ohne[static_cast<std::size_t>(y * b + x)] = o;
            const std::size_t i = static_cast<std::size_t>(y * b + x);
            if (!innen_sichtbar[i]) kern[i] = -2;
            // In the text's colour and nearer to it than to the ground: the faint rim of an
            // outline on a ground of nearly the text's colour is no letter.
            else if (abstand(a, t.farbe) <= FARBTOLERANZ && abstand(a, t.farbe) < abstand(a, QColor::fromRgb(o)))
            {
                kern[i] = -1;
                ++m.tinte;
            }
        }
    auto bei = [&](int x, int y) -> int& { return kern[static_cast<std::size_t>(y * b + x)]; };
    double schlechtester = 1e9;
    int nummer = 0;
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < b; ++x0) {
            if (bei(x0, y0) != -1) continue;
            // One letter: the pixels connected to this one (also diagonally).
            ++nummer;
            std::vector<QPoint> buchstabe{{x0, y0}};
            bei(x0, y0) = nummer;
            QRect kasten(x0, y0, 1, 1);
            for (std::size_t i = 0; i < buchstabe.size(); ++i) {
                const QPoint p = buchstabe[i];
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int x = p.x() + dx, y = p.y() + dy;
                        if (x < 0 || y < 0 || x >= b || y >= h || bei(x, y) != -1) continue;
                        bei(x, y) = nummer;
                        buchstabe.emplace_back(x, y);
                        kasten |= QRect(x, y, 1, 1);
                    }
            }
            if (buchstabe.size() < 3) continue;  // a stray pixel, no letter
            // Its mean colour as drawn.
            double rot = 0, gruen = 0, blau = 0;
            for (const QPoint& p : buchstabe) {
                const QRgb c = farben_mit[static_cast<std::size_t>(p.y() * b + p.x())];
                rot += qRed(c), gruen += qGreen(c), blau += qBlue(c);
            }
            const double n = static_cast<double>(buchstabe.size());
            const QColor farbe(static_cast<int>(std::lround(rot / n)), static_cast<int>(std::lround(gruen / n)),
                               static_cast<int>(std::lround(blau / n)));
            // Its ground: the pixels at `innen` to `aussen` from it, neither a letter nor a soft edge.
            const QRect umfeld = kasten.adjusted(-aussen, -aussen, aussen, aussen).intersected(QRect(0, 0, b, h));
            std::vector<double> werte;
            for (int y = umfeld.top(); y <= umfeld.bottom(); ++y)
                for (int x = umfeld.left(); x <= umfeld.right(); ++x) {
                    if (bei(x, y) != 0) continue;
                    int naechste = 1000;
                    for (int dy = -aussen; dy <= aussen && naechste > 0; ++dy)
                        for (int dx = -aussen; dx <= aussen; ++dx) {
                            const int xx = x + dx, yy = y + dy;
                            if (xx < 0 || yy < 0 || xx >= b || yy >= h || bei(xx, yy) != nummer) continue;
                            naechste = std::min(naechste, std::max(std::abs(dx), std::abs(dy)));
                        }
                    if (naechste < innen || naechste > aussen) continue;
                    const std::size_t i = static_cast<std::size_t>(y * b + x);
                    if (farben_mit[i] != farben_ohne[i] && kante(farben_mit[i], farben_ohne[i], t)) continue;
                    werte.push_back(kontrast(farbe, QColor::fromRgb(farben_mit[i])));
                }
            if (werte.empty()) continue;
            std::sort(werte.begin(), werte.end());

            const double wert = werte[static_cast<std::size_t>(ANTEIL_GRUND * static_cast<double>(werte.size() - 1))];
            schlechtester = std::min(schlechtester, wert);
            ++m.buchstaben;
        }
    m.verhaeltnis = m.buchstaben > 0 ? schlechtester : 0;
    return m;
}

}  // namespace

std::vector<Textkontrast> texte_messen(QWidget* fenster) {
    std::vector<Textkontrast> ergebnis;
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(fenster)) continue;
        const auto t = textelement(w);
        if (!t || t->text.trimmed().isEmpty()) continue;
        ergebnis.push_back(messen(fenster, *t));
    }
    return ergebnis;
}

double fett_verhaeltnis(QWidget* fenster, QWidget* element) {
    const auto t = textelement(element);
    if (!t || !t->schrift_setzen) return 0;
    const Textkontrast wie_gezeichnet = messen(fenster, *t);
    const QFont schrift = element->font();
    QFont normal = schrift;
    normal.setBold(false);
    t->schrift_setzen(normal);
    const Textkontrast regulaer = messen(fenster, *t);
    t->schrift_setzen(schrift);
    return regulaer.tinte > 0 ? static_cast<double>(wie_gezeichnet.tinte) / regulaer.tinte : 0;
}

void bild_sichern(QWidget* fenster, const std::filesystem::path& datei) {
    fenster->grab().save(QString::fromStdString(datei.string()), "PNG");
}

}  // namespace testwelt
