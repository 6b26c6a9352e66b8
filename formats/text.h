#pragma once
// Text rules that every file format and every screen share.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace formate {

// Number from text: leading blanks are skipped, then the leading decimal
// digits are read; no digits give 0. A sign (minus or plus) directly before
// the digits is honoured.
// The result saturates at the limits of long long.
long long zahl_aus_text(std::string_view text);

// Number to text as written into text files: one leading blank for a number
// that is not negative, a minus sign before a negative one (" 1", "-3").
std::string zahl_zu_text(long long zahl);

// Real number to whole number: to the nearest, halves to the even neighbour.
long long runden_gerade(double wert);

// Windows-1252 bytes to UTF-8 and back. All 256 byte values round-trip
// exactly: the five bytes that Windows-1252 leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the C1 control characters of the same value.
std::string cp1252_zu_utf8(std::string_view bytes);
// Characters that Windows-1252 cannot hold become '?'.
std::string utf8_zu_cp1252(std::string_view utf8);

// Splits text at CR LF (a lone LF or CR also ends a line). A last line
// without line end counts as a line; an empty text has no lines.
std::vector<std::string> zeilen_teilen(std::string_view text);

// Removes blanks at the end (only byte 32).
std::string_view rechts_trimmen(std::string_view text);
// Removes blanks at both ends (only byte 32).
std::string_view beidseitig_trimmen(std::string_view text);

}  // namespace formate
