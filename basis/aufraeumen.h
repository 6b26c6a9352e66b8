#pragma once
// Housekeeping at a program's start: what a killed writer left behind.
#include <filesystem>

namespace plattform {

// Removes from `ordner` (not from the folders below it) the temporary files
// of datei_ersetzen whose writer no longer runs: regular files named exactly
// TEMP_VORSILBE + name + TEMP_MITTE + process number + "-" + number. A file
// whose writer still runs, or of which that cannot be told, stays, as does
// everything else (links, folders, other names): the game, the editor and
// tonarchiv may write into the same folders at the same time. Failures are
// ignored; a file that cannot be removed now is tried again at the next start.
void liegengebliebene_entfernen(const std::filesystem::path& ordner);

}  // namespace plattform
