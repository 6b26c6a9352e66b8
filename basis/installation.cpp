#include "basis/installation.h"

#include <string>
#include <system_error>
#include <vector>

#include "basis/dateien.h"

namespace fs = std::filesystem;

namespace plattform {

namespace {

// Normalised, without a trailing separator.
fs::path normal(const fs::path& p) {
    fs::path n = p.lexically_normal();
    if (!n.has_filename() && n.has_relative_path()) n = n.parent_path();
    return n;
}

}  // namespace

Programmort programmort(const fs::path& eigener_ordner, int tiefe) {
    const fs::path ordner = normal(eigener_ordner);
    Programmort ort{ordner, false};
    // The names from the root of the tree down to the program's folder.
    std::vector<fs::path> unten;
    fs::path wurzel = ordner;
    for (int i = 0; i < tiefe; ++i) {
        if (!wurzel.has_relative_path()) return ort;
        unten.insert(unten.begin(), wurzel.filename());
        wurzel = wurzel.parent_path();
    }
    const auto [bytes, fehler] = datei_anfang_lesen(wurzel / INSTALLATIONSMARKE, 4096);
    if (fehler) return ort;
    std::string zeile(bytes.begin(), bytes.end());
    zeile = zeile.substr(0, zeile.find_first_of("\r\n"));
    while (!zeile.empty() && zeile.back() == ' ') zeile.pop_back();
    if (zeile.empty()) return ort;
    const fs::path spielordner = normal(wurzel / zeile);
    std::error_code ec;
    if (!fs::is_directory(spielordner, ec)) return ort;
    fs::path neu = spielordner;
    for (const fs::path& name : unten) neu /= name;
    return {neu, true};
}

}  // namespace plattform
