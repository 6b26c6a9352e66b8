#pragma once
// Save game save0<n>.sav: record 1 of a file of 128-byte records, little-endian,
// 23 + L bytes for a name of L characters.
#include <cstdint>
#include <filesystem>
#include <optional>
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

// Where the slots lie; the game and the editor (which lists them) follow the same rule.
// "save0<n>.sav".
std::string spielstanddatei(int n);
// The user's folder of save games: $XDG_DATA_HOME/morvandel, or
// $HOME/.local/share/morvandel when XDG_DATA_HOME is unset or not an absolute
// path; empty when neither is known.
std::filesystem::path benutzer_spielstandordner();
// Where the save games are written: the user's folder for an installed game
// and for a game folder in which this user cannot make a slot's file (root
// can write to any, so an installed game is known by its mark, not by the
// folder's permissions);
// otherwise empty, meaning the game folder itself. The slot screen reads the
// game folder's own file of a slot as long as the user's folder has none.
std::filesystem::path spielstandordner_waehlen(const std::filesystem::path& spielordner, bool installiert);
// The file of slot n to read: the one in `eigen` (the folder chosen above; empty
// for none), else the game folder's. Anything of that name is the slot, also
// what cannot be read (a folder, a pipe), so the game folder's file never
// stands in for the user's. Nothing when neither folder has one.
std::optional<std::filesystem::path> spielstanddatei_finden(const std::filesystem::path& spielordner,
                                                             const std::filesystem::path& eigen, int n);

}  // namespace formate
