#pragma once
// The dialog window of the persons on the field: four lines, the person's
// face, the arrow of a monolog with further pages and the choice mark of an
// information dialog.
#include <array>
#include <cstdint>

#include "formats/dialog.h"
#include "game/kern/fenster.h"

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

// Creates the dialog window at the bottom of the field screen.
void dialog_aufbauen(Spiel& s);
// Reads the field's dialogs anew and shows the first page or the question of dialog_person.
void dialog_beginnen(Spiel& s);
// Shows the window with the face and the person turned towards the hero.
void dialog_oeffnen(Spiel& s);
// The page dialog_seite of a monolog.
void seite_zeigen(Spiel& s);
// An information dialog: from the question to the answer of the marked line and back.
void infodialog_umschalten(Spiel& s);
// Puts the choice mark on its line, as wide as the line's text.
void auswahl_setzen(Spiel& s);
void dialog_schliessen(Spiel& s);
// Leaving the dialog window (closed, or Escape): its mark goes, the key guard starts.
void dialog_verlassen(Spiel& s, Fenster nach);
// Characters while the dialog window is open.
void tasten_dialog(Spiel& s, int zeichen);
// The arrow: a black triangle pointing down, 17 pixels wide at its top row
// and 9 rows high, on a transparent ground; drawn at `faktor` times the
// resolution for a window shown at that factor.
QImage pfeilbild(double faktor = 1.0);

}  // namespace spiel
