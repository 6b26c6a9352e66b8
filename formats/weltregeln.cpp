#include "formats/weltregeln.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <set>
#include <tuple>
#include <utility>

#include "formats/text.h"
#include "formats/textdatei.h"
#include "basis/dateien.h"
#include "basis/pfade.h"

namespace formate {

namespace {

namespace fs = std::filesystem;

std::string zahl(long long n) { return std::to_string(n); }

std::string zellname(int c, int r) { return "(" + zahl(c) + ", " + zahl(r) + ")"; }

int typ(const Weltfeld& f, int c, int r) { return f.spiel.Feldtyp[c][r]; }
int event(const Weltfeld& f, int c, int r) { return f.spiel.Eventtyp[c][r]; }
int person(const Weltfeld& f, int c, int r) { return f.spiel.Personentyp[c][r]; }
int gebiet(const Weltfeld& f, int c, int r) { return f.spiel.Monstergebiet[c][r]; }

bool im_raster(int c, int r) { return c >= 0 && c < SPIELFELD_SPALTEN && r >= 0 && r < SPIELFELD_ZEILEN; }

// What a reader gives for a file that the resolver may not have found: nothing
// found reads as a missing file (53).
template <typename Leser>
auto gefunden_lesen(const std::optional<fs::path>& p, Leser lesen) -> decltype(lesen(*p)) {
    if (!p) return {{}, plattform::FEHLER_DATEI_FEHLT};
    return lesen(*p);
}

plattform::Ergebnis<std::vector<std::uint8_t>> bytes_lesen(const fs::path& p) { return plattform::datei_lesen(p); }

// The names of the exits UEBER_HOCH to UEBER_LINKS in the words.
const char* ausgangsname(int ueber) {
    static const char* const namen[] = {"oben", "rechts", "unten", "links"};
    return namen[ueber - UEBER_HOCH];
}

constexpr int HAUPTFELDER[9] = {11, 12, 13, 21, 22, 23, 31, 32, 33};

// The door number the hero carries on field n: that of the door he came in by
// on a sub-field (10 × main field + 7 to 9, and the fields beside it), else 0.
int tuernummer_auf(int n) { return n > 99 && n % 10 >= Eventtyp::Tuer1 ? n % 10 : 0; }

void musik_suchen(Weltfeld& f, const fs::path& spielordner) {
    if (spielordner.empty()) return;
    f.musik_gesucht = true;
    const std::string_view name = musikdatei(f.musik);
    f.musik_da = !name.empty() && plattform::pfad_finden(spielordner, musik_pfad(name)).has_value();
}

// Line 4 of each entry is its background number as the editor writes it:
// " 1" to " 6". The game reads any number there; another one shows the
// blank panel or, beyond the 16-bit range, an overflow.
void hintergrundzeilen_pruefen(Weltfeld& f, const std::vector<std::string>& zeilen) {
    for (int e = 1; e <= SCHILD_EINTRAEGE; ++e) {
        const std::size_t i = static_cast<std::size_t>(4 * e - 1);
        if (i >= zeilen.size()) break;  // a short file is reported by the count of its lines
        bool gut = false;
        for (int h = 1; h <= 6; ++h) gut = gut || zeilen[i] == zahl_zu_text(h);
        if (!gut)
            f.lesefehler.push_back({f.nummer, 2, -1, -1,
                                    "Schildeintrag " + zahl(e) + ": Zeile " + zahl(static_cast<long long>(i + 1)) +
                                        " (Hintergrund) ist \"" + zeilen[i] + "\" statt \" 1\" bis \" 6\""});
    }
}

// ---------------------------------------------------------------- the rules of one field

class Feldpruefung {
public:
    Feldpruefung(const Welt& welt, const Weltfeld& f, const Textbreite& breite, std::vector<Befund>& aus)
        : welt_(welt), f_(f), breite_(breite), aus_(aus) {}

    void lauf() {
        for (const Befund& b : f_.lesefehler) aus_.push_back(b);
        musik_pruefen();
        zellen_pruefen();
        schilder_pruefen();
        for (const Verbindung& v : verbindungen(welt_, f_.nummer))
            if (v.kaputt) aus_.push_back({v.feld, v.schicht, v.c, v.r, v.worte});
        personen_pruefen();
    }

private:
    void befund(int schicht, int c, int r, std::string worte) { aus_.push_back({f_.nummer, schicht, c, r, std::move(worte)}); }

    void musik_pruefen() {
        const std::string_view name = musikdatei(f_.musik);
        if (name.empty()) befund(0, -1, -1, "Musiknummer " + zahl(f_.musik) + " nicht in 1-19");
        else if (f_.musik_gesucht && !f_.musik_da) befund(0, -1, -1, "die Musik " + musik_pfad(name) + " fehlt");
    }

    void zellen_pruefen() {
        bool start = false;
        std::array<int, 16> personen{};  // a cell holds one nibble: 0 to 15
        int monsterzellen = 0;
        std::pair<int, int> erste_monsterzelle{-1, -1};
        for (int r = 0; r < FELD_ZEILEN; ++r)
            for (int c = 0; c < FELD_SPALTEN; ++c) {
                const int t = typ(f_, c, r), e = event(f_, c, r), p = person(f_, c, r);
                const bool rand = r == 0 || r == FELD_ZEILEN - 1 || c == 0 || c == FELD_SPALTEN - 1;
                if (rand && !(t == Feldtyp::Hindernis || (t >= Feldtyp::WechselHoch && t <= Feldtyp::WechselLinks)))
                    befund(1, c, r, "der Rand muss Hindernis oder Ausgang sein (Feldtyp " + zahl(t) + ")");
                if (t == Feldtyp::Start) start = true;
                if (t == Feldtyp::TuerRein && (e < Eventtyp::Tuer1 || e > Eventtyp::Tuer3))
                    befund(2, c, r, "Tür ohne Türnummer 7-9");
                if (e >= Eventtyp::Tuer1 && t != Feldtyp::TuerRein) befund(2, c, r, "Türnummer außerhalb einer Tür");
                if (e == Eventtyp::Piano && (r == 0 || typ(f_, c, r - 1) < Feldtyp::Person))
                    befund(2, c, r, "über dem Klavierplatz steht kein Klavier (Hindernis)");
                if (p > 0) {
                    ++personen[p];
                    if (p > LETZTE_PERSON) befund(3, c, r, "Personencode " + zahl(p) + " hat keine Person");
                    const bool mit_bild = p < PERSON_OHNE_BILD;
                    if (mit_bild && t != Feldtyp::Person)
                        befund(3, c, r, "Person " + zahl(p) + " steht nicht auf Feldtyp 8");
                    if (!mit_bild && t < Feldtyp::Person)
                        befund(3, c, r, "Person " + zahl(p) + " ohne Bild steht nicht hinter einem Hindernis");
                    // (1, 2) is where the game places nobody: an image found there stays hidden.
                    if (mit_bild && c == 1 && r == 2) befund(3, c, r, "eine Person auf (1, 2) wird nicht gezeigt");
                }
                if (t == Feldtyp::Person && p == 0) befund(1, c, r, "Feldtyp 8 ohne Person");
                if (gebiet(f_, c, r) > 5) befund(4, c, r, "Monstergebiet über 5");
                if (gebiet(f_, c, r) != 0 && t == Feldtyp::Leer && monsterzellen++ == 0) erste_monsterzelle = {c, r};
            }
        if (!start) befund(1, -1, -1, "kein Startfeld (Feldtyp 1)");
        if (f_.spiel.Monsterlevel > 15)
            befund(0, -1, -1, "Monsterlevel " + zahl(f_.spiel.Monsterlevel) + " nicht in 0-15");
        // Monsters lurk on a field only from level 1 on: the cells marked for them do nothing.
        if (f_.spiel.Monsterlevel == 0 && monsterzellen > 0)
            befund(4, erste_monsterzelle.first, erste_monsterzelle.second,
                   "Monsterlevel 0, aber " + zahl(monsterzellen) + (monsterzellen == 1 ? " Monsterzelle" : " Monsterzellen"));
        for (int p = 1; p < PERSON_OHNE_BILD; ++p)
            if (personen[static_cast<std::size_t>(p)] > 1) befund(3, -1, -1, "Person " + zahl(p) + " steht mehrfach");
    }

    // The first cell (row by row) that carries event e; (−1, −1) for none.
    std::pair<int, int> eventzelle(int e) const {
        for (int r = 0; r < FELD_ZEILEN; ++r)
            for (int c = 0; c < FELD_SPALTEN; ++c)
                if (event(f_, c, r) == e) return {c, r};
        return {-1, -1};
    }

    // A line wider than `platz` is drawn in a smaller font.
    void breite_pruefen(int schicht, std::pair<int, int> zelle, const std::string& wo, const std::string& text,
                        double platz) {
        if (!breite_) return;
        const double b = breite_(text);
        if (b > platz)
            befund(schicht, zelle.first, zelle.second,
                   wo + " ist " + zahl(std::llround(b)) + " Twips breit, Platz " + zahl(std::llround(platz)) + ": \"" +
                       text + "\"");
    }

    void schilder_pruefen() {
        for (int e = Eventtyp::Schild1; e <= Eventtyp::Objekt; ++e) {
            const auto [c, r] = eventzelle(e);
            if (c < 0) continue;
            const Schildeintrag& s = f_.schilder[static_cast<std::size_t>(e - 1)];
            if (s.zeilen[0].empty() && s.zeilen[1].empty() && s.zeilen[2].empty())
                befund(2, c, r, "Schildeintrag " + zahl(e) + " ohne Text");
            if (s.hintergrund < 1 || s.hintergrund > 6)
                befund(2, c, r, "Schildeintrag " + zahl(e) + " mit Hintergrund " + zahl(s.hintergrund));
        }
        // Every line of the five entries must fit the sign window.
        for (int e = 1; e <= SCHILD_EINTRAEGE; ++e)
            for (int k = 1; k <= 3; ++k)
                breite_pruefen(2, eventzelle(e), "Schildeintrag " + zahl(e) + " Zeile " + zahl(k),
                               f_.schilder[static_cast<std::size_t>(e - 1)].zeilen[static_cast<std::size_t>(k - 1)],
                               SCHILDZEILE_TWIPS);
    }

    static bool gruppe_leer(const Dialog& d, int g) {
        for (int k = 1; k <= 4; ++k)
            if (!dialog_zeile(d, g, k).empty()) return false;
        return true;
    }

    // The record of person p, whom a hero can face from cell (c, r)'s side: a
    // text on every page its type shows, and every line shown fits the dialog window.
    void dialog_pruefen(int p, int c, int r) {
        const Dialog& d = f_.dialoge[static_cast<std::size_t>(p - 1)];
        const std::string wer = "Person " + zahl(p);
        const std::uint8_t typbyte = d.bytes[DIALOG_TYP_OFFSET];
        if (typbyte < '0' || typbyte > '4')
            befund(3, c, r, wer + ": Dialogtyp ist Byte " + zahl(typbyte) + " statt '0' bis '4'");
        const int typ = dialogtyp(d);
        // The pages the game shows: the four groups of an information dialog, the
        // first `typ` of a monologue (a type beyond 4 never leaves its first page).
        const int gezeigt = typ == 0 ? 4 : typ <= 4 ? typ : 1;
        for (int g = 1; g <= gezeigt; ++g)
            for (int k = 1; k <= 4; ++k)
                breite_pruefen(3, {c, r}, wer + ": Gruppe " + zahl(g) + " Zeile " + zahl(k), dialog_zeile(d, g, k),
                               DIALOGZEILE_TWIPS);
        const int gruppen = typ == 0 ? 4 : std::clamp(typ, 1, 4);
        bool leer = true;
        for (int g = 1; g <= gruppen; ++g) leer = leer && gruppe_leer(d, g);
        if (leer) {
            befund(3, c, r, wer + " hat keinen Text");
            return;
        }
        if (typ >= 1 && typ <= 4)
            for (int g = 1; g <= typ; ++g)
                if (gruppe_leer(d, g))
                    befund(3, c, r, wer + ": Monolog von " + zahl(typ) + " Seiten: Seite " + zahl(g) + " leer");
        if (typ == 0) {
            // The question and its three choices, then an answer for each choice.
            for (int k = 1; k <= 4; ++k)
                if (dialog_zeile(d, 1, k).empty()) befund(3, c, r, wer + ": Infodialog: Gruppe 1 Zeile " + zahl(k) + " leer");
            for (int g = 2; g <= 4; ++g)
                if (gruppe_leer(d, g)) befund(3, c, r, wer + ": Infodialog: Antwort in Gruppe " + zahl(g) + " leer");
        }
    }

    // Each person 1 to 7 a hero could face on this field (a free cell beside
    // it, inside the frame), once, at the first such cell.
    void personen_pruefen() {
        std::array<bool, PERSONENCODES> geprueft{};
        for (int r = 1; r < FELD_ZEILEN - 1; ++r)
            for (int c = 1; c < FELD_SPALTEN - 1; ++c) {
                const int p = person(f_, c, r);
                if (p <= 0 || p > LETZTE_PERSON || geprueft[static_cast<std::size_t>(p)]) continue;
                bool gegenueber = false;
                for (auto [sc, sr] : {std::pair{c, r + 1}, {c - 1, r}, {c, r - 1}, {c + 1, r}}) {
                    if (sc < 1 || sc > FELD_SPALTEN - 2 || sr < 1 || sr > FELD_ZEILEN - 2) continue;
                    const int t = typ(f_, sc, sr);
                    if (t < Feldtyp::TuerRein) gegenueber = true;
                }
                if (!gegenueber) continue;
                geprueft[static_cast<std::size_t>(p)] = true;
                dialog_pruefen(p, c, r);
            }
    }

    const Welt& welt_;
    const Weltfeld& f_;
    const Textbreite& breite_;
    std::vector<Befund>& aus_;
};

// ---------------------------------------------------------------- exits and doors

// Where an arrival cell lies: inside the grid on a free cell, or why not.
std::string ankunft_fehler(const Weltfeld& ziel, int ac, int ar) {
    if (!im_raster(ac, ar)) return "außerhalb des Feldes";
    if (typ(ziel, ac, ar) >= Feldtyp::Person) return "ein Hindernis";
    return {};
}

void feldverbindungen(const Welt& welt, const Weltfeld& f, std::vector<Verbindung>& aus) {
    const int n = f.nummer;
    const int tuer = tuernummer_auf(n);
    auto ankunft = [&](Verbindung& v, const std::string& was, const Weltfeld& ziel, std::pair<int, int> zelle) {
        v.ziel_c = zelle.first;
        v.ziel_r = zelle.second;
        const std::string warum = ankunft_fehler(ziel, zelle.first, zelle.second);
        if (warum.empty()) return;
        v.kaputt = true;
        v.worte = was + " führt auf Feld " + zahl(v.ziel) + " Zelle " + zellname(zelle.first, zelle.second) + ", " + warum;
    };
    for (int r = 0; r < FELD_ZEILEN; ++r)
        for (int c = 0; c < FELD_SPALTEN; ++c) {
            const int t = typ(f, c, r);
            if (t >= Feldtyp::WechselHoch && t <= Feldtyp::WechselLinks) {
                // The exit tests run up, right, down, left; the first that holds takes the hero.
                for (int ueber = UEBER_HOCH; ueber <= UEBER_LINKS; ++ueber) {
                    if (!ausgang_test(f.spiel, ueber, c, r).wert) continue;
                    Verbindung v{n, c, r, 1, false, -1, -1, -1, false, {}};
                    const std::string was = std::string("der Ausgang nach ") + ausgangsname(ueber);
                    const auto [u, uf] = uebergang(f.spiel, static_cast<std::int16_t>(n), tuer, ueber, c, r);
                    auto it = uf ? welt.end() : welt.find(u.level);
                    if (uf) {
                        v.kaputt = true;
                        v.worte = was + " führt über den Bereich der Feldnummern hinaus";
                    } else if (v.ziel = u.level; it == welt.end()) {
                        v.kaputt = true;
                        v.worte = was + " führt zu Feld " + zahl(u.level) + ", das es nicht gibt";
                    } else {
                        const auto z = ankunftszelle(it->second.spiel, ueber, c, r, tuer);
                        if (z == std::pair{0, 0}) {
                            v.kaputt = true;
                            v.worte = was + " führt zu Feld " + zahl(u.level) + ", das keinen Streifen zurück hat";
                        } else {
                            ankunft(v, was, it->second, z);
                        }
                    }
                    aus.push_back(v);
                    break;
                }
            } else if (t == Feldtyp::TuerRein) {
                const int d = event(f, c, r);
                Verbindung v{n, c, r, 1, true, -1, -1, -1, false, {}};
                const std::string was = "die Tür " + zahl(d);
                const auto [ziel, fehler] = unterfeld(static_cast<std::int16_t>(n), d);
                auto it = fehler ? welt.end() : welt.find(ziel);
                if (fehler) {
                    v.kaputt = true;
                    v.worte = was + " führt über den Bereich der Feldnummern hinaus";
                } else if (v.ziel = ziel; it == welt.end()) {
                    v.kaputt = true;
                    v.worte = was + " führt zu Feld " + zahl(ziel) + ", das es nicht gibt";
                } else {
                    const auto z = ankunftszelle(it->second.spiel, UEBER_TUER_REIN, c, r, d);
                    const auto [bc, br] = ankunftszelle(f.spiel, UEBER_TUER_RAUS, 0, 0, d);
                    if (z == std::pair{0, 0}) {
                        v.kaputt = true;
                        v.worte = was + " führt zu Feld " + zahl(ziel) + ", das keine Tür hinaus hat (Feldtyp 7)";
                    } else if (ankunft(v, was, it->second, z); v.kaputt) {
                    } else if (!(bc == c && br == r + 1)) {
                        v.kaputt = true;
                        v.worte = "zurück aus Feld " + zahl(ziel) + " steht der Held nicht unter dieser Tür, sondern auf " +
                                  zellname(bc, br);
                    }
                }
                aus.push_back(v);
            } else if (t == Feldtyp::TuerRaus) {
                Verbindung v{n, c, r, 1, true, -1, -1, -1, false, {}};
                const std::string was = "die Tür hinaus";
                const int haupt = hauptfeld(static_cast<std::int16_t>(n));
                auto it = tuer == 0 ? welt.end() : welt.find(haupt);
                if (tuer == 0) {
                    v.kaputt = true;
                    v.worte = "die Tür hinaus führt zu keinem Feld";
                } else if (v.ziel = haupt; it == welt.end()) {
                    v.kaputt = true;
                    v.worte = was + " führt zu Feld " + zahl(haupt) + ", das es nicht gibt";
                } else {
                    const auto z = ankunftszelle(it->second.spiel, UEBER_TUER_RAUS, c, r, tuer);
                    if (z == std::pair{0, 0}) {
                        v.kaputt = true;
                        v.worte = was + " führt zu Feld " + zahl(haupt) + ", das keine Tür " + zahl(tuer) +
                                  " hinein hat";
                    } else {
                        ankunft(v, was, it->second, z);
                    }
                }
                aus.push_back(v);
            }
        }
}

// ---------------------------------------------------------------- the rules across fields

struct Zustand {
    int level, c, r, tuer;
    auto operator<=>(const Zustand&) const = default;
};

class Weltpruefung {
public:
    Weltpruefung(const Welt& welt, std::vector<Befund>& aus, std::set<int>& unerreichbar)
        : felder_(welt), aus_(aus), unerreichbar_(unerreichbar) {}

    int lauf() {
        for (int n : {1, 11, 12, 13, 21, 22, 23, 31, 32, 33})
            if (!felder_.count(n)) aus_.push_back({-1, 0, -1, -1, "Feld " + zahl(n) + " fehlt"});
        welt_regeln();
        return wege_pruefen();
    }

private:
    void befund(int n, int c, int r, std::string worte) { aus_.push_back({n, 1, c, r, std::move(worte)}); }

    // The rules of the whole world; a world without all nine main fields is a
    // part of one (a test world) and keeps only the rules of its fields.
    void welt_regeln() {
        for (int n : HAUPTFELDER)
            if (!felder_.count(n)) return;
        std::set<int> level, hintergruende;
        std::array<bool, Eventtyp::Piano + 1> events{};
        for (const auto& [n, f] : felder_) {
            level.insert(f.spiel.Monsterlevel);
            int monsterzellen = 0;
            for (int r = 0; r < FELD_ZEILEN; ++r)
                for (int c = 0; c < FELD_SPALTEN; ++c) {
                    if (gebiet(f, c, r) != 0 && typ(f, c, r) == Feldtyp::Leer) ++monsterzellen;
                    const int e = event(f, c, r);
                    if (e >= Eventtyp::Schild1 && e <= Eventtyp::Piano) events[static_cast<std::size_t>(e)] = true;
                    if (e >= Eventtyp::Schild1 && e <= Eventtyp::Objekt)
                        hintergruende.insert(f.schilder[static_cast<std::size_t>(e - 1)].hintergrund);
                }
            if (f.spiel.Monsterlevel > 0 && monsterzellen == 0)
                aus_.push_back({n, 4, -1, -1,
                                "Monsterlevel " + zahl(f.spiel.Monsterlevel) +
                                    ", aber keine Monsterzelle (Monstergebiet auf Feldtyp 0)"});
        }
        for (int l = 1; l <= 6; ++l)
            if (!level.count(l)) aus_.push_back({-1, 0, -1, -1, "Welt: kein Feld hat Monsterlevel " + zahl(l)});
        // The village, where the game begins, and its houses are free of monsters.
        for (int n : {11, 117, 118, 119}) {
            auto it = felder_.find(n);
            if (it != felder_.end() && it->second.spiel.Monsterlevel != 0)
                aus_.push_back({n, 0, -1, -1, "das Dorf braucht Monsterlevel 0, nicht " + zahl(it->second.spiel.Monsterlevel)});
        }
        if (std::none_of(std::begin(HAUPTFELDER), std::end(HAUPTFELDER),
                         [&](int n) { return felder_.at(n).spiel.Monsterlevel == 0; }))
            aus_.push_back({-1, 0, -1, -1, "Welt: kein Hauptfeld ist ohne Monster (Monsterlevel 0)"});
        for (int h = 1; h <= 6; ++h)
            if (!hintergruende.count(h)) aus_.push_back({-1, 0, -1, -1, "Welt: kein Schild hat Hintergrund " + zahl(h)});
        const char* namen[] = {"", "", "", "", "keine Heilung (Eventtyp 4)", "kein Objekt (Eventtyp 5)",
                               "kein Klavier (Eventtyp 6)"};
        for (int e = Eventtyp::Heilung; e <= Eventtyp::Piano; ++e)
            if (!events[static_cast<std::size_t>(e)]) aus_.push_back({-1, 0, -1, -1, std::string("Welt: ") + namen[e]});
    }

    // The checks of a cell on which the hero is put after a change of field.
    void ankunft_pruefen(const Weltfeld& f, int c, int r, const std::string& woher) {
        const std::string ort = "Ankunft " + woher;
        if (c < 1 || c > 30 || r < 2 || r > 22) {
            befund(f.nummer, c, r, ort + ": nicht im sichtbaren Bereich");
            if (!im_raster(c, r)) return;
        }
        const int t = typ(f, c, r);
        if (t >= Feldtyp::Person) befund(f.nummer, c, r, ort + ": die Zelle ist ein Hindernis");
        if (t == Feldtyp::TuerRein || t == Feldtyp::TuerRaus) befund(f.nummer, c, r, ort + ": der Held landet auf einer Tür");
        bool fehler = false;
        for (int ueber = UEBER_HOCH; ueber <= UEBER_LINKS; ++ueber) {
            const auto [ja, lesefehler] = ausgang_test(f.spiel, ueber, c, r);
            if (lesefehler) fehler = true;
            if (ja) befund(f.nummer, c, r, ort + ": der Held landet in einem Ausgang und geht gleich weiter");
        }
        if (fehler) befund(f.nummer, c, r, ort + ": Tests lesen außerhalb des Feldes");
        if (r + 1 < SPIELFELD_ZEILEN && typ(f, c, r + 1) == Feldtyp::Person)
            befund(f.nummer, c, r, ort + ": der Held landet im Kopf einer Person");
    }

    // The walk of the hero from the start cell of field 11 through every cell,
    // exit and door he can take, as the game steps; returns the number of fields reached.
    int wege_pruefen() {
        auto start = felder_.find(11);
        if (start == felder_.end()) return 0;
        const auto [sc, sr] = ankunftszelle(start->second.spiel, UEBER_START, 0, 0, 0);
        if (sc == 0 && sr == 0) return 0;
        std::set<Zustand> gesehen;
        std::deque<Zustand> offen;
        std::set<int> erreicht;
        std::set<std::tuple<int, int, int, int>> gemeldet;
        std::set<std::tuple<int, int, int>> stehen;  // field and cell where the hero stands still and turns
        auto hinzu = [&](Zustand z) {
            if (gesehen.insert(z).second) offen.push_back(z);
        };
        // Whether the hero may stand on cell (c, r) of field f after a change of field: a free
        // cell whose neighbours all lie in the field in memory, which the exit tests of the next
        // tick read.
        auto betretbar = [](const Weltfeld& f, int c, int r) {
            return c >= 1 && c <= SPIELFELD_SPALTEN - 2 && r >= 1 && r <= SPIELFELD_ZEILEN - 2 &&
                   typ(f, c, r) < Feldtyp::Person;
        };
        hinzu({11, sc, sr, 0});
        while (!offen.empty()) {
            const Zustand z = offen.front();
            offen.pop_front();
            erreicht.insert(z.level);
            const Weltfeld& f = felder_.at(z.level);
            const int c = z.c, r = z.r;
            const Weltfeld* jetzt = &f;
            int level = z.level, tuer = z.tuer;
            bool gewechselt = false;
            // feldwechsel_pruefen: the four tests on the field in memory, with the cell of the tick.
            for (int ueber = UEBER_HOCH; ueber <= UEBER_LINKS; ++ueber) {
                const auto [ja, fehler] = ausgang_test(jetzt->spiel, ueber, c, r);
                if (!ja) {
                    if (fehler) befund(level, c, r, "Ausgangstest liest außerhalb des Feldes");
                    continue;
                }
                if (gewechselt)
                    befund(z.level, c, r,
                           "nach dem Wechsel löst Feld " + zahl(level) + " an derselben Zelle gleich noch einen Ausgang aus");
                // Every level here came from field 11 by this arithmetic and fits a field number.
                const auto [u, uf] = uebergang(jetzt->spiel, static_cast<std::int16_t>(level), tuer, ueber, c, r);
                if (uf) {
                    befund(level, c, r,
                           std::string("der Ausgang nach ") + ausgangsname(ueber) +
                               " führt über den Bereich der Feldnummern hinaus");
                    gewechselt = true;
                    break;
                }
                const std::int16_t ziel = u.level;
                auto it = felder_.find(ziel);
                if (it == felder_.end()) {
                    befund(level, c, r,
                           std::string("der Ausgang nach ") + ausgangsname(ueber) + " führt zu Feld " + zahl(ziel) +
                               ", das es nicht gibt");
                    gewechselt = true;
                    break;
                }
                const auto [ac, ar] = ankunftszelle(it->second.spiel, ueber, c, r, tuer);
                if (gemeldet.insert({level, c, r, ueber}).second)
                    ankunft_pruefen(it->second, ac, ar,
                                    "aus Feld " + zahl(level) + " über " + zellname(c, r) + " nach " + ausgangsname(ueber));
                if (betretbar(it->second, ac, ar)) hinzu({ziel, ac, ar, u.tuernummer});
                // The door test of the same tick reads the new field at the old cell.
                const int t = typ(it->second, c, r);
                if (t == Feldtyp::TuerRein || t == Feldtyp::TuerRaus)
                    befund(ziel, c, r, "nach dem Wechsel aus Feld " + zahl(level) + " liegt an der alten Zelle eine Tür");
                jetzt = &it->second;
                level = ziel;
                gewechselt = true;
            }
            if (gewechselt) continue;
            // Standing in the frame (the outer columns and rows of the grid) without leaving: the
            // next steps lead off the grid.
            if (c <= 0 || c >= FELD_SPALTEN - 1 || r <= 0 || r >= FELD_ZEILEN - 1) {
                befund(z.level, c, r, "der Held erreicht den Rand und fällt aus dem Feld");
                continue;
            }
            // tuer_pruefen; a door that leads nowhere is named among the field's exits and doors.
            const int t = typ(f, c, r);
            if (t == Feldtyp::TuerRein) {
                const auto [u, uf] = uebergang(f.spiel, static_cast<std::int16_t>(z.level), z.tuer, UEBER_TUER_REIN, c, r);
                auto it = uf ? felder_.end() : felder_.find(u.level);
                const int d = u.tuernummer;
                if (it != felder_.end()) {
                    const auto [ac, ar] = ankunftszelle(it->second.spiel, UEBER_TUER_REIN, c, r, d);
                    if (gemeldet.insert({z.level, c, r, UEBER_TUER_REIN}).second)
                        ankunft_pruefen(it->second, ac, ar, "durch die Tür aus Feld " + zahl(z.level));
                    if (betretbar(it->second, ac, ar)) hinzu({it->first, ac, ar, d});
                }
                continue;
            }
            if (t == Feldtyp::TuerRaus) {
                const auto [u, daneben] =
                    uebergang(f.spiel, static_cast<std::int16_t>(z.level), z.tuer, UEBER_TUER_RAUS, c, r);
                const int ziel = u.level;
                auto it = daneben ? felder_.end() : felder_.find(ziel);
                if (it == felder_.end() || z.tuer == 0) continue;
                const auto [ac, ar] = ankunftszelle(it->second.spiel, UEBER_TUER_RAUS, c, r, z.tuer);
                if (gemeldet.insert({z.level, c, r, UEBER_TUER_RAUS}).second)
                    ankunft_pruefen(it->second, ac, ar, "aus Feld " + zahl(z.level) + " hinaus");
                if (betretbar(it->second, ac, ar)) hinzu({ziel, ac, ar, u.tuernummer});
                continue;
            }
            stehen.insert({z.level, c, r});
            // weg_frei from a whole cell. Here c and r lie inside the frame (it was left above),
            // so every cell read lies inside the grid.
            const int schritte[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};  // left, right, up, down
            for (int richtung = 0; richtung < 4; ++richtung) {
                const auto [frei, fehler] = zelle_frei(f.spiel.Feldtyp, c, r, richtung);
                if (!fehler && frei) hinzu({z.level, c + schritte[richtung][0], r + schritte[richtung][1], z.tuer});
            }
        }
        for (const auto& [n, f] : felder_)
            if (!erreicht.count(n)) {
                unerreichbar_.insert(n);
                aus_.push_back({n, 0, -1, -1, "von Feld 11 aus nicht erreichbar"});
            }
        // Everything the hero can use must be reachable: signs, healing, object, piano, persons.
        for (const auto& [nummer, f] : felder_)
            for (int r = 1; r < FELD_ZEILEN - 1; ++r)
                for (int c = 1; c < FELD_SPALTEN - 1; ++c) {
                    const int n = nummer;  // clang does not let a lambda capture a structured binding
                    auto steht = [&](int cc, int rr) {
                        for (int t : {0, int{Eventtyp::Tuer1}, int{Eventtyp::Tuer2}, int{Eventtyp::Tuer3}})
                            if (gesehen.count({n, cc, rr, t})) return true;
                        return false;
                    };
                    const int e = event(f, c, r);
                    if (e >= Eventtyp::Schild1 && e <= Eventtyp::Piano && !steht(c, r))
                        aus_.push_back({n, 2, c, r, "Schild, Heilung, Objekt oder Klavier ist nicht erreichbar"});
                    const int p = person(f, c, r);
                    if (p <= 0) continue;
                    // Faceable: a hero stands next to the person and, looking towards it,
                    // has the person's cell in front of him (the game's facing test).
                    bool gegenueber = false;
                    for (auto [sc2, sr2] : {std::pair{c, r + 1}, {c - 1, r}, {c, r - 1}, {c + 1, r}})
                        for (std::string_view richtung : RICHTUNGSWOERTER) {
                            const Blick b = blickzelle(richtung, sc2, sr2);
                            if (b.c == c && b.r == r && stehen.count({n, sc2, sr2})) gegenueber = true;
                        }
                    if (!gegenueber)
                        aus_.push_back({n, 3, c, r, "niemand kann mit Person " + zahl(p) + " sprechen"});
                    else if (p > LETZTE_PERSON)
                        aus_.push_back({n, 3, c, r, "Person " + zahl(p) + " kann angesprochen werden, hat aber kein Gesicht"});
                }
        return static_cast<int>(erreicht.size());
    }

    const Welt& felder_;
    std::vector<Befund>& aus_;
    std::set<int>& unerreichbar_;
};

}  // namespace

std::string befund_text(const Befund& b) {
    if (b.feld < 0) return b.worte;
    std::string s = "Feld " + zahl(b.feld);
    if (b.c != -1 || b.r != -1) s += " Zelle " + zellname(b.c, b.r);
    return s + ": " + b.worte;
}

std::optional<Weltfeld> weltfeld_lesen(const fs::path& spielordner, int n, std::vector<Befund>* ordnerbefunde) {
    auto finde = [&](const std::string& pfad) { return plattform::pfad_finden(spielordner, pfad); };
    Weltfeld f;
    f.nummer = n;
    auto fehler = [&](std::string worte) { f.lesefehler.push_back({n, 0, -1, -1, std::move(worte)}); };
    const auto [bytes, fd_fehler] = gefunden_lesen(finde(felddatei(n, ".fd")), bytes_lesen);
    if (fd_fehler) {
        if (ordnerbefunde) ordnerbefunde->push_back({n, 0, -1, -1, "feld" + zahl(n) + ".fd fehlt"});
        return std::nullopt;
    }
    if (bytes.size() < static_cast<std::size_t>(FELDDATEI_GROESSE)) fehler(".fd kürzer als 1602 Bytes");
    const Felddatei d = feld_aus_bytes(bytes);
    f.spiel = spielfeld_aus_datei(d);
    f.musik = d.Musiknummer;
    for (std::size_t k = 0; k < bytes.size() && k < 4 * LAYER_BYTES; ++k)
        if ((bytes[k] >> 4) > 9 || (bytes[k] & 15) > 9)
            fehler("Byte " + zahl(static_cast<long long>(k + 1)) + " ist kein Ziffernpaar");
    const auto [zeilen, txts_fehler] = gefunden_lesen(finde(felddatei(n, ".txts")), textdatei_lesen);
    if (txts_fehler) {
        fehler("feld" + zahl(n) + ".txts fehlt");
    } else {
        if (zeilen.size() != 20) fehler(".txts hat " + zahl(static_cast<long long>(zeilen.size())) + " Zeilen statt 20");
        f.schilder = schilder_aus_zeilen(zeilen).wert;  // a short file is reported just above
        hintergrundzeilen_pruefen(f, zeilen);
    }
    const auto [db, txtd_fehler] = gefunden_lesen(finde(felddatei(n, ".txtd")), bytes_lesen);
    if (txtd_fehler) {
        fehler("feld" + zahl(n) + ".txtd fehlt");
    } else {
        if (db.size() != 6507) fehler(".txtd hat " + zahl(static_cast<long long>(db.size())) + " Bytes statt 6507");
        f.dialoge = dialoge_aus_bytes(db);
        for (std::size_t r = 1; r <= 7 && r * DIALOG_BYTES <= db.size(); ++r)
            if (db[r * DIALOG_BYTES - 2] != 13 || db[r * DIALOG_BYTES - 1] != 10)
                fehler(".txtd: Eintrag " + zahl(static_cast<long long>(r)) + " endet nicht mit CR LF");
    }
    musik_suchen(f, spielordner);
    return f;
}

Welt welt_lesen(const fs::path& spielordner, std::vector<Befund>* ordnerbefunde) {
    Welt welt;
    auto melden = [&](std::string worte) {
        if (ordnerbefunde) ordnerbefunde->push_back({-1, 0, -1, -1, std::move(worte)});
    };
    const auto sf = plattform::pfad_finden(spielordner, "Spielfeld");
    if (!sf) {
        melden("Ordner Spielfeld fehlt");
        return welt;
    }
    std::error_code ec;
    std::vector<int> nummern;
    for (const auto& e : fs::directory_iterator(*sf, ec)) {
        if (!e.is_directory()) continue;
        const std::string name = e.path().filename().string();
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
            continue;
        // The game's field numbers are 16-bit: it never enters a folder beyond them.
        if (name.size() > 5 || std::stoi(name) > 32767) {
            melden("Spielfeld\\" + name + ": keine Feldnummer (0 bis 32767)");
            continue;
        }
        nummern.push_back(std::stoi(name));
    }
    std::sort(nummern.begin(), nummern.end());
    for (int n : nummern)
        if (auto f = weltfeld_lesen(spielordner, n, ordnerbefunde)) welt[n] = std::move(*f);
    return welt;
}

Weltfeld weltfeld_aus(int n, const Felddatei& datei, const Dialoge& dialoge,
                      const std::array<Schildeintrag, SCHILD_EINTRAEGE>& schilder, const fs::path& spielordner) {
    Weltfeld f;
    f.nummer = n;
    f.spiel = spielfeld_aus_datei(datei);
    f.musik = datei.Musiknummer;
    f.dialoge = dialoge;
    f.schilder = schilder;
    musik_suchen(f, spielordner);
    return f;
}

std::vector<Verbindung> verbindungen(const Welt& welt, int n) {
    std::vector<Verbindung> aus;
    if (auto it = welt.find(n); it != welt.end()) feldverbindungen(welt, it->second, aus);
    return aus;
}

std::vector<Verbindung> verbindungen(const Welt& welt) {
    std::vector<Verbindung> aus;
    for (const auto& [n, f] : welt) feldverbindungen(welt, f, aus);
    return aus;
}

std::vector<Befund> feld_pruefen(const Welt& welt, int feld, const Textbreite& breite) {
    std::vector<Befund> aus;
    if (auto it = welt.find(feld); it != welt.end()) Feldpruefung(welt, it->second, breite, aus).lauf();
    return aus;
}

Weltbefunde welt_befunde(const Welt& welt, const Textbreite& breite) {
    Weltbefunde w;
    for (const auto& [n, f] : welt) Feldpruefung(welt, f, breite, w.befunde).lauf();
    w.erreichbare_felder = Weltpruefung(welt, w.befunde, w.unerreichbare_felder).lauf();
    // The walk names some broken exits a field's own rules named already: each once.
    std::set<std::tuple<int, int, int, std::string>> gesehen;
    std::erase_if(w.befunde, [&](const Befund& b) { return !gesehen.insert({b.feld, b.c, b.r, b.worte}).second; });
    return w;
}

}  // namespace formate
