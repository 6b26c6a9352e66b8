#include "game/shell/startargumente.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "basis/dateien.h"
#include "basis/pfade.h"
#include "formats/feld.h"
#include "formats/welt.h"
#include "game/saves/spielstand.h"

namespace spiel {

namespace {

const std::string SKALIERUNG = "--skalierung";
const std::string PASSEND = "passend";
const std::string FELD = "--feld";
const std::string ZELLE = "--zelle";
const std::string SPIELSTAND = "--spielstand";
const std::string ORT = "--ort";
constexpr int PLAETZE = 4;

// A whole number of at least `ab`, digits only.
std::optional<int> ganze_zahl(const std::string& text, int ab = 1) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int wert = 0;
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    if (fehler != std::errc() || ende != text.data() + text.size() || wert < ab) return std::nullopt;
    return wert;
}

// "C,R" with C and R inside the layers (column 0 to 31, row 0 to 24).
std::optional<std::pair<int, int>> zelle_lesen(const std::string& text) {
    const std::size_t komma = text.find(',');
    if (komma == std::string::npos) return std::nullopt;
    const auto c = ganze_zahl(text.substr(0, komma), 0), r = ganze_zahl(text.substr(komma + 1), 0);
    if (!c || !r || *c >= formate::FELD_SPALTEN || *r >= formate::FELD_ZEILEN) return std::nullopt;
    return std::pair{*c, *r};
}

// "X,Y", two whole numbers from 0.
std::optional<QPoint> ort_lesen(const std::string& text) {
    const std::size_t komma = text.find(',');
    if (komma == std::string::npos) return std::nullopt;
    const auto x = ganze_zahl(text.substr(0, komma), 0), y = ganze_zahl(text.substr(komma + 1), 0);
    if (!x || !y) return std::nullopt;
    return QPoint(*x, *y);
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
    // The options whose value is a number or two, after a blank or '='.
    const std::string ZAHLOPTIONEN[] = {FELD, ZELLE, SPIELSTAND, ORT};
    std::vector<std::string> ohne_feld;  // --zelle and --spielstand as given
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
        } else if (const auto name = std::find_if(std::begin(ZAHLOPTIONEN), std::end(ZAHLOPTIONEN),
                                                  [&](const std::string& n) { return arg == n || arg.rfind(n + "=", 0) == 0; });
                   name != std::end(ZAHLOPTIONEN)) {
            // The value: after '=' or the next argument, unless that is an option of its own.
            std::string gegeben = arg, wert;
            if (arg.size() > name->size()) {
                wert = arg.substr(name->size() + 1);
            } else if (i + 1 < argumente.size() && argumente[i + 1].rfind("--", 0) != 0) {
                wert = argumente[++i];
                gegeben += " " + wert;
            }
            bool gut = false;
            if (*name == FELD) {
                a.feld = ganze_zahl(wert);
                gut = a.feld.has_value();
            } else if (*name == ZELLE) {
                a.zelle = zelle_lesen(wert);
                gut = a.zelle.has_value();
            } else if (*name == ORT) {
                a.ort = ort_lesen(wert);
                gut = a.ort.has_value();
            } else {
                const auto k = ganze_zahl(wert);
                gut = k && *k <= PLAETZE;
                a.spielstand = gut ? k : std::nullopt;
            }
            if (!gut) a.unbekannt.push_back(gegeben);
            else if (*name == ZELLE || *name == SPIELSTAND) ohne_feld.push_back(gegeben);
        } else {
            a.unbekannt.push_back(arg);
        }
    }
    // A cell or a slot means something only on the field a test starts on.
    if (!a.feld) a.unbekannt.insert(a.unbekannt.end(), ohne_feld.begin(), ohne_feld.end());
    return a;
}

Testortpruefung testort_pruefen(const Startargumente& a, const std::filesystem::path& spielordner,
                                const std::filesystem::path& spielstandordner) {
    Testortpruefung p;
    if (!a.feld) return p;
    Testort ort;
    ort.feld = *a.feld;
    ort.zelle = a.zelle;
    std::error_code ec;
    const auto ordner = plattform::pfad_finden(spielordner, formate::feldordner(*a.feld));
    if (!ordner || !std::filesystem::is_directory(*ordner, ec)) p.falsch.push_back(FELD + " " + std::to_string(*a.feld));
    if (a.spielstand) {
        const std::string name = spielstanddatei(*a.spielstand);
        std::optional<std::filesystem::path> datei;
        if (!spielstandordner.empty()) datei = plattform::pfad_finden(spielstandordner, name);
        if (!datei) datei = plattform::pfad_finden(spielordner, name);
        std::optional<formate::Spielstand> slot;
        if (datei) {
            const auto [gelesen, f] = formate::spielstand_lesen(*datei);
            if (!f && gelesen.Feld != 0) slot = gelesen;
        }
        // An empty slot, or one that cannot be read, has no hero to start with.
        if (!slot) p.falsch.push_back(SPIELSTAND + " " + std::to_string(*a.spielstand));
        ort.held = slot;
        ort.spielstand = *a.spielstand;
    }
    if (p.falsch.empty()) p.ort = ort;
    return p;
}

plattform::Aufrufbeschreibung aufrufbeschreibung() {
    return {"morvandel",
            "Kleines Abenteuerspiel auf gekachelten Feldern, gespielt im Vollbild.",
            {{SKALIERUNG, "N",
              "zeigt jedes Pixel der Spielfläche als N × N Bildpunkte (N ganze Zahl ab 1, oder \"passend\": so groß, "
              "wie sie passt), auch bei den nächsten Starts"},
             {"--fenster", "", "spielt in einem Fenster statt im Vollbild"},
             {"--vollbild", "", "spielt im Vollbild, auch wenn zuletzt im Fenster gespielt wurde"},
             {FELD, "N",
              "beginnt ohne Titelmenü und Intro auf Feld N (dem Ordner Spielfeld/N) zum Testen; was der Editor "
              "von dem Feld speichert, auf dem der Held steht, zeigt das Spiel sofort; Skalierung, Fenster und Ton "
              "bleiben für die nächsten Starts, wie sie waren"},
             {ZELLE, "C,R",
              "stellt den Helden mit --feld auf Spalte C und Zeile R der Ebenen, beide ab 0 gezählt (C 0 bis 31, "
              "R 0 bis 24); ohne die Option auf die Startzelle des Feldes"},
             {SPIELSTAND, "K", "nimmt mit --feld den Helden aus Platz K (1 bis 4) mit seinen Werten statt eines neuen"},
             {ORT, "X,Y",
              "öffnet das Fenster mit seiner linken oberen Ecke (mit Rahmen) bei Bildpunkt X,Y des Bildschirms; "
              "es bleibt ganz im freien Platz des Desktops"}}};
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

QRect fenster_an_ort(QSize innen, QPoint ort, QRect frei, QMargins rahmen) {
    const int breite = innen.width() + rahmen.left() + rahmen.right();
    const int hoehe = innen.height() + rahmen.top() + rahmen.bottom();
    // Into the room from the right and the foot first, then from the left and the top: the title stays inside.
    const int x = std::max(frei.left(), std::min(ort.x(), frei.left() + frei.width() - breite));
    const int y = std::max(frei.top(), std::min(ort.y(), frei.top() + frei.height() - hoehe));
    return QRect(QPoint(x + rahmen.left(), y + rahmen.top()), innen);
}

std::optional<std::string> ort_auf_schirm(const Startargumente& a, const std::vector<QRect>& schirme) {
    if (!a.ort || std::any_of(schirme.begin(), schirme.end(), [&a](const QRect& r) { return r.contains(*a.ort); }))
        return std::nullopt;
    return ORT + " " + std::to_string(a.ort->x()) + "," + std::to_string(a.ort->y());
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
