#pragma once
// "Im Spiel testen": the game started in a window beside the editor on the
// field being edited, with the hero on a cell the designer picks (a new hero
// with the start values, or the hero of a save slot). The game then shows
// every save of that field at once (its --feld watch).
#include <QMargins>
#include <QRect>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QDialog;
class QWidget;

namespace editor {

struct Editor;

// The game program, relative to the editor's game folder (the folder two levels above the editor).
inline constexpr const char* SPIEL_PROGRAMM = "morvandel";

// A save slot that holds a game: its number (1 to 4) and the hero's name.
struct Spielplatz {
    int nummer = 0;
    QString name;
};

// What the dialog offers: the field, the cell proposed (column 0 to 31, row
// 0 to 24, counted from 0 as the game's --zelle counts them) and the slots.
struct Testvorlage {
    int feld = 0;
    std::pair<int, int> zelle{0, 0};
    std::vector<Spielplatz> plaetze;
};

// What the designer chose: the cell and the slot of the hero (0: a new hero).
struct Testwahl {
    int spalte = 0, zeile = 0;
    int spielstand = 0;
    bool operator==(const Testwahl&) const = default;
};

// Starts `programm` detached with `argumente` (a list, never a shell) in
// `ordner`; false and `grund` (German) when the start failed.
using Spielstart = std::function<bool(const std::filesystem::path& programm, const QStringList& argumente,
                                      const std::filesystem::path& ordner, QString& grund)>;
bool spiel_detached_starten(const std::filesystem::path& programm, const QStringList& argumente,
                            const std::filesystem::path& ordner, QString& grund);

// What the place of the game's window is chosen from.
struct Fensterlage {
    QRect editor;    // the editor's window with its frame, in screen pixels
    QRect frei;      // the room the desktop leaves for windows on the editor's screen
    QMargins rahmen; // the desktop's frame around the editor; the game's window gets the same
    std::optional<int> skalierung;  // the factor the game keeps for its next start; none: as large as fits beside
};

// What "Im Spiel testen" uses; each empty: the real dialog, the real start, the real window and screen.
struct Testen {
    std::function<std::optional<Testwahl>(QWidget* eltern, const Testvorlage& vorlage)> waehlen;
    Spielstart starten;
    std::function<Fensterlage()> lage;
};

// The factor the game keeps, read where and as the game reads it: Anzeige/Skalierung
// (a whole number from 1) of $XDG_CONFIG_HOME/morvandel/morvandel.conf (~/.config/ without it).
std::optional<int> gemerkte_skalierung();
// The lage of the editor's window `fenster`, with the factor the game keeps.
Fensterlage fensterlage(const QWidget* fenster);
// The game's window with its frame when started with --fenster --skalierung
// `faktor`: 800 × 600 × faktor, with the frame the editor has.
QSize spielfenster_groesse(const Fensterlage& l, int faktor);

// Where the game's window goes and at which factor (passed as --skalierung,
// which the game started with --feld does not keep).
struct Spielfensterwahl {
    int skalierung = 1;
    QPoint ort;  // the top left corner of its frame
    bool operator==(const Spielfensterwahl&) const = default;
};
// Right of the editor's frame when the free room holds the game's window
// there, else left of it, else below it (at the editor's top, or its left
// edge, moved into the room), at the largest whole factor that fits in the
// first of these places that holds one; the kept factor instead when it
// fits in one of them. When even factor 1 fits nowhere: factor 1, right of
// the editor moved into the room.
Spielfensterwahl spielfenster_waehlen(const Fensterlage& l);

// The slots holding a game, read where the game reads them: the user's
// folder first for an installed game folder or one this user cannot write,
// else the game folder.
std::vector<Spielplatz> spielplaetze_finden(const std::filesystem::path& programmordner_des_spiels);

// The game's arguments: --fenster --feld N --zelle C,R [--spielstand K] [--skalierung F --ort X,Y].
QStringList spielargumente(int feld, const Testwahl& w, std::optional<Spielfensterwahl> fenster = std::nullopt);

// The cell the dialog proposes: the cell last clicked in the grid, else the
// field's start cell (Feldtyp 1, the last one as the game takes it), else the
// first free one (Feldtyp 0) inside the frame, else (1, 2).
std::pair<int, int> vorgeschlagene_zelle(const Editor& e);

// The dialog "Im Spiel testen" (not yet shown): the cell as two spin boxes, the
// hero as a list ("Neuer Held" and the slots), "Starten" and "Abbrechen".
// `wahl` gets the choice when "Starten" is pressed.
std::unique_ptr<QDialog> testdialog_bauen(QWidget* eltern, const Testvorlage& vorlage, Testwahl& wahl);
// The dialog shown and answered; nothing for "Abbrechen".
std::optional<Testwahl> testwahl_fragen(QWidget* eltern, const Testvorlage& vorlage);

// The button: with unsaved edits the question first ("Ja" saves and starts,
// "Nein" starts with the field as saved, the edits staying in the editor,
// "Abbrechen" does nothing), then the dialog, then the game. A field not
// saved yet, a game program that is missing or not executable, and a start
// that fails are reported in words. The game's window opens beside the
// editor's (spielfenster_waehlen). True when the game was started.
bool im_spiel_testen(Editor& e);

}  // namespace editor
