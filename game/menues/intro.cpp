#include "game/menues/intro.h"

#include <QFontMetrics>

#include "formats/intro.h"
#include "formats/welt.h"
#include "game/kern/tasten.h"
#include "platform/schrift/schrift.h"

namespace spiel {

namespace {

constexpr double RUHE_OBEN = 9800, RUHE_HOEHE = 1005;
// The hint line at the panel's foot; the rising text is drawn only above it.
constexpr double HINWEIS_OBEN = 8490, HINWEIS_HOEHE = 450;
constexpr std::size_t HOECHSTE_ZEILEN = 255;  // the line counter's range
constexpr std::size_t GEZEIGTE_ZEILEN = 19;

void in_ruhe(Intro& i) { i.Introtext->setze(120, RUHE_OBEN, 11775, RUHE_HOEHE); }

}  // namespace

void intro_aufbauen(Intro& i, Dienste& d) {
    i.Fr_Intro = bildschirm_anlegen(d, QColor(192, 192, 192));
    i.Bild_Intro = new Bildelement(i.Fr_Intro, true);
    // The text's area ends where the hint begins, so that the hint stays readable
    // while the text rises behind it; its places count from the panel's top as before.
    i.Textflaeche = new Bildelement(i.Fr_Intro, true);
    i.Textflaeche->setze(0, 0, 12000, HINWEIS_OBEN);
    // A line wider than the label wraps at its words: the label grows upwards, nothing is cut.
    i.Introtext = new Beschriftung(i.Textflaeche, QString(), plattform::comic(36, true));
    i.Introtext->setze_farbe(QColor(255, 0, 0));
    i.Introtext->setze_ausrichtung(Beschriftung::Mitte);
    i.Introtext->setze_transparent(true);
    in_ruhe(i);
    i.Hinweis = new Beschriftung(i.Fr_Intro, QStringLiteral("5 oder Enter: weiter"), plattform::comic(18, true));
    i.Hinweis->setze(0, HINWEIS_OBEN, 12000, HINWEIS_HOEHE);
    i.Hinweis->setze_farbe(i.Introtext->farbe());  // in the colour of the panel's text
    i.Hinweis->setze_ausrichtung(Beschriftung::Mitte);
    i.Hinweis->setze_transparent(true);
    i.Hinweis->setze_einpassen(true);
    i.Timer_Intro = std::make_unique<plattform::Zeitgeber>(d.uhr, 80, [&i, &d] { intro_tick(i, d); });
}

void intro_zeigen(Intro& i, const Held& held, Medienteile& ton, Dienste& d) {
    i.Introtext->setze_text(QString());
    in_ruhe(i);
    // The 19 lines shown are kept; the rest is only counted, up to the counter's overflow.
    plattform::Ergebnis<formate::Textanfang> anfang{{}, plattform::FEHLER_DATEI_FEHLT};
    if (const auto datei = d.pfad(std::string(formate::INTRODATEI)))
        anfang = formate::intro_anfang_lesen(*datei, GEZEIGTE_ZEILEN, HOECHSTE_ZEILEN + 1);
    auto& [zeilen, anzahl] = anfang.wert;
    plattform::Fehler f = anfang.fehler;
    if (!f && anzahl > HOECHSTE_ZEILEN) f = plattform::FEHLER_UEBERLAUF;
    if (f) return d.fehler_anzeigen(f);
    QString text;
    for (std::size_t n = 1; n <= zeilen.size() && n <= GEZEIGTE_ZEILEN; ++n) {
        std::string zeile = zeilen[n - 1];
        if (n == 5) zeile += held.Geschlecht == "M" ? "ein junger Held" : "eine junge Heldin";
        if (n == 6) zeile = "namens " + held.Name;
        text += QString::fromStdString(zeile) + QChar(13);
    }
    i.Introtext->setze_text(text);
    musik_spielen(ton, d, formate::musikdatei(formate::INTROMUSIK));
    i.Timer_Intro->starten();
}

void tasten_intro(Dienste& d, int zeichen) {
    if (zeichen == '5' || zeichen == TASTE_ENTER) intro_beenden(d);
}

void intro_beenden(Dienste& d) { d.wechseln(Fenster::Spielfeld); }

void intro_anhalten(Intro& i) {
    i.Timer_Intro->stoppen();
    in_ruhe(i);
}

double introtext_hoehe(const Intro& i) {
    const Beschriftung* t = i.Introtext;
    QString text = t->text();
    while (text.endsWith(QChar(13))) text.chop(1);  // the break after the last line is no line
    if (text.isEmpty()) return 0;
    text.replace(QChar(13), QChar(10));
    // As the label draws it: wrapped at words within its width, from its top.
    const QFontMetrics fm(t->gezeichnete_schrift());
    const int breite = static_cast<int>(t->Width() / oberflaeche::TWIPS_PRO_PIXEL);
    const int flags = Qt::AlignTop | Qt::AlignHCenter | Qt::TextWordWrap;
    const QRect r = fm.boundingRect(QRect(0, 0, breite, 1 << 20), flags, text);
    return r.height() * oberflaeche::TWIPS_PRO_PIXEL;
}

void intro_tick(Intro& i, Dienste& d) {
    Beschriftung* t = i.Introtext;
    t->setze(t->Left(), t->Top() - 50, t->Width(), t->Height() + 50);
    // The text is through: nothing but the empty picture would stay until the tune ends.
    if (t->Top() + introtext_hoehe(i) <= 0) intro_beenden(d);
}

}  // namespace spiel
