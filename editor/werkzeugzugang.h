#pragma once
// What the tool windows of the field editor get of it: the field being
// edited, the game folder, the clock, the window they belong to, the question
// and the message box, the tune preview, and a few calls into the window that
// shows the field; nothing of the window itself. The tools are the filter
// "Ausblenden", the conversion "Konvertieren", the music chooser
// "Hintergrundmusik", the sign editor and the dialog editor. The window fills
// one and opens the tools through the calls below; it needs nothing else of
// them.
#include <QPoint>
#include <QString>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>

#include "basis/fehler.h"
#include "editor/dokument.h"
#include "editor/pruefung.h"
#include "oberflaeche/werkzeugfenster.h"
#include "platform/medien/medien.h"
#include "platform/zeit/zeitgeber.h"

class QWidget;

namespace editor {

struct Ausblenden;
struct Konvertieren;

// Each call is required by the tools that use it.
struct Werkzeugzugang {
    Werkzeugzugang(Felddokument& d, plattform::Uhr& u) : dok(d), uhr(u) {}

    Felddokument& dok;
    plattform::Uhr& uhr;
    std::filesystem::path spielordner;  // the game folder: the field's texts, the pictures, the tunes
    QWidget* besitzer = nullptr;  // the window the tools stand over and belong to; none: their own windows

    // Filter and conversion: the layer shown, 1 to 4, or 5 while every digit is hidden.
    std::function<int()> gezeigte_ebene;
    // The digit cell n (1 to 800) shows as its caption, also while it is hidden.
    std::function<int(int n)> beschriftung;
    // Whether cell n is hidden, and hiding or showing it.
    std::function<bool(int n)> verborgen;
    std::function<void(int n, bool verborgen)> verbergen;
    // The screen place of the top-left corner of the window's button column
    // (its "Ausblenden" button): filter and conversion stand beside it.
    std::function<QPoint()> ort;

    // Sign and dialog editor: the question (about unsaved edits, or about
    // replacing a file that could not be read) and a message box (text, title).
    oberflaeche::Fragen fragen;
    std::function<void(const QString& text, const QString& titel)> meldung;
    // The question before a save writes over a damaged file, answered Ja or Nein.
    Bestaetigen bestaetigen;
    // What the field's files held that was damaged when the field opened; a
    // save of the file clears its part (the designer agreed).
    Feldschaeden schaeden;
    // A line for the status line of the editor window: what a save wrote (may be empty).
    std::function<void(const QString& text)> status;
    // Sign and dialog editor, after a save of the field's texts: the check of the field with the
    // world's rules, the same as after a field save (its list shown when it finds a problem); the
    // number of problems found.
    std::function<std::size_t()> pruefen;

    // The music chooser's tune preview: media made with these settings and a
    // command service on the game folder, both when first needed (vorschau):
    // loading the SoundFont would otherwise delay every start of the editor.
    plattform::MedienEinstellungen medieneinstellungen;
    std::unique_ptr<plattform::Medien> medien;
    std::unique_ptr<plattform::Befehlsdienst> befehle;

    // The open filter and conversion windows (each owned by its window, which
    // clears it when it goes), or none.
    Ausblenden* ausblenden = nullptr;
    Konvertieren* konvertieren = nullptr;
};

// The filter window "Ausblenden" (modeless; brought to the front when open) and the
// conversion window "Konvertieren", both beside the button column `ort` names, never over it.
void ausblenden_oeffnen(Werkzeugzugang& z);
void konvertieren_oeffnen(Werkzeugzugang& z);
// The music chooser "Hintergrundmusik" (modal, over the middle of `besitzer`).
void musikwahl_oeffnen(Werkzeugzugang& z);
// The sign and object text editor "Schild- und Objekt-Text Editor" (modal, in the middle of the screen).
void schildedit_oeffnen(Werkzeugzugang& z);
// The dialog editor of the field's persons (modal, over the middle of `besitzer`), with the person
// layer as edited.
void dialogedit_oeffnen(Werkzeugzugang& z);

// The media command service of the preview, made on first use.
plattform::Befehlsdienst& vorschau(Werkzeugzugang& z);
// The tool window with this object name open over `besitzer` (hidden ones too), or nullptr.
QWidget* werkzeugfenster(const Werkzeugzugang& z, const char* objektname);

// "Fehlernummer 70, schreibgeschützt: Keine Berechtigung …": a failure's number,
// the words of its cause where it has one, and the number's words.
QString fehlernennung(plattform::Fehler f);
// A file that could not be read when it was opened is replaced only when the
// designer agrees: true when `lesefehler` is no failure or the answer to the
// question is "Ja".
bool ersetzen_zustimmen(const oberflaeche::Fragen& fragen, const QString& datei, plattform::Fehler lesefehler);
// A tool window's title naming the field: "Hintergrundmusik – Feld 11".
QString titel_mit_feld(const QString& titel, int n);
// "Feld 11 gespeichert: feld11.txts": the line of the status line after a save.
QString gespeichert_text(int n, const QStringList& dateien);
// The path of a file of field n below the game folder: found in any letter case, or where it would be.
std::filesystem::path feldpfad(const std::filesystem::path& spielordner, int n, const char* endung);

}  // namespace editor
