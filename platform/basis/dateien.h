#pragma once
// Whole-file reading and writing. Every whole-file write goes to a temporary
// file in the same folder, is flushed to disk and renamed over the old file,
// so that a crash never leaves a torn file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/basis/fehler.h"

namespace plattform {

// Reads a whole file. 53 when it is missing or not a regular file, 62 when it
// is larger than `hoechstens` bytes (nothing is read then).
Fehler datei_lesen(const std::filesystem::path& datei, std::vector<std::uint8_t>& bytes,
                   std::size_t hoechstens = 64u << 20);

// Reads the first `hoechstens` bytes of a file (fewer when it is shorter):
// the size of what follows never matters. 53 when it is missing or not a regular file.
Fehler datei_anfang_lesen(const std::filesystem::path& datei, std::size_t hoechstens, std::vector<std::uint8_t>& bytes);

// Reads a text file up to the end of its first `zeilen` lines (a line ends at CR,
// LF or CR LF; a last line without an end counts): what follows is never read.
// 53 when it is missing or not a regular file.
Fehler datei_zeilen_lesen(const std::filesystem::path& datei, std::size_t zeilen, std::vector<std::uint8_t>& bytes);
// Counts the lines of a text file, as above, stopping at `hoechstens`; nothing is kept.
Fehler datei_zeilen_zaehlen(const std::filesystem::path& datei, std::size_t hoechstens, std::size_t& anzahl);

// Replaces the file atomically with `bytes`. 70 when the file is write-protected
// (no write permission for anyone): it stays as it was. 76 when the folder is missing or
// the file cannot be written; the old file then stays as it was.
Fehler datei_ersetzen(const std::filesystem::path& datei, std::span<const std::uint8_t> bytes);

}  // namespace plattform
