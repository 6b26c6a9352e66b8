#pragma once
// "Neues Feld…" of the field editor: the dialog that asks for a new field's
// number, picture, tune and monster level, and the writing of its four files
// (field file, picture, empty sign and dialog files) in one step: all are
// written into a hidden folder beside the field folders, which is then
// renamed into place, so that a failure at any step leaves no field behind.
// A navigation button towards a field that does not exist offers the same
// dialog with that number.
#include <QColor>
#include <QDialog>
#include <QImage>
#include <QString>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "basis/fehler.h"
#include "formats/feld.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace editor {

struct Editor;

// The choosers the dialog opens: a picture file (empty: none chosen) and a
// colour (invalid: none chosen). Empty functions: Qt's file and colour dialogs.
struct Neufeldwahl {
    std::function<QString(QWidget* eltern)> bilddatei;
    std::function<QColor(QWidget* eltern, const QColor& bisher)> farbe;
};

// ---------------------------------------------------------------- the rules

// Why `text` cannot be the number of a new field, in words; empty when it
// can: a whole number from 1 to 32767, a main field up to 99 or from 100 on a
// sub-field (last digit the door 7, 8 or 9), not one of `vorhandene`.
QString feldnummer_einwand(const QString& text, const std::vector<int>& vorhandene);
// What field n is by the field-number rules: "Hauptfeld: Zeile 1, Spalte 4",
// "Unterfeld hinter Tür 7 von Feld 13".
QString feldnummer_art(int n);
// The number the dialog proposes: the lowest one that is free and valid.
int freie_feldnummer(const std::vector<int>& vorhandene);

// A field's picture from any picture: scaled into 800 × 600 with its aspect
// kept, centred, the rest black.
QImage feldbild_einpassen(const QImage& bild);
// The ground layer of a new field: obstacles on the border (the hero never
// walks off the layer), free ground inside. With `von`, the ground layer of
// the field whose navigation button `knopf` (2 to 5) led here: its exit strips
// of that kind mirrored onto this field's opposite border as the strips back,
// so that the hero arrives on them and can walk back. With a door button (7
// to 9) a door out at (16, 23), the hero arriving beside it.
formate::Layer neuer_feldtyp(const formate::Layer* von = nullptr, int knopf = 0);

// Everything a new field is made of.
struct Neufeld {
    int nummer = 0;
    QImage bild;  // 800 × 600, from feldbild_einpassen
    int musik = 1;         // 1 to 19, byte 1601
    int monsterlevel = 0;  // 0 to 15, byte 1602
    formate::Layer feldtyp = neuer_feldtyp();
};
// What failed: the failure and the file (or folder) it happened at.
struct Anlegefehler {
    plattform::Fehler fehler;
    std::string datei;
    explicit operator bool() const { return static_cast<bool>(fehler); }
};
// Writes field `f.nummer` into the Spielfeld folder `felder`: <n>/feld<n>.fd, .jpg
// (JPEG, quality 90), .txts (five empty entries) and .txtd (nine empty
// records), all or nothing. 75 when the field's folder is there already.
Anlegefehler feld_anlegen(const std::filesystem::path& felder, const Neufeld& f);
// The hidden folder a field is made in before it is renamed into place.
std::string anlegeordner_name(int nummer);
// Removes from `felder` the hidden folders of fields being made whose maker
// no longer runs (an editor killed while writing); feld_anlegen calls it
// first. Folders of a running maker and every other name stay.
void liegengebliebene_anlegeordner_entfernen(const std::filesystem::path& felder);
// The numbers of the field folders in the Spielfeld folder `felder`, ascending.
std::vector<int> vorhandene_felder(const std::filesystem::path& felder);

// ---------------------------------------------------------------- the dialog

// The dialog "Neues Feld" (window-modal over the editor window).
class Neufelddialog : public QDialog {
public:
    Neufelddialog(Editor& e, int nummer, const formate::Layer* von, int knopf);

    QLineEdit* nummer = nullptr;
    QLabel* L_Art = nullptr;         // what the number is, or why it is refused
    QRadioButton* OB_Datei = nullptr;
    QRadioButton* OB_Farbe = nullptr;
    QPushButton* Cm_Datei = nullptr;  // "Bild wählen…"
    QPushButton* Cm_Farbe = nullptr;  // "Farbe wählen…"
    QLabel* L_Datei = nullptr;        // the chosen file's name
    QLabel* L_Vorschau = nullptr;     // the field's picture as it will be written, small
    QComboBox* ComboMusik = nullptr;  // tunes 1 to 19: number, title, file
    QSpinBox* Spin_Monster = nullptr;
    QPushButton* Cm_OK = nullptr;
    QPushButton* Cm_Abbrechen = nullptr;

    QImage gewaehltes_bild;  // the picture file as read (null: none)
    QColor farbe = QColor(40, 120, 40);
    formate::Layer feldtyp;

    // What OK would write now.
    Neufeld angaben() const;
    // Checks the number and the picture and enables OK.
    void pruefen();
    // OK: writes the field; on success closes, and the editor shows and opens it.
    void anlegen();

private:
    Editor& e_;
    void bild_waehlen();
    void farbe_waehlen();
    void vorschau_zeigen();
};

// Opens the dialog over the editor window with number `nummer` (0: a free
// one proposed); `knopf` the navigation button that led to it (-1: none).
Neufelddialog* neufeld_oeffnen(Editor& e, int nummer = 0, int knopf = -1);
// The dialog open over the editor window, or nullptr.
Neufelddialog* neufelddialog(const Editor& e);
// Navigation button `knopf` led to field `ziel`, which the level list does
// not hold: asks "Feld N gibt es noch nicht. Jetzt anlegen?" and opens the
// dialog on "Ja". False when nothing was offered (a field that is there, or a
// number no field can have).
bool neufeld_anbieten(Editor& e, int knopf, int ziel);

}  // namespace editor
