#pragma once
// Text files of lines: Windows-1252, each line ended by CR LF. The strings
// given and returned here are UTF-8; the conversion happens at this edge.
//
// Bounds. Every reader takes only the head of a file that it needs: a
// number of lines, each of at most TEXTZEILE_HOECHSTENS bytes. A line
// longer than that is cut after TEXTZEILE_HOECHSTENS bytes and ends the
// reading there, as if the file ended with it: the lines of signs, the
// intro and the monster stats hold a few dozen characters, and a line a
// hundred times as long is no text but a damaged file. So a file of any size
// costs at most its needed lines times the bound, and the bytes behind them
// are never read.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "basis/fehler.h"

namespace formate {

// The longest line a reader takes, in bytes without its line end.
constexpr std::size_t TEXTZEILE_HOECHSTENS = 4096;
// The most lines a reader takes of any file (the intro needs 256, a sign file 36).
constexpr std::size_t TEXTDATEI_HOECHSTE_ZEILEN = 1024;

// The bytes that the first `zeilen` lines of a file can take at most, line ends
// included (capped at TEXTDATEI_HOECHSTE_ZEILEN lines): the head a reader reads.
constexpr std::size_t textkopf_bytes(std::size_t zeilen) {
    return (zeilen < TEXTDATEI_HOECHSTE_ZEILEN ? zeilen : TEXTDATEI_HOECHSTE_ZEILEN) * (TEXTZEILE_HOECHSTENS + 2);
}

// The part of a text that the readers take: all of it, or up to the first
// line longer than TEXTZEILE_HOECHSTENS, cut after that many bytes.
std::string_view text_begrenzen(std::string_view text);

// The first `hoechstens` lines of a file's bytes, UTF-8 (see zeilen_teilen for
// the line ends); a line longer than TEXTZEILE_HOECHSTENS is cut and is the last.
std::vector<std::string> textzeilen_aus_bytes(std::span<const std::uint8_t> bytes,
                                              std::size_t hoechstens = TEXTDATEI_HOECHSTE_ZEILEN);
// Every line in Windows-1252 followed by CR LF.
std::vector<std::uint8_t> textzeilen_zu_bytes(const std::vector<std::string>& zeilen);

// Reads the lines of a file, as above: the first TEXTDATEI_HOECHSTE_ZEILEN at
// most (a last line without CR LF counts). Missing file: 53. With a failure
// there are no lines.
plattform::Ergebnis<std::vector<std::string>> textdatei_lesen(const std::filesystem::path& datei);
// Reads the first `zeilen` lines at most, as above. Missing file: 53.
plattform::Ergebnis<std::vector<std::string>> textdatei_anfang_lesen(const std::filesystem::path& datei,
                                                                     std::size_t zeilen);
// The head of a text file: its first lines, and the number of its lines up to a bound.
struct Textanfang {
    std::vector<std::string> zeilen;  // UTF-8
    std::size_t anzahl = 0;
};
// Reads the first `zeilen` lines as above and counts the lines of the file up
// to `zaehlen_bis` (at most TEXTDATEI_HOECHSTE_ZEILEN): one read of its head.
// With a failure there are no lines and the count is 0.
plattform::Ergebnis<Textanfang> textdatei_anfang_zaehlen(const std::filesystem::path& datei, std::size_t zeilen,
                                                         std::size_t zaehlen_bis);
// Writes every line followed by CR LF; the file is replaced atomically.
plattform::Fehler textdatei_schreiben(const std::filesystem::path& datei,
                                      const std::vector<std::string>& zeilen);

}  // namespace formate
