#pragma once
// The rules a world keeps, as plain functions on plain data: the world's
// validator (weltpruefer) checks a built game folder with them, and the field
// editor checks the field it edits with them on every save. Each problem is a
// Befund naming field, layer and cell, with German words. Text widths are
// measured by the caller (the game's font needs Qt, which formats/ does not
// know), so the width comes in as a function.
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "formats/dialog.h"
#include "formats/feld.h"
#include "formats/schild.h"
#include "formats/welt.h"

namespace formate {

// One problem. `feld` the field number (−1 for the world or a file outside the
// fields); `schicht` the layer as the editor numbers them: 1 Feldtyp,
// 2 Eventtyp, 3 Personentyp, 4 Monstergebiet, 0 the field as a whole; (c, r)
// the cell, 0-based, −1 where the problem has no cell; `worte` the problem
// in German, without field and cell (befund_text adds them).
struct Befund {
    int feld = -1;
    int schicht = 0;
    int c = -1;
    int r = -1;
    std::string worte;
};

// "Feld N Zelle (c, r): worte", "Feld N: worte" without a cell, the words
// alone without a field: the lines of the validator's report.
std::string befund_text(const Befund& b);

// One field as read from its files.
struct Weltfeld {
    int nummer = 0;
    Spielfeld spiel;  // [column][row]
    int musik = 0;    // the tune number of the field file
    Dialoge dialoge{};
    std::array<Schildeintrag, SCHILD_EINTRAEGE> schilder{};
    // Whether the tune file of `musik` was looked for in the game folder and found
    // there; not looked for, its absence is no problem of the field.
    bool musik_gesucht = false;
    bool musik_da = false;
    // What failed reading the field's files (missing, too short, damaged bytes).
    std::vector<Befund> lesefehler;
};

// Every field of a world by number.
using Welt = std::map<int, Weltfeld>;

// Reads every field below "Spielfeld\" of the game folder, each path through
// the resolver. A field whose .fd file is missing is left out (the finding
// goes to `ordnerbefunde`, with the missing folder "Spielfeld" and folder
// names beyond the field numbers); a field whose other files are missing or
// damaged is read as far as it goes, its Weltfeld::lesefehler naming why.
Welt welt_lesen(const std::filesystem::path& spielordner, std::vector<Befund>* ordnerbefunde = nullptr);
// Reads one field n the same way; nothing when its .fd file cannot be read
// (the finding then goes to `ordnerbefunde`).
std::optional<Weltfeld> weltfeld_lesen(const std::filesystem::path& spielordner, int n,
                                       std::vector<Befund>* ordnerbefunde = nullptr);

// A field as an editor holds it in memory, made the way welt_lesen reads one
// (without read failures); its tune file is looked for below `spielordner`
// when that is not empty.
Weltfeld weltfeld_aus(int n, const Felddatei& datei, const Dialoge& dialoge,
                      const std::array<Schildeintrag, SCHILD_EINTRAEGE>& schilder,
                      const std::filesystem::path& spielordner);

// One exit or door of a field: from cell (c, r) of field `feld` on layer
// `schicht` (1, the exit strip's or door's Feldtyp cell), to field `ziel` on
// arrival cell (ziel_c, ziel_r); ziel −1 (and the cell −1) when none can be
// computed. An exit is listed for every cell at which the hero leaves by it.
// `kaputt` when it leads to a field that does not exist, onto an obstacle or
// off the grid, or is a door without its counterpart; `worte` say why (empty
// when whole).
struct Verbindung {
    int feld = 0;
    int c = 0;
    int r = 0;
    int schicht = 1;
    bool tuer = false;
    int ziel = -1;
    int ziel_c = -1;
    int ziel_r = -1;
    bool kaputt = false;
    std::string worte;
};

// Every exit and door of every field, in field order, each field's cells row by row.
std::vector<Verbindung> verbindungen(const Welt& welt);
// Those of field n only.
std::vector<Verbindung> verbindungen(const Welt& welt, int n);

// The width of a line of text (UTF-8) in twips at the game's window font;
// an empty function leaves the widths unchecked.
using Textbreite = std::function<double(const std::string& utf8)>;

// The problems of field n alone: what failed reading it, its tune (0, beyond
// 1-19, or a file not found), the rim, start cell, doors and door numbers,
// persons and their codes, piano, monster area and level (monster cells on a
// field of level 0), signs without text or background, every sign line wider
// than the sign window, its broken exits and doors (see Verbindung), and each
// person's dialog record (empty, pages missing, a line wider than the dialog
// window). Nothing for a field the world does not hold.
std::vector<Befund> feld_pruefen(const Welt& welt, int feld, const Textbreite& breite);

// The problems of the whole world: those of every field, then the rules
// across fields — the main fields 1, 11-13, 21-23, 31-33 present, the walk
// from the start cell of field 11 through every exit and door (arrival cells,
// fields nothing leads to), and, for a world with all nine main fields, the
// monster levels 1 to 6, the village free of monsters, the sign backgrounds
// and the healing, object and piano cells. The files outside the fields
// (intro, monsters, tune database, pictures) are the validator's.
struct Weltbefunde {
    std::vector<Befund> befunde;
    int erreichbare_felder = 0;
    // The fields the walk from field 11 never reaches (none when field 11 or its start cell is missing).
    std::set<int> unerreichbare_felder;
};
Weltbefunde welt_befunde(const Welt& welt, const Textbreite& breite);

}  // namespace formate
