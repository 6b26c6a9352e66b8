#include "game/story/schild.h"

#include "formats/schild.h"
#include "formats/welt.h"
#include "game/field/bewegung.h"

namespace spiel {

namespace {
constexpr double TEXT_LINKS = 120, TEXT_BREITE = formate::SCHILDZEILE_TWIPS, TEXT_HOEHE = 615;
constexpr double TEXT_OBEN[3] = {120, 720, 1320};
constexpr double SCHILD_BREITE = 5535, SCHILD_HOEHE = 2175;
// Where the lines lie on the sign's picture (it fills the window).
const QRectF TEXTBEREICH(TEXT_LINKS / SCHILD_BREITE, TEXT_OBEN[0] / SCHILD_HOEHE, TEXT_BREITE / SCHILD_BREITE,
                         (TEXT_OBEN[2] + TEXT_HOEHE - TEXT_OBEN[0]) / SCHILD_HOEHE);
// The lines on the plain blue panel: white, where black would not read.
const QColor AUF_BLAU(255, 255, 255);
}  // namespace

void schild_aufbauen(Schildfenster& w, Dienste& d, Rahmen* feld) {
    w.Fr_Schild = new Rahmen(feld, QColor(0, 0, 255));
    w.Fr_Schild->setze(3720, 2760, SCHILD_BREITE, SCHILD_HOEHE);
    w.Fr_Schild->hide();
    w.Schildhintergrund = new Bildelement(w.Fr_Schild, true);
    w.Schildhintergrund->setze(0, 0, SCHILD_BREITE, SCHILD_HOEHE);
    for (int k = 0; k < 3; ++k) {
        auto* zeile = new Beschriftung(w.Fr_Schild, QString(), d.grund.schrift);
        zeile->setze(TEXT_LINKS, TEXT_OBEN[k], TEXT_BREITE, TEXT_HOEHE);
        zeile->setze_ausrichtung(Beschriftung::Mitte);
        zeile->setze_transparent(true);
        // A line wider than the window is drawn smaller, never cut off.
        zeile->setze_einpassen(true);
        w.Schildtext[k] = zeile;
    }
}

void schild_zeigen(Schildfenster& w, Held& held, Feldmodul& feld, Dienste& d, std::int16_t level, int e) {
    // The entry: the lines read before a failure are shown, the others keep their text.
    formate::Schildlesung l;
    if (const auto datei = d.pfad(formate::felddatei(level, ".txts"))) l = formate::schild_lesen(*datei, e);
    else l.fehler = plattform::FEHLER_DATEI_FEHLT;
    for (int k = 0; k < l.wert.gelesene_textzeilen; ++k)
        w.Schildtext[k]->setze_text(QString::fromStdString(l.wert.eintrag.zeilen[k]));
    if (l.wert.hintergrund_gelesen) w.SchildHG = static_cast<std::int16_t>(l.wert.eintrag.hintergrund);
    if (l.fehler) d.fehler_anzeigen(l.fehler);

    // The background picture; a healing spot heals only when it could be shown.
    bool heilen = e == formate::Eventtyp::Heilung;
    const std::string_view bild = formate::schildbild_pfad(w.SchildHG);
    if (bild.empty()) {
        w.Schildhintergrund->setze_bild(QImage());
    } else {
        const auto [neu, f] = d.bild_laden(bild);
        if (f) {
            d.fehler_anzeigen(f);
            heilen = false;
        } else {
            w.Schildhintergrund->setze_bild(neu);
        }
    }
    // On a picture: black or white as one of them reads on it, else white with the dark outline.
    const QImage& hintergrund = w.Schildhintergrund->bild();
    const oberflaeche::Textfarbe farbe =
        hintergrund.isNull() ? oberflaeche::Textfarbe{AUF_BLAU, {}} : oberflaeche::textfarbe_auf(hintergrund, TEXTBEREICH);
    for (Beschriftung* zeile : w.Schildtext) {
        zeile->setze_farbe(farbe.farbe);
        zeile->setze_umriss(farbe.umriss);
    }
    if (heilen) held_auffrischen(held);

    laufen_anhalten(feld);
    d.wechseln(Fenster::Schild);
    d.grund.Timer_Pause->starten();
}

void schild_schliessen(Dienste& d) { d.wechseln(Fenster::Spielfeld); }

void schild_verlassen(Dienste& d, Fenster) { d.grund.Timer_Pause->starten(); }

void tasten_schild(Dienste& d, int) {
    if (!d.grund.Timer_Pause->aktiv()) schild_schliessen(d);
}

}  // namespace spiel
