#include "game/menues/intro.h"

#include "formats/intro.h"
#include "formats/welt.h"
#include "game/kern/tasten.h"
#include "platform/schrift/schrift.h"

namespace spiel {

namespace {

constexpr double RUHE_OBEN = 9800, RUHE_HOEHE = 1005;
constexpr std::size_t HOECHSTE_ZEILEN = 255;  // the line counter's range
constexpr std::size_t GEZEIGTE_ZEILEN = 19;

void in_ruhe(Intro& i) { i.Introtext->setze(120, RUHE_OBEN, 11775, RUHE_HOEHE); }

}  // namespace

void intro_aufbauen(Intro& i, Dienste& d) {
    i.Fr_Intro = bildschirm_anlegen(d, QColor(192, 192, 192));
    i.Bild_Intro = new Bildelement(i.Fr_Intro, true);
    // A line wider than the label wraps at its words: the label grows upwards, nothing is cut.
    i.Introtext = new Beschriftung(i.Fr_Intro, QString(), plattform::comic(36, true));
    // Over the parchment and its dark frame: red with a dark outline reads on both.
    i.Introtext->setze_farbe(oberflaeche::ROT);
    i.Introtext->setze_umriss(oberflaeche::UMRISS);
    i.Introtext->setze_ausrichtung(Beschriftung::Mitte);
    i.Introtext->setze_transparent(true);
    in_ruhe(i);
    i.Timer_Intro = std::make_unique<plattform::Zeitgeber>(d.uhr, 80, [&i] { intro_tick(i); });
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

void intro_tick(Intro& i) {
    Beschriftung* t = i.Introtext;
    t->setze(t->Left(), t->Top() - 50, t->Width(), t->Height() + 50);
}

}  // namespace spiel
