#pragma once
// The game's command line and the scale of its game area: 800 × 600 logical
// pixels (12000 × 9000 twips), shown at the largest factor that fits the
// screen unless a whole factor is forced.
#include <QMargins>
#include <QRect>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "basis/aufruf.h"
#include "formats/spielstand.h"
#include "oberflaeche/elemente.h"

namespace spiel {

// The game area in logical pixels.
constexpr int SPIELFLAECHE_BREITE = 800;
constexpr int SPIELFLAECHE_HOEHE = 600;

struct Startargumente {
    std::optional<int> skalierung;       // --skalierung N: N screen pixels a logical pixel, N ≥ 1
    bool skalierung_passend = false;     // --skalierung passend: the fitting factor, the kept one forgotten
    bool fenster = false;                // --fenster: a normal window of the scaled size
    bool vollbild = false;               // --vollbild: full screen (of --fenster and --vollbild the last counts)
    // Trying a field from the editor: --feld N (a field number), --zelle C,R (the cell in the
    // layers' own numbering: column 0 to 31, row 0 to 24), --spielstand K (slot 1 to 4).
    std::optional<int> feld;
    std::optional<std::pair<int, int>> zelle;
    std::optional<int> spielstand;
    // --ort X,Y: the window's top left corner with its frame, in screen pixels (the editor puts it beside itself).
    std::optional<QPoint> ort;
    std::vector<std::string> unbekannt;  // unknown or invalid arguments, as given
};

// Reads the arguments after the program name without the toolkit's own
// (plattform::eigene_argumente). `--skalierung N` and `--skalierung=N` take a whole number of
// at least 1 or the word "passend"; another value, or a missing value, is invalid. Of
// several the last counts. --feld, --zelle, --spielstand and --ort take their value the same two
// ways; --zelle and --spielstand without --feld are invalid. --ort takes two whole numbers
// from 0 (whether the corner lies on the screen is known only once the toolkit runs: ort_auf_schirm).
Startargumente argumente_lesen(const std::vector<std::string>& argumente);

// Where a game started with --feld begins: the field, the hero's cell (none: the
// field's start cell) and the hero of a slot (none: a new hero with the start values).
struct Testort {
    int feld = 1;
    std::optional<std::pair<int, int>> zelle;
    std::optional<formate::Spielstand> held;
    int spielstand = 0;  // the slot the hero came from, 0 for a new one
};

// The values of --feld and --spielstand checked against the game folder: the
// field's folder Spielfeld/<N> must exist, slot K must hold a game (read from
// `spielstandordner` first, as the slot screen does, else from the game
// folder). `falsch` holds each wrong argument as given; no --feld: no place.
struct Testortpruefung {
    std::optional<Testort> ort;
    std::vector<std::string> falsch;
};
Testortpruefung testort_pruefen(const Startargumente& a, const std::filesystem::path& spielordner,
                                const std::filesystem::path& spielstandordner);

// The game's command line for --help and for a wrong call.
plattform::Aufrufbeschreibung aufrufbeschreibung();

// The largest factor at which the game area fits a screen: min(b/800, h/600);
// 1 for a screen of unknown size.
double skalierung_passend(int breite, int hoehe);

// How the game area is shown on a screen of breite × hoehe pixels: without a
// forced factor at the fitting factor with smooth pictures; with one at that
// factor with unsmoothed pixels, or, when it does not fit, at the largest
// whole factor that does (never below 1), and `hinweis` says so.
oberflaeche::Darstellung darstellung_waehlen(std::optional<int> skalierung, int breite, int hoehe,
                                             std::string* hinweis = nullptr);

// Where the game is shown: full screen the whole screen `schirm`; in a
// window the scaled game area with the desktop's frame (`rahmen`, the
// frame's widths on each side) inside the room the desktop leaves for
// windows (`frei`), centred in it. `innen` is the window without its frame,
// in screen pixels.
struct Anzeigeplatz {
    oberflaeche::Darstellung darstellung;
    QRect innen;
};
Anzeigeplatz anzeigeplatz_waehlen(bool fenster, std::optional<int> skalierung, QSize schirm, QRect frei,
                                  QMargins rahmen, std::string* hinweis = nullptr);

// A window at `ort` (its frame's top left corner): the window without its
// frame, moved as little as needed so that with its frame it lies whole
// inside `frei`; one larger than `frei` keeps its top left corner, and so
// its title, in it. `innen` is the window's size.
QRect fenster_an_ort(QSize innen, QPoint ort, QRect frei, QMargins rahmen);

// The wrong --ort, as given, when its corner lies outside every screen (`schirme`: their geometries); else nothing.
std::optional<std::string> ort_auf_schirm(const Startargumente& a, const std::vector<QRect>& schirme);

// The SoundFont the game asks for: FluidR3_GM where Debian's
// fluid-soundfont-gm puts it below `wurzel` and it is a SoundFont (an SF2
// file), else none, so that the media layer's discovery takes the system's
// default-GM or another one (TimGM6mb).
std::filesystem::path soundfont_waehlen(const std::filesystem::path& wurzel = "/");

}  // namespace spiel
