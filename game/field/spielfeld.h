#pragma once
// The field in memory and the way into a field and out of it: reading the
// field file, placing persons and the hero, the exit strips and the doors.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace spiel {

struct Spiel;

constexpr int SPIELFELD_SPALTEN = 34;  // columns 0 to 33; 32 and 33 are never loaded
constexpr int SPIELFELD_ZEILEN = 25;   // rows 0 to 24
constexpr int ZELLE_TWIPS = 400;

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

// Reads one cell of a layer. 0, or 9 when (c, r) lies outside columns 0 to 33
// and rows 0 to 24 (then `wert` is not changed).
template <typename T>
int zelle_lesen(const Schicht<T>& schicht, int c, int r, int& wert) {
    if (c < 0 || c >= SPIELFELD_SPALTEN || r < 0 || r >= SPIELFELD_ZEILEN) return 9;
    wert = static_cast<int>(schicht[c][r]);
    return 0;
}

// The state of the field module.
struct Feldmodul {
    Spielfeld feld;
    std::int16_t HeldZeile = 0;
    std::int16_t HeldSpalte = 0;
    std::int16_t Tuernummer = 0;
    // The number of the field whose layers are in memory (none before the first load).
    std::optional<std::int16_t> geladenes_level;
};

// Reads field `level` into the field and its picture into Spielfeldhintergrund.
// A missing field file or picture shows the error notice 53 and returns 0 with
// the previous field kept; a picture that cannot be decoded returns its error
// number after the layers were read.
int spielfeld_einlesen(Spiel& s);

// Enters field `level` as `levelwechsel_ueber` says. Returns 0, or the error
// number of a failure that passes to its caller (a picture that cannot be read).
int feld_betreten(Spiel& s);
void personen_aufstellen(Spiel& s);
// Puts the hero image on its cell; returns the error of the picture of ueber 1.
int held_aufstellen(Spiel& s, int ueber);
void feldwechsel_pruefen(Spiel& s);
void tuer_pruefen(Spiel& s);
int Feldschritt(const Spiel& s);

// The path of a file of field n: "Spielfeld\<n>\feld<n>" + endung.
std::string felddatei(int n, const char* endung);

}  // namespace spiel
