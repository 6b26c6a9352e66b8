#include "basis/aufruf.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace plattform {

namespace {

const Aufrufoption HILFE{"--help", "", "zeigt diese Hilfe und endet"};
const Aufrufoption VERSION{"--version", "", "zeigt Programmname und Version und endet"};

// The toolkit's own options (they take one value unless marked), written with
// one dash or two, the value after a blank or '='.
struct Werkzeugoption {
    std::string_view name;
    bool mit_wert;
};
constexpr std::array<Werkzeugoption, 20> WERKZEUGOPTIONEN{{
    {"platform", true}, {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true}, {"qwindowtitle", true}, {"session", true},
    {"display", true}, {"geometry", true}, {"name", true}, {"title", true}, {"visual", true},
    {"style", true}, {"stylesheet", true}, {"reverse", false}, {"widgetcount", false},
    {"nograb", false}, {"dograb", false}, {"sync", false},
}};

// The toolkit option `arg` stands for, if any, and whether its value is in it already.
const Werkzeugoption* werkzeugoption(std::string_view arg, bool* wert_darin) {
    if (arg.size() < 2 || arg[0] != '-') return nullptr;
    arg.remove_prefix(arg[1] == '-' ? 2 : 1);
    const auto gleich = arg.find('=');
    *wert_darin = gleich != std::string_view::npos;
    const std::string_view name = arg.substr(0, gleich);
    for (const Werkzeugoption& o : WERKZEUGOPTIONEN)
        if (o.name == name && (o.mit_wert || !*wert_darin)) return &o;
    return nullptr;
}

std::string mit_wert(const Aufrufoption& o) { return o.wert.empty() ? o.name : o.name + " " + o.wert; }

}  // namespace

std::string aufruf_hilfe(const Aufrufbeschreibung& b) {
    std::vector<Aufrufoption> alle = b.optionen;
    alle.push_back(HILFE);
    alle.push_back(VERSION);
    std::string text = "Aufruf: " + b.programm;
    std::size_t breite = 0;
    for (const Aufrufoption& o : alle) {
        text += " [" + mit_wert(o) + "]";
        breite = std::max(breite, mit_wert(o).size());
    }
    text += "\n" + b.zweck + "\n\nOptionen:\n";
    for (const Aufrufoption& o : alle)
        text += "  " + mit_wert(o) + std::string(breite - mit_wert(o).size() + 2, ' ') + o.beschreibung + "\n";
    return text;
}

std::string aufruf_version(const std::string& programm) { return programm + " " MORVANDEL_VERSION "\n"; }

std::vector<std::string> eigene_argumente(int argc, char** argv) {
    std::vector<std::string> eigene;
    for (int i = 1; i < argc; ++i) {
        bool wert_darin = false;
        if (const Werkzeugoption* o = werkzeugoption(argv[i], &wert_darin)) {
            if (o->mit_wert && !wert_darin) ++i;
            continue;
        }
        eigene.emplace_back(argv[i]);
    }
    return eigene;
}

std::optional<Aufrufantwort> aufruf_antwort(const Aufrufbeschreibung& b, const std::vector<std::string>& eigene,
                                            const std::vector<std::string>& unbekannt) {
    for (const std::string& arg : eigene) {
        if (arg == HILFE.name) return Aufrufantwort{0, aufruf_hilfe(b), ""};
        if (arg == VERSION.name) return Aufrufantwort{0, aufruf_version(b.programm), ""};
    }
    if (unbekannt.empty()) return std::nullopt;
    std::string zeile = b.programm + ": nicht verstanden:";
    for (const std::string& u : unbekannt) zeile += " " + u;
    return Aufrufantwort{AUFRUF_FALSCH, "", zeile + "\n" + aufruf_hilfe(b)};
}

std::optional<Aufrufantwort> aufruf_antwort(const Aufrufbeschreibung& b, const std::vector<std::string>& eigene) {
    return aufruf_antwort(b, eigene, eigene);
}

int aufruf_beenden(const Aufrufantwort& a) {
    std::fputs(a.ausgabe.c_str(), stdout);
    std::fputs(a.fehler.c_str(), stderr);
    std::fflush(stdout);
    return a.status;
}

}  // namespace plattform
