#pragma once
// Text files of lines: Windows-1252, each line ended by CR LF. The strings
// given and returned here are UTF-8; the conversion happens at this edge.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/basis/fehler.h"

namespace formate {

// The lines of a file's bytes, UTF-8 (see zeilen_teilen for the line ends).
std::vector<std::string> textzeilen_aus_bytes(std::span<const std::uint8_t> bytes);
// Every line in Windows-1252 followed by CR LF.
std::vector<std::uint8_t> textzeilen_zu_bytes(const std::vector<std::string>& zeilen);

// Reads all lines (a last line without CR LF counts). Missing file: 53.
plattform::Fehler textdatei_lesen(const std::filesystem::path& datei, std::vector<std::string>& zeilen);
// Reads the first `zeilen` lines at most; what follows them is never read. Missing file: 53.
plattform::Fehler textdatei_anfang_lesen(const std::filesystem::path& datei, std::size_t zeilen,
                                         std::vector<std::string>& ergebnis);
// Writes every line followed by CR LF; the file is replaced atomically.
plattform::Fehler textdatei_schreiben(const std::filesystem::path& datei,
                                      const std::vector<std::string>& zeilen);

}  // namespace formate
