#include <QFontMetrics>
#include <algorithm>
#include <map>

#include "formats/welt.h"
#include "platform/schrift/schrift.h"
#include "world/builder/bilder/maler.h"
#include "world/builder/bilder/sammlung.h"

namespace welt::bilder {

namespace {

constexpr int BREITE = 1640;
constexpr int RAND = 16;

const QImage* finden(const std::vector<Bildeintrag>& liste, const std::string& datei) {
    for (const Bildeintrag& e : liste)
        if (e.datei == datei) return &e.bild;
    return nullptr;
}

QImage gestreckt(const QImage& bild, QSize groesse) {
    return bild.scaled(groesse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Draws a label as the game does: text from its left edge, top at `y`.
void text(QPainter& p, double x, double y, const QString& t, const QFont& f, const QColor& farbe) {
    p.setFont(f);
    p.setPen(farbe);
    const QFontMetrics fm(f);
    p.drawText(QPointF(x, y + fm.ascent()), t);
}

// Centred within a box of the given width.
void mitte(QPainter& p, double x, double y, double w, const QString& t, const QFont& f, const QColor& farbe) {
    const QFontMetrics fm(f);
    text(p, x + (w - fm.horizontalAdvance(t)) / 2.0, y, t, f, farbe);
}

double tw(int twips) { return twips / 15.0; }

// The game's texts over a screen, so that the sheet shows it as the player sees it.
void ueberlagern(QPainter& p, const std::vector<Bildeintrag>& liste, const std::string& datei, int variante) {
    const QFont fenster = plattform::comic(20.25, true);
    const QFont gross = plattform::comic(36, true);
    const QColor rot(255, 0, 0), blau(0, 0, 255), schwarz(0, 0, 0), weiss(255, 255, 255);
    if (datei == "grafiken/start.jpg" && variante == 0) {
        const char* punkte[] = {"Neues Spiel", "Laden", "Zurück", "Ende"};
        const int x[] = {3990, 5040, 4860, 5220}, y[] = {5040, 5880, 6720, 7560};
        for (int i = 0; i < 4; ++i) text(p, tw(x[i]), tw(y[i]), QString::fromUtf8(punkte[i]), gross, i == 0 ? rot : blau);
        text(p, tw(120), tw(8640), QStringLiteral("Version: 0.99b"), plattform::comic(11.25, true), rot);
    } else if (datei == "grafiken/start.jpg") {
        text(p, tw(2400), tw(3480), QStringLiteral("Spielername:"), gross, rot);
        text(p, tw(1320), tw(4440), QString::fromUtf8("(Bitte mit Enter bestätigen)"), fenster, rot);
        p.fillRect(QRectF(tw(7080), tw(3720), tw(3615), tw(690)), Qt::white);
        p.setPen(Qt::black);
        p.drawRect(QRectF(tw(7080), tw(3720), tw(3615), tw(690)));
        text(p, tw(7080) + 4, tw(3720) + 4, QStringLiteral("Divav"), fenster, schwarz);
        const char* g[] = {"Männlich", "Weiblich"};
        const std::string b[] = {listenpfad(formate::heldbild_pfad("M", "runter", 1)),
                                 listenpfad(formate::heldbild_pfad("W", "runter", 1))};
        for (int i = 0; i < 2; ++i) {
            const QRectF r(tw(i == 0 ? 7080 : 8880), tw(4560), tw(1815), tw(1455));
            p.fillRect(r, QColor(240, 240, 240));
            p.setPen(Qt::black);
            p.drawRect(r);
            if (const QImage* bild = finden(liste, b[i])) p.drawImage(QPointF(r.center().x() - 13, r.top() + 4), gestreckt(*bild, {27, 53}));
            mitte(p, r.left(), r.bottom() - 30, r.width(), QString::fromUtf8(g[i]), plattform::comic(12, true), rot);
        }
    } else if (datei == "grafiken/Intro.jpg") {
        const char* zeilen[] = {"Vor langer Zeit lebte", "im Land Morvandel", "ein junger Held", "namens Divav."};
        for (int i = 0; i < 4; ++i) mitte(p, 0, 160 + i * 60, 800, QString::fromUtf8(zeilen[i]), gross, rot);
    } else if (datei == "grafiken/inventar.gif") {
        const char* punkte[] = {"Eigenschaften", "Gegenstände", "Magie", "Tastenerklärung", "Jukebox", "Speichern", "Laden", "Spiel Beenden", "Zurück"};
        const int tops[] = {480, 960, 1440, 2400, 3360, 4320, 4800, 5280, 6240};
        for (int i = 0; i < 9; ++i) mitte(p, tw(8520), tw(tops[i]), tw(3255), QString::fromUtf8(punkte[i]), fenster, i == 0 ? rot : schwarz);
        const char* zeilen[] = {"Name: Divav", "Geschlecht: Männlich", "", "", "", "", "HP:  5/10", "MP:  0/1", "", "Stärke: 4", "Schild: 1"};
        for (int k = 0; k < 11; ++k) mitte(p, tw(360), tw(360 + 600 * k), tw(7695), QString::fromUtf8(zeilen[k]), fenster, schwarz);
        if (const QImage* g = finden(liste, listenpfad(formate::heldgesicht_pfad("M")))) p.drawImage(QPointF(tw(3000), tw(1560)), *g);
        mitte(p, tw(7920), tw(7320), tw(3735), QStringLiteral("Spielzeit:"), fenster, schwarz);
        mitte(p, tw(7920), tw(8040), tw(3735), QStringLiteral("01:05"), fenster, schwarz);
    } else if (datei == "grafiken/spielstand.gif") {
        mitte(p, tw(240), tw(240), tw(11415), QStringLiteral("Von wo soll geladen werden?"), fenster, weiss);
        const int lx[] = {360, 6120, 360, 6120}, ly[] = {1440, 1440, 4320, 4320};
        for (int n = 0; n < 4; ++n) {
            const QRectF r(tw(lx[n]), tw(ly[n]), tw(5535), tw(2655));
            p.fillRect(r, n == 0 ? QColor(0, 255, 0) : QColor(255, 255, 0));
            p.setPen(Qt::black);
            p.drawRect(r);
            const QColor c = n == 0 ? rot : schwarz;
            mitte(p, r.left() + tw(120), r.top() - tw(120), tw(5295), QStringLiteral("Spielstand %1").arg(n + 1), fenster, c);
            mitte(p, r.left() + tw(120), r.top() + tw(360), tw(5175), n == 0 ? QStringLiteral("Divav") : QStringLiteral("Held:"), fenster, c);
            p.fillRect(QRectF(r.left() + tw(1800), r.top() + tw(840), tw(1725), tw(1320)), QColor(110, 160, 90));
            mitte(p, r.left() + tw(120), r.top() + tw(2040), tw(5175), QStringLiteral("7/10 HP 1/1 MP"), fenster, c);
        }
        mitte(p, tw(240), tw(7440), tw(11415), QStringLiteral("Soll wirklich von hier geladen werden?"), fenster, weiss);
        text(p, tw(4320), tw(8160), QStringLiteral("Ja"), fenster, rot);
        text(p, tw(7080), tw(8160), QStringLiteral("Nein"), fenster, weiss);
    } else if (datei == "grafiken/textrahmen.gif") {
        const char* zeilen[] = {"Sei gegrüßt, junger Held!", "Was führt dich zu mir?", "Der Weg nach Norden", "ist gefährlich."};
        for (int k = 0; k < 4; ++k) text(p, tw(240), tw(240 + 600 * k), QString::fromUtf8(zeilen[k]), fenster, schwarz);
        if (const QImage* g = finden(liste, listenpfad(formate::personengesicht_pfad(variante == 0 ? 1 : 2))))
            p.drawImage(QPointF(tw(9240), tw(240)), *g);
        p.setPen(QPen(rot, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(tw(240) + 20, tw(840), 300, tw(615)), 8, 8);
    } else if (datei == "grafiken/hintergrund/gras.jpg") {
        if (const QImage* m = finden(liste, "grafiken/Monster/Gargoyle.ico"))
            p.drawImage(QPointF(400 - 72, 20), gestreckt(*m, {144, 192}));
        if (const QImage* h = finden(liste, listenpfad(formate::heldbild_pfad("M", "hoch", 1))))
            p.drawImage(QPointF(400 - 30, 480 - 95), gestreckt(*h, {59, 95}));
    } else if (datei.find("grafiken/") == 0 && (datei.find(".jpg") != std::string::npos || datei.find("infoschild.gif") != std::string::npos)) {
        const char* zeilen[] = {"Willkommen in", "Morvandel", "Gute Reise!"};
        for (int k = 0; k < 3; ++k) mitte(p, tw(120), tw(120 + 600 * k), tw(5295), QString::fromUtf8(zeilen[k]), fenster, schwarz);
    }
}

bool ist_bildschirm(const Bildeintrag& e) { return e.gezeigt.width() >= 300; }

}  // namespace

QImage kontaktbogen_malen(const std::vector<Bildeintrag>& liste) {
    // Lay out first, paint second: rows per group.
    struct Platz {
        const Bildeintrag* e;
        int variante;
        QRect ort;
        int faktor;
    };
    std::vector<std::string> gruppen;
    for (const Bildeintrag& e : liste)
        if (std::find(gruppen.begin(), gruppen.end(), e.gruppe) == gruppen.end()) gruppen.push_back(e.gruppe);

    std::vector<Platz> plaetze;
    std::vector<std::pair<std::string, int>> titel;
    int y = RAND;
    for (const std::string& g : gruppen) {
        titel.push_back({g, y});
        y += 30;
        int x = RAND, zeilenhoehe = 0;
        for (const Bildeintrag& e : liste) {
            if (e.gruppe != g) continue;
            const QSize s = e.gezeigt;
            const int faktor = ist_bildschirm(e) ? 1 : std::max(1, 160 / std::max(s.width(), s.height()));
            const int varianten = (e.datei == "grafiken/start.jpg" || e.datei == "grafiken/textrahmen.gif") ? 3 : 2;
            for (int v = 0; v < (ist_bildschirm(e) ? varianten : 1); ++v) {
                const int w = ist_bildschirm(e) ? s.width() : s.width() + 8 + (faktor > 1 ? s.width() * faktor : 0);
                const int h = ist_bildschirm(e) ? s.height() : std::max(s.height(), faktor > 1 ? s.height() * faktor : 0);
                if (x + w > BREITE - RAND && x > RAND) {
                    x = RAND;
                    y += zeilenhoehe + 26;
                    zeilenhoehe = 0;
                }
                plaetze.push_back({&e, v, QRect(x, y, w, h), faktor});
                x += w + 14;
                zeilenhoehe = std::max(zeilenhoehe, h);
            }
        }
        y += zeilenhoehe + 40;
    }

    QImage bogen(BREITE, y, QImage::Format_RGB32);
    bogen.fill(QColor(60, 64, 72));
    QPainter p(&bogen);
    glatt(p);
    const QFont titelschrift = plattform::comic(16, true);
    const QFont klein = plattform::schrift(QStringLiteral("DejaVu Sans"), 7.5);
    for (const auto& [g, ty] : titel) text(p, RAND, ty, QString::fromStdString(g), titelschrift, QColor(240, 240, 240));
    for (const Platz& pl : plaetze) {
        const Bildeintrag& e = *pl.e;
        const bool durchsichtig = e.format == Format::Ico || e.format == Format::GifTransparent;
        const QColor wiese(128, 184, 96);
        if (ist_bildschirm(e)) {
            p.save();
            p.setClipRect(pl.ort);
            p.translate(pl.ort.topLeft());
            if (durchsichtig) p.fillRect(QRect(QPoint(0, 0), e.gezeigt), QColor(0, 0, 255));
            p.drawImage(QPoint(0, 0), gestreckt(e.bild, e.gezeigt));
            if (pl.variante > 0) ueberlagern(p, liste, e.datei, pl.variante - 1);
            p.restore();
        } else {
            const QRect klein_ort(pl.ort.topLeft(), e.gezeigt);
            if (durchsichtig) p.fillRect(klein_ort, wiese);
            p.drawImage(klein_ort.topLeft(), gestreckt(e.bild, e.gezeigt));
            if (pl.faktor > 1) {
                const QRect gross_ort(pl.ort.left() + e.gezeigt.width() + 8, pl.ort.top(), e.gezeigt.width() * pl.faktor,
                                      e.gezeigt.height() * pl.faktor);
                if (durchsichtig) p.fillRect(gross_ort, wiese);
                // enlarged pixel by pixel, so that every pixel can be judged
                p.setRenderHint(QPainter::SmoothPixmapTransform, false);
                p.drawImage(gross_ort, e.bild);
                p.setRenderHint(QPainter::SmoothPixmapTransform, true);
            }
        }
        std::string name = e.datei.substr(e.datei.find('/') + 1);
        text(p, pl.ort.left(), pl.ort.bottom() + 3, QString::fromStdString(name), klein, QColor(220, 220, 220));
    }
    p.end();
    return bogen;
}

}  // namespace welt::bilder
