#pragma once
// Whole-file reading and writing. Every whole-file write goes to a temporary
// file in the same folder, is flushed to disk and renamed over the old file,
// so that a crash never leaves a torn file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

#include "basis/fehler.h"

namespace plattform {

// Failures of reading: 53 only when nothing of the name exists; 70 when it may
// not be read, 57 for an input/output error, 75 for a folder and 54 for a
// device, pipe or socket in the file's place. A file is opened without
// blocking and refused unless it is a regular file, so a pipe never stalls.
// Each reader gives the bytes (or the count) and the failure; the bytes of a
// failed read are empty.

// Reads a whole file. 62 when it is larger than `hoechstens` bytes (nothing is read then).
Ergebnis<std::vector<std::uint8_t>> datei_lesen(const std::filesystem::path& datei, std::size_t hoechstens = 64u << 20);

// Reads the first `hoechstens` bytes of a file (fewer when it is shorter):
// the size of what follows never matters.
Ergebnis<std::vector<std::uint8_t>> datei_anfang_lesen(const std::filesystem::path& datei, std::size_t hoechstens);

// Reads a text file up to the end of its first `zeilen` lines (a line ends at CR,
// LF or CR LF; a last line without an end counts): what follows is never read.
Ergebnis<std::vector<std::uint8_t>> datei_zeilen_lesen(const std::filesystem::path& datei, std::size_t zeilen);
// Counts the lines of a text file, as above, stopping at `hoechstens`; nothing
// is kept. A read that fails half-way gives the lines counted up to it.
Ergebnis<std::size_t> datei_zeilen_zaehlen(const std::filesystem::path& datei, std::size_t hoechstens);

// Replaces the file atomically with `bytes`. 70 when the file is write-protected
// (no write permission for anyone) or the folder may not be written, 57 for an
// input/output error, 75 when a folder stands in the file's place, 76 when the
// folder is missing or the file cannot be written otherwise; the old file then
// stays as it was.
Fehler datei_ersetzen(const std::filesystem::path& datei, std::span<const std::uint8_t> bytes);

// Whether datei_ersetzen could make its temporary file beside `datei`, found
// out without writing anything: 76 when the folder is missing, 70 when it may
// not be written (also for root on a read-only file system).
Fehler datei_anlegbar(const std::filesystem::path& datei);

// A change of a file's head in place: replaces the file atomically with
// `kopf` followed by the old file's bytes from position `kopf.size()` on,
// copied in pieces, so that a long file costs no memory. A missing file
// becomes `kopf`; a file that cannot be read (any failure but 53) is not
// written; 62, writing nothing, when the old file is longer than `hoechstens`.
Fehler datei_kopf_ersetzen(const std::filesystem::path& datei, std::span<const std::uint8_t> kopf,
                           std::uint64_t hoechstens = 64u << 20);

// The temporary file of a replacement lies beside the file as
// TEMP_VORSILBE + name + TEMP_MITTE + the writer's process number + "-" + a number.
inline constexpr const char* TEMP_VORSILBE = ".";
inline constexpr const char* TEMP_MITTE = ".neu-";

// A new folder (its parent must exist): 75 when something of that name is
// there already, the numbers of datei_ersetzen otherwise.
Fehler ordner_anlegen(const std::filesystem::path& ordner);
// Renames folder `von` to `nach`, which must not exist yet (never replaces
// what is there: 75 then), on one file system at once.
Fehler ordner_umbenennen(const std::filesystem::path& von, const std::filesystem::path& nach);

// The failure for an errno of reading or writing, as above (0 gives no
// failure); it carries the errno as its cause.
Fehler fehler_aus_errno(int fehlernummer, bool beim_schreiben = false);

// For tests: a failure of the system at one step of the file access above.
// While set, `ausfall` is asked at each step with the file; an errno other
// than 0 makes that step fail as if the system had reported it. It may be
// asked on any thread.
enum class Dateischritt { oeffnen, lesen, anlegen, schreiben, umbenennen };
using Dateiausfall = std::function<int(Dateischritt, const std::filesystem::path&)>;
void dateiausfall_setzen(Dateiausfall ausfall);  // empty: no failure

}  // namespace plattform
