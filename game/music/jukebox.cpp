#include "game/music/jukebox.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "formats/musikdb.h"
#include "formats/text.h"
#include "formats/welt.h"

namespace spiel {

namespace {

constexpr double TASTE_LINKS[7] = {360, 1320, 2280, 3240, 4200, 5160, 6120};
constexpr double TASTE_OBEN = 480, TASTE_SEITE = 615;
constexpr double ZEILE_LINKS = 120, ZEILE_BREITE = 7455, ZEILE_HOEHE = 615;
constexpr double ZEILE_OBEN[6] = {1680, 2400, 2760, 3480, 3960, 4680};
constexpr int STARTTASTE = 2;  // the cursor at program start: play
constexpr int LETZTE_NUMMER = static_cast<int>(formate::MUSIKDATEIEN.size());

// The key pictures: 41 × 41 pixels, the element's size on screen. The
// symbols fill a band of 23 pixels in the middle, so that all seven stand
// on one line and look equally heavy. Bars and bases lie on whole pixels
// and two triangles overlap by one, so that no seam shows between them.
constexpr int BILD_SEITE = 41;
constexpr double OBEN = 9, UNTEN = 32, MITTE = (OBEN + UNTEN) / 2;

// A triangle pointing left with its tip at x = spitze, its base at x = basis.
void dreieck_links(QPainterPath& p, double spitze, double basis) {
    p.moveTo(spitze, MITTE);
    p.lineTo(basis, OBEN);
    p.lineTo(basis, UNTEN);
    p.closeSubpath();
}

void balken(QPainterPath& p, double links, double rechts) { p.addRect(links, OBEN, rechts - links, UNTEN - OBEN); }

// The symbols of the keys 0 to 6; the right-pointing ones are the mirror
// images of the left-pointing ones.
QPainterPath symbol(int taste) {
    QPainterPath p;
    switch (taste) {
    case 0:  // bar and two left triangles
        balken(p, 8, 12);
        dreieck_links(p, 12, 23);
        dreieck_links(p, 22, 33);
        break;
    case 1:  // two left triangles
        dreieck_links(p, 9, 21);
        dreieck_links(p, 20, 32);
        break;
    case 2:  // right triangle; its weight, not its box, stands in the middle
        p.moveTo(13, OBEN);
        p.lineTo(32, MITTE);
        p.lineTo(13, UNTEN);
        p.closeSubpath();
        break;
    case 3:  // square
        p.addRect(11, 11, 19, 19);
        break;
    case 4:  // two bars
        balken(p, 11, 18);
        balken(p, 23, 30);
        break;
    case 5:
    case 6:
        p = QTransform(-1, 0, 0, 1, BILD_SEITE, 0).map(symbol(6 - taste));
        break;
    default:
        break;
    }
    p.setFillRule(Qt::WindingFill);
    return p;
}

// Drawn at the window's factor, so that the symbols stay sharp when scaled.
QImage tastenbild(int taste, QColor farbe, double faktor) {
    QImage bild = oberflaeche::malflaeche(faktor, BILD_SEITE, BILD_SEITE);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setPen(Qt::NoPen);
    maler.setBrush(farbe);
    maler.drawPath(symbol(taste));
    return bild;
}

// The key under the cursor: the visible red picture, 0 if none is visible.
int cursor(const Jukebox& j) {
    for (int k = 0; k < 7; ++k)
        if (sichtbar(j.JB_TastenA[k])) return k;
    return 0;
}

void cursor_setzen(Jukebox& j, int alt, int neu) {
    j.JB_TastenA[alt]->hide();
    j.JB_TastenA[neu]->show();
}

// At least two digits, as the time lines write minutes and seconds.
QString zweistellig(long long zahl) {
    if (zahl < 0) return QStringLiteral("-") + zweistellig(-zahl);
    return QStringLiteral("%1").arg(zahl, 2, 10, QChar('0'));
}

void zeile(Jukebox& j, int i, const QString& text) { j.L_Jukebox[i]->setze_text(text); }

// Plays tune t, makes it the jukebox number and shows its record (keys 0 and 6).
void stueck_waehlen(Jukebox& j, Medienteile& ton, Dienste& d, int t) {
    j.nummer = t;
    musik_spielen(ton, d, formate::musikdatei(t));
    jukebox_anzeigen(j, d, t);
}

}  // namespace

void jukebox_aufbauen(Jukebox& j, Dienste& d, QWidget* eltern) {
    j.Fr_Jukebox = new Rahmen(eltern, QColor(0, 0, 255));
    j.Fr_Jukebox->setze(360, 480, 7695, 6375);
    j.Fr_Jukebox->hide();

    // The red set lies above the black one; it is made after it.
    for (int k = 0; k < 7; ++k) {
        auto* taste = new Bildelement(j.Fr_Jukebox, true);
        taste->setze(TASTE_LINKS[k], TASTE_OBEN, TASTE_SEITE, TASTE_SEITE);
        taste->setze_bild(tastenbild(k, Qt::black, oberflaeche::darstellung(taste).faktor));
        j.JB_Tasten[k] = taste;
    }
    for (int k = 0; k < 7; ++k) {
        auto* taste = new Bildelement(j.Fr_Jukebox, true);
        taste->setze(TASTE_LINKS[k], TASTE_OBEN, TASTE_SEITE, TASTE_SEITE);
        taste->setze_bild(tastenbild(k, oberflaeche::MARKIERT, oberflaeche::darstellung(taste).faktor));
        taste->setVisible(k == STARTTASTE);
        j.JB_TastenA[k] = taste;
    }
    for (int i = 0; i < 6; ++i) {
        auto* l = new Beschriftung(j.Fr_Jukebox, QString(), d.grund.schrift);
        l->setze(ZEILE_LINKS, ZEILE_OBEN[i], ZEILE_BREITE, ZEILE_HOEHE);
        l->setze_farbe(Qt::black);
        l->setze_transparent(true);
        l->setze_ausrichtung(Beschriftung::Links);
        // A long title is drawn smaller, never cut off.
        l->setze_einpassen(true);
        j.L_Jukebox[i] = l;
    }
}

void jukebox_einblenden(Jukebox& j, Dienste& d, int nr) {
    j.Fr_Jukebox->show();
    jukebox_anzeigen(j, d, nr);
    j.nummer = nr;
}

void jukebox_ausblenden(Jukebox& j) { j.Fr_Jukebox->hide(); }

bool jukebox_gezeigt(const Jukebox& j) { return sichtbar(j.Fr_Jukebox); }

void jukebox_anzeigen(Jukebox& j, Dienste& d, int nr) {
    const auto datei = d.pfad(formate::MUSIKDATENBANK);
    if (!datei) return d.fehler_anzeigen(plattform::FEHLER_DATEI_FEHLT);
    // A record beyond the end of the file reads as an empty one; so does
    // number 0 (a field without a tune), which has no record.
    formate::Musikeintrag e;
    if (nr >= 1) {
        auto [eintrag, f] = formate::musikeintrag_lesen(*datei, nr);
        if (f) return d.fehler_anzeigen(f);
        e = std::move(eintrag);
    }
    zeile(j, 0, QStringLiteral("Nr: ") + QString::number(nr));
    zeile(j, 1, QStringLiteral("Titel: ") + QString::fromStdString(e.Titel));
    zeile(j, 2, QStringLiteral("aus: ") + QString::fromStdString(e.Aus));
    // The minutes with one leading blank, the seconds with two digits; a negative length (an old file's) is 0:00.
    e.Laenge = std::max<std::int16_t>(e.Laenge, 0);
    zeile(j, 3,
          QStringLiteral("Länge :") + QString::fromStdString(formate::zahl_zu_text(e.Laenge / 60)) + ':' +
              zweistellig(e.Laenge % 60));
    zeile(j, 5, QStringLiteral("Dateiname: ") + QString::fromLatin1(formate::musikdatei(nr)));
}

void jukebox_tasten(Jukebox& j, Medienteile& ton, Dienste& d, int zeichen) {
    const int c = cursor(j);
    const int nummer = jukebox_nummer(j);
    if (zeichen == '4') {
        // With the first tune there is no previous one to choose.
        const int unten = nummer == 1 ? 1 : 0;
        if (c > unten) cursor_setzen(j, c, c - 1);
    } else if (zeichen == '6') {
        const int oben = nummer == LETZTE_NUMMER ? 5 : 6;
        if (c < oben) cursor_setzen(j, c, c + 1);
    } else if (zeichen == '5') {
        jukebox_funktion(j, ton, d, c);
    }
}

void jukebox_funktion(Jukebox& j, Medienteile& ton, Dienste& d, int k) {
    plattform::Midispieler& spieler = *ton.HMusik;
    const int nummer = jukebox_nummer(j);
    switch (k) {
    case 0:  // previous tune; none before the first, nor for number 0
        if (nummer - 1 >= 1) stueck_waehlen(j, ton, d, nummer - 1);
        break;
    case 1: {  // back 2 seconds, not before the beginning
        const double ziel = spieler.position() - 2;
        spieler.setze_position(ziel > 0 ? std::floor(ziel) : 0);
        break;
    }
    case 2:  // play: a stopped tune starts anew, a paused one resumes
        if (spieler.zustand() == 0) musik_spielen(ton, d, formate::musikdatei(nummer));
        else if (spieler.zustand() == 1) spieler.spielen();
        break;
    case 3:
        spieler.stoppen();
        break;
    case 4:
        spieler.pausieren();
        break;
    case 5:  // forward 2 seconds
        spieler.setze_position(std::floor(spieler.position() + 2));
        break;
    case 6:  // next tune, none after the last
        if (nummer + 1 <= LETZTE_NUMMER) stueck_waehlen(j, ton, d, nummer + 1);
        break;
    default:
        break;
    }
}

void jukebox_position_zeigen(Jukebox& j, const Medienteile& ton) {
    const auto p = static_cast<long long>(std::floor(ton.HMusik->position()));
    zeile(j, 4, QStringLiteral("Position: ") + zweistellig(p / 60) + ':' + zweistellig(p % 60));
}

int jukebox_nummer(const Jukebox& j) { return j.nummer; }

}  // namespace spiel
