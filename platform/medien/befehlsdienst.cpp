// Multimedia command strings: "Open <path> [type <device>] [Alias <name>]",
// "Play <name>", "Pause <name>", "Stop <name>", "Close <name>" and
// "Close all". Each opened name is a MIDI player that plays once.
#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "basis/pfade.h"
#include "platform/medien/medien_intern.h"

namespace plattform {

namespace {

std::string_view gestutzt(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string klein(std::string_view s) {
    std::string k(s);
    for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return k;
}

// The last place of ` wort ` (any case, blanks around it) in s, or npos.
std::size_t letztes_wort(std::string_view s, std::string_view wort) {
    const std::string k = klein(s);
    const std::string w = " " + klein(wort) + " ";
    return k.rfind(w);
}

std::string_view erstes_wort(std::string_view& rest) {
    rest = gestutzt(rest);
    std::size_t ende = 0;
    while (ende < rest.size() && !std::isspace(static_cast<unsigned char>(rest[ende]))) ++ende;
    const std::string_view wort = rest.substr(0, ende);
    rest = gestutzt(rest.substr(ende));
    return wort;
}

std::string_view ohne_anfuehrung(std::string_view s) {
    s = gestutzt(s);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return s;
}

}  // namespace

struct Befehlsdienst::Intern {
    Medien& medien;
    std::filesystem::path wurzel;
    std::map<std::string, std::unique_ptr<Midispieler>> geraete;  // by name in lower case

    int oeffnen(std::string_view rest) {
        // "<path> type <device> alias <name>": the path may hold blanks, so
        // the key words are looked for from the end.
        std::string name;
        if (const auto a = letztes_wort(" " + std::string(rest) + " ", "alias"); a != std::string::npos) {
            // a counts in the padded text: it is the blank before "alias" in rest, shifted by one.
            const std::string_view nach = a + 6 <= rest.size() ? rest.substr(a + 6) : std::string_view{};
            name = klein(ohne_anfuehrung(nach));
            rest = rest.substr(0, a == 0 ? 0 : a - 1);
            if (name.empty()) return ANGABE_FEHLT;
        }
        std::string art = "sequencer";
        if (const auto t = letztes_wort(" " + std::string(rest) + " ", "type"); t != std::string::npos) {
            const std::string_view nach = t + 5 <= rest.size() ? rest.substr(t + 5) : std::string_view{};
            art = klein(gestutzt(nach));
            rest = rest.substr(0, t == 0 ? 0 : t - 1);
        }
        const std::string_view pfad = ohne_anfuehrung(rest);
        if (pfad.empty()) return ANGABE_FEHLT;
        if (art != "sequencer") return GERAET_UNBEKANNT;
        if (name.empty()) name = klein(pfad);
        if (geraete.count(name)) return NAME_VERGEBEN;
        const auto datei = pfad_finden(wurzel, pfad);
        if (!datei) return DATEI_FEHLT;
        auto spieler = std::make_unique<Midispieler>(medien, false);
        spieler->setze_datei(*datei);
        if (const Fehler f = spieler->fehler()) return f == FEHLER_DATEI_FEHLT ? DATEI_FEHLT : DATEI_UNLESBAR;
        geraete.emplace(name, std::move(spieler));
        return 0;
    }
};

Befehlsdienst::Befehlsdienst(Medien& medien, std::filesystem::path wurzel)
    : d_(std::make_unique<Intern>(Intern{medien, std::move(wurzel), {}})) {}

Befehlsdienst::~Befehlsdienst() = default;

int Befehlsdienst::senden(std::string_view befehl) {
    std::string_view rest = befehl;
    const std::string wort = klein(erstes_wort(rest));
    if (wort == "open") return d_->oeffnen(rest);
    if (wort != "play" && wort != "pause" && wort != "stop" && wort != "close" && wort != "resume") {
        return BEFEHL_UNBEKANNT;
    }
    const std::string name = klein(ohne_anfuehrung(erstes_wort(rest)));
    if (name.empty()) return ANGABE_FEHLT;
    if (wort == "close" && name == "all") {
        d_->geraete.clear();
        return 0;
    }
    const auto it = d_->geraete.find(name);
    if (it == d_->geraete.end()) return GERAET_UNBEKANNT;
    Midispieler& s = *it->second;
    if (wort == "play" || wort == "resume") {
        s.spielen();
    } else if (wort == "pause") {
        s.pausieren();
    } else if (wort == "stop") {
        s.stoppen();
    } else {
        d_->geraete.erase(it);
    }
    return 0;
}

}  // namespace plattform
