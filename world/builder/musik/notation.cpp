#include "world/builder/musik/notation.h"

#include <charconv>
#include <cmath>

namespace welt::musik {

namespace {

std::string_view beschnitten(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> woerter(std::string_view s) {
    std::vector<std::string_view> w;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        std::size_t a = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > a) w.push_back(s.substr(a, i - a));
    }
    return w;
}

bool ganzzahl(std::string_view s, long long& wert) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), wert);
    return ec == std::errc() && p == s.data() + s.size();
}

bool kommazahl(std::string_view s, double& wert) {
    // Digits, one optional point; no locale involved.
    if (s.empty()) return false;
    double ganz = 0, teil = 0, stelle = 0.1;
    bool punkt = false, ziffer = false;
    for (char c : s) {
        if (c == '.' && !punkt) {
            punkt = true;
        } else if (c >= '0' && c <= '9') {
            ziffer = true;
            if (punkt) {
                teil += (c - '0') * stelle;
                stelle /= 10;
            } else {
                ganz = ganz * 10 + (c - '0');
            }
        } else {
            return false;
        }
    }
    wert = ganz + teil;
    return ziffer;
}

int tonklasse(int n) { return ((n % 12) + 12) % 12; }

}  // namespace

plattform::Ergebnis<Tonart> tonart_lesen(std::string_view grundton, std::string_view modus) {
    const plattform::Ergebnis<Tonart> unbekannt{{}, plattform::FEHLER_INDEX};
    static constexpr int stammtoene[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (grundton.empty() || grundton.size() > 2) return unbekannt;
    char b = grundton[0];
    if (b >= 'a' && b <= 'g') b = static_cast<char>(b - 'a' + 'A');
    if (b < 'A' || b > 'G') return unbekannt;
    int pc = stammtoene[b - 'A'];
    if (grundton.size() == 2) {
        if (grundton[1] == '#') pc += 1;
        else if (grundton[1] == 'b') pc -= 1;
        else return unbekannt;
    }
    struct Modus {
        std::string_view name;
        std::array<int, 7> leiter;
        int elternabstand;  // semitones from the tonic to the major key of the same signature
        bool moll;
    };
    static const Modus modi[] = {
        {"dur", {0, 2, 4, 5, 7, 9, 11}, 0, false},         {"moll", {0, 2, 3, 5, 7, 8, 10}, 3, true},
        {"harmonisch", {0, 2, 3, 5, 7, 8, 11}, 3, true},   {"dorisch", {0, 2, 3, 5, 7, 9, 10}, 10, false},
        {"phrygisch", {0, 1, 3, 5, 7, 8, 10}, 8, false},   {"lydisch", {0, 2, 4, 6, 7, 9, 11}, 7, false},
        {"mixolydisch", {0, 2, 4, 5, 7, 9, 10}, 5, false},
    };
    // Key signature of each major key, by the pitch class of its tonic.
    static constexpr int dur_vorzeichen[12] = {0, -5, 2, -3, 4, -1, 6, 1, -4, 3, -2, 5};
    for (const Modus& m : modi) {
        if (m.name != modus) continue;
        Tonart t;
        t.grundton = tonklasse(pc);
        t.leiter = m.leiter;
        t.moll = m.moll;
        t.vorzeichen = dur_vorzeichen[tonklasse(pc + m.elternabstand)];
        return {t, {}};
    }
    return unbekannt;
}

plattform::Ergebnis<Akkord> akkord_lesen(std::string_view z, const Tonart& t) {
    const plattform::Ergebnis<Akkord> unbekannt{{}, plattform::FEHLER_INDEX};
    int versatz = 0;
    if (!z.empty() && (z[0] == 'b' || z[0] == '#')) {
        versatz = z[0] == 'b' ? -1 : 1;
        z.remove_prefix(1);
    }
    std::size_t n = 0;
    while (n < z.size() && (z[n] == 'I' || z[n] == 'V' || z[n] == 'i' || z[n] == 'v')) ++n;
    if (n == 0) return unbekannt;
    std::string_view ziffer = z.substr(0, n);
    std::string_view endung = z.substr(n);
    bool gross = ziffer[0] == 'I' || ziffer[0] == 'V';
    for (char c : ziffer)
        if ((c == 'I' || c == 'V') != gross) return unbekannt;
    static constexpr std::string_view namen[7] = {"i", "ii", "iii", "iv", "v", "vi", "vii"};
    int stufe = -1;
    for (int i = 0; i < 7; ++i) {
        std::string_view nm = namen[i];
        if (nm.size() != ziffer.size()) continue;
        bool gleich = true;
        for (std::size_t k = 0; k < nm.size(); ++k)
            if ((ziffer[k] | 0x20) != nm[k]) gleich = false;
        if (gleich) stufe = i;
    }
    if (stufe < 0) return unbekannt;
    std::vector<int> iv = gross ? std::vector<int>{0, 4, 7} : std::vector<int>{0, 3, 7};
    if (endung == "") {
    } else if (endung == "o") {
        iv = {0, 3, 6};
    } else if (endung == "+") {
        iv = {0, 4, 8};
    } else if (endung == "7") {
        iv.push_back(10);
    } else if (endung == "maj7") {
        iv.push_back(11);
    } else if (endung == "o7") {
        iv = {0, 3, 6, 9};
    } else if (endung == "6") {
        iv.push_back(9);
    } else if (endung == "sus4") {
        iv = {0, 5, 7};
    } else if (endung == "sus2") {
        iv = {0, 2, 7};
    } else {
        return unbekannt;
    }
    Akkord a;
    a.grundton = tonklasse(t.grundton + t.leiter[static_cast<std::size_t>(stufe)] + versatz);
    for (int i : iv) a.toene.push_back(tonklasse(a.grundton + i));
    return {a, {}};
}

bool takt_zusammengesetzt(int zaehler, int nenner) { return nenner == 8 && zaehler % 3 == 0 && zaehler > 3; }

int schlaege_je_takt(int zaehler, int nenner) {
    return takt_zusammengesetzt(zaehler, nenner) ? zaehler / 3 : zaehler;
}

int ticks_je_schlag(int zaehler, int nenner, int teilung) {
    int achtel = teilung / 2;
    return takt_zusammengesetzt(zaehler, nenner) ? 3 * achtel : teilung * 4 / nenner;
}

int ticks_je_takt(int zaehler, int nenner, int teilung) { return zaehler * teilung * 4 / nenner; }

std::uint32_t mikrosekunden_je_viertel(const Stueck& s) {
    double viertel_je_schlag = takt_zusammengesetzt(s.zaehler, s.nenner) ? 1.5 : 4.0 / s.nenner;
    return static_cast<std::uint32_t>(std::lround(60000000.0 / (s.tempo * viertel_je_schlag)));
}

int takte_gesamt(const Stueck& s) {
    int n = 0;
    for (const std::string& t : s.form) {
        auto it = s.teile.find(t);
        if (it != s.teile.end()) n += static_cast<int>(it->second.size());
    }
    return n;
}

namespace {

struct Leser {
    bool piano;
    std::vector<Stueck>& stuecke;
    std::string& meldung;
    int zeile = 0;

    bool fehler(const std::string& was) {
        meldung = "Musikquelle Zeile " + std::to_string(zeile) + ": " + was;
        return false;
    }

    // The styles each voice knows; the first is taken when none is named.
    static const std::vector<std::string_view>& arten(std::string_view rolle) {
        static const std::vector<std::string_view> akkorde = {"halte",   "puls",   "nachschlag", "arpeggio",
                                                              "harfe",   "synkope", "walzer",    "alberti",
                                                              "stride",  "akkorde", "oktaven"};
        static const std::vector<std::string_view> links = {"alberti", "puls",   "nachschlag", "arpeggio",
                                                            "harfe",   "synkope", "walzer",    "halte",
                                                            "stride",  "akkorde", "oktaven"};
        static const std::vector<std::string_view> bass = {"halte",    "schritt",  "puls",  "achtel",
                                                           "treibend", "wandernd", "walzer"};
        static const std::vector<std::string_view> trommeln = {"ruhig", "tanz", "rock",  "marsch", "jagd",
                                                               "schreiten", "hand", "holz", "fest"};
        static const std::vector<std::string_view> rechts = {"einfach", "terz", "sexte", "oktave"};
        static const std::vector<std::string_view> einfach = {"einfach"};
        if (rolle == "harmonie") return akkorde;
        if (rolle == "links") return links;
        if (rolle == "bass") return bass;
        if (rolle == "schlagzeug") return trommeln;
        if (rolle == "rechts") return rechts;
        return einfach;
    }

    bool stimme_lesen(const std::vector<std::string_view>& w, Stimme& st) {
        if (!stimme_werte_lesen(w, st)) return false;
        const auto& erlaubt = arten(w[0]);
        if (st.art.empty()) st.art = std::string(erlaubt.front());
        for (std::string_view a : erlaubt)
            if (a == st.art) return true;
        return fehler("unbekannte art=" + st.art + " fuer " + std::string(w[0]));
    }

    bool stimme_werte_lesen(const std::vector<std::string_view>& w, Stimme& st) {
        st.da = true;
        for (std::size_t i = 1; i < w.size(); ++i) {
            auto gl = w[i].find('=');
            if (gl == std::string_view::npos) return fehler("erwartet schluessel=wert: " + std::string(w[i]));
            std::string_view k = w[i].substr(0, gl), v = w[i].substr(gl + 1);
            long long zahl = 0;
            if (k == "art") {
                st.art = std::string(v);
            } else if (k == "lage") {
                auto strich = v.find('-');
                long long a = 0, b = 0;
                if (strich == std::string_view::npos || !ganzzahl(v.substr(0, strich), a) ||
                    !ganzzahl(v.substr(strich + 1), b) || a < 12 || b > 115 || b < a + 7)
                    return fehler("lage tief-hoch erwartet");
                st.tief = static_cast<int>(a);
                st.hoch = static_cast<int>(b);
            } else if (k == "legato") {
                if (!kommazahl(v, st.legato) || st.legato < 0.2 || st.legato > 1) return fehler("legato 0.2..1 erwartet");
            } else if (k == "dichte") {
                if (!kommazahl(v, st.dichte) || st.dichte > 1) return fehler("dichte 0..1 erwartet");
            } else if (k == "programm" || k == "staerke" || k == "pan" || k == "hall") {
                if (!ganzzahl(v, zahl) || zahl < 0 || zahl > 127) return fehler(std::string(k) + " 0..127 erwartet");
                int z = static_cast<int>(zahl);
                if (k == "programm") st.programm = z;
                else if (k == "staerke") st.staerke = z;
                else if (k == "pan") st.pan = z;
                else st.hall = z;
            } else {
                return fehler("unbekannter Schluessel " + std::string(k));
            }
        }
        return true;
    }

    bool teil_lesen(std::string_view rest, Stueck& s) {
        auto gl = rest.find('=');
        if (gl == std::string_view::npos) return fehler("teil <Name> = Akkorde erwartet");
        std::string name(beschnitten(rest.substr(0, gl)));
        if (name.empty() || name.find(' ') != std::string::npos) return fehler("Teilname fehlt");
        std::vector<Takt>& takte = s.teile[name];
        std::string_view akkorde = rest.substr(gl + 1);
        while (true) {
            auto strich = akkorde.find('|');
            std::string_view takt = beschnitten(akkorde.substr(0, strich));
            Takt t;
            for (std::string_view z : woerter(takt)) {
                const auto [a, unbekannt] = akkord_lesen(z, s.tonart);
                if (unbekannt) return fehler("unbekannter Akkord " + std::string(z));
                t.akkorde.push_back(a);
            }
            if (t.akkorde.empty()) return fehler("leerer Takt in Teil " + name);
            if (static_cast<int>(t.akkorde.size()) > schlaege_je_takt(s.zaehler, s.nenner))
                return fehler("mehr Akkorde als Schlaege im Takt");
            takte.push_back(std::move(t));
            if (strich == std::string_view::npos) break;
            akkorde.remove_prefix(strich + 1);
        }
        return true;
    }

    // Checks a finished piece; faults are reported at its "stueck" line.
    bool pruefen(const Stueck& s) {
        auto fehler_bei = [&](const std::string& was) {
            meldung = "Musikquelle Zeile " + std::to_string(s.zeile) + ": " + s.datei + ": " + was;
            return false;
        };
        if (s.form.empty()) return fehler_bei("form fehlt");
        for (const std::string& t : s.form)
            if (!s.teile.count(t)) return fehler_bei("Teil " + t + " fehlt");
        if (!s.melodie.da) return fehler_bei(piano ? "rechts fehlt" : "melodie fehlt");
        if (piano && !s.harmonie.da) return fehler_bei("links fehlt");
        if (!piano && (!s.bass.da || !s.harmonie.da)) return fehler_bei("harmonie oder bass fehlt");
        if (piano && s.programm > 7) return fehler_bei("Klavierprogramm 0..7 erwartet");
        return true;
    }

    bool lesen(std::string_view text) {
        bool tonart_gesetzt = false;
        std::size_t a = 0;
        while (a <= text.size()) {
            std::size_t e = text.find('\n', a);
            if (e == std::string_view::npos) e = text.size();
            std::string_view z = text.substr(a, e - a);
            a = e + 1;
            ++zeile;
            // A comment is a '#' standing alone (at the line start or after a blank, and
            // followed by a blank or the line end); '#' inside a word is a sharp (F#, #IV).
            for (std::size_t i = 0; i < z.size(); ++i) {
                bool vorn = i == 0 || z[i - 1] == ' ' || z[i - 1] == '\t';
                bool hinten = i + 1 >= z.size() || z[i + 1] == ' ' || z[i + 1] == '\t' || z[i + 1] == '\r';
                if (z[i] == '#' && vorn && hinten) {
                    z = z.substr(0, i);
                    break;
                }
            }
            z = beschnitten(z);
            if (z.empty()) continue;
            auto w = woerter(z);
            std::string_view k = w[0];
            if (k == "stueck") {
                if (!stuecke.empty() && !pruefen(stuecke.back())) return false;
                if (w.size() != 2) return fehler("stueck <Datei> erwartet");
                Stueck s;
                s.datei = std::string(w[1]);
                s.zeile = zeile;
                s.piano = piano;
                stuecke.push_back(std::move(s));
                tonart_gesetzt = false;
                continue;
            }
            if (stuecke.empty()) return fehler("stueck erwartet");
            Stueck& s = stuecke.back();
            long long zahl = 0;
            if (k == "titel") {
                s.titel = std::string(beschnitten(z.substr(5)));
            } else if (k == "tempo") {
                if (w.size() != 2 || !kommazahl(w[1], s.tempo) || s.tempo < 30 || s.tempo > 240)
                    return fehler("tempo 30..240 erwartet");
            } else if (k == "takt") {
                if (!s.teile.empty()) return fehler("takt vor den Teilen angeben");
                auto strich = w.size() == 2 ? w[1].find('/') : std::string_view::npos;
                long long zae = 0, nen = 0;
                if (strich == std::string_view::npos || !ganzzahl(w[1].substr(0, strich), zae) ||
                    !ganzzahl(w[1].substr(strich + 1), nen))
                    return fehler("takt z/n erwartet");
                bool bekannt = (nen == 4 && zae >= 2 && zae <= 5) || (nen == 8 && (zae == 6 || zae == 9 || zae == 12));
                if (!bekannt) return fehler("unbekannter Takt");
                s.zaehler = static_cast<int>(zae);
                s.nenner = static_cast<int>(nen);
            } else if (k == "tonart") {
                if (!s.teile.empty()) return fehler("tonart vor den Teilen angeben");
                const auto tonart = w.size() == 3 ? tonart_lesen(w[1], w[2])
                                                  : plattform::Ergebnis<Tonart>{{}, plattform::FEHLER_INDEX};
                if (tonart.fehler) return fehler("tonart <Ton> <Modus> erwartet");
                s.tonart = tonart.wert;
                tonart_gesetzt = true;
            } else if (k == "samen") {
                if (w.size() != 2 || !ganzzahl(w[1], zahl) || zahl < 0) return fehler("samen <Zahl> erwartet");
                s.samen = static_cast<std::uint64_t>(zahl);
            } else if (k == "programm") {
                if (w.size() != 2 || !ganzzahl(w[1], zahl) || zahl < 0 || zahl > 127)
                    return fehler("programm 0..127 erwartet");
                s.programm = static_cast<int>(zahl);
            } else if (k == "teil") {
                if (!tonart_gesetzt) return fehler("tonart vor den Teilen angeben");
                if (!teil_lesen(z.substr(4), s)) return false;
            } else if (k == "form") {
                s.form.clear();
                for (std::size_t i = 1; i < w.size(); ++i) s.form.emplace_back(w[i]);
            } else if (!piano && k == "melodie") {
                if (!stimme_lesen(w, s.melodie)) return false;
            } else if (!piano && k == "harmonie") {
                if (!stimme_lesen(w, s.harmonie)) return false;
            } else if (!piano && k == "bass") {
                if (!stimme_lesen(w, s.bass)) return false;
            } else if (!piano && k == "gegenstimme") {
                if (!stimme_lesen(w, s.gegenstimme)) return false;
            } else if (!piano && k == "schlagzeug") {
                if (!stimme_lesen(w, s.schlagzeug)) return false;
            } else if (piano && k == "rechts") {
                if (!stimme_lesen(w, s.melodie)) return false;
            } else if (piano && k == "links") {
                if (!stimme_lesen(w, s.harmonie)) return false;
            } else {
                return fehler("unbekanntes Wort " + std::string(k));
            }
        }
        if (stuecke.empty()) return fehler("kein Stueck");
        return pruefen(stuecke.back());
    }
};

}  // namespace

plattform::Ergebnis<Notenbefund> noten_lesen(std::string_view text, bool piano) {
    plattform::Ergebnis<Notenbefund> r;
    Leser l{piano, r.wert.stuecke, r.wert.meldung};
    if (!l.lesen(text)) r.fehler = plattform::FEHLER_INDEX;
    return r;
}

}  // namespace welt::musik
