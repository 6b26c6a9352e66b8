#pragma once
// Music database musikdaten.dtb: records of 52 bytes (title 25, work 25,
// length in seconds as signed 16-bit little-endian); record n for tune n.
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "basis/fehler.h"

namespace formate {

constexpr int MUSIKEINTRAG_BYTES = 52;
constexpr int MUSIK_TEXTLAENGE = 25;
constexpr int MUSIK_HOECHSTER_EINTRAG = 65535;

struct Musikeintrag {
    std::string Titel;  // UTF-8, blanks at both ends removed
    std::string Aus;
    std::int16_t Laenge = 0;
};

Musikeintrag musikeintrag_aus_bytes(std::span<const std::uint8_t, MUSIKEINTRAG_BYTES> bytes);
// Texts left-aligned, filled with blanks or cut to 25 characters.
std::array<std::uint8_t, MUSIKEINTRAG_BYTES> musikeintrag_zu_bytes(const Musikeintrag& e);

// Record nr (from 1) out of the bytes of a whole file. A record beyond the
// end reads as an empty record; the missing bytes of a record cut short read
// as blanks (texts) and 0 (length). 9 for nr below 1 (with Musikeintrag{}).
plattform::Ergebnis<Musikeintrag> musikeintrag_aus_datei(std::span<const std::uint8_t> datei, int nr);

// Record nr (from 1); only the records up to it are read. A record beyond
// the end of the file, or beyond MUSIK_HOECHSTER_EINTRAG (which no file the
// writer makes holds), reads as an empty record. Missing file: 53; nr below 1: 9;
// with a failure the record is Musikeintrag{}.
plattform::Ergebnis<Musikeintrag> musikeintrag_lesen(const std::filesystem::path& datei, int nr);
// Writes record nr (1 to MUSIK_HOECHSTER_EINTRAG, else 9); the file grows as
// needed (a gap is filled with empty records); a missing file is created.
plattform::Fehler musikeintrag_schreiben(const std::filesystem::path& datei, int nr, const Musikeintrag& e);

}  // namespace formate
