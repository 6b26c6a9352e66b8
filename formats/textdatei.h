#pragma once
// Text files of lines: Windows-1252, each line ended by CR LF. The strings
// given and returned here are UTF-8; the conversion happens at this edge.
#include <filesystem>
#include <string>
#include <vector>

namespace formate {

// Reads all lines (a last line without CR LF counts). Missing file: 53.
int textdatei_lesen(const std::filesystem::path& datei, std::vector<std::string>& zeilen);
// Writes every line followed by CR LF; the file is replaced atomically.
int textdatei_schreiben(const std::filesystem::path& datei, const std::vector<std::string>& zeilen);

}  // namespace formate
