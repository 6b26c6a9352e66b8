#pragma once
// The field file feld<n>.fd: four layers of 400 bytes (two cells per byte,
// 16 bytes per row), the tune number at position 1601 and the monster level
// at position 1602.
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "basis/fehler.h"

namespace formate {

constexpr int FELD_SPALTEN = 32;       // cells per row in the file
constexpr int FELD_ZEILEN = 25;
constexpr int LAYER_BYTES = 400;
constexpr int FELDDATEI_GROESSE = 1602;
constexpr int POS_MUSIKNUMMER = 1601;  // position counted from 1
constexpr int POS_MONSTERLEVEL = 1602;

// One layer as digits: [row][column], columns 0 to 31.
using Layer = std::array<std::array<std::uint8_t, FELD_SPALTEN>, FELD_ZEILEN>;

struct Felddatei {
    std::array<Layer, 4> layer{};   // 0 Feldtyp, 1 Eventtyp, 2 Personentyp, 3 Monstergebiet
    std::uint8_t Musiknummer = 0;
    std::uint8_t Monsterlevel = 0;
};

// Reading rule: the byte as upper-case hexadecimal text without leading zero,
// read as a decimal number v (leading digits, none gives 0); left v div 10,
// right v mod 10. 0x37 gives 3 and 7; 0x5A gives 0 and 5; 0xA5 gives 0 and 0.
void byte_lesen(std::uint8_t byte, std::uint8_t& links, std::uint8_t& rechts);
// Writing rule: left digit * 16 + right digit.
std::uint8_t byte_schreiben(std::uint8_t links, std::uint8_t rechts);

// Decodes the bytes of a field file; missing bytes of a short file read as 0.
Felddatei feld_aus_bytes(std::span<const std::uint8_t> bytes);
// Encodes a whole field file of exactly 1602 bytes.
std::vector<std::uint8_t> feld_zu_bytes(const Felddatei& feld);

// File access. Each writer returns no failure or an error number; each
// reader its value and no failure or an error number (with a failure the
// value is all zeros): 53 for a file that is missing where it is read, 76
// for a folder that is missing where it is written, 62 for a file larger
// than 64 MiB where it is changed (a change in place keeps every byte
// behind the record, copied in pieces; reading takes only the bytes it
// needs, whatever the size), 9 for a layer or position out of range, and
// the numbers of basis/dateien.h for a file that cannot be read or written.
plattform::Ergebnis<Felddatei> feld_lesen(const std::filesystem::path& datei);
// What a reading of a field file found beside its value: how many bytes of
// the 1602 the file holds (a shorter file reads its missing bytes as 0).
struct Feldbefund {
    std::size_t bytes = 0;
    bool vollstaendig() const { return bytes >= FELDDATEI_GROESSE; }
};
// As above, and what it found (with a failure: nothing, bytes 0).
plattform::Ergebnis<Felddatei> feld_lesen(const std::filesystem::path& datei, Feldbefund& befund);
// Writes the whole file (atomically replaced).
plattform::Fehler feld_schreiben(const std::filesystem::path& datei, const Felddatei& feld);
// The parts of a field file that a save changes; byte 1602, the monster
// level, always.
struct Feldteile {
    std::array<bool, 4> layer{};
    bool musiknummer = false;
};
// Changes the parts of the file that `teile` names to those of `feld` in one
// replacement: the file is read again, every other byte (those behind 1602
// too) stays as it was, and a failure leaves the whole file as it was. A
// shorter file grows to 1602 bytes (new bytes 0); a missing file is created;
// a file that cannot be read (any failure but 53) is not written.
plattform::Fehler feld_aendern(const std::filesystem::path& datei, const Felddatei& feld, const Feldteile& teile);
// Writes layer nummer (1 to 4) and byte 1602; every other byte of the file
// stays as it was. A shorter file grows to 1602 bytes (new bytes 0); a
// missing file is created.
plattform::Fehler layer_schreiben(const std::filesystem::path& datei, int nummer, const Layer& layer,
                                  std::uint8_t monsterlevel);
// Reads / writes one byte at a position counted from 1 (1601: Musiknummer).
// Reading past the end of the file gives 0; writing leaves all other bytes.
plattform::Ergebnis<std::uint8_t> feldbyte_lesen(const std::filesystem::path& datei, int position);
plattform::Fehler feldbyte_schreiben(const std::filesystem::path& datei, int position, std::uint8_t wert);

}  // namespace formate
