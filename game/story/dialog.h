#pragma once
// The dialog window of the persons on the field: four lines, the person's
// face, the arrow of a monolog with further pages and the choice mark of an
// information dialog.
#include <array>
#include <cstdint>

#include "formats/dialog.h"
#include "game/field/spielfeld.h"
#include "game/kern/dienste.h"
#include "game/story/personen.h"

namespace spiel {

struct Dialogfenster {
    formate::Dialoge Dialoge{};  // the records of the field, read anew at every opening
    int Dialogtyp = 0;           // 0 information dialog, 1 to 4 monolog pages
    std::uint8_t dialog_seite = 1;
    int markierte_zeile = 2;  // the line 2 to 4 chosen under an information dialog's question

    Rahmen* Fr_Dialog = nullptr;
    Bildelement* Bild_Textrahmen = nullptr;
    std::array<Beschriftung*, 5> Zeile{};  // Zeile(1) to Zeile(4), index 0 unused
    Bildelement* Bild_Gesicht = nullptr;
    Bildelement* Pfeil = nullptr;          // further pages follow
    Rundrahmen* dialogauswahl = nullptr;   // the mark around line markierte_zeile
};

// Creates the dialog window at the bottom of `feld`, the field screen's panel.
void dialog_aufbauen(Dialogfenster& w, Dienste& d, Rahmen* feld);
// Reads the dialogs of field `level` anew and shows the first page or the question of dialog_person.
void dialog_beginnen(Dialogfenster& w, const Personen& p, Dienste& d, std::int16_t level);
// Loads the face of dialog_person into the window.
void gesicht_laden(Dialogfenster& w, const Personen& p, Dienste& d);
// Shows the window with the face and the person turned towards the hero; the walk stops.
void dialog_oeffnen(Dialogfenster& w, Personen& p, Feldmodul& feld, Dienste& d);
// The page dialog_seite of a monolog.
void seite_zeigen(Dialogfenster& w, const Personen& p);
// An information dialog: from the question to the answer of the marked line and back.
void infodialog_umschalten(Dialogfenster& w, const Personen& p);
// Puts the choice mark around its line: the line's text with a margin on every side.
void auswahl_setzen(Dialogfenster& w);
void dialog_schliessen(Dienste& d);
// Leaving the dialog window (closed, or Escape): its mark goes, the key guard starts.
void dialog_verlassen(Dialogfenster& w, Dienste& d, Fenster nach);
// Characters while the dialog window is open; `level` is the field whose dialogs a '5' reads anew.
// '5' and Enter choose and turn pages, '0' leaves any dialog, a one-page monolog closes with any key.
void tasten_dialog(Dialogfenster& w, Personen& p, const Feldmodul& feld, Dienste& d, std::int16_t level,
                   int zeichen);
// The arrow: a black triangle pointing down, 17 pixels wide at its top row
// and 9 rows high, on a transparent ground; drawn at `faktor` times the
// resolution for a window shown at that factor.
QImage pfeilbild(double faktor = 1.0);

}  // namespace spiel
