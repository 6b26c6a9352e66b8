#include "game/story/piano.h"

#include "formats/welt.h"
#include "platform/schrift/schrift.h"

namespace spiel {

namespace {

void anzeige_verbergen(Piano& p) {
    if (p.Anzeige) p.Anzeige->hide();
}

}  // namespace

void piano_aufbauen(Piano& p, Dienste&, Rahmen* feld) {
    // Two lines at the top of the field, in the look of the fight's message line.
    p.Anzeige = new Beschriftung(feld, QString(), plattform::comic(14.25, true));
    p.Anzeige->setze(3600, 120, 4800, 720);
    p.Anzeige->setze_farbe(QColor(64, 0, 0));
    p.Anzeige->setze_transparent(false, QColor(192, 192, 192));
    p.Anzeige->setze_ausrichtung(Beschriftung::Mitte);
    p.Anzeige->setze_einpassen(true);  // never cut: a line too wide is drawn smaller
    p.Anzeige->hide();
}

QString pianoanzeige_text(int n, int anzahl) {
    return QStringLiteral("Stück %1 von %2").arg(n).arg(anzahl) + QChar(13) +
           QStringLiteral("5: nächstes Stück · 0: Menü");
}

void piano_spielen(Piano& p, Medienteile& ton, Dienste& d) {
    // The pieces come in turn for the whole run, on every piano alike.
    const int anzahl = static_cast<int>(formate::PIANOSTUECKE.size());
    p.pianostueck = static_cast<std::int16_t>(p.pianostueck % anzahl + 1);
    d.grund.Timer_Pause->starten();
    ton.HMusik->pausieren();
    anzeige_verbergen(p);
    const auto datei = d.pfad(formate::piano_pfad(formate::PIANOSTUECKE[p.pianostueck - 1]));
    if (!datei) return d.fehler_anzeigen(plattform::FEHLER_DATEI_FEHLT);
    ton.MusikPiano->setze_datei(*datei);
    if (auto f = ton.MusikPiano->fehler()) return d.fehler_anzeigen(f);
    ton.MusikPiano->spielen();
    p.piano_spielt = true;
    if (p.Anzeige) {
        p.Anzeige->setze_text(pianoanzeige_text(p.pianostueck, anzahl));
        p.Anzeige->show();
    }
}

void piano_beenden(Piano& p, Medienteile& ton) {
    anzeige_verbergen(p);
    if (!p.piano_spielt) return;
    ton.MusikPiano->stoppen();
    p.piano_spielt = false;
}

void piano_verlassen(Piano& p, Medienteile& ton) {
    if (!p.piano_spielt) return;
    piano_beenden(p, ton);
    if (ton.HMusik->zustand() == 1) ton.HMusik->spielen();
}

void piano_ausgeklungen(Piano& p) { anzeige_verbergen(p); }

void pause_tick(Piano& p, Medienteile& ton, Dienste& d, const Feldmodul& feld) {
    const bool steht_hoch = feld.heldstellung == Heldstellung{formate::Richtung::Hoch, 1};
    if (!steht_hoch && p.piano_spielt) {
        ton.MusikPiano->stoppen();
        ton.HMusik->spielen();
        d.grund.Timer_Pause->stoppen();
        p.piano_spielt = false;
        anzeige_verbergen(p);
    } else if (!steht_hoch || !p.piano_spielt) {
        d.grund.Timer_Pause->stoppen();
    }
}

}  // namespace spiel
