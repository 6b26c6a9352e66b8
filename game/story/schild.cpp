#include "game/story/schild.h"

#include "formats/schild.h"
#include "formats/welt.h"
#include "game/field/bewegung.h"
#include "game/shell/spiel.h"

namespace spiel {

namespace {
constexpr double TEXT_LINKS = 120, TEXT_BREITE = formate::SCHILDZEILE_TWIPS, TEXT_HOEHE = 615;
constexpr double TEXT_OBEN[3] = {120, 720, 1320};
}  // namespace

void schild_aufbauen(Spiel& s) {
    Schildfenster& w = s.schild;
    w.Fr_Schild = new Rahmen(s.feld.Fr_Spiel, QColor(0, 0, 255));
    w.Fr_Schild->setze(3720, 2760, 5535, 2175);
    w.Fr_Schild->hide();
    w.Schildhintergrund = new Bildelement(w.Fr_Schild, true);
    w.Schildhintergrund->setze(0, 0, 5535, 2175);
    for (int k = 0; k < 3; ++k) {
        auto* zeile = new Beschriftung(w.Fr_Schild, QString(), s.grund.schrift);
        zeile->setze(TEXT_LINKS, TEXT_OBEN[k], TEXT_BREITE, TEXT_HOEHE);
        zeile->setze_ausrichtung(Beschriftung::Mitte);
        zeile->setze_transparent(true);
        // A line wider than the window is drawn smaller, never cut off.
        zeile->setze_einpassen(true);
        w.Schildtext[k] = zeile;
    }
}

void aktion_waehlen(Spiel& s) {
    // The cell under the hero's feet now: after a change of field the image
    // already stands on the new field before the next movement tick.
    heldposition_berechnen(s.feld);
    if (person_gegenueber(s) > 0) {
        dialog_beginnen(s);
        dialog_oeffnen(s);
        return;
    }
    const auto [e, f] = formate::zelle_lesen(s.feld.feld.Eventtyp, s.feld.HeldSpalte, s.feld.HeldZeile);
    if (f)
        return fehler_anzeigen(s, f);
    if (e == formate::Eventtyp::Leer) return;
    if (e == formate::Eventtyp::Piano) return piano_spielen(s);
    schild_zeigen(s, e);
}

void schild_zeigen(Spiel& s, int e) {
    Schildfenster& w = s.schild;
    // The entry: the lines read before a failure are shown, the others keep their text.
    formate::Schildlesung l;
    if (const auto datei = s.pfad(formate::felddatei(s.z.level, ".txts"))) l = formate::schild_lesen(*datei, e);
    else l.fehler = plattform::FEHLER_DATEI_FEHLT;
    for (int k = 0; k < l.wert.gelesene_textzeilen; ++k)
        w.Schildtext[k]->setze_text(QString::fromStdString(l.wert.eintrag.zeilen[k]));
    if (l.wert.hintergrund_gelesen) s.z.SchildHG = static_cast<std::int16_t>(l.wert.eintrag.hintergrund);
    if (l.fehler) fehler_anzeigen(s, l.fehler);

    // The background picture; a healing spot heals only when it could be shown.
    bool heilen = e == formate::Eventtyp::Heilung;
    const std::string_view bild = formate::schildbild_pfad(s.z.SchildHG);
    if (bild.empty()) {
        w.Schildhintergrund->setze_bild(QImage());
    } else {
        const auto [neu, f] = bild_laden(s, bild);
        if (f) {
            fehler_anzeigen(s, f);
            heilen = false;
        } else {
            w.Schildhintergrund->setze_bild(neu);
        }
    }
    if (heilen) held_auffrischen(s.held);

    laufen_anhalten(s.feld);
    bildschirm_wechseln(s, Fenster::Schild);
    s.grund.Timer_Pause->starten();
}

void schild_schliessen(Spiel& s) { bildschirm_wechseln(s, Fenster::Spielfeld); }

void schild_verlassen(Spiel& s, Fenster) { s.grund.Timer_Pause->starten(); }

void tasten_schild(Spiel& s, int) {
    if (!s.grund.Timer_Pause->aktiv()) schild_schliessen(s);
}

}  // namespace spiel
