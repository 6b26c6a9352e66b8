#include "basis/pfade.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

#include "basis/dateien.h"

namespace fs = std::filesystem;

namespace plattform {

namespace {

// Splits at '\' and '/', dropping empty names.
std::vector<std::string> namen_teilen(std::string_view pfad) {
    std::vector<std::string> namen;
    std::string name;
    for (char c : pfad) {
        if (c == '\\' || c == '/') {
            if (!name.empty()) namen.push_back(std::move(name));
            name.clear();
        } else {
            name.push_back(c);
        }
    }
    if (!name.empty()) namen.push_back(std::move(name));
    return namen;
}

bool gleich_ohne_gross_klein(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The entry of folder `ordner` whose name is `name`: the exact one, else the
// first without regard to case in sorted order (so the choice never depends
// on the order in which the folder lists its entries).
std::optional<fs::path> eintrag_finden(const fs::path& ordner, const std::string& name) {
    std::error_code ec;
    fs::path genau = ordner / name;
    if (fs::symlink_status(genau, ec).type() != fs::file_type::not_found && !ec) return genau;
    std::vector<std::string> treffer;
    for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
        std::string n = it->path().filename().string();
        if (gleich_ohne_gross_klein(n, name)) treffer.push_back(std::move(n));
    }
    if (treffer.empty()) return std::nullopt;
    std::sort(treffer.begin(), treffer.end());
    return ordner / treffer.front();
}

fs::path normal(const fs::path& p) {
    std::error_code ec;
    fs::path absolut = fs::absolute(p, ec);
    if (ec) absolut = p;
    return absolut.lexically_normal();
}

// The names of `n` below `w` (both normalised), or nothing when `n` does not lie inside it.
std::optional<std::vector<std::string>> namen_unter_normal(const fs::path& w, const fs::path& n) {
    auto wi = w.begin();
    auto ni = n.begin();
    std::vector<std::string> rest;
    for (; wi != w.end(); ++wi) {
        if (wi->empty()) continue;  // trailing separator
        if (ni == n.end() || *ni != *wi) return std::nullopt;
        ++ni;
    }
    for (; ni != n.end(); ++ni) {
        if (!ni->empty() && *ni != ".") rest.push_back(ni->string());
    }
    return rest;
}

// The names of `p` below `wurzel`, or nothing when `p` does not lie inside it.
// Compared as spelt first, then with symbolic links resolved, so that a game
// folder reached through a link is recognised in either spelling.
std::optional<std::vector<std::string>> namen_unter(const fs::path& wurzel, const fs::path& p) {
    if (auto rest = namen_unter_normal(normal(wurzel), normal(p))) return rest;
    std::error_code ec1, ec2;
    fs::path w = fs::weakly_canonical(wurzel, ec1);
    fs::path n = fs::weakly_canonical(normal(p), ec2);
    if (ec1 || ec2) return std::nullopt;
    return namen_unter_normal(w.lexically_normal(), n.lexically_normal());
}

// Walks the names from `wurzel`; `letzter_darf_fehlen` keeps a missing last
// name as given (for files to be created).
std::optional<fs::path> aufloesen(const fs::path& wurzel, std::string_view pfad, const fs::path& von,
                                  bool letzter_darf_fehlen) {
    if (wurzel.empty()) return std::nullopt;
    std::string text(pfad);
    std::replace(text.begin(), text.end(), '\\', '/');

    // The names below the root, before case matching. ".." pops a name and
    // never climbs past the root.
    std::vector<std::string> namen;
    std::optional<std::vector<std::string>> absolut;
    if (!text.empty() && text.front() == '/') absolut = namen_unter(wurzel, fs::path(text));
    if (absolut) {
        // A native absolute path inside the game folder (lexically normalised).
        namen = *absolut;
    } else {
        // Relative to `von`; a leading separator is ignored.
        if (!von.empty()) {
            auto start = namen_unter(wurzel, von.is_absolute() ? von : wurzel / von);
            if (!start) return std::nullopt;
            namen = *start;
        }
        for (auto& name : namen_teilen(text)) {
            if (name == ".") continue;
            if (name == "..") {
                if (namen.empty()) return std::nullopt;  // climbs out of the game folder
                namen.pop_back();
                continue;
            }
            namen.push_back(std::move(name));
        }
    }

    std::error_code ec_wurzel;
    const fs::path wurzel_echt = fs::weakly_canonical(wurzel, ec_wurzel).lexically_normal();
    fs::path ort = wurzel;
    for (std::size_t i = 0; i < namen.size(); ++i) {
        std::error_code ec;
        if (!fs::is_directory(ort, ec)) return std::nullopt;
        auto gefunden = eintrag_finden(ort, namen[i]);
        if (!gefunden) {
            if (!(letzter_darf_fehlen && i + 1 == namen.size())) return std::nullopt;
            gefunden = ort / namen[i];
        } else if (fs::is_symlink(*gefunden, ec)) {
            // A symbolic link must lead to an existing entry inside the game
            // folder; a dangling one could later be written through to anywhere.
            fs::path ziel = fs::canonical(*gefunden, ec);
            if (ec || !namen_unter_normal(wurzel_echt, ziel)) return std::nullopt;
        }
        ort = *gefunden;
    }
    return ort;
}

}  // namespace

std::optional<fs::path> pfad_finden(const fs::path& wurzel, std::string_view pfad, const fs::path& von) {
    return aufloesen(wurzel, pfad, von, false);
}

std::optional<fs::path> pfad_zum_schreiben(const fs::path& wurzel, std::string_view pfad, const fs::path& von) {
    auto p = aufloesen(wurzel, pfad, von, true);
    if (!p) return std::nullopt;
    std::error_code ec;
    if (fs::is_directory(*p, ec)) return std::nullopt;
    if (!fs::is_directory(p->parent_path(), ec)) return std::nullopt;
    return p;
}

bool FileExist(const fs::path& datei) {
    // Opened as every reader opens a file (without blocking, a regular file
    // only), reading nothing: a pipe put in its place never stalls.
    return !datei_anfang_lesen(datei, 0).fehler;
}

bool FileExist(const fs::path& wurzel, std::string_view pfad, const fs::path& von) {
    auto p = pfad_finden(wurzel, pfad, von);
    return p && FileExist(*p);
}

}  // namespace plattform
