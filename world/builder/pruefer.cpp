#include "world/builder/pruefer.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <tuple>
#include <utility>

#include "formats/dialog.h"
#include "formats/feld.h"
#include "formats/intro.h"
#include "formats/monster.h"
#include "formats/musikdb.h"
#include "formats/schild.h"
#include "formats/smf.h"
#include "formats/text.h"
#include "formats/textdatei.h"
#include "formats/welt.h"
#include "oberflaeche/elemente.h"
#include "basis/dateien.h"
#include "basis/pfade.h"

namespace welt {

namespace {

namespace fs = std::filesystem;

namespace Feldtyp = formate::Feldtyp;
namespace Eventtyp = formate::Eventtyp;
using formate::SPIELFELD_SPALTEN;
using formate::SPIELFELD_ZEILEN;

// One field as the game holds it, with its tune number, dialogs and signs.
struct Feld {
    int nummer = 0;
    formate::Spielfeld spiel;  // [column][row]
    int musik = 0;
    formate::Dialoge dialoge{};
    std::array<formate::Schildeintrag, formate::SCHILD_EINTRAEGE> schilder{};
    int typ(int c, int r) const { return spiel.Feldtyp[c][r]; }
    int event(int c, int r) const { return spiel.Eventtyp[c][r]; }
    int person(int c, int r) const { return spiel.Personentyp[c][r]; }
    int gebiet(int c, int r) const { return spiel.Monstergebiet[c][r]; }
    int monsterlevel() const { return spiel.Monsterlevel; }
};

std::string zelle(int n, int c, int r) {
    return "Feld " + std::to_string(n) + " Zelle (" + std::to_string(c) + ", " + std::to_string(r) + ")";
}

// What a reader gives for a file that `finde` may not have found: nothing
// found reads as a missing file (53).
template <typename Leser>
auto gefunden_lesen(const std::optional<fs::path>& p, Leser lesen) -> decltype(lesen(*p)) {
    if (!p) return {{}, plattform::FEHLER_DATEI_FEHLT};
    return lesen(*p);
}

plattform::Ergebnis<std::vector<std::uint8_t>> bytes_lesen(const fs::path& p) { return plattform::datei_lesen(p); }

// The names of the exits UEBER_HOCH to UEBER_LINKS in the messages.
const char* ausgangsname(int ueber) {
    static const char* const namen[] = {"oben", "rechts", "unten", "links"};
    return namen[ueber - formate::UEBER_HOCH];
}

constexpr int HAUPTFELDER[9] = {11, 12, 13, 21, 22, 23, 31, 32, 33};

struct Zustand {
    int level, c, r, tuer;
    auto operator<=>(const Zustand&) const = default;
};

class Pruefer {
public:
    Pruefer(const fs::path& ordner, bool pflicht)
        : ordner_(ordner), pflicht_(pflicht), schrift_(oberflaeche::fensterschrift()) {}

    Pruefbericht lauf() {
        felder_laden();
        intro_pruefen();
        monster_pruefen();
        musikdb_pruefen();
        medien_pruefen();
        for (const auto& [n, f] : felder_) feld_regeln(f);
        welt_regeln();
        tueren_pruefen();
        wege_pruefen();
        b_.felder = static_cast<int>(felder_.size());
        return b_;
    }

private:
    void verstoss(const std::string& s) { b_.verstoesse.push_back(s); }

    std::optional<fs::path> finde(const std::string& pfad) { return plattform::pfad_finden(ordner_, pfad); }

    void felder_laden() {
        const auto sf = finde("Spielfeld");
        if (!sf) {
            verstoss("Ordner Spielfeld fehlt");
            return;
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
                verstoss("Spielfeld\\" + name + ": keine Feldnummer (0 bis 32767)");
                continue;
            }
            nummern.push_back(std::stoi(name));
        }
        std::sort(nummern.begin(), nummern.end());
        for (int n : nummern) feld_laden(n);
        for (int n : {1, 11, 12, 13, 21, 22, 23, 31, 32, 33})
            if (!felder_.count(n)) verstoss("Feld " + std::to_string(n) + " fehlt");
    }

    void feld_laden(int n) {
        Feld f;
        f.nummer = n;
        const auto [bytes, fd_fehler] = gefunden_lesen(finde(formate::felddatei(n, ".fd")), bytes_lesen);
        if (fd_fehler) {
            verstoss("Feld " + std::to_string(n) + ": feld" + std::to_string(n) + ".fd fehlt");
            return;
        }
        if (bytes.size() < static_cast<std::size_t>(formate::FELDDATEI_GROESSE))
            verstoss("Feld " + std::to_string(n) + ": .fd kuerzer als 1602 Bytes");
        const formate::Felddatei d = formate::feld_aus_bytes(bytes);
        f.spiel = formate::spielfeld_aus_datei(d);
        f.musik = d.Musiknummer;
        for (std::size_t k = 0; k < bytes.size() && k < 4 * formate::LAYER_BYTES; ++k)
            if ((bytes[k] >> 4) > 9 || (bytes[k] & 15) > 9)
                verstoss("Feld " + std::to_string(n) + ": Byte " + std::to_string(k + 1) + " ist keine Ziffernpaar");

        const auto jpg = finde(formate::felddatei(n, ".jpg"));
        QImage bild;
        if (!jpg) {
            verstoss("Feld " + std::to_string(n) + ": feld" + std::to_string(n) + ".jpg fehlt");
        } else if (!bild.load(QString::fromStdString(jpg->string()), "JPG") || bild.width() != 800 ||
                   bild.height() != 600) {
            verstoss("Feld " + std::to_string(n) + ": feld" + std::to_string(n) + ".jpg ist kein JPEG von 800 x 600");
        }
        const auto [zeilen, txts_fehler] = gefunden_lesen(finde(formate::felddatei(n, ".txts")), formate::textdatei_lesen);
        if (txts_fehler) {
            verstoss("Feld " + std::to_string(n) + ": feld" + std::to_string(n) + ".txts fehlt");
        } else {
            if (zeilen.size() != 20)
                verstoss("Feld " + std::to_string(n) + ": .txts hat " + std::to_string(zeilen.size()) +
                         " Zeilen statt 20");
            f.schilder = formate::schilder_aus_zeilen(zeilen).wert;  // a short file is reported just above
            hintergrundzeilen_pruefen(n, zeilen);
        }
        const auto [db, txtd_fehler] = gefunden_lesen(finde(formate::felddatei(n, ".txtd")), bytes_lesen);
        if (txtd_fehler) {
            verstoss("Feld " + std::to_string(n) + ": feld" + std::to_string(n) + ".txtd fehlt");
        } else {
            if (db.size() != 6507)
                verstoss("Feld " + std::to_string(n) + ": .txtd hat " + std::to_string(db.size()) +
                         " Bytes statt 6507");
            f.dialoge = formate::dialoge_aus_bytes(db);
            for (std::size_t r = 1; r <= 7 && r * formate::DIALOG_BYTES <= db.size(); ++r)
                if (db[r * formate::DIALOG_BYTES - 2] != 13 || db[r * formate::DIALOG_BYTES - 1] != 10)
                    verstoss("Feld " + std::to_string(n) + ": .txtd: Eintrag " + std::to_string(r) +
                             " endet nicht mit CR LF");
        }
        felder_[n] = f;
    }

    // Line 4 of each entry is its background number as the editor writes it:
    // " 1" to " 6". The game reads any number there; another one shows the
    // blank panel or, beyond the 16-bit range, an overflow.
    void hintergrundzeilen_pruefen(int n, const std::vector<std::string>& zeilen) {
        for (int e = 1; e <= formate::SCHILD_EINTRAEGE; ++e) {
            const std::size_t i = static_cast<std::size_t>(4 * e - 1);
            if (i >= zeilen.size()) break;  // a short file is reported by the count of its lines
            bool gut = false;
            for (int h = 1; h <= 6; ++h) gut = gut || zeilen[i] == formate::zahl_zu_text(h);
            if (!gut)
                verstoss("Feld " + std::to_string(n) + ": Schildeintrag " + std::to_string(e) + ": Zeile " +
                         std::to_string(i + 1) + " (Hintergrund) ist \"" + zeilen[i] + "\" statt \" 1\" bis \" 6\"");
        }
    }

    // The width of a line in the window font, in twips, as the game's labels measure it.
    double breite(const std::string& text) const {
        return oberflaeche::textbreite(QString::fromStdString(text), schrift_);
    }
    // A line wider than `platz` is drawn in a smaller font: `wo` names field, entry or person, and line.
    void breite_pruefen(const std::string& wo, const std::string& text, double platz) {
        const double b = breite(text);
        if (b > platz)
            verstoss(wo + " ist " + std::to_string(std::llround(b)) + " Twips breit, Platz " +
                     std::to_string(std::llround(platz)) + ": \"" + text + "\"");
    }

    void intro_pruefen() {
        const auto [z, fehler] = gefunden_lesen(finde(std::string(formate::INTRODATEI)), formate::intro_lesen);
        if (fehler) {
            verstoss(std::string(formate::INTRODATEI) + " fehlt");
            return;
        }
        if (z.size() != 19) verstoss("Introtext.dat hat " + std::to_string(z.size()) + " Zeilen statt 19");
        if (z.size() >= 5 && (z[4].empty() || z[4].back() != ' '))
            verstoss("Introtext.dat: Zeile 5 endet nicht mit einem Leerzeichen");
    }

    void monster_pruefen() {
        for (std::string_view name : formate::MONSTERARTEN) {
            const std::string pfad = formate::monsterwerte_pfad(name);
            const auto p = finde(pfad);
            if (!p) {
                verstoss(pfad + " fehlt");
                continue;
            }
            const auto [l, fehler] = formate::monsterwerte_lesen(*p);
            if (fehler || l.fehlerhaft) verstoss(pfad + " ist fehlerhaft");
            if (l.werte.Name.empty()) verstoss(pfad + ": Name fehlt");
            if (l.werte.HP <= 0) verstoss(pfad + ": HP muss groesser 0 sein");
            if (l.werte.Waffe < 0 || l.werte.Waffe > 4) verstoss(pfad + ": Waffe ausserhalb 0-4");
            staerken_[std::string(name)] = l.werte.Staerke + l.werte.Schild + l.werte.HP;
        }
    }

    void musikdb_pruefen() {
        const auto [bytes, fehler] = gefunden_lesen(finde(std::string(formate::MUSIKDATENBANK)), bytes_lesen);
        if (fehler) {
            verstoss(std::string(formate::MUSIKDATENBANK) + " fehlt");
            return;
        }
        constexpr int eintraege = static_cast<int>(formate::MUSIKDATEIEN.size());
        if (bytes.size() != static_cast<std::size_t>(eintraege * formate::MUSIKEINTRAG_BYTES))
            verstoss("musikdaten.dtb hat " + std::to_string(bytes.size()) + " Bytes statt 988");
        for (int nr = 1; nr <= eintraege; ++nr) {
            const formate::Musikeintrag e = formate::musikeintrag_aus_datei(bytes, nr).wert;  // fails only for nr below 1
            if (e.Titel.empty() || e.Aus.empty())
                verstoss("musikdaten.dtb: Eintrag " + std::to_string(nr) + " ohne Titel oder Werk");
            if (e.Laenge <= 0) verstoss("musikdaten.dtb: Eintrag " + std::to_string(nr) + " ohne Laenge");
            if (pflicht_) laenge_pruefen(nr, e.Laenge);
        }
    }

    // The jukebox shows the length of record nr; it must be that of tune nr, in whole seconds.
    void laenge_pruefen(int nr, int laenge) {
        const std::string pfad = formate::musik_pfad(formate::musikdatei(nr));
        const auto [b, lesefehler] = gefunden_lesen(finde(pfad), bytes_lesen);
        if (lesefehler) return;  // reported as missing by medien_pruefen
        const auto [m, fehler] = formate::smf_lesen(b);
        if (fehler) {
            verstoss(pfad + " ist kein lesbares MIDI");
            return;
        }
        const long long sekunden = formate::runden_gerade(formate::laenge_sekunden(m));
        if (sekunden != laenge)
            verstoss("musikdaten.dtb: Eintrag " + std::to_string(nr) + " hat die Laenge " + std::to_string(laenge) +
                     ", " + pfad + " dauert " + std::to_string(sekunden) + " s");
    }

    void medium(const std::string& pfad, bool bild) {
        const auto p = finde(pfad);
        if (!p) {
            if (pflicht_) verstoss(pfad + " fehlt");
            else b_.hinweise.push_back(pfad + " fehlt (noch nicht Pflicht)");
            return;
        }
        if (bild) {
            QImage i;
            if (!i.load(QString::fromStdString(p->string()))) verstoss(pfad + " ist kein lesbares Bild");
        } else {
            const auto b = plattform::datei_lesen(*p).wert;  // an unreadable file is empty and is reported below
            const bool midi = b.size() >= 4 && b[0] == 'M' && b[1] == 'T' && b[2] == 'h' && b[3] == 'd';
            const bool wav = b.size() >= 12 && b[0] == 'R' && b[1] == 'I' && b[2] == 'F' && b[3] == 'F';
            if (!midi && !wav) verstoss(pfad + " ist weder MIDI noch WAV");
        }
    }

    void medien_pruefen() {
        for (std::string_view t : formate::MUSIKDATEIEN) medium(formate::musik_pfad(t), false);
        for (std::string_view t : formate::PIANOSTUECKE) medium(formate::piano_pfad(t), false);
        for (std::string_view b : formate::SCHILDBILDER) medium(std::string(b), true);
        for (std::string_view b : formate::BILDSCHIRMBILDER) medium(std::string(b), true);
        for (std::string_view w : formate::WAFFENBILDER) medium(std::string(w), true);
        for (std::string_view m : formate::MONSTERARTEN) medium(formate::monsterbild_pfad(m), true);
        for (std::string_view k : formate::KLANGDATEIEN) medium(formate::klang_pfad(k), false);
        for (int code = 1; code <= formate::LETZTE_PERSON; ++code) {
            medium(formate::personengesicht_pfad(code), true);
            if (code >= formate::PERSON_OHNE_BILD) continue;
            for (std::string_view bild : formate::STEHBILDER) medium(formate::personenbild_pfad(code, bild), true);
        }
        for (const char* s : {"M", "W"}) {
            medium(formate::heldgesicht_pfad(s), true);
            for (std::string_view wort : formate::RICHTUNGSWOERTER)
                for (int k = 1; k <= 3; ++k) medium(formate::heldbild_pfad(s, wort, k), true);
        }
    }

    static bool text_leer(const formate::Dialog& d, int typ) {
        const int gruppen = typ == 0 ? 4 : std::clamp(typ, 1, 4);
        for (int g = 1; g <= gruppen; ++g)
            for (int k = 1; k <= 4; ++k)
                if (!formate::dialog_zeile(d, g, k).empty()) return false;
        return true;
    }

    // The record of person p on field f, whom a hero can face: a text on every
    // page its type shows, and every line shown fits the dialog window.
    void dialog_pruefen(const Feld& f, int p) {
        const formate::Dialog& d = f.dialoge[p - 1];
        const std::string wer = "Feld " + std::to_string(f.nummer) + ": Person " + std::to_string(p);
        const std::uint8_t typbyte = d.bytes[formate::DIALOG_TYP_OFFSET];
        if (typbyte < '0' || typbyte > '4')
            verstoss(wer + ": Dialogtyp ist Byte " + std::to_string(typbyte) + " statt '0' bis '4'");
        const int typ = formate::dialogtyp(d);
        // The pages the game shows: the four groups of an information dialog, the
        // first `typ` of a monologue (a type beyond 4 never leaves its first page).
        const int gezeigt = typ == 0 ? 4 : typ <= 4 ? typ : 1;
        for (int g = 1; g <= gezeigt; ++g)
            for (int k = 1; k <= 4; ++k)
                breite_pruefen(wer + ": Gruppe " + std::to_string(g) + " Zeile " + std::to_string(k),
                               formate::dialog_zeile(d, g, k), formate::DIALOGZEILE_TWIPS);
        if (text_leer(d, typ)) {
            verstoss(wer + " hat keinen Text");
            return;
        }
        auto gruppe_leer = [&](int g) {
            for (int k = 1; k <= 4; ++k)
                if (!formate::dialog_zeile(d, g, k).empty()) return false;
            return true;
        };
        if (typ >= 1 && typ <= 4)
            for (int g = 1; g <= typ; ++g)
                if (gruppe_leer(g))
                    verstoss(wer + ": Monolog von " + std::to_string(typ) + " Seiten: Seite " + std::to_string(g) +
                             " leer");
        if (typ == 0) {
            // The question and its three choices, then an answer for each choice.
            for (int k = 1; k <= 4; ++k)
                if (formate::dialog_zeile(d, 1, k).empty())
                    verstoss(wer + ": Infodialog: Gruppe 1 Zeile " + std::to_string(k) + " leer");
            for (int g = 2; g <= 4; ++g)
                if (gruppe_leer(g)) verstoss(wer + ": Infodialog: Antwort in Gruppe " + std::to_string(g) + " leer");
        }
    }

    void feld_regeln(const Feld& f) {
        const int n = f.nummer;
        if (formate::musikdatei(f.musik).empty())
            verstoss("Feld " + std::to_string(n) + ": Musiknummer " + std::to_string(f.musik) + " nicht in 1-19");
        bool start = false;
        std::array<int, 16> personen{};  // a cell holds one nibble: 0 to 15
        std::array<bool, Eventtyp::Objekt + 1> events{};
        for (int r = 0; r < formate::FELD_ZEILEN; ++r)
            for (int c = 0; c < formate::FELD_SPALTEN; ++c) {
                const int t = f.typ(c, r), e = f.event(c, r), p = f.person(c, r);
                const bool rand = r == 0 || r == formate::FELD_ZEILEN - 1 || c == 0 || c == formate::FELD_SPALTEN - 1;
                if (rand && !(t == Feldtyp::Hindernis || (t >= Feldtyp::WechselHoch && t <= Feldtyp::WechselLinks)))
                    verstoss(zelle(n, c, r) + ": der Rand muss Hindernis oder Ausgang sein (Feldtyp " +
                             std::to_string(t) + ")");
                if (t == Feldtyp::Start) start = true;
                if (t == Feldtyp::TuerRein && (e < Eventtyp::Tuer1 || e > Eventtyp::Tuer3))
                    verstoss(zelle(n, c, r) + ": Tuer ohne Tuernummer 7-9");
                if (e >= Eventtyp::Tuer1 && t != Feldtyp::TuerRein)
                    verstoss(zelle(n, c, r) + ": Tuernummer ausserhalb einer Tuer");
                if (e >= Eventtyp::Schild1 && e <= Eventtyp::Objekt) events[e] = true;
                if (e == Eventtyp::Piano && (r == 0 || f.typ(c, r - 1) < Feldtyp::Person))
                    verstoss(zelle(n, c, r) + ": ueber dem Klavierplatz steht kein Klavier (Hindernis)");
                if (p > 0) {
                    ++personen[p];
                    if (p > formate::LETZTE_PERSON)
                        verstoss(zelle(n, c, r) + ": Personencode " + std::to_string(p) + " hat keine Person");
                    const bool mit_bild = p < formate::PERSON_OHNE_BILD;
                    if (mit_bild && t != Feldtyp::Person)
                        verstoss(zelle(n, c, r) + ": Person " + std::to_string(p) + " steht nicht auf Feldtyp 8");
                    if (!mit_bild && t < Feldtyp::Person)
                        verstoss(zelle(n, c, r) + ": Person " + std::to_string(p) + " ohne Bild steht nicht hinter einem Hindernis");
                    // (1, 2) is where the game places nobody: an image found there stays hidden.
                    if (mit_bild && c == 1 && r == 2)
                        verstoss(zelle(n, c, r) + ": eine Person auf (1, 2) wird nicht gezeigt");
                }
                if (t == Feldtyp::Person && p == 0) verstoss(zelle(n, c, r) + ": Feldtyp 8 ohne Person");
                if (f.gebiet(c, r) > 5) verstoss(zelle(n, c, r) + ": Monstergebiet ueber 5");
            }
        if (!start) verstoss("Feld " + std::to_string(n) + ": kein Startfeld (Feldtyp 1)");
        if (f.monsterlevel() > 15)
            verstoss("Feld " + std::to_string(n) + ": Monsterlevel " + std::to_string(f.monsterlevel()) +
                     " nicht in 0-15");
        for (int p = 1; p < formate::PERSON_OHNE_BILD; ++p)
            if (personen[p] > 1)
                verstoss("Feld " + std::to_string(n) + ": Person " + std::to_string(p) + " steht mehrfach");
        for (int e = Eventtyp::Schild1; e <= Eventtyp::Objekt; ++e) {
            if (!events[e]) continue;
            const formate::Schildeintrag& s = f.schilder[e - 1];
            if (s.zeilen[0].empty() && s.zeilen[1].empty() && s.zeilen[2].empty())
                verstoss("Feld " + std::to_string(n) + ": Schildeintrag " + std::to_string(e) + " ohne Text");
            if (s.hintergrund < 1 || s.hintergrund > 6)
                verstoss("Feld " + std::to_string(n) + ": Schildeintrag " + std::to_string(e) +
                         " mit Hintergrund " + std::to_string(s.hintergrund));
        }
        // Every line of the five entries must fit the sign window.
        for (int e = 1; e <= formate::SCHILD_EINTRAEGE; ++e)
            for (int k = 1; k <= 3; ++k)
                breite_pruefen("Feld " + std::to_string(n) + ": Schildeintrag " + std::to_string(e) + " Zeile " +
                                   std::to_string(k),
                               f.schilder[e - 1].zeilen[k - 1], formate::SCHILDZEILE_TWIPS);
    }

    // The rules of the whole world; a world without all nine main fields is a
    // part of one (a test world) and keeps only the rules of its fields.
    void welt_regeln() {
        for (int n : HAUPTFELDER)
            if (!felder_.count(n)) return;
        std::set<int> level, hintergruende;
        std::array<bool, Eventtyp::Piano + 1> events{};
        for (const auto& [n, f] : felder_) {
            level.insert(f.monsterlevel());
            int monsterzellen = 0;
            for (int r = 0; r < formate::FELD_ZEILEN; ++r)
                for (int c = 0; c < formate::FELD_SPALTEN; ++c) {
                    if (f.gebiet(c, r) != 0 && f.typ(c, r) == Feldtyp::Leer) ++monsterzellen;
                    const int e = f.event(c, r);
                    if (e >= Eventtyp::Schild1 && e <= Eventtyp::Piano) events[e] = true;
                    if (e >= Eventtyp::Schild1 && e <= Eventtyp::Objekt)
                        hintergruende.insert(f.schilder[e - 1].hintergrund);
                }
            if (f.monsterlevel() > 0 && monsterzellen == 0)
                verstoss("Feld " + std::to_string(n) + ": Monsterlevel " + std::to_string(f.monsterlevel()) +
                         ", aber keine Monsterzelle (Monstergebiet auf Feldtyp 0)");
            if (f.monsterlevel() == 0 && monsterzellen > 0)
                verstoss("Feld " + std::to_string(n) + ": Monsterlevel 0, aber " + std::to_string(monsterzellen) +
                         " Monsterzellen");
        }
        for (int l = 1; l <= 6; ++l)
            if (!level.count(l)) verstoss("Welt: kein Feld hat Monsterlevel " + std::to_string(l));
        // The village, where the game begins, and its houses are free of monsters.
        for (int n : {11, 117, 118, 119}) {
            auto it = felder_.find(n);
            if (it != felder_.end() && it->second.monsterlevel() != 0)
                verstoss("Feld " + std::to_string(n) + ": das Dorf braucht Monsterlevel 0, nicht " +
                         std::to_string(it->second.monsterlevel()));
        }
        if (std::none_of(std::begin(HAUPTFELDER), std::end(HAUPTFELDER),
                         [&](int n) { return felder_.at(n).monsterlevel() == 0; }))
            verstoss("Welt: kein Hauptfeld ist ohne Monster (Monsterlevel 0)");
        for (int h = 1; h <= 6; ++h)
            if (!hintergruende.count(h)) verstoss("Welt: kein Schild hat Hintergrund " + std::to_string(h));
        const char* namen[] = {"", "", "", "", "Heilung (Eventtyp 4)", "Objekt (Eventtyp 5)", "Klavier (Eventtyp 6)"};
        for (int e = Eventtyp::Heilung; e <= Eventtyp::Piano; ++e)
            if (!events[e]) verstoss(std::string("Welt: keine ") + namen[e]);
        // The first monster kind ("Bee") is the first monster of every field: the weakest of all.
        const std::string erste(formate::MONSTERARTEN[0]);
        if (staerken_.size() == formate::MONSTERARTEN.size())
            for (const auto& [name, s] : staerken_)
                if (name != erste && s <= staerken_.at(erste))
                    verstoss("Welt: " + erste + " (Staerke+Schild+HP " + std::to_string(staerken_.at(erste)) +
                             ") ist nicht schwaecher als " + name + " (" + std::to_string(s) + ")");
    }

    void tueren_pruefen() {
        for (const auto& [n, f] : felder_)
            for (int r = 0; r < formate::FELD_ZEILEN; ++r)
                for (int c = 0; c < formate::FELD_SPALTEN; ++c) {
                    if (f.typ(c, r) != Feldtyp::TuerRein) continue;
                    const int d = f.event(c, r);
                    const auto [ziel, fehler] = formate::unterfeld(static_cast<std::int16_t>(n), d);
                    if (fehler) {
                        verstoss(zelle(n, c, r) + ": die Tuer " + std::to_string(d) +
                                 " fuehrt ueber den Bereich der Feldnummern hinaus");
                        continue;
                    }
                    auto it = felder_.find(ziel);
                    if (it == felder_.end()) {
                        verstoss(zelle(n, c, r) + ": die Tuer " + std::to_string(d) + " fuehrt zu Feld " +
                                 std::to_string(ziel) + ", das es nicht gibt");
                        continue;
                    }
                    const auto [ac, ar] = formate::ankunftszelle(it->second.spiel, formate::UEBER_TUER_REIN, 0, 0, d);
                    if (ac == 0 && ar == 0) {
                        verstoss("Feld " + std::to_string(ziel) + ": keine Tuer hinaus (Feldtyp 7)");
                        continue;
                    }
                    const auto [bc, br] = formate::ankunftszelle(f.spiel, formate::UEBER_TUER_RAUS, 0, 0, d);
                    if (!(bc == c && br == r + 1))
                        verstoss(zelle(n, c, r) + ": zurueck aus Feld " + std::to_string(ziel) +
                                 " steht der Held nicht unter dieser Tuer, sondern auf (" + std::to_string(bc) + ", " +
                                 std::to_string(br) + ")");
                }
    }

    // The checks of a cell on which the hero is put after a change of field.
    void ankunft_pruefen(const Feld& f, int c, int r, const std::string& woher) {
        const std::string ort = zelle(f.nummer, c, r) + " (Ankunft " + woher + ")";
        if (c < 1 || c > 30 || r < 2 || r > 22) {
            verstoss(ort + ": nicht im sichtbaren Bereich");
            if (c < 0 || c >= SPIELFELD_SPALTEN || r < 0 || r >= SPIELFELD_ZEILEN) return;
        }
        const int t = f.typ(c, r);
        if (t >= Feldtyp::Person) verstoss(ort + ": die Zelle ist ein Hindernis");
        if (t == Feldtyp::TuerRein || t == Feldtyp::TuerRaus) verstoss(ort + ": der Held landet auf einer Tuer");
        bool fehler = false;
        for (int ueber = formate::UEBER_HOCH; ueber <= formate::UEBER_LINKS; ++ueber) {
            const auto [ja, lesefehler] = formate::ausgang_test(f.spiel, ueber, c, r);
            if (lesefehler) fehler = true;
            if (ja) verstoss(ort + ": der Held landet in einem Ausgang und geht gleich weiter");
        }
        if (fehler) verstoss(ort + ": Tests lesen ausserhalb des Feldes");
        if (r + 1 < SPIELFELD_ZEILEN && f.typ(c, r + 1) == Feldtyp::Person)
            verstoss(ort + ": der Held landet im Kopf einer Person");
    }

    void wege_pruefen() {
        auto start = felder_.find(11);
        if (start == felder_.end()) return;
        const auto [sc, sr] = formate::ankunftszelle(start->second.spiel, formate::UEBER_START, 0, 0, 0);
        if (sc == 0 && sr == 0) return;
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
        auto betretbar = [](const Feld& f, int c, int r) {
            return c >= 1 && c <= SPIELFELD_SPALTEN - 2 && r >= 1 && r <= SPIELFELD_ZEILEN - 2 &&
                   f.typ(c, r) < Feldtyp::Person;
        };
        hinzu({11, sc, sr, 0});
        while (!offen.empty()) {
            const Zustand z = offen.front();
            offen.pop_front();
            erreicht.insert(z.level);
            const Feld& f = felder_.at(z.level);
            const int c = z.c, r = z.r;
            const Feld* jetzt = &f;
            int level = z.level, tuer = z.tuer;
            bool gewechselt = false;
            // feldwechsel_pruefen: the four tests on the field in memory, with the cell of the tick.
            for (int ueber = formate::UEBER_HOCH; ueber <= formate::UEBER_LINKS; ++ueber) {
                const auto [ja, fehler] = formate::ausgang_test(jetzt->spiel, ueber, c, r);
                if (!ja) {
                    if (fehler) verstoss(zelle(level, c, r) + ": Ausgangstest liest ausserhalb des Feldes");
                    continue;
                }
                if (gewechselt) {
                    verstoss(zelle(z.level, c, r) + ": nach dem Wechsel loest Feld " + std::to_string(level) +
                             " an derselben Zelle gleich noch einen Ausgang aus");
                }
                // Every level here came from field 11 by this arithmetic and fits a field number.
                const auto [u, uf] = formate::uebergang(jetzt->spiel, static_cast<std::int16_t>(level), tuer, ueber, c, r);
                if (uf) {
                    verstoss(zelle(level, c, r) + ": der Ausgang nach " + ausgangsname(ueber) +
                             " fuehrt ueber den Bereich der Feldnummern hinaus");
                    gewechselt = true;
                    break;
                }
                const std::int16_t ziel = u.level;
                auto it = felder_.find(ziel);
                if (it == felder_.end()) {
                    verstoss(zelle(level, c, r) + ": der Ausgang nach " + ausgangsname(ueber) + " fuehrt zu Feld " +
                             std::to_string(ziel) + ", das es nicht gibt");
                    gewechselt = true;
                    break;
                }
                const auto [ac, ar] = formate::ankunftszelle(it->second.spiel, ueber, c, r, tuer);
                if (gemeldet.insert({level, c, r, ueber}).second)
                    ankunft_pruefen(it->second, ac, ar,
                                    "aus Feld " + std::to_string(level) + " ueber (" + std::to_string(c) + ", " +
                                        std::to_string(r) + ") nach " + ausgangsname(ueber));
                if (betretbar(it->second, ac, ar)) hinzu({ziel, ac, ar, u.tuernummer});
                // The door test of the same tick reads the new field at the old cell.
                const int t = it->second.typ(c, r);
                if (t == Feldtyp::TuerRein || t == Feldtyp::TuerRaus)
                    verstoss(zelle(ziel, c, r) + ": nach dem Wechsel aus Feld " + std::to_string(level) +
                             " liegt an der alten Zelle eine Tuer");
                jetzt = &it->second;
                level = ziel;
                gewechselt = true;
            }
            if (gewechselt) continue;
            // Standing in the frame (the outer columns and rows of the grid) without leaving: the
            // next steps lead off the grid.
            if (c <= 0 || c >= formate::FELD_SPALTEN - 1 || r <= 0 || r >= formate::FELD_ZEILEN - 1) {
                verstoss(zelle(z.level, c, r) + ": der Held erreicht den Rand und faellt aus dem Feld");
                continue;
            }
            // tuer_pruefen
            const int t = f.typ(c, r);
            if (t == Feldtyp::TuerRein) {
                const auto [u, uf] =
                    formate::uebergang(f.spiel, static_cast<std::int16_t>(z.level), z.tuer, formate::UEBER_TUER_REIN, c, r);
                auto it = uf ? felder_.end() : felder_.find(u.level);
                const int d = u.tuernummer;
                if (it != felder_.end()) {  // a missing sub-field is named by tueren_pruefen
                    const auto [ac, ar] = formate::ankunftszelle(it->second.spiel, formate::UEBER_TUER_REIN, c, r, d);
                    if (gemeldet.insert({z.level, c, r, formate::UEBER_TUER_REIN}).second)
                        ankunft_pruefen(it->second, ac, ar, "durch die Tuer aus Feld " + std::to_string(z.level));
                    if (betretbar(it->second, ac, ar)) hinzu({it->first, ac, ar, d});
                }
                continue;
            }
            if (t == Feldtyp::TuerRaus) {
                const auto [u, daneben] =
                    formate::uebergang(f.spiel, static_cast<std::int16_t>(z.level), z.tuer, formate::UEBER_TUER_RAUS, c, r);
                const int ziel = u.level;
                auto it = daneben ? felder_.end() : felder_.find(ziel);
                if (it == felder_.end() || z.tuer == 0) {
                    verstoss(zelle(z.level, c, r) + ": die Tuer hinaus fuehrt zu keinem Feld");
                    continue;
                }
                const auto [ac, ar] = formate::ankunftszelle(it->second.spiel, formate::UEBER_TUER_RAUS, c, r, z.tuer);
                if (gemeldet.insert({z.level, c, r, formate::UEBER_TUER_RAUS}).second)
                    ankunft_pruefen(it->second, ac, ar, "aus Feld " + std::to_string(z.level) + " hinaus");
                if (betretbar(it->second, ac, ar)) hinzu({ziel, ac, ar, u.tuernummer});
                continue;
            }
            stehen.insert({z.level, c, r});
            // weg_frei from a whole cell. Here c and r lie inside the frame (it was left above),
            // so every cell read lies inside the grid.
            const int schritte[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};  // left, right, up, down
            for (int richtung = 0; richtung < 4; ++richtung) {
                const auto [frei, fehler] = formate::zelle_frei(f.spiel.Feldtyp, c, r, richtung);
                if (!fehler && frei)
                    hinzu({z.level, c + schritte[richtung][0], r + schritte[richtung][1], z.tuer});
            }
        }
        b_.erreichbare_felder = static_cast<int>(erreicht.size());
        for (const auto& [n, f] : felder_)
            if (!erreicht.count(n)) verstoss("Feld " + std::to_string(n) + " ist von Feld 11 aus nicht erreichbar");
        // Everything the hero can use must be reachable: signs, healing, object, piano, persons.
        std::map<int, std::set<int>> ansprechbar;  // field: the person codes 1 to 7 a hero can face
        for (const auto& [n, f] : felder_)
            for (int r = 1; r < formate::FELD_ZEILEN - 1; ++r)
                for (int c = 1; c < formate::FELD_SPALTEN - 1; ++c) {
                    auto steht = [&](int cc, int rr) {
                        for (int tuer : {0, int{Eventtyp::Tuer1}, int{Eventtyp::Tuer2}, int{Eventtyp::Tuer3}})
                            if (gesehen.count({n, cc, rr, tuer})) return true;
                        return false;
                    };
                    const int e = f.event(c, r);
                    if (e >= Eventtyp::Schild1 && e <= Eventtyp::Piano && !steht(c, r))
                        verstoss(zelle(n, c, r) + ": Schild, Heilung, Objekt oder Klavier ist nicht erreichbar");
                    const int p = f.person(c, r);
                    if (p <= 0) continue;
                    // Faceable: a hero stands next to the person and, looking towards it,
                    // has the person's cell in front of him (the game's facing test).
                    bool gegenueber = false;
                    for (auto [sc, sr] : {std::pair{c, r + 1}, {c - 1, r}, {c, r - 1}, {c + 1, r}})
                        for (std::string_view richtung : formate::RICHTUNGSWOERTER) {
                            const formate::Blick b = formate::blickzelle(richtung, sc, sr);
                            if (b.c == c && b.r == r && stehen.count({n, sc, sr})) gegenueber = true;
                        }
                    if (!gegenueber) {
                        verstoss(zelle(n, c, r) + ": niemand kann mit Person " + std::to_string(p) + " sprechen");
                        continue;
                    }
                    if (p > formate::LETZTE_PERSON)
                        verstoss(zelle(n, c, r) + ": Person " + std::to_string(p) +
                                 " kann angesprochen werden, hat aber kein Gesicht");
                    else
                        ansprechbar[n].insert(p);
                }
        // Each faceable person's record once per field.
        for (const auto& [n, codes] : ansprechbar)
            for (int p : codes) dialog_pruefen(felder_.at(n), p);
    }

    fs::path ordner_;
    bool pflicht_;
    QFont schrift_;  // the font the game draws signs and dialogs in
    Pruefbericht b_;
    std::map<int, Feld> felder_;
    std::map<std::string, int> staerken_;  // Staerke + Schild + HP of each monster
};

}  // namespace

Pruefbericht welt_pruefen(const fs::path& spielordner, bool pflicht_medien) {
    return Pruefer(spielordner, pflicht_medien).lauf();
}

}  // namespace welt
