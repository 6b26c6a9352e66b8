#pragma once
// What every program knows of a world, in one place: the codes of the field
// layers, the field in memory, the paths of a field's files and of the
// pictures of heroes, persons, monsters and weapons, the tune lists, the
// field-number arithmetic of exits and doors, the cells on which the hero
// arrives, and the rules of walking. Plain functions on plain data: the game,
// the world's validator, the benchmarks and the editors use the same rules.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "formats/feld.h"
#include "basis/fehler.h"

namespace formate {

// ---------------------------------------------------------------- codes of the layers

// Layer 1, the ground.
namespace Feldtyp {
enum : int {
    Leer = 0,            // free ground; monsters lurk only here
    Start = 1,           // where the hero stands after a new game, a load or a reload
    WechselHoch = 2,     // exit strip to the field above
    WechselRechts = 3,   // exit strip to the field on the right
    WechselRunter = 4,   // exit strip to the field below
    WechselLinks = 5,    // exit strip to the field on the left
    TuerRein = 6,        // door into a sub-field; the cell's Eventtyp is the door number
    TuerRaus = 7,        // door out of a sub-field
    Person = 8,          // obstacle under a person: feet enter neither it nor the cell above
    Hindernis = 9,       // obstacle
};
}

// Layer 2, what the action key does on the cell.
namespace Eventtyp {
enum : int {
    Leer = 0,
    Schild1 = 1,
    Schild2 = 2,
    Schild3 = 3,
    Heilung = 4,
    Objekt = 5,
    Piano = 6,
    Tuer1 = 7,  // door numbers 7 to 9 on a TuerRein cell
    Tuer2 = 8,
    Tuer3 = 9,
};
}

// Layer 3: person codes. 1 to 4 have an image on the field, 5 to 7 a face
// only; 8 and 9 count as a person in the facing test but have none.
constexpr int PERSON_OHNE_BILD = 5;  // the first code without an image on the field
constexpr int LETZTE_PERSON = 7;     // the last code with a folder of pictures
constexpr int PERSONENCODES = 10;    // codes 0 (nobody) to 9
// The persons' names by code, as the editors show them; 8 has none.
constexpr std::array<std::string_view, PERSONENCODES> PERSONENNAMEN = {
    "Niemand", "AlterMann", "Rothaarige", "KleierJ", "KleinesM", "Mann", "Frau", "AlteFrau", "", "BossMonster"};
// The label of a person in a list: its name, "Person <code>" for one without; empty outside 0 to 9.
std::string personenbezeichnung(int code);

// ---------------------------------------------------------------- the field in memory

constexpr int SPIELFELD_SPALTEN = 34;  // columns 0 to 33; 32 and 33 are never loaded and hold 0
constexpr int SPIELFELD_ZEILEN = 25;   // rows 0 to 24
constexpr int ZELLE_TWIPS = 400;
constexpr int SCHRITT_TWIPS = 100;  // one movement tick

// One layer: [column][row].
template <typename T>
using Schicht = std::array<std::array<T, SPIELFELD_ZEILEN>, SPIELFELD_SPALTEN>;

struct Spielfeld {
    Schicht<std::int32_t> Feldtyp{};
    Schicht<std::int32_t> Eventtyp{};
    Schicht<std::int32_t> Personentyp{};
    Schicht<std::uint8_t> Monstergebiet{};
    std::uint8_t Monsterlevel = 0;
};

// The layers and the monster level of a field file (columns 0 to 31 of every row).
Spielfeld spielfeld_aus_datei(const Felddatei& datei);

// Reads one cell of a layer: its value, or 9 (and 0) when (c, r) lies
// outside columns 0 to 33 and rows 0 to 24.
template <typename T>
plattform::Ergebnis<int> zelle_lesen(const Schicht<T>& schicht, int c, int r) {
    if (c < 0 || c >= SPIELFELD_SPALTEN || r < 0 || r >= SPIELFELD_ZEILEN) return {0, plattform::FEHLER_INDEX};
    return {static_cast<int>(schicht[c][r]), {}};
}

// The last cell in scan order (rows 1 to 24, columns 1 to 33) for which
// `passt(c, r)` holds; nothing when there is none.
template <typename F>
std::optional<std::pair<int, int>> letzte_zelle(F passt) {
    std::optional<std::pair<int, int>> zelle;
    for (int r = 1; r < SPIELFELD_ZEILEN; ++r)
        for (int c = 1; c < SPIELFELD_SPALTEN; ++c)
            if (passt(c, r)) zelle = std::pair{c, r};
    return zelle;
}

// ---------------------------------------------------------------- paths

// "Spielfeld\<n>\feld<n>" + endung (".fd", ".jpg", ".txts", ".txtd").
std::string felddatei(int n, std::string_view endung);
// "Spielfeld\<n>", the folder of field n.
std::string feldordner(int n);
constexpr std::string_view INTRODATEI = "Spielfeld\\Introtext.dat";
constexpr std::string_view MUSIKDATENBANK = "Musik\\musikdaten.dtb";

// The hero's pictures: "grafiken\personen\held\<M|W>\<wort><frame>.ico" and his face.
std::string heldbild_pfad(std::string_view geschlecht, std::string_view wort, int frame);
std::string heldgesicht_pfad(std::string_view geschlecht);
// The folder below grafiken\personen\ of person code 1 to 7; empty for the others.
std::string_view personenordner(int code);
// "grafiken\personen\<ordner>\<name>.ico" (name: "links1", "runter1", …), and the face
// "grafiken\personen\<ordner>\gesicht.gif". Empty for a code without a folder.
std::string personenbild_pfad(int code, std::string_view name);
std::string personengesicht_pfad(int code);
// The four standing pictures of a person.
constexpr std::array<std::string_view, 4> STEHBILDER = {"rechts1", "links1", "hoch1", "runter1"};
// The direction words of the hero's and the persons' pictures.
constexpr std::array<std::string_view, 4> RICHTUNGSWOERTER = {"rechts", "links", "hoch", "runter"};
// The direction a hero's or a person's picture looks, in the order of
// RICHTUNGSWOERTER and STEHBILDER, which give its word and its standing picture.
enum class Richtung { Rechts, Links, Hoch, Runter };
constexpr std::string_view richtungswort(Richtung r) { return RICHTUNGSWOERTER[static_cast<std::size_t>(r)]; }
constexpr std::string_view stehbild(Richtung r) { return STEHBILDER[static_cast<std::size_t>(r)]; }

// The pictures behind a sign of background number 1 to 5; 6 and every other
// number show the sign window's own blue panel.
constexpr std::array<std::string_view, 5> SCHILDBILDER = {"grafiken\\holz.jpg", "grafiken\\holz(vermodert).jpg",
                                                           "grafiken\\granit.jpg", "grafiken\\hellesgestein.jpg",
                                                           "grafiken\\infoschild.gif"};
// The picture of a background number; empty for none.
std::string_view schildbild_pfad(int hintergrund);

// The pictures of the screens. The title menu and the name entry show the same one.
constexpr std::string_view TITELBILD = "grafiken\\start.jpg";
constexpr std::string_view INTROBILD = "grafiken\\Intro.jpg";
constexpr std::string_view TEXTRAHMENBILD = "Grafiken\\textrahmen.gif";  // behind the dialog's lines
constexpr std::string_view INVENTARBILD = "grafiken\\inventar.gif";
constexpr std::string_view SPIELSTANDBILD = "grafiken\\spielstand.gif";
constexpr std::string_view KAMPFBILD = "grafiken\\hintergrund\\gras.jpg";  // behind a fight
constexpr std::string_view SCHILDBILD_KLEIN = "grafiken\\infoschild(klein).gif";  // the sign editor's picker
// Every picture of a screen, each once.
constexpr std::array<std::string_view, 7> BILDSCHIRMBILDER = {
    INTROBILD, TITELBILD, INVENTARBILD, SPIELSTANDBILD, SCHILDBILD_KLEIN, TEXTRAHMENBILD, KAMPFBILD};

// The room, in twips at the window's font (oberflaeche::fensterschrift), that
// the game's windows give a line of text: a line of a sign, and a line of a
// dialog (from its left edge to short of the person's face). A wider line is
// drawn in a smaller font; the world's validator reports it.
constexpr double SCHILDZEILE_TWIPS = 5295;
constexpr double DIALOGZEILE_TWIPS = 8895;

// The monster kinds 1 to 6; their files are "Grafiken\Monster\<name>.ico" and ".stats".
constexpr std::array<std::string_view, 6> MONSTERARTEN = {"Bee", "Gnome", "DarkElf", "Chimera", "Gargoyle", "Aquamen"};
std::string monsterbild_pfad(std::string_view name);
std::string monsterwerte_pfad(std::string_view name);
// The weapon pictures 0 to 4 of the fights.
constexpr std::array<std::string_view, 5> WAFFENBILDER = {"Grafiken\\Waffen\\hit.ico", "Grafiken\\Waffen\\sword2.ico",
                                                           "Grafiken\\Waffen\\sword3.ico", "Grafiken\\Waffen\\whip1.ico",
                                                           "Grafiken\\Waffen\\whip2.ico"};

// ---------------------------------------------------------------- tunes and sounds

// The background tunes in the order of the tune table and the music
// database (18 the title tune, 19 the intro tune), below "musik\".
constexpr std::array<std::string_view, 19> MUSIKDATEIEN = {
    "top-fld.mid",     "iot-town.mid",      "ff6-dayafter.mid", "ff6-esper2.mid", "ff6-figaro2.mid",
    "ff6-setzer2.mid", "ff6-zozo3.mid",     "iot-castle.mid",   "iot-final.mid",  "sw-imperial.mid",
    "top-emergency.mid", "top-fld2.mid",    "top-morlia.mid",   "ct_600ad.mid",   "ct_Chrono3.mid",
    "ct_fair.mid",     "ct_spekkio.mid",    "sf2-ken.mid",      "sw-theme.mid"};
constexpr int TITELMUSIK = 18;
constexpr int INTROMUSIK = 19;
// The piano pieces in the order the piano plays them, below "musik\piano\".
constexpr std::array<std::string_view, 19> PIANOSTUECKE = {
    "99.mid",      "aha.mid",    "ateam.mid",      "axelf.mid",      "batman.mid", "biggirl.mid", "cancan1.mid",
    "cancan2.mid", "dkhan.mid",  "europe.mid",     "halloween1.mid", "halloween2.mid", "indi.mid", "jb.mid",
    "monkey.mid",  "pipil.mid",  "popcorn.mid",    "scooter.mid",    "tetris.mid"};
// The sounds of the fights, below "SOUND\".
constexpr std::array<std::string_view, 16> KLANGDATEIEN = {
    "Explosion1.WAV", "Explosion2.WAV", "Explosion3.WAV", "Explosion4.WAV", "Explosion5.WAV", "Explosion6.WAV",
    "Attack1.WAV",    "Attack2.WAV",    "Damage1.WAV",    "Damage3.WAV",    "Sword1.WAV",     "Sword2.WAV",
    "Romans.WAV",     "Drama.WAV",      "Success2.WAV",   "applause.WAV"};

// The events of a fight that sound.
namespace Kampfklang {
enum : int {
    HeldSchlaegt = 1,     // the hero's blow lands on the monster
    MonsterSchlaegt = 2,  // the monster's weapon lands on the hero
    Beginn = 3,           // the fight screen opens
    HeldTot = 5,          // the fight screen closes over the dead hero
    Flucht = 6,           // the flight succeeds
    Ende = 7,             // the fight screen closes otherwise
};
}
// Which sounds of KLANGDATEIEN an event takes: `anzahl` from `erster` on, one
// picked by the die (1 to 6) when there are six.
struct Kampfklangwahl {
    int ereignis;
    std::size_t erster, anzahl;
};
constexpr std::array<Kampfklangwahl, 6> KAMPFKLAENGE = {{{Kampfklang::HeldSchlaegt, 0, 6},
                                                          {Kampfklang::MonsterSchlaegt, 6, 6},
                                                          {Kampfklang::Beginn, 12, 1},
                                                          {Kampfklang::HeldTot, 13, 1},
                                                          {Kampfklang::Flucht, 14, 1},
                                                          {Kampfklang::Ende, 15, 1}}};
// The sound file of fight event `ereignis` at die roll `wurf` (below 1 counts as 1, above
// the number of sounds as the last); empty for an event without sound.
std::string_view kampfklang(int ereignis, int wurf);

// File name of tune 1 to 19; empty for any other number.
std::string_view musikdatei(int nummer);
// "musik\<name>", "musik\piano\<name>" and "SOUND\<name>".
std::string musik_pfad(std::string_view name);
std::string piano_pfad(std::string_view name);
std::string klang_pfad(std::string_view name);

// ---------------------------------------------------------------- field numbers

// How the hero enters a field (levelwechsel_ueber): 1 on its start cell, 2 to 5
// by the exit strip up, right, down, left of the field he leaves, 6 through a
// door into a sub-field, 7 through the door out of it.
enum Ueber : int {
    UEBER_START = 1,
    UEBER_HOCH = 2,
    UEBER_RECHTS = 3,
    UEBER_RUNTER = 4,
    UEBER_LINKS = 5,
    UEBER_TUER_REIN = 6,
    UEBER_TUER_RAUS = 7,
};

// The step between neighbouring fields: 10 inside a sub-field (Tuernummer not 0), else 1.
int feldschritt(int tuernummer);
// The field behind the exit `ueber` (UEBER_HOCH to UEBER_LINKS) of field `level`; 6 (and 0)
// outside the range of a field number, 9 (and 0) for another `ueber`.
plattform::Ergebnis<std::int16_t> nachbarfeld(std::int16_t level, int ueber, int tuernummer);
// The sub-field behind door `tuer` of field `level` (10 × level + tuer); 6 (and 0) outside the range.
plattform::Ergebnis<std::int16_t> unterfeld(std::int16_t level, int tuer);
// The field that the door out of sub-field `level` leads back to (level div 10, rounded down).
std::int16_t hauptfeld(std::int16_t level);

// Where exit or door `ueber` (UEBER_HOCH to UEBER_TUER_RAUS), taken at cell (c, r) of `feld`,
// field `level`, with door number `tuernummer` (0 outside a sub-field), leads: the next field
// and the door number the hero has there. The game and the world's validator both step by it.
struct Uebergang {
    std::int16_t level = 0;
    int tuernummer = 0;
};
// With a failure the value holds the old level and door number, but on a door in whose cell the
// door number was read and the sub-field's number overflows (6) the new door number and the old
// level. 9 when the door's cell lies outside the layer.
plattform::Ergebnis<Uebergang> uebergang(const Spielfeld& feld, std::int16_t level, int tuernummer, int ueber, int c,
                                         int r);

// The test of exit `ueber` (UEBER_HOCH to UEBER_LINKS) at the hero's cell (c, r): true when
// the three cells of the test all hold that exit's strip code. The three cells are read
// before they are compared; 9 (and false) when one lies outside the layer. The exits are
// tested in the order up, right, down, left.
plattform::Ergebnis<bool> ausgang_test(const Spielfeld& feld, int ueber, int c, int r);

// The cell on which the hero stands after entering `feld` by `ueber`, given his cell (c, r)
// on the field he came from and the door number. (0, 0) when the field has no cell of the
// kind that `ueber` looks for.
std::pair<int, int> ankunftszelle(const Spielfeld& feld, int ueber, int c_vorher, int r_vorher, int tuernummer);

// Where the person images 1 to 4 stand: the last cell holding the code, or (1, 2) for nobody.
std::pair<int, int> personenzelle(const Spielfeld& feld, int code);

// ---------------------------------------------------------------- persons

// The facing test: the cell in front of a hero who looks `richtung` ("hoch",
// "rechts", "runter", "links") from (c, r), with the facing code 1 to 4 in
// that order; for any other word his own cell and the code 0.
struct Blick {
    int c = 0, r = 0;
    int code = 0;
};
Blick blickzelle(std::string_view richtung, int c, int r);
Blick blickzelle(Richtung richtung, int c, int r);
// The direction a person turns to when the hero faces it with facing code 1
// to 4: Runter, Links, Hoch, Rechts; none for any other code.
std::optional<Richtung> zugewandte_richtung(int blickcode);

// ---------------------------------------------------------------- walking

// The hero's feet cell from the left and top of his image, in twips.
std::pair<int, int> fusszelle(double links, double oben);
// The obstacle rule on whole cells: whether the feet may go from (c, r) into the next cell
// in direction `richtung` (0 left, 1 right, 2 up, 3 down). They enter no obstacle (Feldtyp 8
// or 9) and, going left, right or down, no cell above a person's obstacle (8). 9 when a cell
// read lies outside the layer; the value then says what the cells read before said.
plattform::Ergebnis<bool> zelle_frei(const Schicht<std::int32_t>& feldtyp, int c, int r, int richtung);
// The step of one movement tick: the hero's image at (links, oben), in whole twips, with the
// feet on (c, r). The cells ahead are always read; they stop the hero only when the image
// stands three quarters of a cell short of the next cell boundary in that direction. With a
// failure of zelle_frei the value is taken from what it said.
plattform::Ergebnis<bool> weg_frei(const Schicht<std::int32_t>& feldtyp, int c, int r, long long links,
                                   long long oben, int richtung);

}  // namespace formate
