#include "editor/kartenregeln.h"

#include <system_error>

#include "basis/pfade.h"
#include "formats/feld.h"
#include "formats/text.h"

namespace editor::kartenregeln {

namespace fs = std::filesystem;
namespace Feldtyp = formate::Feldtyp;

Welt welt_lesen(const fs::path& spielordner) {
    Welt welt;
    const auto felder = plattform::pfad_finden(spielordner, "Spielfeld");
    if (!felder) return welt;
    std::error_code ec;
    for (fs::directory_iterator it(*felder, ec), ende; !ec && it != ende; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const long long n = formate::zahl_aus_text(name);
        if (n == 0 || n > 32767 || name != std::to_string(n)) continue;
        Weltfeld f;
        f.nummer = static_cast<int>(n);
        if (const auto p = plattform::pfad_finden(spielordner, formate::felddatei(f.nummer, ".fd"))) {
            const auto gelesen = formate::feld_lesen(*p);
            if (!gelesen.fehler) f.spiel = formate::spielfeld_aus_datei(gelesen.wert);
        }
        welt[f.nummer] = f;
    }
    return welt;
}

namespace {

std::string zahl(int n) { return std::to_string(n); }

// Whether the hero can stand on (c, r) of f after arriving.
std::string ankunft_fehler(const formate::Spielfeld& f, int c, int r) {
    if (c < 1 || c > 30 || r < 2 || r > 22) return "die Ankunft (" + zahl(c) + ", " + zahl(r) + ") liegt ausserhalb des Feldes";
    if (f.Feldtyp[c][r] >= Feldtyp::Person) return "die Ankunft (" + zahl(c) + ", " + zahl(r) + ") ist ein Hindernis";
    return {};
}

}  // namespace

std::vector<Verbindung> verbindungen(const Welt& welt) {
    std::vector<Verbindung> alle;
    for (const auto& [n, f] : welt) {
        const int tuer = n >= 100 ? n % 10 : 0;
        for (int r = 0; r < formate::FELD_ZEILEN; ++r)
            for (int c = 0; c < formate::FELD_SPALTEN; ++c) {
                const int t = f.spiel.Feldtyp[c][r];
                int ueber = 0;
                if (t >= Feldtyp::WechselHoch && t <= Feldtyp::WechselLinks) {
                    ueber = t;
                    if (!formate::ausgang_test(f.spiel, ueber, c, r).wert) continue;
                } else if (t == Feldtyp::TuerRein) {
                    ueber = formate::UEBER_TUER_REIN;
                } else if (t == Feldtyp::TuerRaus) {
                    ueber = formate::UEBER_TUER_RAUS;
                } else {
                    continue;
                }
                Verbindung v;
                v.feld = n, v.c = c, v.r = r, v.tuer = ueber >= formate::UEBER_TUER_REIN;
                const auto [u, fehler] =
                    formate::uebergang(f.spiel, static_cast<std::int16_t>(n), tuer, ueber, c, r);
                if (fehler) {
                    v.kaputt = true;
                    v.worte = "fuehrt ueber den Bereich der Feldnummern hinaus";
                    alle.push_back(v);
                    continue;
                }
                v.ziel = u.level;
                const auto it = welt.find(v.ziel);
                if (it == welt.end()) {
                    v.kaputt = true;
                    v.worte = "fuehrt zu Feld " + zahl(v.ziel) + ", das es nicht gibt";
                    alle.push_back(v);
                    continue;
                }
                const int d = ueber == formate::UEBER_TUER_REIN ? f.spiel.Eventtyp[c][r]
                              : ueber == formate::UEBER_TUER_RAUS ? n % 10
                                                                   : tuer;
                const auto [ac, ar] = formate::ankunftszelle(it->second.spiel, ueber, c, r, d);
                v.ziel_c = ac, v.ziel_r = ar;
                if (ac == 0 && ar == 0) {
                    v.kaputt = true;
                    v.worte = v.tuer ? "die Tuer hat in Feld " + zahl(v.ziel) + " kein Gegenstueck"
                                     : "Feld " + zahl(v.ziel) + " hat keinen Ausgang zurueck";
                } else if (const std::string w = ankunft_fehler(it->second.spiel, ac, ar); !w.empty()) {
                    v.kaputt = true;
                    v.worte = w;
                }
                alle.push_back(v);
            }
    }
    return alle;
}

std::set<int> ohne_zugang(const Welt& welt, const fs::path&) {
    std::set<int> ohne;
    for (const auto& [n, f] : welt) ohne.insert(n);
    for (const Verbindung& v : verbindungen(welt))
        if (!v.kaputt && v.ziel != v.feld) ohne.erase(v.ziel);
    // A field with a start cell needs nothing leading to it.
    for (const auto& [n, f] : welt)
        if (formate::letzte_zelle([&f](int c, int r) { return f.spiel.Feldtyp[c][r] == Feldtyp::Start; }))
            ohne.erase(n);
    return ohne;
}

}  // namespace editor::kartenregeln
