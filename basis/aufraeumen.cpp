#include "basis/aufraeumen.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

#include "basis/dateien.h"

namespace fs = std::filesystem;

namespace plattform {

namespace {

bool ziffer(char z) { return z >= '0' && z <= '9'; }

// Takes the decimal number at the end of `rest` (as std::to_string writes it:
// no sign, no leading zero) off it; false when there is none.
bool zahl_am_ende(std::string_view& rest, std::string_view& zahl) {
    std::size_t anfang = rest.size();
    while (anfang > 0 && ziffer(rest[anfang - 1])) --anfang;
    zahl = rest.substr(anfang);
    if (zahl.empty() || (zahl.size() > 1 && zahl[0] == '0')) return false;
    rest = rest.substr(0, anfang);
    return true;
}

// The writer's process number of a temporary file's name, or 0 for a name of
// another shape. Read from the end, since the name of the replaced file may
// itself hold anything.
pid_t schreiber_des_namens(std::string_view name) {
    const std::string_view vorsilbe = TEMP_VORSILBE, mitte = TEMP_MITTE;
    std::string_view rest = name, nummer, prozess;
    if (!zahl_am_ende(rest, nummer) || rest.empty() || rest.back() != '-') return 0;
    rest.remove_suffix(1);
    if (!zahl_am_ende(rest, prozess) || !rest.ends_with(mitte)) return 0;
    rest.remove_suffix(mitte.size());
    if (!rest.starts_with(vorsilbe) || rest.size() == vorsilbe.size()) return 0;  // the file's name is not empty
    if (prozess.size() > 10) return 0;
    const long long p = std::stoll(std::string(prozess));
    return p > 0 && p <= INT_MAX ? static_cast<pid_t>(p) : 0;
}

// Only a process that is known to be gone: one that runs, or one that may not
// be asked (EPERM), may still be writing.
bool laeuft_nicht(pid_t p) { return ::kill(p, 0) == -1 && errno == ESRCH; }

}  // namespace

void liegengebliebene_entfernen(const fs::path& ordner) {
    std::error_code ec;
    fs::directory_iterator it(ordner, ec), ende;
    for (; !ec && it != ende; it.increment(ec)) {
        const fs::path& pfad = it->path();
        const pid_t p = schreiber_des_namens(pfad.filename().native());
        if (p == 0) continue;
        // The entry's own type: a link is never followed or removed.
        std::error_code typfehler;
        if (it->symlink_status(typfehler).type() != fs::file_type::regular || typfehler) continue;
        if (laeuft_nicht(p)) ::unlink(pfad.c_str());
    }
}

}  // namespace plattform
