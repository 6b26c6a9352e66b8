#pragma once
// The field the editor works on, without any window: its number, its four
// layers, monster level and tune as edited, the file as last read or written,
// the failure that met the file when it was read, and one undo stack of every
// edit. What is unsaved is what differs from the file as last read or
// written. The editor window and its tools edit it through the calls below
// and hear of each change (an edit, its undo or its redo) through its
// callbacks.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "basis/fehler.h"
#include "formats/feld.h"

class QUndoStack;

namespace editor {

// The cells of a field, numbered 1 to 800 row by row from the top-left corner.
constexpr int ZELLEN = formate::FELD_SPALTEN * formate::FELD_ZEILEN;

// The four layers of the field being edited: [layer 0-3][row 0-24][column 0-31].
using Felddaten = std::array<formate::Layer, 4>;

// One change of one cell, for undo and redo; a step holds the cells of one layer.
struct Aenderung {
    int ebene;  // 1 to 4
    int zeile, spalte;
    std::uint8_t vorher, nachher;
};

struct Felddokument {
    std::int16_t level = 0;
    Felddaten felddaten{};
    // The field's monster level byte and tune number as edited. A monster
    // level above 15 is kept and written back as it was until it is edited.
    std::uint8_t monsterwert = 0;
    std::uint8_t musiknummer = 0;
    // The field file as last read or written (what a failed read left: zeros):
    // a part that differs from it is unsaved.
    formate::Felddatei gespeichert;
    bool feld_da = false;  // a field is open
    // The failure that met the field file when it was read (never 53, which is
    // a new field): the layers are zeros, and the file is replaced only when
    // the designer agrees at the save.
    plattform::Fehler lesefehler;
    // Undo and redo of every edit: the cells of one layer, one tune chosen,
    // one move of the monster level (moves one after another make one step,
    // never across a save).
    std::unique_ptr<QUndoStack> stapel;
    int speicherungen = 0;  // saves of this field so far

    // What the window hears (each may be empty): the cells (1 to 800) of
    // layer `ebene` that changed, and the monster level that changed.
    std::function<void(int ebene, const std::vector<int>& zellen)> bei_zellen;
    std::function<void()> bei_monsterlevel;

    Felddokument();
    ~Felddokument();
    Felddokument(const Felddokument&) = delete;
    Felddokument& operator=(const Felddokument&) = delete;
};

// The field as read (a failed read: zeros and its failure): layers, tune and
// monster level, noted as saved; the undo stack starts empty.
void feld_uebernehmen(Felddokument& d, const formate::Felddatei& datei, plattform::Fehler lesefehler);

// The digit of cell n (1 to 800) in layer `ebene` (1 to 4).
int zelle(const Felddokument& d, int ebene, int n);
// The cell changes of one layer as one undoable step (none: no step), applied at once.
void zellen_aendern(Felddokument& d, std::vector<Aenderung> schritt);
// Every cell of layer `ebene` holding `von` becomes `nach`, as one step (none when nothing changes).
void ziffern_umwandeln(Felddokument& d, int ebene, int von, int nach);
// The field's tune as an undoable step (none when it is the tune already).
void musik_aendern(Felddokument& d, int musik);
// The monster level as an undoable step; moves one after another since the last save make one.
void monster_aendern(Felddokument& d, int wert);
// The monster level byte to write: the one edited, or the file's (above 15 too) while untouched.
std::uint8_t monsterlevel(const Felddokument& d);

// Whether the field holds edits that were not saved: a layer, the monster level or the tune that
// differs from the file as last read or written (an edit undone is none).
bool geaendert(const Felddokument& d);
// Writes the layers named, byte 1602 and (with `musik`) byte 1601 into `datei` in one replacement
// and notes them as saved. A file that could not be read when it was opened is replaced whole
// (the window asks the designer first). A failure leaves the file and the document as they were.
plattform::Fehler teile_schreiben(Felddokument& d, const std::filesystem::path& datei,
                                  const std::array<bool, 4>& ebenen, bool musik);

// Undo and redo of one step.
void rueckgaengig_machen(Felddokument& d);
void wiederholen_machen(Felddokument& d);

}  // namespace editor
