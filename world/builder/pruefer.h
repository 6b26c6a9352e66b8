#pragma once
// The checks of a built game folder: every file the programs read exists and
// parses, the world keeps the rules of walking, exits and doors that the
// game's arithmetic needs, and every sign and every person a hero can face
// has its text, each line fitting its window in the game's font. The rules of
// the fields and across them are those of formats/weltregeln.h, which the
// field editor checks with too; here are the files around them (intro,
// monsters, tune database, pictures and sounds). Measuring text needs a
// QGuiApplication.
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
