#pragma once
// The dialog editor "DialogEdit" of the field editor: what each kind of person
// standing on the field says. The person list offers the persons of the
// person layer as edited (saved or not); the sixteen boxes show the chosen
// person's record of the field's dialog file (four groups of four lines of
// 45 characters), each with a label naming its role for the dialog type
// chosen (rolle), the five options its dialog type, and "Speichern" writes
// all nine records at once and then checks the field with the world's rules
// (Werkzeugzugang::pruefen). The window is modal over the window of the tool
// access (werkzeugzugang.h); dialogedit_oeffnen shows it and returns, the
// event loop runs it.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "editor/werkzeugzugang.h"
#include "formats/dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace oberflaeche {
class Bildelement;
class Rahmen;
}  // namespace oberflaeche

namespace editor {

struct Dialogedit {
    QWidget* fenster = nullptr;  // "DialogEdit"
    QComboBox* CB_auswahl = nullptr;
    QPushButton* Cm_Speichern = nullptr;
    QPushButton* Cm_Ende = nullptr;
    oberflaeche::Bildelement* Gesicht = nullptr;
    oberflaeche::Rahmen* Fr_Dialogtyp = nullptr;
    std::array<QRadioButton*, 5> OB_Dialogart{};   // the dialog types 0 to 4
    std::array<QRadioButton*, 4> OB_Antw{};        // group buttons 1 to 3
    std::array<oberflaeche::Rahmen*, 4> Fr_Antw{};  // group panels 1 to 3
    // Boxes [group 1-4][line 1-4]: group 1 is Textfeld, groups 2 to 4 are AntwFeld1 to AntwFeld3.
    std::array<std::array<QLineEdit*, 5>, 5> feld{};
    // The label left of each box, [group 1-4][line 1-4]: its role (rolle).
    std::array<std::array<QLabel*, 5>, 5> L_Rolle{};

    formate::Dialoge dialoge{};     // records 1 to 9 (index 0 holds record 1)
    formate::Layer personenfeld{};  // the person layer when the window opened
    int ItemDataOld = 0;            // the person code shown, 0 when the field offers none
    bool geaendert = false;         // edits that were not saved
    std::optional<std::filesystem::path> datei;  // the dialog file, resolved when the window opened
    // The failure that met the file when the window opened (never 53: a
    // missing file is made by the save): it is replaced only when the
    // designer agrees at the save.
    plattform::Fehler lesefehler;
};

// The dialog editor last opened over z.besitzer (hidden once it was closed), or none.
Dialogedit* dialogedit(const Werkzeugzugang& z);

// The list text of person code 1 to 9 (formate::personenbezeichnung: "AlterMann" …
// "BossMonster"; code 8, which has no name, is "Person 8"); empty for any other code.
QString personenname(int code);
// The role of line `zeile` (1-4) of group `gruppe` (1-4) for dialog type
// `typ` (0 to 4), as the game shows them: an "Infodialog" asks its question
// in line 1 of group 1 and offers its three choices in lines 2 to 4; choice k
// answers with group k + 1. A monolog's page p is group p. Lines 2 to 4 of an
// answer or a page are "Zeile 2" to "Zeile 4"; empty for a group the type
// does not show.
QString rolle(int typ, int gruppe, int zeile);
// Removes the blanks (byte 32) at the end of a text; a NUL or any other
// character at the end stays.
std::string leerzeichen_entfernen(std::string_view text);

}  // namespace editor
