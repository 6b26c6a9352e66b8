#pragma once
// Dialog file feld<n>.txtd: nine records of 723 bytes, record r for person code r.
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "basis/fehler.h"

namespace formate {

constexpr int DIALOG_BYTES = 723;
constexpr int DIALOG_ANZAHL = 9;
constexpr int DIALOG_ZEILENLAENGE = 45;
constexpr int DIALOG_TYP_OFFSET = 720;

struct Dialog {
    std::array<std::uint8_t, DIALOG_BYTES> bytes{};  // a record never written is all NUL
};
using Dialoge = std::array<Dialog, DIALOG_ANZAHL>;  // index 0 holds record 1

// Line k (1-4) of group g (1-4) for display: UTF-8, NUL bytes shown as
// nothing, then trailing blanks removed (leading blanks stay). Empty for a
// group or line outside 1-4.
std::string dialog_zeile(const Dialog& d, int gruppe, int zeile);
// Stores a line left-aligned, padded with blanks to 45 characters, cut at 45
// (Windows-1252 characters). Nothing happens for a group or line outside 1-4.
void dialog_zeile_setzen(Dialog& d, int gruppe, int zeile, std::string_view utf8);
// The type digit: 0 Infodialog, 1-4 monolog pages; a character that is not a
// digit counts as 0. The digits 5 to 9 are returned as they stand.
int dialogtyp(const Dialog& d);
void dialogtyp_setzen(Dialog& d, int typ);  // writes the digit '0' + typ; a typ outside 0-9 writes '0'

// Byte offset of line k of group g inside a record.
constexpr int dialog_offset(int gruppe, int zeile) { return 180 * (gruppe - 1) + DIALOG_ZEILENLAENGE * (zeile - 1); }

// Missing records of a short file read as all NUL; bytes after 6507 are ignored.
Dialoge dialoge_aus_bytes(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> dialoge_zu_bytes(const Dialoge& d);
// CR LF into the last two bytes of records 1 to 7; records 8 and 9 keep theirs.
void zeilenenden_setzen(Dialoge& d);

// The nine records; 53 when missing. With a failure every record is all NUL.
plattform::Ergebnis<Dialoge> dialoge_lesen(const std::filesystem::path& datei);
// Writes all nine records (records 1-7 end in CR LF), atomically replaced.
plattform::Fehler dialoge_schreiben(const std::filesystem::path& datei, const Dialoge& d);

}  // namespace formate
