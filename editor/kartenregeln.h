#pragma once
// The world rules the map draws by, in one place: the world read from the
// game folder, every exit and door with where it leads and whether it is
// broken, and the fields nothing leads to. They are the rules of the world's
// validator (formats/weltregeln.h); the map has none of its own.
#include <filesystem>
#include <optional>
#include <set>

#include "formats/weltregeln.h"

namespace editor::kartenregeln {

using formate::Verbindung;
using formate::Welt;
using formate::Weltfeld;

// Every field of the game folder that the rules read (a field without its .fd file is none).
inline Welt welt_lesen(const std::filesystem::path& spielordner) { return formate::welt_lesen(spielordner); }
// Field n read anew the same way; nothing when its .fd file cannot be read.
inline std::optional<Weltfeld> weltfeld_lesen(const std::filesystem::path& spielordner, int n) {
    return formate::weltfeld_lesen(spielordner, n);
}
inline std::vector<Verbindung> verbindungen(const Welt& welt) { return formate::verbindungen(welt); }
// The fields nothing leads to: those the rules' walk of the hero from field 11 through every
// exit and door never reaches (Weltbefunde::unerreichbare_felder); none without field 11.
std::set<int> ohne_zugang(const Welt& welt);

}  // namespace editor::kartenregeln
