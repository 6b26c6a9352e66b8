#include "world/builder/pruefer.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <deque>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>

#include "formats/dialog.h"
#include "formats/feld.h"
#include "formats/intro.h"
#include "formats/monster.h"
#include "formats/musikdb.h"
#include "formats/schild.h"
#include "formats/smf.h"
#include "formats/text.h"
#include "formats/textdatei.h"
#include "platform/basis/dateien.h"
#include "platform/basis/pfade.h"

namespace welt {

namespace {

namespace fs = std::filesystem;

// One field as the game holds it: columns 0 to 33 (32 and 33 are 0), rows 0 to 24.
struct Feld {
    int nummer = 0;
    std::array<std::array<int, 34>, 25> typ{}, event{}, person{}, gebiet{};
    int musik = 0, monsterlevel = 0;
    formate::Dialoge dialoge{};
    std::array<formate::Schildeintrag, 5> schilder{};
};

struct Zugriff {
    const Feld& f;
    bool fehler = false;
    int typ(int c, int r) {
        if (c < 0 || c > 33 || r < 0 || r > 24) {
            fehler = true;
            return 0;
        }
        return f.typ[r][c];
    }
};

std::string zelle(int n, int c, int r) {
    return "Feld " + std::to_string(n) + " Zelle (" + std::to_string(c) + ", " + std::to_string(r) + ")";
}

// The last cell in the game's scan order (rows 1-24, columns 1-33) that matches.
template <typename Test>
std::optional<std::pair<int, int>> letzte_zelle(Test t) {
    std::optional<std::pair<int, int>> z;
    for (int r = 1; r <= 24; ++r)
        for (int c = 1; c <= 33; ++c)
            if (t(c, r)) z = std::pair{c, r};
    return z;
}

// The exit test of one direction (1 up, 2 right, 3 down, 4 left) at the hero's cell.
bool ausgang(const Feld& f, int richtung, int c, int r, bool& indexfehler) {
    Zugriff z{f};
    bool ja = false;
    switch (richtung) {
        case 1: ja = z.typ(c, r + 1) == 2 && z.typ(c, r) == 2 && z.typ(c, r - 1) == 2; break;
        case 2: ja = z.typ(c - 1, r) == 3 && z.typ(c, r) == 3 && z.typ(c + 1, r) == 3; break;
        case 3: ja = z.typ(c, r - 1) == 4 && z.typ(c, r) == 4 && z.typ(c, r + 1) == 4; break;
        case 4: ja = z.typ(c + 1, r) == 5 && z.typ(c, r) == 5 && z.typ(c - 1, r) == 5; break;
    }
    // Every test reads all three cells before it compares.
    if (z.fehler) indexfehler = true;
    return ja && !z.fehler;
}

// held_aufstellen: the cell on which the hero stands after entering by `ueber`.
std::pair<int, int> ankunft(const Feld& f, int ueber, int c_vorher, int r_vorher, int tuer) {
    auto such = [](auto t) { return letzte_zelle(t); };
    std::optional<std::pair<int, int>> z;
    switch (ueber) {
        case 1: z = such([&](int c, int r) { return f.typ[r][c] == 1; }); if (z) return *z; break;
        case 2: z = such([&](int c, int r) { return f.typ[r][c] == 4; }); if (z) return {c_vorher, z->second - 2}; break;
        case 3: z = such([&](int c, int r) { return f.typ[r][c] == 5; }); if (z) return {z->first, r_vorher}; break;
        case 4: z = such([&](int c, int r) { return f.typ[r][c] == 2; }); if (z) return {c_vorher, z->second}; break;
        case 5: z = such([&](int c, int r) { return f.typ[r][c] == 3; }); if (z) return {z->first - 2, r_vorher}; break;
        case 6: z = such([&](int c, int r) { return f.typ[r][c] == 7; }); if (z) return {z->first - 1, z->second - 1}; break;
        case 7: z = such([&](int c, int r) { return f.event[r][c] == tuer; }); if (z) return {z->first, z->second + 1}; break;
    }
    return {0, 0};
}

int feldschritt(int tuer) { return tuer != 0 ? 10 : 1; }

// The background tunes in the order of the music database.
constexpr const char* TUNES[19] = {"top-fld",     "iot-town",      "ff6-dayafter", "ff6-esper2", "ff6-figaro2",
                                   "ff6-setzer2", "ff6-zozo3",     "iot-castle",   "iot-final",  "sw-imperial",
                                   "top-emergency", "top-fld2",    "top-morlia",   "ct_600ad",   "ct_Chrono3",
                                   "ct_fair",     "ct_spekkio",    "sf2-ken",      "sw-theme"};

constexpr int HAUPTFELDER[9] = {11, 12, 13, 21, 22, 23, 31, 32, 33};

struct Zustand {
    int level, c, r, tuer;
    auto operator<=>(const Zustand&) const = default;
};

class Pruefer {
public:
    Pruefer(const fs::path& ordner, bool pflicht) : ordner_(ordner), pflicht_(pflicht) {}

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
            nummern.push_back(std::stoi(name));
        }
        std::sort(nummern.begin(), nummern.end());
        for (int n : nummern) feld_laden(n);
        for (int n : {1, 11, 12, 13, 21, 22, 23, 31, 32, 33})
            if (!felder_.count(n)) verstoss("Feld " + std::to_string(n) + " fehlt");
    }

    void feld_laden(int n) {
        const std::string basis = "Spielfeld\\" + std::to_string(n) + "\\feld" + std::to_string(n);
        Feld f;
        f.nummer = n;
        const auto fd = finde(basis + ".fd");
        std::vector<std::uint8_t> bytes;
        if (!fd || plattform::datei_lesen(*fd, bytes) != 0) {
            verstoss("Feld " + std::to_string(n) + ": feld" + std::to_string(n) + ".fd fehlt");
            return;
        }
        if (bytes.size() < 1602) verstoss("Feld " + std::to_string(n) + ": .fd kuerzer als 1602 Bytes");
        const formate::Felddatei d = formate::feld_aus_bytes(bytes);
        for (int r = 0; r < 25; ++r)
            for (int c = 0; c < 32; ++c) {
                f.typ[r][c] = d.layer[0][r][c];
                f.event[r][c] = d.layer[1][r][c];
                f.person[r][c] = d.layer[2][r][c];
                f.gebiet[r][c] = d.layer[3][r][c];
            }
        f.musik = d.Musiknummer;
        f.monsterlevel = d.Monsterlevel;
        for (std::size_t k = 0; k < bytes.size() && k < 1600; ++k)
            if ((bytes[k] >> 4) > 9 || (bytes[k] & 15) > 9)
                verstoss("Feld " + std::to_string(n) + ": Byte " + std::to_string(k + 1) + " ist keine Ziffernpaar");

        const auto jpg = finde(basis + ".jpg");
        QImage bild;
        if (!jpg) {
            verstoss("Feld " + std::to_string(n) + ": feld" + std::to_string(n) + ".jpg fehlt");
        } else if (!bild.load(QString::fromStdString(jpg->string()), "JPG") || bild.width() != 800 ||
                   bild.height() != 600) {
            verstoss("Feld " + std::to_string(n) + ": feld" + std::to_string(n) + ".jpg ist kein JPEG von 800 x 600");
        }
        const auto txts = finde(basis + ".txts");
        std::vector<std::string> zeilen;
        if (!txts || formate::textdatei_lesen(*txts, zeilen) != 0) {
            verstoss("Feld " + std::to_string(n) + ": feld" + std::to_string(n) + ".txts fehlt");
        } else {
            if (zeilen.size() != 20)
                verstoss("Feld " + std::to_string(n) + ": .txts hat " + std::to_string(zeilen.size()) +
                         " Zeilen statt 20");
            formate::schilder_aus_zeilen(zeilen, f.schilder);
        }
        const auto txtd = finde(basis + ".txtd");
        std::vector<std::uint8_t> db;
        if (!txtd || plattform::datei_lesen(*txtd, db) != 0) {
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

    void intro_pruefen() {
        const auto p = finde("Spielfeld\\Introtext.dat");
        std::vector<std::string> z;
        if (!p || formate::intro_lesen(*p, z) != 0) {
            verstoss("Spielfeld\\Introtext.dat fehlt");
            return;
        }
        if (z.size() != 19) verstoss("Introtext.dat hat " + std::to_string(z.size()) + " Zeilen statt 19");
        if (z.size() >= 5 && (z[4].empty() || z[4].back() != ' '))
            verstoss("Introtext.dat: Zeile 5 endet nicht mit einem Leerzeichen");
    }

    void monster_pruefen() {
        for (const char* name : {"Bee", "Gnome", "DarkElf", "Chimera", "Gargoyle", "Aquamen"}) {
            const std::string pfad = std::string("Grafiken\\Monster\\") + name + ".stats";
            const auto p = finde(pfad);
            if (!p) {
                verstoss(pfad + " fehlt");
                continue;
            }
            const formate::Monsterlesung l = formate::monsterwerte_lesen(*p);
            if (l.fehler || l.fehlerhaft) verstoss(pfad + " ist fehlerhaft");
            if (l.werte.Name.empty()) verstoss(pfad + ": Name fehlt");
            if (l.werte.HP <= 0) verstoss(pfad + ": HP muss groesser 0 sein");
            if (l.werte.Waffe < 0 || l.werte.Waffe > 4) verstoss(pfad + ": Waffe ausserhalb 0-4");
            staerken_[name] = l.werte.Staerke + l.werte.Schild + l.werte.HP;
        }
    }

    void musikdb_pruefen() {
        const auto p = finde("Musik\\musikdaten.dtb");
        std::vector<std::uint8_t> bytes;
        if (!p || plattform::datei_lesen(*p, bytes) != 0) {
            verstoss("Musik\\musikdaten.dtb fehlt");
            return;
        }
        if (bytes.size() != 19 * 52) verstoss("musikdaten.dtb hat " + std::to_string(bytes.size()) + " Bytes statt 988");
        for (int nr = 1; nr <= 19; ++nr) {
            formate::Musikeintrag e;
            formate::musikeintrag_aus_datei(bytes, nr, e);
            if (e.Titel.empty() || e.Aus.empty())
                verstoss("musikdaten.dtb: Eintrag " + std::to_string(nr) + " ohne Titel oder Werk");
            if (e.Laenge <= 0) verstoss("musikdaten.dtb: Eintrag " + std::to_string(nr) + " ohne Laenge");
            if (pflicht_) laenge_pruefen(nr, e.Laenge);
        }
    }

    // The jukebox shows the length of record nr; it must be that of tune nr, in whole seconds.
    void laenge_pruefen(int nr, int laenge) {
        const std::string pfad = std::string("musik\\") + TUNES[nr - 1] + ".mid";
        const auto p = finde(pfad);
        std::vector<std::uint8_t> b;
        if (!p || plattform::datei_lesen(*p, b) != 0) return;  // reported as missing by medien_pruefen
        formate::Midistueck m;
        if (formate::smf_lesen(b, m) != 0) {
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
            std::vector<std::uint8_t> b;
            plattform::datei_lesen(*p, b);
            const bool midi = b.size() >= 4 && b[0] == 'M' && b[1] == 'T' && b[2] == 'h' && b[3] == 'd';
            const bool wav = b.size() >= 12 && b[0] == 'R' && b[1] == 'I' && b[2] == 'F' && b[3] == 'F';
            if (!midi && !wav) verstoss(pfad + " ist weder MIDI noch WAV");
        }
    }

    void medien_pruefen() {
        for (const char* t : TUNES) medium(std::string("musik\\") + t + ".mid", false);
        static const char* piano[] = {"99", "aha", "ateam", "axelf", "batman", "biggirl", "cancan1",
                                      "cancan2", "dkhan", "europe", "halloween1", "halloween2", "indi",
                                      "jb", "monkey", "pipil", "popcorn", "scooter", "tetris"};
        for (const char* t : piano) medium(std::string("musik\\piano\\") + t + ".mid", false);
        for (const char* b : {"grafiken\\holz.jpg", "grafiken\\holz(vermodert).jpg", "grafiken\\granit.jpg",
                              "grafiken\\hellesgestein.jpg", "grafiken\\infoschild.gif", "grafiken\\Intro.jpg",
                              "grafiken\\start.jpg", "grafiken\\inventar.gif", "grafiken\\spielstand.gif",
                              "grafiken\\infoschild(klein).gif", "Grafiken\\textrahmen.gif",
                              "grafiken\\hintergrund\\gras.jpg", "Grafiken\\Waffen\\hit.ico",
                              "Grafiken\\Waffen\\sword2.ico", "Grafiken\\Waffen\\sword3.ico",
                              "Grafiken\\Waffen\\whip1.ico", "Grafiken\\Waffen\\whip2.ico"})
            medium(b, true);
        for (const char* m : {"Bee", "Gnome", "DarkElf", "Chimera", "Gargoyle", "Aquamen"})
            medium(std::string("Grafiken\\Monster\\") + m + ".ico", true);
        for (const char* k : {"Explosion1", "Explosion2", "Explosion3", "Explosion4", "Explosion5", "Explosion6",
                              "Attack1", "Attack2", "Damage1", "Damage3", "Sword1", "Sword2", "Romans", "Drama",
                              "Success2", "applause"})
            medium(std::string("SOUND\\") + k + ".WAV", false);
        for (const char* p : {"AlterMann", "Rothaarige", "kleinerJ", "kleinesM", "Mann", "Frau", "AlteFrau"}) {
            medium(std::string("grafiken\\personen\\") + p + "\\gesicht.gif", true);
            if (std::string(p) == "Mann" || std::string(p) == "Frau" || std::string(p) == "AlteFrau") continue;
            for (const char* r : {"rechts1", "links1", "hoch1", "runter1"})
                medium(std::string("grafiken\\personen\\") + p + "\\" + r + ".ico", true);
        }
        for (const char* s : {"M", "W"})
            for (const char* r : {"rechts", "links", "hoch", "runter"})
                for (int k = 1; k <= 3; ++k)
                    medium(std::string("grafiken\\personen\\held\\") + s + "\\" + r + std::to_string(k) + ".ico",
                           true);
    }

    static bool text_leer(const formate::Dialog& d, int typ) {
        const int gruppen = typ == 0 ? 4 : std::clamp(typ, 1, 4);
        for (int g = 1; g <= gruppen; ++g)
            for (int k = 1; k <= 4; ++k)
                if (!formate::dialog_zeile(d, g, k).empty()) return false;
        return true;
    }

    void feld_regeln(const Feld& f) {
        const int n = f.nummer;
        if (f.musik < 1 || f.musik > 19)
            verstoss("Feld " + std::to_string(n) + ": Musiknummer " + std::to_string(f.musik) + " nicht in 1-19");
        bool start = false;
        std::array<int, 10> personen{};
        std::array<bool, 6> events{};
        for (int r = 0; r < 25; ++r)
            for (int c = 0; c < 32; ++c) {
                const int t = f.typ[r][c], e = f.event[r][c], p = f.person[r][c];
                const bool rand = r == 0 || r == 24 || c == 0 || c == 31;
                if (rand && !(t == 9 || (t >= 2 && t <= 5)))
                    verstoss(zelle(n, c, r) + ": der Rand muss Hindernis oder Ausgang sein (Feldtyp " +
                             std::to_string(t) + ")");
                if (t == 1) start = true;
                if (t == 6 && (e < 7 || e > 9)) verstoss(zelle(n, c, r) + ": Tuer ohne Tuernummer 7-9");
                if (e >= 7 && t != 6) verstoss(zelle(n, c, r) + ": Tuernummer ausserhalb einer Tuer");
                if (e >= 1 && e <= 5) events[e] = true;
                if (e == 6 && (r == 0 || f.typ[r - 1][c] < 8))
                    verstoss(zelle(n, c, r) + ": ueber dem Klavierplatz steht kein Klavier (Hindernis)");
                if (p > 0) {
                    ++personen[p];
                    if (p >= 8) verstoss(zelle(n, c, r) + ": Personencode " + std::to_string(p) + " hat keine Person");
                    if (p <= 4 && t != 8)
                        verstoss(zelle(n, c, r) + ": Person " + std::to_string(p) + " steht nicht auf Feldtyp 8");
                    if (p >= 5 && t < 8)
                        verstoss(zelle(n, c, r) + ": Person " + std::to_string(p) + " ohne Bild steht nicht hinter einem Hindernis");
                    if (p <= 4 && c == 1 && r == 2)
                        verstoss(zelle(n, c, r) + ": eine Person auf (1, 2) wird nicht gezeigt");
                }
                if (t == 8 && p == 0) verstoss(zelle(n, c, r) + ": Feldtyp 8 ohne Person");
                if (f.gebiet[r][c] > 5) verstoss(zelle(n, c, r) + ": Monstergebiet ueber 5");
            }
        if (!start) verstoss("Feld " + std::to_string(n) + ": kein Startfeld (Feldtyp 1)");
        if (f.monsterlevel > 15)
            verstoss("Feld " + std::to_string(n) + ": Monsterlevel " + std::to_string(f.monsterlevel) +
                     " nicht in 0-15");
        for (int p = 1; p <= 7; ++p) {
            if (personen[p] == 0) continue;
            if (p <= 4 && personen[p] > 1)
                verstoss("Feld " + std::to_string(n) + ": Person " + std::to_string(p) + " steht mehrfach");
            const formate::Dialog& d = f.dialoge[p - 1];
            const std::string wer = "Feld " + std::to_string(n) + ": Person " + std::to_string(p);
            const std::uint8_t typbyte = d.bytes[formate::DIALOG_TYP_OFFSET];
            if (typbyte < '0' || typbyte > '4')
                verstoss(wer + ": Dialogtyp ist Byte " + std::to_string(typbyte) + " statt '0' bis '4'");
            const int typ = formate::dialogtyp(d);
            if (text_leer(d, typ)) {
                verstoss(wer + " hat keinen Text");
                continue;
            }
            auto gruppe_leer = [&](int g) {
                for (int k = 1; k <= 4; ++k)
                    if (!formate::dialog_zeile(d, g, k).empty()) return false;
                return true;
            };
            if (typ >= 1 && typ <= 4)
                for (int g = 1; g <= typ; ++g)
                    if (gruppe_leer(g)) verstoss(wer + ": Monolog von " + std::to_string(typ) + " Seiten: Seite " +
                                                 std::to_string(g) + " leer");
            if (typ == 0) {
                // The question and its three choices, then an answer for each choice.
                for (int k = 1; k <= 4; ++k)
                    if (formate::dialog_zeile(d, 1, k).empty())
                        verstoss(wer + ": Infodialog: Gruppe 1 Zeile " + std::to_string(k) + " leer");
                for (int g = 2; g <= 4; ++g)
                    if (gruppe_leer(g))
                        verstoss(wer + ": Infodialog: Antwort in Gruppe " + std::to_string(g) + " leer");
            }
        }
        for (int e = 1; e <= 5; ++e) {
            if (!events[e]) continue;
            const formate::Schildeintrag& s = f.schilder[e - 1];
            if (s.zeilen[0].empty() && s.zeilen[1].empty() && s.zeilen[2].empty())
                verstoss("Feld " + std::to_string(n) + ": Schildeintrag " + std::to_string(e) + " ohne Text");
            for (const std::string& z : s.zeilen) {
                int zeichen = 0;
                for (unsigned char ch : z) zeichen += (ch & 0xC0) != 0x80;
                if (zeichen > 25)
                    verstoss("Feld " + std::to_string(n) + ": Schildeintrag " + std::to_string(e) +
                             ": Zeile laenger als 25 Zeichen: " + z);
            }
            if (s.hintergrund < 1 || s.hintergrund > 6)
                verstoss("Feld " + std::to_string(n) + ": Schildeintrag " + std::to_string(e) +
                         " mit Hintergrund " + std::to_string(s.hintergrund));
        }
    }

    // The rules of the whole world; a world without all nine main fields is a
    // part of one (a test world) and keeps only the rules of its fields.
    void welt_regeln() {
        for (int n : HAUPTFELDER)
            if (!felder_.count(n)) return;
        std::set<int> level, hintergruende;
        std::array<bool, 7> events{};
        for (const auto& [n, f] : felder_) {
            level.insert(f.monsterlevel);
            int monsterzellen = 0;
            for (int r = 0; r < 25; ++r)
                for (int c = 0; c < 32; ++c) {
                    if (f.gebiet[r][c] != 0 && f.typ[r][c] == 0) ++monsterzellen;
                    const int e = f.event[r][c];
                    if (e >= 1 && e <= 6) events[e] = true;
                    if (e >= 1 && e <= 5) hintergruende.insert(f.schilder[e - 1].hintergrund);
                }
            if (f.monsterlevel > 0 && monsterzellen == 0)
                verstoss("Feld " + std::to_string(n) + ": Monsterlevel " + std::to_string(f.monsterlevel) +
                         ", aber keine Monsterzelle (Monstergebiet auf Feldtyp 0)");
            if (f.monsterlevel == 0 && monsterzellen > 0)
                verstoss("Feld " + std::to_string(n) + ": Monsterlevel 0, aber " + std::to_string(monsterzellen) +
                         " Monsterzellen");
        }
        for (int l = 1; l <= 6; ++l)
            if (!level.count(l)) verstoss("Welt: kein Feld hat Monsterlevel " + std::to_string(l));
        // The village, where the game begins, and its houses are free of monsters.
        for (int n : {11, 117, 118, 119}) {
            auto it = felder_.find(n);
            if (it != felder_.end() && it->second.monsterlevel != 0)
                verstoss("Feld " + std::to_string(n) + ": das Dorf braucht Monsterlevel 0, nicht " +
                         std::to_string(it->second.monsterlevel));
        }
        if (std::none_of(std::begin(HAUPTFELDER), std::end(HAUPTFELDER),
                         [&](int n) { return felder_.at(n).monsterlevel == 0; }))
            verstoss("Welt: kein Hauptfeld ist ohne Monster (Monsterlevel 0)");
        for (int h = 1; h <= 6; ++h)
            if (!hintergruende.count(h)) verstoss("Welt: kein Schild hat Hintergrund " + std::to_string(h));
        const char* namen[] = {"", "", "", "", "Heilung (Eventtyp 4)", "Objekt (Eventtyp 5)", "Klavier (Eventtyp 6)"};
        for (int e = 4; e <= 6; ++e)
            if (!events[e]) verstoss(std::string("Welt: keine ") + namen[e]);
        // "Bee" is the first monster of every field: the weakest of all.
        if (staerken_.size() == 6)
            for (const auto& [name, s] : staerken_)
                if (name != "Bee" && s <= staerken_.at("Bee"))
                    verstoss("Welt: Bee (Staerke+Schild+HP " + std::to_string(staerken_.at("Bee")) +
                             ") ist nicht schwaecher als " + name + " (" + std::to_string(s) + ")");
    }

    void tueren_pruefen() {
        for (const auto& [n, f] : felder_)
            for (int r = 0; r < 25; ++r)
                for (int c = 0; c < 32; ++c) {
                    if (f.typ[r][c] != 6) continue;
                    const int d = f.event[r][c];
                    const int ziel = n * 10 + d;
                    auto it = felder_.find(ziel);
                    if (it == felder_.end()) {
                        verstoss(zelle(n, c, r) + ": die Tuer " + std::to_string(d) + " fuehrt zu Feld " +
                                 std::to_string(ziel) + ", das es nicht gibt");
                        continue;
                    }
                    const auto [ac, ar] = ankunft(it->second, 6, 0, 0, d);
                    if (ac == 0 && ar == 0) {
                        verstoss("Feld " + std::to_string(ziel) + ": keine Tuer hinaus (Feldtyp 7)");
                        continue;
                    }
                    const auto [bc, br] = ankunft(f, 7, 0, 0, d);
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
            if (c < 0 || c > 33 || r < 0 || r > 24) return;
        }
        const int t = f.typ[r][c];
        if (t >= 8) verstoss(ort + ": die Zelle ist ein Hindernis");
        if (t == 6 || t == 7) verstoss(ort + ": der Held landet auf einer Tuer");
        bool fehler = false;
        for (int k = 1; k <= 4; ++k)
            if (ausgang(f, k, c, r, fehler)) verstoss(ort + ": der Held landet in einem Ausgang und geht gleich weiter");
        if (fehler) verstoss(ort + ": Tests lesen ausserhalb des Feldes");
        if (r + 1 <= 24 && f.typ[r + 1][c] == 8) verstoss(ort + ": der Held landet im Kopf einer Person");
    }

    void wege_pruefen() {
        auto start = felder_.find(11);
        if (start == felder_.end()) return;
        const auto [sc, sr] = ankunft(start->second, 1, 0, 0, 0);
        if (sc == 0 && sr == 0) return;
        std::set<Zustand> gesehen;
        std::deque<Zustand> offen;
        std::set<int> erreicht;
        std::set<std::tuple<int, int, int, int>> gemeldet;
        auto hinzu = [&](Zustand z) {
            if (gesehen.insert(z).second) offen.push_back(z);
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
            for (int k = 1; k <= 4; ++k) {
                bool fehler = false;
                if (!ausgang(*jetzt, k, c, r, fehler)) {
                    if (fehler) verstoss(zelle(level, c, r) + ": Ausgangstest liest ausserhalb des Feldes");
                    continue;
                }
                const int schritt = feldschritt(tuer);
                const int ziel = k == 1 ? level - 10 * schritt : k == 2 ? level + schritt
                               : k == 3 ? level + 10 * schritt : level - schritt;
                const char* namen[] = {"", "oben", "rechts", "unten", "links"};
                auto it = felder_.find(ziel);
                if (gewechselt) {
                    verstoss(zelle(z.level, c, r) + ": nach dem Wechsel loest Feld " + std::to_string(level) +
                             " an derselben Zelle gleich noch einen Ausgang aus");
                }
                if (it == felder_.end()) {
                    verstoss(zelle(level, c, r) + ": der Ausgang nach " + namen[k] + " fuehrt zu Feld " +
                             std::to_string(ziel) + ", das es nicht gibt");
                    gewechselt = true;
                    break;
                }
                const auto [ac, ar] = ankunft(it->second, k + 1, c, r, tuer);
                if (gemeldet.insert({level, c, r, k}).second)
                    ankunft_pruefen(it->second, ac, ar,
                                    "aus Feld " + std::to_string(level) + " ueber (" + std::to_string(c) + ", " +
                                        std::to_string(r) + ") nach " + namen[k]);
                if (ac >= 1 && ac <= 32 && ar >= 1 && ar <= 23 && it->second.typ[ar][ac] < 8)
                    hinzu({ziel, ac, ar, tuer});
                // The door test of the same tick reads the new field at the old cell.
                const int t = it->second.typ[r][c];
                if (t == 6 || t == 7)
                    verstoss(zelle(ziel, c, r) + ": nach dem Wechsel aus Feld " + std::to_string(level) +
                             " liegt an der alten Zelle eine Tuer");
                jetzt = &it->second;
                level = ziel;
                gewechselt = true;
            }
            if (gewechselt) continue;
            // Standing in the frame without leaving: the next steps lead off the grid.
            if (c <= 0 || c >= 31 || r <= 0 || r >= 24) {
                verstoss(zelle(z.level, c, r) + ": der Held erreicht den Rand und faellt aus dem Feld");
                continue;
            }
            // tuer_pruefen
            const int t = f.typ[r][c];
            if (t == 6) {
                const int d = f.event[r][c];
                auto it = felder_.find(z.level * 10 + d);
                if (it != felder_.end()) {
                    const auto [ac, ar] = ankunft(it->second, 6, c, r, d);
                    if (gemeldet.insert({z.level, c, r, 6}).second)
                        ankunft_pruefen(it->second, ac, ar, "durch die Tuer aus Feld " + std::to_string(z.level));
                    if (ac >= 1 && ar >= 1 && ac <= 32 && ar <= 23 && it->second.typ[ar][ac] < 8)
                        hinzu({it->first, ac, ar, d});
                }
                continue;
            }
            if (t == 7) {
                const int ziel = z.level / 10;
                auto it = felder_.find(ziel);
                if (it == felder_.end() || z.tuer == 0) {
                    verstoss(zelle(z.level, c, r) + ": die Tuer hinaus fuehrt zu keinem Feld");
                    continue;
                }
                const auto [ac, ar] = ankunft(it->second, 7, c, r, z.tuer);
                if (gemeldet.insert({z.level, c, r, 7}).second)
                    ankunft_pruefen(it->second, ac, ar, "aus Feld " + std::to_string(z.level) + " hinaus");
                if (ac >= 1 && ar >= 1 && ac <= 32 && ar <= 23 && it->second.typ[ar][ac] < 8)
                    hinzu({ziel, ac, ar, 0});
                continue;
            }
            // weg_frei from a whole cell. Here 1 <= c <= 30 and 1 <= r <= 23 (the frame was left
            // above), so every cell read lies inside the grid; row r + 2 is read only below row 23.
            const auto& t2 = f.typ;
            if (!(t2[r][c - 1] > 7 || t2[r + 1][c - 1] == 8)) hinzu({z.level, c - 1, r, z.tuer});
            if (!(t2[r][c + 1] > 7 || t2[r + 1][c + 1] == 8)) hinzu({z.level, c + 1, r, z.tuer});
            if (!(t2[r - 1][c] > 7)) hinzu({z.level, c, r - 1, z.tuer});
            if (!(t2[r + 1][c] > 7 || (r < 23 && t2[r + 2][c] == 8))) hinzu({z.level, c, r + 1, z.tuer});
        }
        b_.erreichbare_felder = static_cast<int>(erreicht.size());
        for (const auto& [n, f] : felder_)
            if (!erreicht.count(n)) verstoss("Feld " + std::to_string(n) + " ist von Feld 11 aus nicht erreichbar");
        // Everything the hero can use must be reachable: signs, healing, object, piano, persons.
        for (const auto& [n, f] : felder_)
            for (int r = 1; r < 24; ++r)
                for (int c = 1; c < 31; ++c) {
                    auto steht = [&](int cc, int rr) {
                        for (int t : {0, 7, 8, 9})
                            if (gesehen.count({n, cc, rr, t})) return true;
                        return false;
                    };
                    const int e = f.event[r][c];
                    if (e >= 1 && e <= 6 && !steht(c, r))
                        verstoss(zelle(n, c, r) + ": Schild, Heilung, Objekt oder Klavier ist nicht erreichbar");
                    if (f.person[r][c] > 0 && !steht(c, r + 1) && !steht(c, r - 1) && !steht(c - 1, r) &&
                        !steht(c + 1, r))
                        verstoss(zelle(n, c, r) + ": niemand kann mit Person " + std::to_string(f.person[r][c]) +
                                 " sprechen");
                }
    }

    fs::path ordner_;
    bool pflicht_;
    Pruefbericht b_;
    std::map<int, Feld> felder_;
    std::map<std::string, int> staerken_;  // Staerke + Schild + HP of each monster
};

}  // namespace

Pruefbericht welt_pruefen(const fs::path& spielordner, bool pflicht_medien) {
    return Pruefer(spielordner, pflicht_medien).lauf();
}

}  // namespace welt
