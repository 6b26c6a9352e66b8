#include "game/shell/startargumente.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "basis/dateien.h"

namespace spiel {

namespace {

const std::string SKALIERUNG = "--skalierung";
const std::string PASSEND = "passend";

// A whole number of at least 1, digits only.
std::optional<int> ganze_zahl(const std::string& text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int wert = 0;
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    if (fehler != std::errc() || ende != text.data() + text.size() || wert < 1) return std::nullopt;
    return wert;
}

// The value of --skalierung: a factor, or "passend"; false for anything else.
bool skalierung_setzen(Startargumente& a, const std::string& wert) {
    if (wert == PASSEND) {
        a.skalierung.reset();
        a.skalierung_passend = true;
        return true;
    }
    const auto n = ganze_zahl(wert);
    if (!n) return false;
    a.skalierung = n;
    a.skalierung_passend = false;
    return true;
}

}  // namespace

Startargumente argumente_lesen(const std::vector<std::string>& argumente) {
    Startargumente a;
    for (std::size_t i = 0; i < argumente.size(); ++i) {
        const std::string& arg = argumente[i];
        if (arg == "--fenster") {
            a.fenster = true;
            a.vollbild = false;
        } else if (arg == "--vollbild") {
            a.vollbild = true;
            a.fenster = false;
        } else if (arg == SKALIERUNG) {
            // The value is the next argument, unless that is an option of its own.
            if (i + 1 >= argumente.size() || argumente[i + 1].rfind("--", 0) == 0) {
                a.unbekannt.push_back(arg);
                continue;
            }
            const std::string& wert = argumente[++i];
            if (!skalierung_setzen(a, wert)) a.unbekannt.push_back(arg + " " + wert);
        } else if (arg.rfind(SKALIERUNG + "=", 0) == 0) {
            if (!skalierung_setzen(a, arg.substr(SKALIERUNG.size() + 1))) a.unbekannt.push_back(arg);
        } else {
            a.unbekannt.push_back(arg);
        }
    }
    return a;
}

plattform::Aufrufbeschreibung aufrufbeschreibung() {
    return {"morvandel",
            "Kleines Abenteuerspiel auf gekachelten Feldern, gespielt im Vollbild.",
            {{SKALIERUNG, "N",
              "zeigt jedes Pixel der Spielfläche als N × N Bildpunkte (N ganze Zahl ab 1, oder \"passend\": so groß, "
              "wie sie passt), auch bei den nächsten Starts"},
             {"--fenster", "", "spielt in einem Fenster statt im Vollbild"},
             {"--vollbild", "", "spielt im Vollbild, auch wenn zuletzt im Fenster gespielt wurde"}}};
}

double skalierung_passend(int breite, int hoehe) {
    if (breite <= 0 || hoehe <= 0) return 1.0;
    return std::min(static_cast<double>(breite) / SPIELFLAECHE_BREITE, static_cast<double>(hoehe) / SPIELFLAECHE_HOEHE);
}

oberflaeche::Darstellung darstellung_waehlen(std::optional<int> skalierung, int breite, int hoehe, std::string* hinweis) {
    if (!skalierung) return {skalierung_passend(breite, hoehe), true};
    // A forced factor keeps whole pixels; one that does not fit would cut the
    // game area off, so the largest whole factor that fits is taken instead.
    const int passt = std::max(1, static_cast<int>(std::floor(skalierung_passend(breite, hoehe))));
    const int faktor = std::min(*skalierung, passt);
    if (faktor != *skalierung && hinweis)
        *hinweis = "morvandel: Skalierung " + std::to_string(*skalierung) + " passt nicht auf den Bildschirm (" +
                   std::to_string(breite) + " × " + std::to_string(hoehe) + "), es gilt " + std::to_string(faktor);
    return {static_cast<double>(faktor), false};
}

Anzeigeplatz anzeigeplatz_waehlen(bool fenster, std::optional<int> skalierung, QSize schirm, QRect frei,
                                  QMargins rahmen, std::string* hinweis) {
    if (!fenster) return {darstellung_waehlen(skalierung, schirm.width(), schirm.height(), hinweis), QRect(QPoint(0, 0), schirm)};
    // The frame takes its widths off the room; what is left holds the game area.
    const QRect raum = frei.marginsRemoved(rahmen);
    Anzeigeplatz p{darstellung_waehlen(skalierung, raum.width(), raum.height(), hinweis), {}};
    const QSize groesse(static_cast<int>(std::lround(SPIELFLAECHE_BREITE * p.darstellung.faktor)),
                        static_cast<int>(std::lround(SPIELFLAECHE_HOEHE * p.darstellung.faktor)));
    // A game area larger than the room (factor 1 on a small desktop) keeps its top left corner, and so its title, in it.
    p.innen = QRect(raum.x() + std::max(0, (raum.width() - groesse.width()) / 2),
                    raum.y() + std::max(0, (raum.height() - groesse.height()) / 2), groesse.width(), groesse.height());
    return p;
}

std::filesystem::path soundfont_waehlen(const std::filesystem::path& wurzel) {
    const std::filesystem::path r3 = wurzel / "usr/share/sounds/sf2/FluidR3_GM.sf2";
    // "RIFF", the size, "sfbk": the start of every SF2 file.
    const auto [anfang, fehler] = plattform::datei_anfang_lesen(r3, 12);
    if (fehler || anfang.size() < 12 || std::memcmp(anfang.data(), "RIFF", 4) != 0 ||
        std::memcmp(anfang.data() + 8, "sfbk", 4) != 0)
        return {};
    return r3;
}

}  // namespace spiel
