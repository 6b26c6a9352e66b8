#pragma once
// Painting in the field editor. Beside the counting clicks (the default), a
// mode in which a chosen digit is painted on the shown layer: a click or a
// drag paints the cells under the mouse (a mouse that jumps paints the cells
// between as well), Shift and a drag the rectangle from the press to the
// mouse, the fill tool the connected cells of the digit pressed on. Each
// stroke, from the press to the release, is one step of the document's undo.
// The rules are plain functions on cell numbers and a layer; the window's
// part (the buttons "Malen" and "Füllen", the digit chosen on the legend or
// by the keys 0 to 9, and the grid's view: "Bilder" and the opacity
// "Raster") follows them.
#include <array>
#include <cstdint>
#include <vector>

#include "editor/dokument.h"
#include "formats/feld.h"

class QLabel;
class QPushButton;
class QShortcut;
class QSlider;
class QWidget;

namespace editor {

struct Editor;

// ---------------------------------------------------------------- the rules (cells 1 to 800)

// The cells of the straight line from cell `von` to cell `bis`, both included,
// each one a neighbour (by a side or a corner) of the one before.
std::vector<int> strecke(int von, int bis);
// The cells of the rectangle with the corner cells `a` and `b`, row by row.
std::vector<int> rechteckzellen(int a, int b);
// The cells joined to `start` by sides (up, down, left, right) through cells of
// its digit in `ebene`, `start` first.
std::vector<int> zusammenhaengende(const formate::Layer& ebene, int start);
// Whether digit d may be painted on layer `ebene` (1 to 4): the digits its legend names.
bool ziffer_erlaubt(int ebene, int d);

// ---------------------------------------------------------------- the window's part

// The settings key of the grid's opacity in the editor's settings file.
inline constexpr const char* DECKKRAFT_SCHLUESSEL = "raster/deckkraft";

struct Malen {
    QPushButton* Cm_Malen = nullptr;    // "Malen": painting on and off (off: the counting clicks)
    QPushButton* Cm_Fuellen = nullptr;  // "Füllen": the fill tool instead of the pen, while painting
    QPushButton* Cm_Bilder = nullptr;   // "Bilder": events, persons and exits as pictures over the field
    QSlider* Sl_Raster = nullptr;       // "Raster": the opacity of the grid's lines and digits, 0 to 100 %
    QLabel* L_Raster = nullptr;
    std::array<QShortcut*, 10> ziffertasten{};  // 0 to 9, while painting
    int ziffer = -1;                            // the digit chosen; -1 none yet

    // The stroke under way: the digit each cell painted so far showed before
    // (-1: not painted), the cells in the order painted, the press's cell and
    // the last cell reached.
    bool strich = false;
    bool rechteck = false;
    bool fuellen = false;
    int anfang = 0, letzte = 0;
    std::array<std::int16_t, ZELLEN + 1> vorher{};
    std::vector<int> bemalt;
};

// Makes the buttons in the navigation panel `nav`, the legend's clicks, the
// keys 0 to 9 and the grid's painting calls; the grid's opacity as the
// settings file remembers it.
void malen_einrichten(Editor& e, QWidget* nav);
// Painting on (the legend shows the digit chosen) or off.
void malen_schalten(Editor& e, bool an);
// Another layer is shown: the legend marks the digit chosen only where the layer has it.
void malen_ebene_gezeigt(Editor& e);
// Chooses digit d; refused (false, the status line says why) when the shown layer has no such digit.
bool ziffer_waehlen(Editor& e, int d);
// A stroke on cell n (1 to 800): begun (Shift: a rectangle), continued to another cell, ended.
void strich_beginnen(Editor& e, int n, bool rechteck);
void strich_weiter(Editor& e, int n);
void strich_beenden(Editor& e);

}  // namespace editor
