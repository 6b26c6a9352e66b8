#pragma once
// The world map "Weltkarte" of the field editor: every field of the game
// folder as a small picture of its field, labelled "Feld N"; the main fields
// on their grid by their numbers (row the tens, column the units), each
// sub-field beside the field its doors come from (door 7 and 8 side by side,
// 9 below 7); every exit and door an arrow from its cell to the cell where
// the hero arrives. Broken ones are red, and so is the frame of a field
// nothing leads to; what is broken and where an exit leads are the world
// rules' (kartenregeln.h), not the map's. A click on a field opens it in the
// editor, "Als PNG speichern" writes the map as a picture, and the map
// follows the editor's saves and the fields coming and going in the folder.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "basis/fehler.h"
#include "editor/kartenregeln.h"

class QLabel;
class QPainter;
class QPushButton;
class QScrollArea;
class QWidget;

namespace editor {

struct Editor;

// ---------------------------------------------------------------- what the map draws

// Sizes on the map at 100 %: a main field's picture (800 × 613 scaled) and a sub-field's.
constexpr int KARTENBILD_B = 160, KARTENBILD_H = 122;
constexpr int UNTERBILD_B = 80, UNTERBILD_H = 61;

struct Kartenfeld {
    int nummer = 0;
    QRect bild;               // the picture's place on the map at 100 %
    QRect beschriftung;       // the "Feld N" above it
    bool unterfeld = false;   // drawn small beside its main field
    bool ohne_zugang = false; // nothing leads to it: a red frame
};

struct Kartenpfeil {
    kartenregeln::Verbindung verbindung;
    QPointF von, nach;  // the cell on the field's picture, the arrival cell on the target's (or a short way out)
};

struct Karte {
    std::vector<Kartenfeld> felder;
    std::vector<Kartenpfeil> pfeile;
    QSize groesse;     // the whole map at 100 %, the legend included
    int legende_y = 0; // the top of the legend lines
    int kaputt = 0;    // arrows drawn red
};

// The map of a world: places, arrows and marks, from the world rules' connections
// and the fields nothing leads to.
Karte karte_legen(const kartenregeln::Welt& welt, const std::vector<kartenregeln::Verbindung>& verbindungen,
                  const std::set<int>& ohne_zugang);
// The field on the map at `ort` (100 %, picture or label), 0 for none.
int feld_an(const Karte& k, QPoint ort);
const Kartenfeld* kartenfeld(const Karte& k, int nummer);
// Paints the map at 100 % (the painter may scale): pictures, labels, frames, arrows, legend.
void karte_malen(QPainter& p, const Karte& k, const std::map<int, QImage>& bilder);
// The colours of the arrows and of what is broken, and the map's ground around the pictures.
QColor pfeilfarbe(bool kaputt);
QColor kartengrund();

// The small picture of field n: its .jpg decoded straight to `groesse`; null when it cannot be read.
QImage vorschaubild(const std::filesystem::path& spielordner, int n, QSize groesse);

// ---------------------------------------------------------------- the window

struct Weltkarte {
    QWidget* fenster = nullptr;       // "Weltkarte", a tool window of the editor's window
    QScrollArea* flaeche = nullptr;
    QWidget* bild = nullptr;          // the painted map
    QPushButton *Cm_Png = nullptr, *Cm_Kleiner = nullptr, *Cm_Groesser = nullptr;
    QLabel* L_Zoom = nullptr;
    QLabel* L_Stand = nullptr;        // how many fields and connections, how many broken; what a save wrote
    kartenregeln::Welt welt;
    Karte karte;
    std::map<int, QImage> bilder;     // the small pictures by field
    double zoom = 1.0;
    int gemalt = 0;                   // paints of the map so far
    // The file "Als PNG speichern" writes to; empty: a file dialog. An empty answer writes nothing.
    std::function<QString()> dateiwahl;
};

// Shows the map of the editor's game folder (made on first use, read anew on every open) and brings it to the front.
Weltkarte& weltkarte_oeffnen(Editor& e);
// The map read anew while it is shown: after a save of field `feld` (its picture decoded again
// as well), or with 0 after the folder changed (new fields get their pictures, gone ones go).
void weltkarte_auffrischen(Editor& e, int feld);
// The whole map at 100 %, as "Als PNG speichern" writes it.
QImage weltkarte_bild(const Weltkarte& w);
// Writes the map as PNG to `datei`; a failure is reported with its words.
plattform::Fehler weltkarte_speichern(Editor& e, const std::filesystem::path& datei);
// Where field n's picture lies in the widget `w.bild` at the current zoom (for clicks); a null point when absent.
QPoint kartenort(const Weltkarte& w, int n);
// The zoom steps of "Kleiner" and "Größer".
void zoom_setzen(Weltkarte& w, double zoom);

}  // namespace editor
