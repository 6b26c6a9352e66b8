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
// What a reading of a dialog file found beside the records: how many of
// the 6507 bytes the file holds, and the first byte of a text line that is
// a control character (1 to 31 or 127), which no text the editor writes
// holds: a file of other bytes than dialogs. NUL is a text byte never written.
struct Dialogbefund {
    std::size_t bytes = 0;
    int satz = 0;           // the record (1 to 9) of the first control character; 0: none
    int byte = 0;           // its offset in that record (0 to 719)
    std::uint8_t wert = 0;  // the byte
    bool vollstaendig() const { return bytes >= static_cast<std::size_t>(DIALOG_BYTES) * DIALOG_ANZAHL && satz == 0; }
};
Dialogbefund dialoge_pruefen(std::span<const std::uint8_t> bytes);
// As above, and what it found (with a failure: nothing).
plattform::Ergebnis<Dialoge> dialoge_lesen(const std::filesystem::path& datei, Dialogbefund& befund);
// Writes all nine records (records 1-7 end in CR LF), atomically replaced.
plattform::Fehler dialoge_schreiben(const std::filesystem::path& datei, const Dialoge& d);

}  // namespace formate
