#pragma once
// Save game save0<n>.sav: record 1 of a file of 128-byte records, little-endian,
// 23 + L bytes for a name of L characters.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "basis/fehler.h"

namespace formate {

constexpr int SPIELSTAND_RECORD = 128;
constexpr int SPIELSTAND_FESTE_BYTES = 23;  // the record without the name

struct Spielstand {
    std::string Name;          // UTF-8
    char Geschlecht = '\0';    // 'M' or 'W'; '\0' in an empty slot
    std::uint8_t Staerke = 0;
    std::uint8_t Schild = 0;
    std::int16_t HP = 0, MP = 0, HPmax = 0, MPmax = 0;
    std::int16_t Reserve1 = 0, Reserve2 = 0;
    std::int16_t Feld = 0;     // 0 marks an empty slot
    std::int16_t Oben = 0;     // top of the hero image, twips
    std::int16_t Links = 0;    // left of the hero image, twips
};

// An empty file is an empty slot; a name length that runs past the data or
// past 128 bytes also reads as an empty slot, never reading beyond the data.
// So does a record cut short anywhere before its last byte (23 + L).
Spielstand spielstand_aus_bytes(std::span<const std::uint8_t> bytes);
// The record: 23 + L bytes (a name is cut so that the record fits 128 bytes).
std::vector<std::uint8_t> spielstand_zu_bytes(const Spielstand& s);

// The record; 53 when missing. With a failure the save is an empty slot (Spielstand{}).
plattform::Ergebnis<Spielstand> spielstand_lesen(const std::filesystem::path& datei);
plattform::Fehler spielstand_schreiben(const std::filesystem::path& datei, const Spielstand& s);

}  // namespace formate
