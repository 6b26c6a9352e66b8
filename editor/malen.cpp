#include "editor/malen.h"

#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QShortcut>
#include <QSlider>
#include <algorithm>
#include <cstdlib>

#include "editor/editor.h"
#include "editor/raster.h"
#include "oberflaeche/elemente.h"

namespace editor {

namespace {

int zeile_von(int n) { return (n - 1) / formate::FELD_SPALTEN; }
int spalte_von(int n) { return (n - 1) % formate::FELD_SPALTEN; }
int nummer_von(int zeile, int spalte) { return zeile * formate::FELD_SPALTEN + spalte + 1; }

}  // namespace

// ---------------------------------------------------------------- the rules

std::vector<int> strecke(int von, int bis) {
    // Bresenham's line: one cell per step along the longer axis, the other
    // axis following when the error grows past half a cell.
    int x = spalte_von(von), y = zeile_von(von);
    const int x1 = spalte_von(bis), y1 = zeile_von(bis);
    const int dx = std::abs(x1 - x), dy = -std::abs(y1 - y);
    const int sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
    int abweichung = dx + dy;
    std::vector<int> zellen;
    zellen.reserve(static_cast<std::size_t>(std::max(dx, -dy) + 1));
    for (;;) {
        zellen.push_back(nummer_von(y, x));
        if (x == x1 && y == y1) break;
        const int doppelt = 2 * abweichung;
        if (doppelt >= dy) abweichung += dy, x += sx;
        if (doppelt <= dx) abweichung += dx, y += sy;
    }
    return zellen;
}

std::vector<int> rechteckzellen(int a, int b) {
    const int z0 = std::min(zeile_von(a), zeile_von(b)), z1 = std::max(zeile_von(a), zeile_von(b));
    const int s0 = std::min(spalte_von(a), spalte_von(b)), s1 = std::max(spalte_von(a), spalte_von(b));
    std::vector<int> zellen;
    zellen.reserve(static_cast<std::size_t>((z1 - z0 + 1) * (s1 - s0 + 1)));
    for (int z = z0; z <= z1; ++z)
        for (int s = s0; s <= s1; ++s) zellen.push_back(nummer_von(z, s));
    return zellen;
}

std::vector<int> zusammenhaengende(const formate::Layer& ebene, int start) {
    const auto wert = [&ebene](int z, int s) { return ebene[static_cast<std::size_t>(z)][static_cast<std::size_t>(s)]; };
    const std::uint8_t ziffer = wert(zeile_von(start), spalte_von(start));
    std::array<bool, ZELLEN + 1> gesehen{};
    std::vector<int> zellen{start};
    gesehen[static_cast<std::size_t>(start)] = true;
    // Breadth first: the list is the queue.
    for (std::size_t i = 0; i < zellen.size(); ++i) {
        const int z = zeile_von(zellen[i]), s = spalte_von(zellen[i]);
        const int nachbarn[4][2] = {{z - 1, s}, {z + 1, s}, {z, s - 1}, {z, s + 1}};
        for (const auto& [nz, ns] : nachbarn) {
            if (nz < 0 || nz >= formate::FELD_ZEILEN || ns < 0 || ns >= formate::FELD_SPALTEN) continue;
            const int n = nummer_von(nz, ns);
            if (gesehen[static_cast<std::size_t>(n)] || wert(nz, ns) != ziffer) continue;
            gesehen[static_cast<std::size_t>(n)] = true;
            zellen.push_back(n);
        }
    }
    return zellen;
}

bool ziffer_erlaubt(int ebene, int d) {
    if (ebene < 1 || ebene > 4 || d < 0 || d > 9) return false;
    // "d = name": a digit the legend gives no name is none of the layer's.
    return legende(ebene, d).size() > QString::number(d).size() + 3;
}

// ---------------------------------------------------------------- the window's part

namespace {

// The background of the legend's line of the digit chosen.
const QColor GEWAEHLT(255, 228, 120);

void status(Editor& e, const QString& text) {
    if (e.werkzeuge.status) e.werkzeuge.status(text);
}

QString ebenenname(const Editor& e) {
    return e.ebene >= 1 && e.ebene <= 5 ? e.OB_Feld[static_cast<std::size_t>(e.ebene)]->text() : QString();
}

void legende_markieren(Editor& e) {
    const bool an = e.malen.Cm_Malen != nullptr && e.malen.Cm_Malen->isChecked() && ziffer_erlaubt(e.ebene, e.malen.ziffer);
    for (int d = 0; d < 10; ++d)
        if (auto* l = e.L_Legende[static_cast<std::size_t>(d)]) l->setze_transparent(!(an && d == e.malen.ziffer), GEWAEHLT);
}

// Cell n shows the digit chosen; what it showed before is kept for the end of the stroke.
void bemalen(Editor& e, int n) {
    Malen& m = e.malen;
    auto& vorher = m.vorher[static_cast<std::size_t>(n)];
    if (vorher >= 0 || e.raster->verborgen(n)) return;  // painted already, or filtered out
    vorher = static_cast<std::int16_t>(e.raster->ziffer(n));
    m.bemalt.push_back(n);
    e.raster->setze_ziffer(n, m.ziffer);
    zelle_faerben(e, n);
}

// Cell n shows again what it showed before the stroke.
void zuruecknehmen(Editor& e, int n) {
    auto& vorher = e.malen.vorher[static_cast<std::size_t>(n)];
    e.raster->setze_ziffer(n, vorher);
    zelle_faerben(e, n);
    vorher = -1;
}

// A click on a legend line chooses its digit while painting.
class Legendenwahl : public QObject {
public:
    Legendenwahl(Editor& e, QObject* eltern) : QObject(eltern), e_(e) {}

protected:
    bool eventFilter(QObject* o, QEvent* ev) override {
        if (ev->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent*>(ev)->button() != Qt::LeftButton ||
            !e_.malen.Cm_Malen->isChecked())
            return false;
        for (int d = 0; d < 10; ++d)
            if (o == e_.L_Legende[static_cast<std::size_t>(d)]) {
                ziffer_waehlen(e_, d);
                return true;
            }
        return false;
    }

private:
    Editor& e_;
};

void setze(QWidget* w, double l, double t, double b, double h) {
    w->setGeometry(oberflaeche::twips_zu_pixel(l), oberflaeche::twips_zu_pixel(t), oberflaeche::twips_zu_pixel(b),
                   oberflaeche::twips_zu_pixel(h));
}

QSettings einstellungen() { return QSettings(QString::fromStdString(einstellungsdatei().string()), QSettings::IniFormat); }

void bilder_zeigen(Editor& e, bool an) {
    if (an) e.raster->setze_bildansicht(&e.dok.felddaten, sinnbilder_machen(e.spielordner, e.raster->rechteck(1).size()));
    else e.raster->setze_bildansicht(nullptr);
}

void deckkraft_zeigen(Editor& e, int prozent) {
    e.raster->setze_deckkraft(prozent);
    const QString tip = QStringLiteral("Raster: Deckkraft der Linien und Ziffern, %1 %").arg(prozent);
    e.malen.Sl_Raster->setToolTip(tip);
    e.malen.L_Raster->setToolTip(tip);
}

}  // namespace

void malen_einrichten(Editor& e, QWidget* nav) {
    Malen& m = e.malen;
    // The four free corners around the navigation cross.
    m.Cm_Malen = new QPushButton(QStringLiteral("Malen"), nav);
    setze(m.Cm_Malen, 0, 360, 705, 375);
    m.Cm_Malen->setCheckable(true);
    m.Cm_Malen->setToolTip(QStringLiteral(
        "Malen: ein Klick oder Ziehen malt die gewählte Ziffer auf die gezeigte Ebene, Umschalt und Ziehen ein "
        "Rechteck. Die Ziffer: eine Zeile der Legende anklicken oder 0–9 tippen. Aus: Klicks zählen die Ziffer."));
    m.Cm_Fuellen = new QPushButton(QStringLiteral("Füllen"), nav);
    setze(m.Cm_Fuellen, 1470, 360, 705, 375);
    m.Cm_Fuellen->setCheckable(true);
    m.Cm_Fuellen->setEnabled(false);
    m.Cm_Fuellen->setToolTip(
        QStringLiteral("Füllen: ein Klick malt die zusammenhängenden Zellen derselben Ziffer (Nachbarn über die Seiten)"));
    m.Cm_Bilder = new QPushButton(QStringLiteral("Bilder"), nav);
    setze(m.Cm_Bilder, 0, 1200, 705, 375);
    m.Cm_Bilder->setCheckable(true);
    m.Cm_Bilder->setToolTip(QStringLiteral(
        "Bildansicht: Schilder, Heilung, Objekte, Piano, Türen, Ausgänge und Personen als kleine Bilder über dem "
        "Feldbild, die Ziffern der gezeigten Ebene darüber"));
    m.L_Raster = new QLabel(QStringLiteral("Raster"), nav);
    setze(m.L_Raster, 1470, 1170, 705, 195);
    m.L_Raster->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont klein = nav->font();
    if (klein.pixelSize() > 0) klein.setPixelSize(std::max(8, klein.pixelSize() * 85 / 100));
    else klein.setPointSizeF(klein.pointSizeF() * 0.85);
    m.L_Raster->setFont(klein);
    m.Sl_Raster = new QSlider(Qt::Horizontal, nav);
    setze(m.Sl_Raster, 1470, 1365, 705, 240);
    m.Sl_Raster->setRange(0, 100);
    m.Sl_Raster->setSingleStep(5);
    m.Sl_Raster->setPageStep(10);
    m.Sl_Raster->setAccessibleName(QStringLiteral("Raster"));
    const int gemerkt = std::clamp(einstellungen().value(QString::fromLatin1(DECKKRAFT_SCHLUESSEL), 100).toInt(), 0, 100);
    m.Sl_Raster->setValue(gemerkt);
    deckkraft_zeigen(e, gemerkt);

    QObject::connect(m.Cm_Malen, &QPushButton::toggled, [&e](bool an) { malen_schalten(e, an); });
    QObject::connect(m.Cm_Bilder, &QPushButton::toggled, [&e](bool an) { bilder_zeigen(e, an); });
    QObject::connect(m.Sl_Raster, &QSlider::valueChanged, [&e](int wert) {
        deckkraft_zeigen(e, wert);
        // Remembered once the slider is let go (a key moves it in one go).
        if (!e.malen.Sl_Raster->isSliderDown()) {
            QSettings s = einstellungen();
            s.setValue(QString::fromLatin1(DECKKRAFT_SCHLUESSEL), wert);
            s.sync();
        }
    });
    QObject::connect(m.Sl_Raster, &QSlider::sliderReleased, [&e] {
        QSettings s = einstellungen();
        s.setValue(QString::fromLatin1(DECKKRAFT_SCHLUESSEL), e.malen.Sl_Raster->value());
        s.sync();
    });

    // The digit: the keys 0 to 9 anywhere in the window while painting (off:
    // the keys go where they went before), or a click on its legend line.
    for (int d = 0; d < 10; ++d) {
        auto* k = new QShortcut(QKeySequence(Qt::Key_0 + d), e.fenster);
        k->setContext(Qt::WindowShortcut);
        k->setEnabled(false);
        QObject::connect(k, &QShortcut::activated, [&e, d] { ziffer_waehlen(e, d); });
        m.ziffertasten[static_cast<std::size_t>(d)] = k;
    }
    auto* wahl = new Legendenwahl(e, e.fenster);
    for (auto* l : e.L_Legende) {
        l->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        l->installEventFilter(wahl);
    }
    e.raster->strich.beginn = [&e](int n, bool rechteck) { strich_beginnen(e, n, rechteck); };
    e.raster->strich.weiter = [&e](int n) { strich_weiter(e, n); };
    e.raster->strich.ende = [&e] { strich_beenden(e); };
}

void malen_schalten(Editor& e, bool an) {
    Malen& m = e.malen;
    if (!an) strich_beenden(e);
    if (m.Cm_Malen->isChecked() != an) m.Cm_Malen->setChecked(an);  // toggled calls this again
    e.raster->setze_malen(an);
    m.Cm_Fuellen->setEnabled(an);
    for (QShortcut* k : m.ziffertasten) k->setEnabled(an);
    legende_markieren(e);
}

void malen_ebene_gezeigt(Editor& e) { legende_markieren(e); }

bool ziffer_waehlen(Editor& e, int d) {
    if (!ziffer_erlaubt(e.ebene, d)) {
        status(e, QStringLiteral("Die Ziffer %1 gibt es auf der Ebene „%2“ nicht.").arg(d).arg(ebenenname(e)));
        return false;
    }
    e.malen.ziffer = d;
    legende_markieren(e);
    status(e, QStringLiteral("Malen mit ") + legende(e.ebene, d));
    return true;
}

void strich_beginnen(Editor& e, int n, bool rechteck) {
    Malen& m = e.malen;
    strich_beenden(e);
    // All digits hidden: nothing to paint on.
    if (e.ebene < 1 || e.ebene > 4) return;
    if (m.ziffer < 0) {
        status(e, QStringLiteral("Zum Malen erst eine Ziffer wählen: eine Zeile der Legende anklicken oder 0–9 tippen."));
        return;
    }
    if (!ziffer_erlaubt(e.ebene, m.ziffer)) {
        status(e, QStringLiteral("Die Ziffer %1 gibt es auf der Ebene „%2“ nicht: nichts gemalt.")
                      .arg(m.ziffer)
                      .arg(ebenenname(e)));
        return;
    }
    m.strich = true;
    m.fuellen = m.Cm_Fuellen->isChecked();
    m.rechteck = rechteck && !m.fuellen;
    m.anfang = m.letzte = n;
    m.vorher.fill(-1);
    m.bemalt.clear();
    e.raster->sammeln(true);
    if (m.fuellen) {
        for (const int k : zusammenhaengende(e.dok.felddaten[static_cast<std::size_t>(e.ebene - 1)], n)) bemalen(e, k);
    } else {
        bemalen(e, n);
    }
    e.raster->sammeln(false);
}

void strich_weiter(Editor& e, int n) {
    Malen& m = e.malen;
    if (!m.strich || m.fuellen || n == m.letzte) return;
    e.raster->sammeln(true);
    if (m.rechteck) {
        // The rectangle from the press to the mouse: cells it left show what they showed before.
        const std::vector<int> neu = rechteckzellen(m.anfang, n);
        std::array<bool, ZELLEN + 1> drin{};
        for (const int k : neu) drin[static_cast<std::size_t>(k)] = true;
        std::vector<int> bleiben;
        for (const int k : m.bemalt) {
            if (drin[static_cast<std::size_t>(k)]) bleiben.push_back(k);
            else zuruecknehmen(e, k);
        }
        m.bemalt = std::move(bleiben);
        for (const int k : neu) bemalen(e, k);
    } else {
        for (const int k : strecke(m.letzte, n)) bemalen(e, k);
    }
    m.letzte = n;
    e.raster->sammeln(false);
}

void strich_beenden(Editor& e) {
    Malen& m = e.malen;
    if (!m.strich) return;
    m.strich = false;
    // The cells that now differ from the document, as one step.
    std::vector<Aenderung> schritt;
    for (const int n : m.bemalt) {
        const int alt = zelle(e.dok, e.ebene, n);
        if (alt != m.ziffer)
            schritt.push_back({e.ebene, zeile_von(n), spalte_von(n), static_cast<std::uint8_t>(alt),
                               static_cast<std::uint8_t>(m.ziffer)});
        m.vorher[static_cast<std::size_t>(n)] = -1;
    }
    m.bemalt.clear();
    zellen_aendern(e.dok, std::move(schritt));
}

}  // namespace editor
