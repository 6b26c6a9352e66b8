#include "game/story/dialog.h"

#include <QPainter>

#include "formats/text.h"
#include "formats/welt.h"
#include "game/field/bewegung.h"
#include "game/shell/spiel.h"

namespace spiel {

namespace {

constexpr double ZEILE_LINKS = 240, ZEILE_HOEHE = 570;
constexpr double ZEILE_OBEN[5] = {0, 240, 840, 1440, 2040};
// A line reaches at most to the mark's right end, short of the face at 9240.
constexpr double ZEILE_HOECHSTBREITE = formate::DIALOGZEILE_TWIPS;

const formate::Dialog& eintrag(const Spiel& s) {
    const int code = std::clamp<int>(s.personen.dialog_person, 1, formate::DIALOG_ANZAHL);
    return s.dialog.Dialoge[code - 1];
}

void gruppe_zeigen(Spiel& s, int gruppe) {
    for (int k = 1; k <= 4; ++k)
        s.dialog.Zeile[k]->setze_text(QString::fromStdString(formate::dialog_zeile(eintrag(s), gruppe, k)));
}

// Reads the field's dialog file into the table; a missing file shows the
// notice 53 and leaves the table as it was.
void dialoge_lesen(Spiel& s) {
    const auto datei = s.pfad(formate::felddatei(s.z.level, ".txtd"));
    if (!datei) return fehler_anzeigen(s, plattform::FEHLER_DATEI_FEHLT);
    const auto [neu, f] = formate::dialoge_lesen(*datei);
    if (f) return fehler_anzeigen(s, f);
    s.dialog.Dialoge = neu;
}

}  // namespace

QImage pfeilbild(double faktor) {
    QImage bild = oberflaeche::malflaeche(faktor, 17, 10);
    QPainter maler(&bild);
    for (int zeile = 0; zeile < 9; ++zeile) maler.fillRect(QRectF(zeile, zeile, 17 - 2 * zeile, 1), Qt::black);
    return bild;
}

void dialog_aufbauen(Spiel& s) {
    Dialogfenster& d = s.dialog;
    d.Fr_Dialog = new Rahmen(s.feld.Fr_Spiel, QColor(255, 0, 0));
    d.Fr_Dialog->setze(0, 6000, 12000, 3000);
    d.Fr_Dialog->hide();
    d.Bild_Textrahmen = new Bildelement(d.Fr_Dialog, true);
    for (int k = 1; k <= 4; ++k) {
        auto* zeile = new Beschriftung(d.Fr_Dialog, QString(), s.grund.schrift);
        zeile->setze(ZEILE_LINKS, ZEILE_OBEN[k], 0, ZEILE_HOEHE);
        zeile->setze_transparent(true);
        zeile->setze_breite_folgt_text(true);
        zeile->setze_einpassen(true, ZEILE_HOECHSTBREITE);
        d.Zeile[k] = zeile;
    }
    d.Bild_Gesicht = new Bildelement(d.Fr_Dialog, true);
    d.Bild_Gesicht->setze(9240, 240, 2400, 2400);
    d.Pfeil = new Bildelement(d.Fr_Dialog, true);
    d.Pfeil->setze(4680, 2640, 255, 150);
    d.Pfeil->setze_bild(pfeilbild(oberflaeche::darstellung(d.Pfeil).faktor));
    d.Pfeil->hide();
    d.dialogauswahl = new Rundrahmen(d.Fr_Dialog, oberflaeche::MARKIERT, 2);  // around the chosen line
    d.dialogauswahl->setze(240, 720, 8895, 615);
    d.dialogauswahl->hide();
}

void dialog_beginnen(Spiel& s) {
    dialoge_lesen(s);
    s.dialog.Dialogtyp = formate::dialogtyp(eintrag(s));
    s.dialog.dialog_seite = 1;
    if (s.dialog.Dialogtyp == 0) infodialog_umschalten(s);
    else seite_zeigen(s);
}

void dialog_oeffnen(Spiel& s) {
    Dialogfenster& d = s.dialog;
    gesicht_laden(s);
    person_drehen(s);
    bildschirm_wechseln(s, Fenster::Dialog);
    laufen_anhalten(s.feld);
    s.grund.Timer_Pause->starten();
    d.dialogauswahl->setze_oben(d.Zeile[2]->Top());
    d.markierte_zeile = 2;
    d.Pfeil->setVisible(d.Dialogtyp > 1);
    // The mark fits its line from the first view on, not only after the first key.
    auswahl_setzen(s);
}

void seite_zeigen(Spiel& s) {
    Dialogfenster& d = s.dialog;
    d.Pfeil->setVisible(d.Dialogtyp > 1 && d.dialog_seite < d.Dialogtyp);
    gruppe_zeigen(s, d.dialog_seite);
}

void infodialog_umschalten(Spiel& s) {
    Dialogfenster& d = s.dialog;
    if (d.dialogauswahl->isHidden()) {
        d.dialogauswahl->show();
        gruppe_zeigen(s, 1);
    } else {
        d.dialogauswahl->hide();
        gruppe_zeigen(s, d.markierte_zeile);
    }
}

void auswahl_setzen(Spiel& s) {
    Dialogfenster& d = s.dialog;
    const Beschriftung* zeile = d.Zeile[d.markierte_zeile];
    d.dialogauswahl->setze_oben(zeile->Top());
    d.dialogauswahl->setze_links(zeile->Left() + 300);
    if (zeile->Width() > 250) d.dialogauswahl->setze_breite(zeile->Width() - 250);
}

void dialog_schliessen(Spiel& s) { bildschirm_wechseln(s, Fenster::Spielfeld); }

void dialog_verlassen(Spiel& s, Fenster) {
    s.dialog.dialogauswahl->hide();
    s.grund.Timer_Pause->starten();
}

void tasten_dialog(Spiel& s, int zeichen) {
    Dialogfenster& d = s.dialog;
    const bool wache = s.grund.Timer_Pause->aktiv();
    const int typ = d.Dialogtyp;
    if (typ == 0) {
        const int m = d.markierte_zeile;
        if (zeichen == '2' && m < 4) d.markierte_zeile = m + 1;
        if (zeichen == '8' && m > 2) d.markierte_zeile = m - 1;
        if (zeichen == '5' && !wache && person_gegenueber(s) > 0) dialog_beginnen(s);
        if (zeichen == '0' && !wache) dialog_schliessen(s);
    } else if (typ == 1) {
        if (!wache) dialog_schliessen(s);
    } else if (typ <= 4) {
        if (zeichen == '5' && !wache) {
            if (d.dialog_seite == typ) return dialog_schliessen(s);
            ++d.dialog_seite;
            seite_zeigen(s);
        }
    }
    auswahl_setzen(s);
}

}  // namespace spiel
