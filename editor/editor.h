#pragma once
// The field editor: one field at a time as a grid of 32 × 25 digits over the
// field's picture, one of its four layers shown; clicks count digits up or
// down, the level list and the navigation buttons move between fields, two
// buttons save, and the tool windows filter and convert digits and choose
// the field's tune. The field itself, with its undo stack and what is
// unsaved, is the document of dokument.h: the window holds one, edits it and
// shows each change it reports. The rules of the field file and of field
// numbers are those of formats/.
#include <QImage>
#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "editor/dokument.h"
#include "editor/malen.h"
#include "editor/neufeld.h"
#include "editor/imspiel.h"
#include "editor/werkzeugzugang.h"
#include "formats/feld.h"
#include "basis/fehler.h"
#include "platform/medien/medien.h"
#include "oberflaeche/werkzeugfenster.h"
#include "platform/zeit/zeitgeber.h"

class QComboBox;
class QFileSystemWatcher;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QLabel;
class QWidget;

namespace oberflaeche {
class Beschriftung;
class Bildelement;
class Rahmen;
}  // namespace oberflaeche

namespace editor {

class Raster;
class Pruefliste;
struct Weltkarte;

// The answer to the question about unsaved edits.
using Antwort = oberflaeche::Antwort;

// What the window is made with.
struct Startoptionen {
    std::filesystem::path programmordner;  // the editor's folder, Spielfeld/editor below the game folder
    plattform::Uhr* uhr = nullptr;         // required
    plattform::MedienEinstellungen medien;
    // The question "Änderungen an Feld N speichern?". Empty: a real message box.
    oberflaeche::Fragen fragen;
    // A message box (text, title). Empty: a real message box.
    std::function<void(const QString& text, const QString& titel)> meldung;
    // The question before a save writes over a damaged file ("… ist beschädigt … trotzdem speichern?").
    // Empty: a real message box with "Ja" and "Nein".
    Bestaetigen bestaetigen;
    // Ends the program. Empty: the event loop ends.
    std::function<void()> beenden;
    // Opened beside another editor on the same game folder: every save is refused.
    bool nur_lesen = false;
    // The picture file and colour choosers of "Neues Feld…". Empty: Qt's dialogs.
    Neufeldwahl neufeldwahl;
    // The dialog and the start of "Im Spiel testen" (imspiel.h). Empty: the real ones.
    Testen testen;
};

struct Editor {
    std::filesystem::path programmordner;
    std::filesystem::path spielordner;  // the folder two levels above the program's
    plattform::Uhr& uhr;
    oberflaeche::Fragen fragen;
    std::function<void(const QString&, const QString&)> meldung;
    Bestaetigen bestaetigen;
    std::function<void()> beenden;
    bool nur_lesen = false;
    Neufeldwahl neufeldwahl;
    Testen testen;
    // The cell (column, row, from 0) last clicked in the grid: "Im Spiel testen" proposes it.
    std::optional<std::pair<int, int>> letzte_zelle;

    // The field being edited; open (feld_da) when the level list was not empty.
    // A monster level above 15, which the scroll bar cannot take, is kept and
    // written back as it was until the scroll bar is moved.
    Felddokument dok;
    int ebene = 1;  // the selected OB_Feld: 1 to 4 a layer, 5 all digits hidden

    QWidget* fenster = nullptr;  // "FeldDatenEditor"
    Raster* raster = nullptr;    // the grid panel Fr_Bild with the picture, the lines and the 800 cells
    QComboBox* ComboLevel = nullptr;
    std::array<QPushButton*, 10> CM_nav{};  // 0, 2, 3, 4, 5, 7, 8, 9
    std::array<oberflaeche::Beschriftung*, 10> L_Legende{};
    std::array<QRadioButton*, 6> OB_Feld{};  // 1 to 5
    oberflaeche::Beschriftung* L_Monsterlevel = nullptr;
    QScrollBar* Scroll_Monster = nullptr;
    QPushButton *Cm_ausbl = nullptr, *CM_Konvertieren = nullptr, *Cm_Schild = nullptr, *Cm_Dialoge = nullptr,
                *Cm_HMusik = nullptr, *Cm_Alles = nullptr, *Cm_Feld = nullptr, *Cm_Info = nullptr, *Cm_ende = nullptr;
    QPushButton* Cm_Neu = nullptr;  // "Neues Feld…" beside the level list
    QPushButton* Cm_Testen = nullptr;  // "Im Spiel testen"
    // "Prüfen" (beside "Schildeditor") and the list of the check's problems, made on first use.
    QPushButton* Cm_Pruefen = nullptr;
    Pruefliste* pruefliste = nullptr;
    // The status line below the grid: what the last save wrote, or that it wrote nothing.
    QLabel* L_Status = nullptr;
    // The watch on the Spielfeld folder: a field folder that appears or goes
    // shows in the level list at once.
    QFileSystemWatcher* ordnerwache = nullptr;
    // The field shown is no longer in the folder (its document is kept).
    bool feld_verschwunden = false;
    // Painting, and the grid's view (malen.h).
    Malen malen;
    // "Weltkarte" and its window (weltkarte.h), made on first use; it follows every save.
    QPushButton* Cm_Weltkarte = nullptr;
    std::unique_ptr<Weltkarte> weltkarte;

    // The field picture is decoded on a worker thread while the window is laid
    // out and shown, and put behind the grid by a watch of one display frame.
    std::future<QImage> bild_unterwegs;
    std::unique_ptr<plattform::Zeitgeber> bildwache;
    // What the tool windows get: the document, the game folder, this window as
    // their owner, the question and message of this window, the tune preview
    // (made on first use) and the calls of this window the filter and the
    // conversion use.
    Werkzeugzugang werkzeuge;

    explicit Editor(const Startoptionen& o);
    ~Editor();
};

// The window: made, laid out and showing the second field of the level list.
std::unique_ptr<Editor> editor_oeffnen(const Startoptionen& o);

// ---------------------------------------------------------------- the grid

// The digit of cell n (1 to 800) as the grid shows it (its caption), or -1 while no layer is shown.
int ziffer(const Editor& e, int n);
// A click on cell n (1 to 800): left counts up, right down, another button only recolours and stores.
void zelle_klicken(Editor& e, int n, Qt::MouseButton knopf);
// Shows layer n (1 to 4) or hides every digit (5), with the legend.
void ebene_zeigen(Editor& e, int n);
// Colours cell n by the digit the grid shows (white 0, yellow 1 to 8, red 9).
void zelle_faerben(Editor& e, int n);
// Whether cell n is hidden (a hidden zero under option 5, or a filtered digit).
bool zelle_verborgen(const Editor& e, int n);
void zelle_verbergen(Editor& e, int n, bool verborgen);
// The legend text of digit d for option n.
QString legende(int option, int d);

// ---------------------------------------------------------------- fields

// "Level " + number entries of the field folders, sorted by number; opens the
// field last opened in this game folder, else field 1, else the first entry.
void levelliste_einlesen(Editor& e);
// The level list read again from the folder (the watch calls it): new fields
// appear, gone ones are dropped; the field shown stays with its document
// even when its folder went, and the status line says so.
void levelliste_auffrischen(Editor& e);
// The file that remembers the last field per game folder: editor.conf in
// $XDG_CONFIG_HOME/morvandel (else ~/.config/morvandel).
std::filesystem::path einstellungsdatei();
// The field last opened in the game folder (by its canonical path); 0 when none.
int zuletzt_geoeffnet(const std::filesystem::path& spielordner);
void zuletzt_merken(const std::filesystem::path& spielordner, int feld);
// Whether the editor can write into the Spielfeld folder: it makes a small
// file there (the name SCHREIBPROBE) and removes it again.
inline constexpr const char* SCHREIBPROBE = ".editor-schreibprobe";
plattform::Fehler schreibprobe(const std::filesystem::path& spielfeldordner);
// Opens field t when the list holds it (the question about unsaved edits first); false when nothing happened.
bool level_waehlen(Editor& e, int t);
void nav_init(Editor& e);
// The target of navigation button i (0, 2, 3, 4, 5, 7, 8, 9) from field `level`; false when it cannot be computed.
bool nav_ziel(int level, int knopf, int& ziel);
// Reads field `dok.level` into the document, shows the layer and the picture.
void feld_einlesen(Editor& e);
// The window's title: "FeldDatenEditor – Feld 11", with " *" while the field holds unsaved edits
// and " (nur lesen)" when every save is refused.
QString fenstertitel(const Editor& e);
// "Jetziges Feld Speichern": the shown layer and byte 1602. "Alles Speichern": all four layers, byte 1602
// and the tune (byte 1601) when it was edited, in one replacement of the file. A failure leaves the whole
// file as it was and is reported. A file that was damaged when the field opened is written over only
// after "Ja" to the question. The status line says what was written, or that nothing was.
plattform::Fehler jetziges_feld_speichern(Editor& e);
plattform::Fehler alles_speichern(Editor& e);
// Asks about unsaved edits (geaendert(dok)) and saves on "Ja"; false when the user chose "Abbrechen"
// (or the save failed).
bool aenderungen_klaeren(Editor& e);
// "Prüfen": checks the field as the editor holds it with the world's rules (editor/befunde.h) and
// shows the window "Prüfung – Feld N"; every save checks the same way after writing and shows the
// window when there is a problem, the status line naming how many. Returns the number of problems.
std::size_t feld_pruefen(Editor& e);

// Waits for the field picture being decoded and puts it behind the grid.
void bild_abwarten(Editor& e);

// ---------------------------------------------------------------- tool windows

// The kind of every tool window (oberflaeche/werkzeugfenster.h).
using oberflaeche::werkzeugfenster_art;

// The place of the filter and conversion windows (werkzeugzugang.h): the screen place of the
// top-left corner of the "Ausblenden" button, by the frame arithmetic of the editor window.
QPoint werkzeug_ort(const Editor& e);

}  // namespace editor
