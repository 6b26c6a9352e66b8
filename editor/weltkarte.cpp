#include "editor/weltkarte.h"

#include <QBuffer>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemWatcher>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QImageReader>
#include <QLabel>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <utility>

#include "basis/dateien.h"
#include "basis/pfade.h"
#include "editor/editor.h"
#include "oberflaeche/werkzeugfenster.h"
#include "platform/schrift/schrift.h"

namespace editor {

namespace fs = std::filesystem;
using kartenregeln::Verbindung;
using kartenregeln::Welt;

namespace {

// The spacing of the map at 100 %.
constexpr int RAND = 24;             // around the whole map
constexpr int LUECKE_X = 56;         // between the columns of main fields: room for the arrows
constexpr int LUECKE_Y = 40;         // between their rows
constexpr int BESCHRIFTUNG_H = 16;   // "Feld N" above a main field's picture
constexpr int UNTERBESCHRIFTUNG_H = 14;
constexpr int UNTER_ABSTAND = 12;    // from a main field's picture to its sub-fields
constexpr int UNTER_LUECKE = 6;      // between two sub-fields
constexpr int BLOCK_H = std::max(BESCHRIFTUNG_H + KARTENBILD_H, 2 * (UNTERBESCHRIFTUNG_H + UNTERBILD_H) + UNTER_LUECKE);
constexpr int BLOCK_B_UNTER = KARTENBILD_B + UNTER_ABSTAND + 2 * UNTERBILD_B + UNTER_LUECKE;
constexpr int LEGENDE_ZEILE = 18;
constexpr int WEG_HINAUS = 34;       // the length of an arrow whose target is not on the map

const QColor HINTERGRUND = kartengrund();
const QColor RAHMEN(110, 110, 110);
const QColor SCHRIFT(235, 235, 235);

QFont kartenschrift() { return plattform::schrift(QStringLiteral("MS Sans Serif"), 8.25); }

// The legend: a swatch (0 arrow, 1 red arrow, 2 red frame, -1 none) and its words, two lines.
struct Legendenteil {
    int zeichen;
    const char* worte;
};
const std::array<std::array<Legendenteil, 2>, 2> LEGENDE = {{
    {{{0, "Ausgang oder Tür: vom Feld zu der Zelle, auf der der Held ankommt"},
      {1, "kaputt: Ziel fehlt, Ankunft auf einem Hindernis oder außerhalb, Tür ohne Gegenstück"}}},
    {{{2, "ein Feld, zu dem nichts führt"}, {-1, "Ein Klick auf ein Feld öffnet es im Editor."}}},
}};
constexpr int ZEICHEN_B = 26;

int legendenbreite() {
    const QFontMetrics m(kartenschrift());
    int breite = 0;
    for (const auto& zeile : LEGENDE) {
        int b = 0;
        for (const Legendenteil& t : zeile)
            b += (t.zeichen >= 0 ? ZEICHEN_B + 6 : 0) + m.horizontalAdvance(QString::fromUtf8(t.worte)) + 24;
        breite = std::max(breite, b);
    }
    return breite;
}

// The place of cell (c, r) on a field's picture.
QPointF zellenort(const QRect& bild, int c, int r) {
    const double x = bild.x() + (std::clamp(c, 0, formate::FELD_SPALTEN - 1) + 0.5) * bild.width() / formate::FELD_SPALTEN;
    const double y = bild.y() + (std::clamp(r, 0, formate::FELD_ZEILEN - 1) + 0.5) * bild.height() / formate::FELD_ZEILEN;
    return {x, y};
}

// Whether field n stands beside a main field: a number 10 × main + 7, 8 or 9, whose main field is on the grid.
bool ist_hauptfeldnummer(int n) { return n > 0 && n < 100; }
int unterplatz(int n) { return n >= 100 ? n % 10 - 7 : -1; }  // 0, 1, 2 for doors 7, 8, 9

}  // namespace

QColor kartengrund() { return QColor(38, 42, 50); }

QColor pfeilfarbe(bool kaputt) { return kaputt ? QColor(255, 0, 0) : QColor(255, 210, 0); }

Karte karte_legen(const Welt& welt, const std::vector<Verbindung>& verbindungen, const std::set<int>& ohne_zugang) {
    Karte k;
    // Which fields are main fields on the grid, and which stand beside one.
    std::set<int> haupt;
    std::map<int, std::vector<int>> unter;  // main field: its sub-fields
    std::vector<int> weitere;
    for (const auto& [n, f] : welt)
        if (ist_hauptfeldnummer(n)) haupt.insert(n);
    for (const auto& [n, f] : welt) {
        if (haupt.count(n)) continue;
        const int platz = unterplatz(n);
        const int oben = formate::hauptfeld(static_cast<std::int16_t>(n));
        if (platz >= 0 && platz <= 2 && haupt.count(oben)) unter[oben].push_back(n);
        else weitere.push_back(n);
    }
    int zmin = 9, zmax = 0, smin = 9, smax = 0;
    for (const int n : haupt) {
        zmin = std::min(zmin, n / 10), zmax = std::max(zmax, n / 10);
        smin = std::min(smin, n % 10), smax = std::max(smax, n % 10);
    }
    // Every column from the first to the last main field's, so that neighbours stay neighbours.
    std::map<int, int> spalte_x;
    int x = RAND, breite = RAND;
    if (!haupt.empty()) {
        for (int s = smin; s <= smax; ++s) {
            bool mit_unter = false;
            for (int z = zmin; z <= zmax; ++z) mit_unter = mit_unter || unter.count(10 * z + s);
            spalte_x[s] = x;
            x += (mit_unter ? BLOCK_B_UNTER : KARTENBILD_B) + LUECKE_X;
        }
        breite = x - LUECKE_X + RAND;
    }
    int unten = haupt.empty() ? RAND : RAND + (zmax - zmin + 1) * (BLOCK_H + LUECKE_Y) - LUECKE_Y;
    auto hinzu = [&k](int n, QRect bild, QRect schrift, bool ist_unter) {
        Kartenfeld f;
        f.nummer = n, f.bild = bild, f.beschriftung = schrift, f.unterfeld = ist_unter;
        k.felder.push_back(f);
    };
    for (const int n : haupt) {
        const int bx = spalte_x[n % 10], by = RAND + (n / 10 - zmin) * (BLOCK_H + LUECKE_Y);
        hinzu(n, QRect(bx, by + BESCHRIFTUNG_H, KARTENBILD_B, KARTENBILD_H), QRect(bx, by, KARTENBILD_B, BESCHRIFTUNG_H),
              false);
        for (const int u : unter[n]) {
            const int platz = unterplatz(u);
            const int ux = bx + KARTENBILD_B + UNTER_ABSTAND + (platz % 2) * (UNTERBILD_B + UNTER_LUECKE);
            const int uy = by + (platz / 2) * (UNTERBESCHRIFTUNG_H + UNTERBILD_H + UNTER_LUECKE);
            hinzu(u, QRect(ux, uy + UNTERBESCHRIFTUNG_H, UNTERBILD_B, UNTERBILD_H),
                  QRect(ux, uy, UNTERBILD_B, UNTERBESCHRIFTUNG_H), true);
        }
    }
    // The rest (numbers outside the grid, sub-fields of sub-fields) in rows below it.
    if (!weitere.empty()) {
        const int je_zeile = std::max(4, (breite - RAND) / (KARTENBILD_B + LUECKE_X));
        int i = 0, y = unten + (haupt.empty() ? 0 : LUECKE_Y);
        for (const int n : weitere) {
            if (i == je_zeile) i = 0, y += BESCHRIFTUNG_H + KARTENBILD_H + LUECKE_Y;
            const int bx = RAND + i * (KARTENBILD_B + LUECKE_X);
            hinzu(n, QRect(bx, y + BESCHRIFTUNG_H, KARTENBILD_B, KARTENBILD_H), QRect(bx, y, KARTENBILD_B, BESCHRIFTUNG_H),
                  false);
            breite = std::max(breite, bx + KARTENBILD_B + RAND);
            ++i;
        }
        unten = y + BESCHRIFTUNG_H + KARTENBILD_H;
    }
    for (Kartenfeld& f : k.felder) f.ohne_zugang = ohne_zugang.count(f.nummer) != 0;
    for (const Verbindung& v : verbindungen) {
        const Kartenfeld* von = kartenfeld(k, v.feld);
        if (!von) continue;
        Kartenpfeil p;
        p.verbindung = v;
        p.von = zellenort(von->bild, v.c, v.r);
        const Kartenfeld* ziel = v.ziel >= 0 ? kartenfeld(k, v.ziel) : nullptr;
        if (ziel && v.ziel_c >= 0 && v.ziel_r >= 0) {
            p.nach = zellenort(ziel->bild, v.ziel_c, v.ziel_r);
        } else if (ziel) {
            p.nach = QRectF(ziel->bild).center();
        } else {
            // Nowhere to point to: a short way out of the field, away from its middle.
            QPointF weg = p.von - QRectF(von->bild).center();
            const double laenge = std::hypot(weg.x(), weg.y());
            weg = laenge < 1 ? QPointF(0, -1) : weg / laenge;
            p.nach = p.von + weg * WEG_HINAUS;
        }
        if (v.kaputt) ++k.kaputt;
        k.pfeile.push_back(p);
    }
    k.legende_y = unten + LUECKE_Y;
    breite = std::max(breite, RAND + legendenbreite() + RAND);
    k.groesse = QSize(breite, k.legende_y + 2 * LEGENDE_ZEILE + RAND);
    return k;
}

const Kartenfeld* kartenfeld(const Karte& k, int nummer) {
    for (const Kartenfeld& f : k.felder)
        if (f.nummer == nummer) return &f;
    return nullptr;
}

int feld_an(const Karte& k, QPoint ort) {
    for (const Kartenfeld& f : k.felder)
        if (f.bild.contains(ort) || f.beschriftung.contains(ort)) return f.nummer;
    return 0;
}

namespace {

void pfeil_malen(QPainter& p, QPointF a, QPointF b, const QColor& farbe) {
    const QLineF linie(a, b);
    if (linie.length() < 1) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(farbe);
        p.drawEllipse(a, 4, 4);
        return;
    }
    const QPointF richtung = (b - a) / linie.length();
    const QPointF quer(-richtung.y(), richtung.x());
    const QPointF spitze_basis = b - richtung * 10;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 4.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QLineF(a, spitze_basis));
    p.setPen(QPen(farbe, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QLineF(a, spitze_basis));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(farbe);
    p.drawPolygon(QPolygonF({b, spitze_basis + quer * 5, spitze_basis - quer * 5}));
    p.setBrush(farbe);
    p.drawEllipse(a, 2.5, 2.5);
}

}  // namespace

void karte_malen(QPainter& p, const Karte& k, const std::map<int, QImage>& bilder) {
    p.fillRect(QRect(QPoint(0, 0), k.groesse), HINTERGRUND);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QFont schrift = kartenschrift();
    p.setFont(schrift);
    for (const Kartenfeld& f : k.felder) {
        const auto b = bilder.find(f.nummer);
        if (b != bilder.end() && !b->second.isNull()) {
            p.drawImage(f.bild, b->second);
        } else {
            p.fillRect(f.bild, QColor(20, 20, 20));
            p.setPen(RAHMEN);
            p.drawText(f.bild, Qt::AlignCenter, QStringLiteral("kein Bild"));
        }
        p.setPen(SCHRIFT);
        p.drawText(f.beschriftung, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Feld %1").arg(f.nummer));
        p.setBrush(Qt::NoBrush);
        if (f.ohne_zugang) {
            p.setPen(QPen(pfeilfarbe(true), 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.drawRect(QRectF(f.bild).adjusted(-1.5, -1.5, 1.5, 1.5));
        } else {
            p.setPen(QPen(RAHMEN, 1));
            p.drawRect(QRectF(f.bild).adjusted(-0.5, -0.5, 0.5, 0.5));
        }
    }
    p.setRenderHint(QPainter::Antialiasing);
    // The broken ones last, on top.
    for (const bool kaputt : {false, true})
        for (const Kartenpfeil& a : k.pfeile)
            if (a.verbindung.kaputt == kaputt) pfeil_malen(p, a.von, a.nach, pfeilfarbe(kaputt));
    // A target that is not on the map is named at the end of the first arrow to it from each field.
    std::set<std::pair<int, int>> benannt;
    for (const Kartenpfeil& a : k.pfeile) {
        const Verbindung& v = a.verbindung;
        if (v.ziel < 0 || kartenfeld(k, v.ziel) || !benannt.insert({v.feld, v.ziel}).second) continue;
        // On a dark box: readable over any picture.
        const QString text = QStringLiteral("Feld %1?").arg(v.ziel);
        const QFontMetrics mass(schrift);
        const QRectF kasten(a.nach + QPointF(4, -mass.height() - 2), QSizeF(mass.horizontalAdvance(text) + 6, mass.height() + 2));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 200));
        p.drawRect(kasten);
        p.setPen(pfeilfarbe(true));
        p.drawText(kasten, Qt::AlignCenter, text);
    }
    // The legend.
    const QFontMetrics m(schrift);
    for (std::size_t z = 0; z < LEGENDE.size(); ++z) {
        int x = RAND;
        const int y = k.legende_y + static_cast<int>(z) * LEGENDE_ZEILE;
        for (const Legendenteil& t : LEGENDE[z]) {
            const double mitte = y + LEGENDE_ZEILE / 2.0;
            if (t.zeichen == 0 || t.zeichen == 1) {
                pfeil_malen(p, QPointF(x, mitte), QPointF(x + ZEICHEN_B, mitte), pfeilfarbe(t.zeichen == 1));
            } else if (t.zeichen == 2) {
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(pfeilfarbe(true), 3));
                p.drawRect(QRectF(x + 2, mitte - 5, ZEICHEN_B - 4, 10));
            }
            if (t.zeichen >= 0) x += ZEICHEN_B + 6;
            const QString worte = QString::fromUtf8(t.worte);
            p.setPen(SCHRIFT);
            p.drawText(QRect(x, y, m.horizontalAdvance(worte) + 2, LEGENDE_ZEILE), Qt::AlignLeft | Qt::AlignVCenter, worte);
            x += m.horizontalAdvance(worte) + 24;
        }
    }
}

QImage vorschaubild(const fs::path& spielordner, int n, QSize groesse) {
    const auto pfad = plattform::pfad_finden(spielordner, formate::felddatei(n, ".jpg"));
    if (!pfad) return {};
    const auto gelesen = plattform::datei_lesen(*pfad);
    if (gelesen.fehler) return {};
    QByteArray bytes(reinterpret_cast<const char*>(gelesen.wert.data()), static_cast<qsizetype>(gelesen.wert.size()));
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::ReadOnly);
    QImageReader leser(&puffer, "jpeg");
    // Scaled while decoding: the JPEG decoder then reads a fraction of the picture's data.
    leser.setScaledSize(groesse);
    return leser.read();
}

// ---------------------------------------------------------------- the window

namespace {

constexpr std::array<double, 7> ZOOMSTUFEN = {0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0};

// The painted map: clicks open a field, the tool tip names a field's broken connections,
// Ctrl and the wheel zoom.
class Kartenbild : public QWidget {
public:
    Kartenbild(Editor& e, Weltkarte& w, QWidget* eltern) : QWidget(eltern), e_(e), w_(w) {
        setMouseTracking(false);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.scale(w_.zoom, w_.zoom);
        karte_malen(p, w_.karte, w_.bilder);
        ++w_.gemalt;
    }
    void mousePressEvent(QMouseEvent* ev) override {
        if (ev->button() != Qt::LeftButton) return;
        const int n = feld_an(w_.karte, (ev->position() / w_.zoom).toPoint());
        if (n == 0) return;
        if (level_waehlen(e_, n)) {
            e_.fenster->raise();
            e_.fenster->activateWindow();
        }
    }
    void wheelEvent(QWheelEvent* ev) override {
        if (!(ev->modifiers() & Qt::ControlModifier)) {
            ev->ignore();
            return;
        }
        const auto stufe = std::find(ZOOMSTUFEN.begin(), ZOOMSTUFEN.end(), w_.zoom);
        if (ev->angleDelta().y() > 0 && stufe + 1 < ZOOMSTUFEN.end()) zoom_setzen(w_, *(stufe + 1));
        else if (ev->angleDelta().y() < 0 && stufe != ZOOMSTUFEN.begin() && stufe != ZOOMSTUFEN.end())
            zoom_setzen(w_, *(stufe - 1));
        ev->accept();
    }
    bool event(QEvent* ev) override {
        if (ev->type() != QEvent::ToolTip) return QWidget::event(ev);
        auto* h = static_cast<QHelpEvent*>(ev);
        const int n = feld_an(w_.karte, (QPointF(h->pos()) / w_.zoom).toPoint());
        if (n == 0) {
            QToolTip::hideText();
            ev->ignore();
            return true;
        }
        QString text = QStringLiteral("Feld %1").arg(n);
        if (const Kartenfeld* f = kartenfeld(w_.karte, n); f && f->ohne_zugang)
            text += QStringLiteral("\nNichts führt zu diesem Feld.");
        for (const Kartenpfeil& a : w_.karte.pfeile)
            if (a.verbindung.kaputt && a.verbindung.feld == n)
                text += QStringLiteral("\nZelle (%1, %2): %3")
                            .arg(a.verbindung.c)
                            .arg(a.verbindung.r)
                            .arg(QString::fromStdString(a.verbindung.worte));
        QToolTip::showText(h->globalPos(), text, this);
        return true;
    }

private:
    Editor& e_;
    Weltkarte& w_;
};

class Kartenfenster : public oberflaeche::Werkzeugfenster {
public:
    explicit Kartenfenster(QWidget* besitzer)
        : Werkzeugfenster(besitzer, QStringLiteral("Weltkarte"), 15030, 9930,
                          Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint) {
        // A map may be made larger: only the smallest size is kept.
        setMinimumSize(minimumSize() / 2);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
};

QString stand_text(const Weltkarte& w) {
    int ohne = 0;
    for (const Kartenfeld& f : w.karte.felder) ohne += f.ohne_zugang ? 1 : 0;
    QString t = QStringLiteral("%1 Felder, %2 Ausgänge und Türen").arg(w.karte.felder.size()).arg(w.karte.pfeile.size());
    t += w.karte.kaputt == 0 ? QStringLiteral(", keine kaputt") : QStringLiteral(", %1 kaputt").arg(w.karte.kaputt);
    if (ohne == 1) t += QStringLiteral(", 1 Feld, zu dem nichts führt");
    else if (ohne > 1) t += QStringLiteral(", %1 Felder, zu denen nichts führt").arg(ohne);
    return t;
}

// The world read anew; the pictures of `feld` (-1: all) and of fields without one decoded, beside
// the window's thread and each other.
void lesen(Editor& e, Weltkarte& w, int feld) {
    // After a save only the saved field is read again; else the whole folder.
    if (feld > 0 && w.welt.count(feld)) {
        if (auto neu = kartenregeln::weltfeld_lesen(e.spielordner, feld)) w.welt[feld] = std::move(*neu);
        else w.welt.erase(feld);
    } else {
        w.welt = kartenregeln::welt_lesen(e.spielordner);
    }
    w.karte = karte_legen(w.welt, kartenregeln::verbindungen(w.welt), kartenregeln::ohne_zugang(w.welt));
    for (auto it = w.bilder.begin(); it != w.bilder.end();)
        it = w.welt.count(it->first) ? std::next(it) : w.bilder.erase(it);
    std::vector<std::pair<int, std::future<QImage>>> unterwegs;
    for (const Kartenfeld& f : w.karte.felder)
        if (feld < 0 || f.nummer == feld || !w.bilder.count(f.nummer) ||
            w.bilder[f.nummer].size() != f.bild.size())
            unterwegs.emplace_back(f.nummer, std::async(std::launch::async, vorschaubild, e.spielordner, f.nummer,
                                                        f.bild.size()));
    for (auto& [n, b] : unterwegs) w.bilder[n] = b.get();
    w.bild->setFixedSize(w.karte.groesse * w.zoom);
    w.L_Stand->setText(stand_text(w));
    w.bild->update();
}

}  // namespace

void zoom_setzen(Weltkarte& w, double zoom) {
    w.zoom = zoom;
    w.L_Zoom->setText(QStringLiteral("%1 %").arg(std::lround(zoom * 100)));
    w.Cm_Kleiner->setEnabled(zoom > ZOOMSTUFEN.front());
    w.Cm_Groesser->setEnabled(zoom < ZOOMSTUFEN.back());
    w.bild->setFixedSize(w.karte.groesse * zoom);
    w.bild->update();
}

Weltkarte& weltkarte_oeffnen(Editor& e) {
    const bool neu = !e.weltkarte;
    if (neu) {
        e.weltkarte = std::make_unique<Weltkarte>();
        Weltkarte& w = *e.weltkarte;
        auto* f = new Kartenfenster(e.fenster);
        f->setObjectName(QStringLiteral("Weltkarte"));
        f->setFont(kartenschrift());
        w.fenster = f;
        auto* spalte = new QVBoxLayout(f);
        auto* leiste = new QHBoxLayout;
        w.Cm_Png = new QPushButton(QStringLiteral("Als PNG speichern"), f);
        w.Cm_Kleiner = new QPushButton(QStringLiteral("Kleiner"), f);
        w.Cm_Groesser = new QPushButton(QStringLiteral("Größer"), f);
        w.L_Zoom = new QLabel(f);
        w.L_Zoom->setMinimumWidth(w.L_Zoom->fontMetrics().horizontalAdvance(QStringLiteral("300 %")) + 8);
        w.L_Zoom->setAlignment(Qt::AlignCenter);
        w.L_Stand = new QLabel(f);
        w.L_Stand->setObjectName(QStringLiteral("Stand"));
        leiste->addWidget(w.Cm_Png);
        leiste->addSpacing(16);
        leiste->addWidget(w.Cm_Kleiner);
        leiste->addWidget(w.L_Zoom);
        leiste->addWidget(w.Cm_Groesser);
        leiste->addSpacing(16);
        leiste->addWidget(w.L_Stand, 1);
        spalte->addLayout(leiste);
        w.flaeche = new QScrollArea(f);
        w.flaeche->setWidgetResizable(false);
        w.flaeche->setAlignment(Qt::AlignCenter);
        w.flaeche->setBackgroundRole(QPalette::Dark);
        w.bild = new Kartenbild(e, w, w.flaeche);
        w.flaeche->setWidget(w.bild);
        spalte->addWidget(w.flaeche, 1);
        QObject::connect(w.Cm_Png, &QPushButton::clicked, f, [&e, &w] {
            QString datei = w.dateiwahl ? w.dateiwahl()
                                        : QFileDialog::getSaveFileName(w.fenster, QStringLiteral("Weltkarte als PNG speichern"),
                                                                       QDir::home().filePath(QStringLiteral("weltkarte.png")),
                                                                       QStringLiteral("PNG-Bilder (*.png)"));
            if (datei.isEmpty()) return;
            if (QFileInfo(datei).suffix().isEmpty()) datei += QStringLiteral(".png");
            (void)weltkarte_speichern(e, fs::path(datei.toStdString()));
        });
        const auto stufe = [&w](int schritt) {
            const auto jetzt = std::find(ZOOMSTUFEN.begin(), ZOOMSTUFEN.end(), w.zoom);
            const auto i = std::clamp<std::ptrdiff_t>((jetzt - ZOOMSTUFEN.begin()) + schritt, 0,
                                                      static_cast<std::ptrdiff_t>(ZOOMSTUFEN.size()) - 1);
            zoom_setzen(w, ZOOMSTUFEN[static_cast<std::size_t>(i)]);
        };
        QObject::connect(w.Cm_Kleiner, &QPushButton::clicked, f, [stufe] { stufe(-1); });
        QObject::connect(w.Cm_Groesser, &QPushButton::clicked, f, [stufe] { stufe(1); });
        // Fields that come or go in the folder (the editor's watch on Spielfeld).
        if (e.ordnerwache)
            QObject::connect(e.ordnerwache, &QFileSystemWatcher::directoryChanged, f,
                             [&e] { weltkarte_auffrischen(e, 0); });
    }
    Weltkarte& w = *e.weltkarte;
    lesen(e, w, -1);
    if (neu) {
        // As large as the whole map at 100 % needs, as far as the screen has room; over
        // the middle of the editor, inside the screen.
        w.fenster->layout()->activate();
        const QSize rand = w.fenster->size() - w.flaeche->maximumViewportSize();
        QSize groesse = (w.karte.groesse + rand).expandedTo(w.fenster->minimumSize());
        if (const QScreen* schirm = e.fenster->screen()) {
            const QRect frei = schirm->availableGeometry();
            groesse = groesse.boundedTo(frei.size() - QSize(16, 48));
            w.fenster->resize(groesse);
            oberflaeche::ueber_die_mitte(w.fenster, e.fenster);
            QRect ort = w.fenster->geometry();
            ort.moveLeft(std::clamp(ort.left(), frei.left(), std::max(frei.left(), frei.right() - ort.width())));
            ort.moveTop(std::clamp(ort.top(), frei.top() + 24, std::max(frei.top() + 24, frei.bottom() - ort.height())));
            w.fenster->move(ort.topLeft());
        }
        // At first the largest step up to 100 % at which the whole map fits the window.
        const QSize platz = w.fenster->size() - rand;
        double zoom = ZOOMSTUFEN.front();
        for (const double z : ZOOMSTUFEN)
            if (z <= 1.0 && w.karte.groesse.width() * z <= platz.width() && w.karte.groesse.height() * z <= platz.height())
                zoom = z;
        zoom_setzen(w, zoom);
    }
    w.fenster->show();
    w.fenster->raise();
    w.fenster->activateWindow();
    return w;
}

void weltkarte_auffrischen(Editor& e, int feld) {
    if (!e.weltkarte || !e.weltkarte->fenster->isVisible()) return;
    lesen(e, *e.weltkarte, feld);
}

QImage weltkarte_bild(const Weltkarte& w) {
    QImage b(w.karte.groesse, QImage::Format_RGB32);
    QPainter p(&b);
    karte_malen(p, w.karte, w.bilder);
    p.end();
    return b;
}

plattform::Fehler weltkarte_speichern(Editor& e, const fs::path& datei) {
    Weltkarte& w = *e.weltkarte;
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    weltkarte_bild(w).save(&puffer, "PNG");
    const auto* anfang = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const plattform::Fehler f =
        plattform::datei_ersetzen(datei, std::span<const std::uint8_t>(anfang, static_cast<std::size_t>(bytes.size())));
    const QString name = QString::fromStdString(datei.string());
    if (f) {
        e.meldung(QStringLiteral("Die Weltkarte konnte nicht als %1 gespeichert werden (%2).").arg(name).arg(fehlernennung(f)),
                  QStringLiteral("Weltkarte"));
        w.L_Stand->setText(QStringLiteral("Weltkarte nicht gespeichert: Fehlernummer %1").arg(f.nummer()));
        return f;
    }
    w.L_Stand->setText(QStringLiteral("Weltkarte gespeichert: %1").arg(name));
    return {};
}

QPoint kartenort(const Weltkarte& w, int n) {
    const Kartenfeld* f = kartenfeld(w.karte, n);
    if (!f) return {};
    return (QPointF(f->bild.center()) * w.zoom).toPoint();
}

}  // namespace editor
