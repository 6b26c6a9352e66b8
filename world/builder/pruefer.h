#pragma once
// The checks of a built game folder: every file the programs read exists and
// parses, the world keeps the rules of walking, exits and doors that the
// game's arithmetic needs, and every sign and every person a hero can face
// has its text, each line fitting its window in the game's font. Measuring
// text needs a QGuiApplication.
#include <filesystem>
#include <string>
#include <vector>

namespace welt {

struct Pruefbericht {
    std::vector<std::string> verstoesse;  // each names field, cell and rule
    std::vector<std::string> hinweise;    // files not yet shipped (not a failure)
    int felder = 0;
    int erreichbare_felder = 0;
};

// Checks the game folder. `pflicht_medien`: pictures and tunes must exist too.
Pruefbericht welt_pruefen(const std::filesystem::path& spielordner, bool pflicht_medien = false);

}  // namespace welt
