#include "game/story/dialog.h"

#include <QPainter>

#include "formats/text.h"
#include "formats/welt.h"
#include "game/field/bewegung.h"
#include "game/kern/tasten.h"

namespace spiel {

namespace {

constexpr double ZEILE_LINKS = 240, ZEILE_HOEHE = 570;
constexpr double ZEILE_OBEN[5] = {0, 240, 840, 1440, 2040};
// A line reaches at most to the mark's right end, short of the face at 9240.
constexpr double ZEILE_HOECHSTBREITE = formate::DIALOGZEILE_TWIPS;
// The choice mark lies around its whole line: beside the text on the left and
// right, and in the gaps of 30 twips between the lines above and below it.
constexpr double MARKE_SEITLICH = 90, MARKE_OBEN_UNTEN = 30;

const formate::Dialog& eintrag(const Dialogfenster& w, const Personen& p) {
    const int code = std::clamp<int>(p.dialog_person, 1, formate::DIALOG_ANZAHL);
    return w.Dialoge[code - 1];
}

void gruppe_zeigen(Dialogfenster& w, const Personen& p, int gruppe) {
    for (int k = 1; k <= 4; ++k)
        w.Zeile[k]->setze_text(QString::fromStdString(formate::dialog_zeile(eintrag(w, p), gruppe, k)));
}

// Reads the field's dialog file into the table; a missing file shows the
// notice 53 and leaves the table as it was.
void dialoge_lesen(Dialogfenster& w, Dienste& d, std::int16_t level) {
    const auto datei = d.pfad(formate::felddatei(level, ".txtd"));
    if (!datei) return d.fehler_anzeigen(plattform::FEHLER_DATEI_FEHLT);
    const auto [neu, f] = formate::dialoge_lesen(*datei);
    if (f) return d.fehler_anzeigen(f);
    w.Dialoge = neu;
}

}  // namespace

QImage pfeilbild(double faktor) {
    QImage bild = oberflaeche::malflaeche(faktor, 17, 10);
    QPainter maler(&bild);
    for (int zeile = 0; zeile < 9; ++zeile) maler.fillRect(QRectF(zeile, zeile, 17 - 2 * zeile, 1), Qt::black);
    return bild;
}

void dialog_aufbauen(Dialogfenster& w, Dienste& d, Rahmen* feld) {
    w.Fr_Dialog = new Rahmen(feld, QColor(255, 0, 0));
    w.Fr_Dialog->setze(0, 6000, 12000, 3000);
    w.Fr_Dialog->hide();
    w.Bild_Textrahmen = new Bildelement(w.Fr_Dialog, true);
    for (int k = 1; k <= 4; ++k) {
        auto* zeile = new Beschriftung(w.Fr_Dialog, QString(), d.grund.schrift);
        zeile->setze(ZEILE_LINKS, ZEILE_OBEN[k], 0, ZEILE_HOEHE);
        zeile->setze_transparent(true);
        zeile->setze_breite_folgt_text(true);
        zeile->setze_einpassen(true, ZEILE_HOECHSTBREITE);
        w.Zeile[k] = zeile;
    }
    w.Bild_Gesicht = new Bildelement(w.Fr_Dialog, true);
    w.Bild_Gesicht->setze(9240, 240, 2400, 2400);
    w.Pfeil = new Bildelement(w.Fr_Dialog, true);
    w.Pfeil->setze(4680, 2640, 255, 150);
    w.Pfeil->setze_bild(pfeilbild(oberflaeche::darstellung(w.Pfeil).faktor));
    w.Pfeil->hide();
    w.dialogauswahl = new Rundrahmen(w.Fr_Dialog, oberflaeche::MARKIERT, 2);  // around the chosen line
    w.dialogauswahl->setze(ZEILE_LINKS - MARKE_SEITLICH, ZEILE_OBEN[2] - MARKE_OBEN_UNTEN,
                           ZEILE_HOECHSTBREITE + 2 * MARKE_SEITLICH, ZEILE_HOEHE + 2 * MARKE_OBEN_UNTEN);
    w.dialogauswahl->hide();
}

void gesicht_laden(Dialogfenster& w, const Personen& p, Dienste& d) {
    const std::string pfad = formate::personengesicht_pfad(p.dialog_person);
    if (pfad.empty()) return d.fehler_anzeigen(plattform::FEHLER_DATEI_FEHLT);  // codes 8 and 9 have no folder
    const auto [bild, f] = d.bild_laden(pfad);
    if (f) return d.fehler_anzeigen(f);
    w.Bild_Gesicht->setze_bild(bild);
}

void dialog_beginnen(Dialogfenster& w, const Personen& p, Dienste& d, std::int16_t level) {
    dialoge_lesen(w, d, level);
    w.Dialogtyp = formate::dialogtyp(eintrag(w, p));
    w.dialog_seite = 1;
    if (w.Dialogtyp == 0) infodialog_umschalten(w, p);
    else seite_zeigen(w, p);
}

void dialog_oeffnen(Dialogfenster& w, Personen& p, Feldmodul& feld, Dienste& d) {
    gesicht_laden(w, p, d);
    person_drehen(p, feld, d);
    d.wechseln(Fenster::Dialog);
    laufen_anhalten(feld);
    d.grund.Timer_Pause->starten();
    w.markierte_zeile = 2;
    w.Pfeil->setVisible(w.Dialogtyp > 1);
    // The mark fits its line from the first view on, not only after the first key.
    auswahl_setzen(w);
}

void seite_zeigen(Dialogfenster& w, const Personen& p) {
    w.Pfeil->setVisible(w.Dialogtyp > 1 && w.dialog_seite < w.Dialogtyp);
    gruppe_zeigen(w, p, w.dialog_seite);
}

void infodialog_umschalten(Dialogfenster& w, const Personen& p) {
    if (w.dialogauswahl->isHidden()) {
        w.dialogauswahl->show();
        gruppe_zeigen(w, p, 1);
    } else {
        w.dialogauswahl->hide();
        gruppe_zeigen(w, p, w.markierte_zeile);
    }
}

void auswahl_setzen(Dialogfenster& w) {
    const Beschriftung* zeile = w.Zeile[w.markierte_zeile];
    w.dialogauswahl->setze(zeile->Left() - MARKE_SEITLICH, zeile->Top() - MARKE_OBEN_UNTEN,
                           zeile->Width() + 2 * MARKE_SEITLICH, zeile->Height() + 2 * MARKE_OBEN_UNTEN);
}

void dialog_schliessen(Dienste& d) { d.wechseln(Fenster::Spielfeld); }

void dialog_verlassen(Dialogfenster& w, Dienste& d, Fenster) {
    w.dialogauswahl->hide();
    d.grund.Timer_Pause->starten();
}

void tasten_dialog(Dialogfenster& w, Personen& p, const Feldmodul& feld, Dienste& d, std::int16_t level,
                   int zeichen) {
    const bool wache = d.grund.Timer_Pause->aktiv();
    const int typ = w.Dialogtyp;
    if (typ == 0) {
        const int m = w.markierte_zeile;
        if (zeichen == '2' && m < 4) w.markierte_zeile = m + 1;
        if (zeichen == '8' && m > 2) w.markierte_zeile = m - 1;
        // Enter chooses as 5 does.
        if ((zeichen == '5' || zeichen == TASTE_ENTER) && !wache && person_gegenueber(p, feld, d) > 0)
            dialog_beginnen(w, p, d, level);
        if (zeichen == '0' && !wache) dialog_schliessen(d);
    } else if (typ == 1) {
        if (!wache) dialog_schliessen(d);
    } else {
        // '0' leaves every dialog, as the key help says; '5' and Enter turn a monolog's pages.
        if (zeichen == '0' && !wache) return dialog_schliessen(d);
        if (typ <= 4 && (zeichen == '5' || zeichen == TASTE_ENTER) && !wache) {
            if (w.dialog_seite == typ) return dialog_schliessen(d);
            ++w.dialog_seite;
            seite_zeigen(w, p);
        }
    }
    auswahl_setzen(w);
}

}  // namespace spiel
