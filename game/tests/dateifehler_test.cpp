// Bad files on the shipped world: every file the game reads, in turn missing,
// empty, cut in half, replaced by random bytes of its length, 100 MiB long
// (sparse) and unreadable (left as it is, every open for reading fails). Each case runs on a copy of the game folder, drives the game with
// real keys (or the operation a key leads to) to the point where it reads the
// file, and checks that it ends in the error notice, the start-up's message
// box or the named sound behaviour, and that nothing outside the game folder
// (and nothing but the save games inside it) was written.
#include <QKeyEvent>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "testhilfe/ausfall.h"
#include "formats/feld.h"
#include "formats/schild.h"
#include "formats/spielstand.h"
#include "formats/text.h"
#include "formats/welt.h"
#include "game/combat/kampf.h"
#include "game/field/bewegung.h"
#include "game/field/spielfeld.h"
#include "game/menues/titelmenue.h"
#include "game/music/musik.h"
#include "game/saves/spielstand.h"
#include "game/shell/fehler.h"
#include "game/tests/testwelt.h"
#include "basis/pfade.h"

namespace fs = std::filesystem;
using spiel::Fenster;
using testwelt::Spielfenster;

namespace {

const fs::path WELT = MORVANDEL_SPIELORDNER;

enum class Schaden { Fehlt, Leer, Halb, Zufall, Riesig, Unlesbar };
const char* const SCHADENSNAMEN[] = {"Fehlt", "Leer", "Halb", "Zufall", "Riesig", "Unlesbar"};
constexpr std::uintmax_t RIESIG_BYTES = std::uintmax_t{100} << 20;

// What the game reads the file for, and so how a case gets it there.
enum class Art {
    Feld,           // field file of field `feld`; field 1 at start-up
    Feldbild,       // its picture
    Schild,         // sign texts: '5' on cell (c, r) of field `feld`
    Dialog,         // dialog file: '5' facing the person on (c, r) from the side `taste`
    Personenbild,   // a person's standing picture: the same, from the side that turns him to it
    Personengesicht,
    Schildbild,     // a sign's background picture: '5' on a sign that shows it
    Intro,          // "Neues Spiel", name, sex `geschlecht`
    Heldbild,       // male pictures at start-up, female ones for a new heroine
    Bildschirm,     // the screens of the start-up
    Monster,        // stats or picture of kind `nummer`: a fight against it
    Kampfbild,      // weapons and the grass of the fight box: a fight against a bee
    Stueck,         // background tune `nummer`
    Pianostueck,    // piano piece `nummer`
    Musikdatenbank, // the jukebox page of the inventory menu
    Spielstand,     // slot `nummer`: the slot screen for loading, then "Ja"
};

struct Fall {
    std::string datei;  // inside the game folder, '/' between names
    Art art{};
    int feld = 1;
    int c = 0, r = 0;
    int taste = 0;  // the key that turns the hero towards the person
    int nummer = 0;
    std::string geschlecht = "M";
    Schaden schaden{};
};

std::string klein(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

std::optional<formate::Spielfeld> feld_von(int n) {
    const auto p = plattform::pfad_finden(WELT, formate::felddatei(n, ".fd"));
    if (!p) return std::nullopt;
    const auto [f, fehler] = formate::feld_lesen(*p);
    if (fehler != 0) return std::nullopt;
    return formate::spielfeld_aus_datei(f);
}

std::vector<int> feldnummern() {
    std::vector<int> n;
    std::error_code ec;
    const auto o = plattform::pfad_finden(WELT, "Spielfeld");
    if (!o) return n;
    for (const auto& e : fs::directory_iterator(*o, ec)) {
        const std::string name = e.path().filename().string();
        if (e.is_directory() && !name.empty() && std::all_of(name.begin(), name.end(), ::isdigit))
            n.push_back(std::stoi(name));
    }
    std::sort(n.begin(), n.end());
    return n;
}

// The first cell in scan order (rows 1 to 23, columns 1 to 30) where `passt` holds.
template <class F>
bool erste_zelle(F passt, int& c, int& r) {
    for (int y = 1; y <= 23; ++y)
        for (int x = 1; x <= 30; ++x)
            if (passt(x, y)) {
                c = x, r = y;
                return true;
            }
    return false;
}

// The hero's cell and key that make him face the person on (c, r) so that
// the person turns to `richtung` (0 rechts, 1 links, 2 hoch, 3 runter).
void gegenueber(int c, int r, int richtung, Fall& f) {
    switch (richtung) {
    case 0: f.c = c + 1, f.r = r, f.taste = Qt::Key_4; break;   // hero right of him, facing left
    case 1: f.c = c - 1, f.r = r, f.taste = Qt::Key_6; break;   // hero left of him, facing right
    case 2: f.c = c, f.r = r - 1, f.taste = Qt::Key_2; break;   // hero above, facing down
    default: f.c = c, f.r = r + 1, f.taste = Qt::Key_8; break;  // hero below, facing up
    }
}

// Field and cell of the first person with `code`, in field order.
bool person_finden(int code, int& feld, int& c, int& r) {
    for (int n : feldnummern()) {
        const auto f = feld_von(n);
        if (f && erste_zelle([&](int x, int y) { return f->Personentyp[x][y] == code; }, c, r)) {
            feld = n;
            return true;
        }
    }
    return false;
}

// Every file the game reads, each with the way to make it read; keyed by its lower-case path.
std::map<std::string, Fall> lesbare_dateien() {
    std::map<std::string, Fall> m;
    auto neu = [&](const std::string& datei, Art art) -> Fall& {
        Fall& f = m[klein(datei)];
        f.datei = datei;
        std::replace(f.datei.begin(), f.datei.end(), '\\', '/');
        f.art = art;
        return f;
    };
    std::map<int, std::pair<int, std::pair<int, int>>> schildbilder;  // background -> field, cell
    for (int n : feldnummern()) {
        const auto feld = feld_von(n);
        neu(formate::felddatei(n, ".fd"), Art::Feld).feld = n;
        neu(formate::felddatei(n, ".jpg"), Art::Feldbild).feld = n;
        if (!feld) continue;
        int c = 0, r = 0;
        // Sign texts: the first cell with a sign, healing spot or object.
        if (erste_zelle([&](int x, int y) { const int e = feld->Eventtyp[x][y]; return e >= 1 && e <= 5; }, c, r)) {
            Fall& f = neu(formate::felddatei(n, ".txts"), Art::Schild);
            f.feld = n, f.c = c, f.r = r;
            if (const auto p = plattform::pfad_finden(WELT, formate::felddatei(n, ".txts"))) {
                const auto e = formate::schilder_lesen(*p).wert;
                for (int y = 1; y <= 23; ++y)
                    for (int x = 1; x <= 30; ++x) {
                        const int ev = feld->Eventtyp[x][y];
                        if (ev < 1 || ev > 5) continue;
                        const int hg = e[static_cast<std::size_t>(ev - 1)].hintergrund;
                        if (hg >= 1 && hg <= 5 && !schildbilder.count(hg)) schildbilder[hg] = {n, {x, y}};
                    }
            }
        }
        // Dialogs: the first person, one with an image on the field if there is one.
        bool gefunden = false;
        for (int code = 1; code <= formate::LETZTE_PERSON && !gefunden; ++code)
            gefunden = erste_zelle([&](int x, int y) { return feld->Personentyp[x][y] == code; }, c, r);
        if (gefunden) {
            Fall& f = neu(formate::felddatei(n, ".txtd"), Art::Dialog);
            f.feld = n;
            gegenueber(c, r, 3, f);
        }
    }
    for (int code = 1; code <= formate::LETZTE_PERSON; ++code) {
        int feld = 0, c = 0, r = 0;
        if (!person_finden(code, feld, c, r)) continue;
        // Only persons with an image on the field are turned, so only they show their standing pictures.
        if (code < formate::PERSON_OHNE_BILD) {
            for (int i = 0; i < 4; ++i) {
                Fall& f = neu(formate::personenbild_pfad(code, formate::STEHBILDER[static_cast<std::size_t>(i)]),
                              Art::Personenbild);
                f.feld = feld, f.nummer = code;
                gegenueber(c, r, i, f);
            }
        }
        Fall& f = neu(formate::personengesicht_pfad(code), Art::Personengesicht);
        f.feld = feld, f.nummer = code;
        gegenueber(c, r, 3, f);
    }
    for (const auto& [hg, ort] : schildbilder) {
        Fall& f = neu(std::string(formate::schildbild_pfad(hg)), Art::Schildbild);
        f.feld = ort.first, f.c = ort.second.first, f.r = ort.second.second, f.nummer = hg;
    }
    neu(std::string(formate::INTRODATEI), Art::Intro);
    for (const char* g : {"M", "W"}) {
        for (std::string_view wort : formate::RICHTUNGSWOERTER)
            for (int i = 1; i <= 3; ++i) neu(formate::heldbild_pfad(g, wort, i), Art::Heldbild).geschlecht = g;
        neu(formate::heldgesicht_pfad(g), Art::Heldbild).geschlecht = g;
    }
    for (const char* b : {"grafiken\\start.jpg", "grafiken\\Intro.jpg", "Grafiken\\textrahmen.gif",
                          "grafiken\\inventar.gif", "grafiken\\spielstand.gif"})
        neu(b, Art::Bildschirm);
    for (std::size_t k = 0; k < formate::MONSTERARTEN.size(); ++k) {
        neu(formate::monsterbild_pfad(formate::MONSTERARTEN[k]), Art::Monster).nummer = static_cast<int>(k) + 1;
        neu(formate::monsterwerte_pfad(formate::MONSTERARTEN[k]), Art::Monster).nummer = static_cast<int>(k) + 1;
    }
    for (std::string_view w : formate::WAFFENBILDER) neu(std::string(w), Art::Kampfbild);
    neu("grafiken\\hintergrund\\gras.jpg", Art::Kampfbild);
    for (int t = 1; t <= 19; ++t) neu(formate::musik_pfad(formate::musikdatei(t)), Art::Stueck).nummer = t;
    for (std::size_t k = 0; k < formate::PIANOSTUECKE.size(); ++k)
        neu(formate::piano_pfad(formate::PIANOSTUECKE[k]), Art::Pianostueck).nummer = static_cast<int>(k) + 1;
    neu(std::string(formate::MUSIKDATENBANK), Art::Musikdatenbank);
    return m;
}

// Files of the shipped world that the game never reads, by what they are.
bool ungelesen(const std::string& p) {
    const std::string k = klein(p);
    if (k == "morvandel" || k == "link" || k.rfind("spielfeld/editor/", 0) == 0 || k.rfind("musik/tonarchiv/", 0) == 0)
        return true;  // the programs
    if (k.rfind("sound/", 0) == 0) return true;  // the fight's sounds: not part of this table
    if (k == "grafiken/infoschild(klein).gif") return true;  // the sign editor's picker
    // Standing pictures of persons without an image on the field, and folders of codes without a person.
    if (k.rfind("grafiken/personen/", 0) == 0 && k.rfind("grafiken/personen/held/", 0) != 0) return true;
    // Sign texts and dialogs of fields without a sign or a person.
    if (k.rfind("spielfeld/", 0) == 0 && (k.ends_with(".txts") || k.ends_with(".txtd"))) return true;
    return false;
}

std::vector<std::string> weltdateien() {
    std::vector<std::string> d;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(WELT, ec); it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file()) d.push_back(fs::relative(it->path(), WELT).generic_string());
    std::sort(d.begin(), d.end());
    return d;
}

std::vector<Fall> faelle() {
    std::vector<Fall> alle;
    if (!fs::is_directory(WELT)) return alle;
    const auto m = lesbare_dateien();
    std::vector<Fall> dateien;
    for (const std::string& d : weltdateien()) {
        const auto it = m.find(klein(d));
        if (it == m.end()) continue;
        Fall f = it->second;
        f.datei = d;
        dateien.push_back(f);
    }
    for (int n = 1; n <= 4; ++n) {
        Fall f;
        f.datei = "save0" + std::to_string(n) + ".sav";
        f.art = Art::Spielstand;
        f.nummer = n;
        dateien.push_back(f);
    }
    for (const Fall& f : dateien)
        for (Schaden s :
             {Schaden::Fehlt, Schaden::Leer, Schaden::Halb, Schaden::Zufall, Schaden::Riesig, Schaden::Unlesbar}) {
            Fall g = f;
            g.schaden = s;
            alle.push_back(g);
        }
    return alle;
}

void PrintTo(const Fall& f, std::ostream* aus) { *aus << f.datei << " " << SCHADENSNAMEN[static_cast<int>(f.schaden)]; }

std::string fallname(const ::testing::TestParamInfo<Fall>& info) {
    std::string n;
    for (char ch : info.param.datei) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n + "_" + SCHADENSNAMEN[static_cast<int>(info.param.schaden)];
}

// ---------------------------------------------------------------- the folder

// Path, size and modification time of every entry below `wurzel`, leaving out `ohne`.
using Bestand = std::map<std::string, std::pair<std::uintmax_t, long long>>;
Bestand bestand(const fs::path& wurzel, const fs::path& ohne = {}) {
    Bestand b;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(wurzel, ec); it != fs::recursive_directory_iterator(); ++it) {
        if (!ohne.empty() && it->path() == ohne) {
            it.disable_recursion_pending();
            continue;
        }
        const bool datei = it->is_regular_file();
        const auto zeit = it->last_write_time(ec).time_since_epoch().count();
        b[fs::relative(it->path(), wurzel).generic_string()] = {datei ? it->file_size(ec) : 0, datei ? zeit : 0};
    }
    return b;
}

// A valid save of slot n: a hero on the start cell of field 11.
formate::Spielstand gueltiger_spielstand(int n) {
    formate::Spielstand st;
    st.Name = "Held" + std::to_string(n);
    st.Geschlecht = 'M';
    st.Staerke = 4, st.Schild = 1, st.HP = 5, st.MP = 0, st.HPmax = 10, st.MPmax = 1;
    st.Feld = 11;
    if (const auto f = feld_von(11)) {
        const auto [c, r] = formate::ankunftszelle(*f, formate::UEBER_START, 0, 0, 0);
        st.Links = static_cast<std::int16_t>((c - 1) * formate::ZELLE_TWIPS);
        st.Oben = static_cast<std::int16_t>((r - 2) * formate::ZELLE_TWIPS);
    }
    return st;
}

void beschaedigen(const fs::path& datei, Schaden s) {
    switch (s) {
    case Schaden::Fehlt: fs::remove(datei); break;
    case Schaden::Leer: fs::resize_file(datei, 0); break;
    case Schaden::Halb: fs::resize_file(datei, fs::file_size(datei) / 2); break;
    case Schaden::Zufall: {
        std::mt19937 zufall(17);
        std::vector<std::uint8_t> b(fs::file_size(datei));
        for (auto& x : b) x = static_cast<std::uint8_t>(zufall() & 0xFF);
        std::ofstream aus(datei, std::ios::binary | std::ios::trunc);
        aus.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        break;
    }
    case Schaden::Riesig: fs::resize_file(datei, RIESIG_BYTES); break;  // sparse: no disk space, no time
    case Schaden::Unlesbar: break;  // the file stays; its reads fail (Leseausfall)
    }
}

// While it lives, every open of the file `ziel` for reading fails with EACCES.
// A name found once in the game folder is matched by name; several files of
// the world share one (every person's gesicht.gif, the hero's and heroine's
// pictures), so such a file is matched as itself.
class Leseausfall {
public:
    Leseausfall(const fs::path& ordner, const fs::path& ziel) {
        const std::string name = klein(ziel.filename().string());
        std::size_t gleichnamig = 0;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(ordner, ec); it != fs::recursive_directory_iterator(); ++it)
            if (klein(it->path().filename().string()) == name) ++gleichnamig;
        if (gleichnamig == 1) {
            name_.emplace(ziel.filename().string(), EACCES);
            return;
        }
        plattform::dateiausfall_setzen([ziel, name, z = pfad_getroffen_](plattform::Dateischritt schritt,
                                                                         const fs::path& datei) {
            std::error_code f;
            if (schritt != plattform::Dateischritt::oeffnen || klein(datei.filename().string()) != name ||
                !fs::equivalent(datei, ziel, f))
                return 0;
            ++*z;
            return EACCES;
        });
    }
    ~Leseausfall() {
        if (!name_) plattform::dateiausfall_setzen({});
    }
    Leseausfall(const Leseausfall&) = delete;
    Leseausfall& operator=(const Leseausfall&) = delete;
    int getroffen() const { return name_ ? name_->getroffen() : pfad_getroffen_->load(); }

private:
    std::optional<testhilfe::Dateiausfall> name_;
    std::shared_ptr<std::atomic<int>> pfad_getroffen_ = std::make_shared<std::atomic<int>>(0);
};

// ---------------------------------------------------------------- the outcome

// What a case ended in: "Meldung" (the start-up's message box), "Notiz <n>" (the
// error notice), for tunes "still" (silence) or "spielt", for a slot "leerer Platz"
// (the slot screen stays), "unlesbarer Platz <n>" (the slot shown as unreadable
// for number n) or "geladen <field>", else the screen that is open.
std::string ausgang(Spielfenster& f, const Fall& fall) {
    spiel::Spiel& s = f.s();
    if (!f.meldungen.empty()) return "Meldung";
    if (f.notiz_sichtbar()) {
        const QString t = f.fehlernummer().trimmed();
        return "Notiz " + t.section(' ', -1).toStdString();
    }
    switch (fall.art) {
    case Art::Stueck: return s.ton.HMusik->fehler() ? "still" : "spielt";
    case Art::Spielstand:
        if (s.z.fenster() == Fenster::Spielstand) {
            const QString name = s.spielstaende.L_Save_HName[static_cast<std::size_t>(fall.nummer)]->text();
            static const QRegularExpression unlesbar(QStringLiteral("^nicht lesbar \\(Fehlernummer (\\d+)\\)$"));
            const auto treffer = unlesbar.match(name);
            return treffer.hasMatch() ? "unlesbarer Platz " + treffer.captured(1).toStdString() : "leerer Platz";
        }
        return s.z.fenster() == Fenster::Spielfeld ? "geladen " + std::to_string(s.z.level) : "weiter";
    default: break;
    }
    switch (s.z.fenster()) {
    case Fenster::Dialog: return "Dialog";
    case Fenster::Schild: return "Schild";
    case Fenster::Intro: return "Intro";
    case Fenster::Kampf: return "Kampf";
    case Fenster::Inventar: return spiel::sichtbar(s.jukebox.Fr_Jukebox) ? "Jukebox" : "Inventar";
    default: return "weiter";
    }
}

std::vector<std::uint8_t> lesen(const fs::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    return {std::istreambuf_iterator<char>(ein), {}};
}

// The lines of a text file's bytes: CR, LF or CR LF ends a line.
std::size_t zeilenzahl(const std::vector<std::uint8_t>& b) {
    return formate::zeilen_teilen(std::string_view(reinterpret_cast<const char*>(b.data()), b.size())).size();
}

// What the case must end in, and why (the reasons go into the closing note).
std::set<std::string> erwartet(const Fall& fall, const std::vector<std::uint8_t>& beschaedigt) {
    const Schaden s = fall.schaden;
    const bool ico = fall.datei.ends_with(".ico");
    if (s == Schaden::Fehlt) {
        // A missing screen picture or standing hero fails the start-up; a missing slot is an empty one;
        // every other missing file is the notice for 53.
        if (fall.art == Art::Bildschirm) return {"Meldung"};
        if (fall.art == Art::Heldbild && fall.datei.ends_with("runter1.ico")) return {"Meldung"};
        if (fall.art == Art::Spielstand) return {"leerer Platz"};
        return {"Notiz 53"};
    }
    if (s == Schaden::Unlesbar) {
        // A file that is there but cannot be read ends where a missing one does, with its own number.
        Fall fehlt = fall;
        fehlt.schaden = Schaden::Fehlt;
        std::set<std::string> e;
        for (const std::string& a : erwartet(fehlt, {}))
            e.insert(a == "Notiz 53" ? "Notiz 70" : a == "leerer Platz" ? "unlesbarer Platz 70" : a);
        return e;
    }
    // A picture: undecodable is 481 (at start-up the message box); half a JPEG or GIF
    // shows what it holds, half an icon is undecodable; a long one decodes as the picture before.
    auto bild = [&](const std::string& gut, bool start) -> std::set<std::string> {
        if (s == Schaden::Riesig || (s == Schaden::Halb && !ico)) return {gut};
        return {start ? "Meldung" : "Notiz 481"};
    };
    switch (fall.art) {
    case Art::Feld: {
        // The layers of a short or random file are read as they come; its tune number
        // (position 1601) names no tune unless it is 1 to 19, which ends in notice 53.
        if (s == Schaden::Riesig) return {"weiter"};
        const int musik = beschaedigt.size() > formate::POS_MUSIKNUMMER - 1 ? beschaedigt[formate::POS_MUSIKNUMMER - 1] : 0;
        return {formate::musikdatei(musik).empty() ? "Notiz 53" : "weiter"};
    }
    case Art::Feldbild: return bild("weiter", fall.feld == 1);
    case Art::Bildschirm: return bild("weiter", true);
    case Art::Heldbild: {
        // The standing heroes are read by the start-up, the heroine's other pictures by a new game.
        const std::string gut = fall.geschlecht == "W" ? "Intro" : "weiter";
        return bild(gut, fall.datei.ends_with("runter1.ico"));
    }
    case Art::Personenbild:
    case Art::Personengesicht: return bild("Dialog", false);
    case Art::Schildbild: return bild("Schild", false);
    case Art::Kampfbild: return bild("Kampf", false);
    case Art::Schild: {
        // Entry e needs its four lines; a file too short for them is a read past its end.
        if (s == Schaden::Riesig) return {"Schild"};
        int e = 0;
        if (const auto feld = feld_von(fall.feld)) e = feld->Eventtyp[fall.c][fall.r];
        return {zeilenzahl(beschaedigt) >= static_cast<std::size_t>(4 * e) ? "Schild" : "Notiz 62"};
    }
    case Art::Dialog: return {"Dialog"};  // records read as they come; missing ones are empty
    case Art::Intro:
        // Any text is shown; more than 255 lines overflow the line counter.
        return {s != Schaden::Riesig && zeilenzahl(beschaedigt) > 255 ? "Notiz 6" : "Intro"};
    case Art::Monster:
        if (ico) return bild("Kampf", false);
        // Fewer than seven whole numbers: the values read so far, and notice 62.
        return {s == Schaden::Riesig ? "Kampf" : "Notiz 62"};
    case Art::Stueck: return {"still"};  // an unreadable or oversized tune is silence
    case Art::Pianostueck:
        // The piano reports its player's failure: 62 unreadable, 6 larger than a tune may be.
        return {s == Schaden::Riesig ? "Notiz 6" : "Notiz 62"};
    case Art::Musikdatenbank: return {"Jukebox"};  // records beyond the file's end are empty
    case Art::Spielstand: {
        // A record shorter than it announces is an empty slot; a random one is taken as it is.
        if (s == Schaden::Riesig) return {"geladen 11"};
        if (s != Schaden::Zufall) return {"leerer Platz"};
        const std::size_t l = beschaedigt.size() >= 2 ? beschaedigt[0] | (beschaedigt[1] << 8) : 0;
        if (l > formate::SPIELSTAND_RECORD - formate::SPIELSTAND_FESTE_BYTES ||
            formate::SPIELSTAND_FESTE_BYTES + l > beschaedigt.size())
            return {"leerer Platz"};
        return {"Notiz 53", "Notiz 9", "weiter"};
    }
    }
    return {};
}

class DateifehlerTest : public ::testing::TestWithParam<Fall> {
protected:
    void SetUp() override {
        std::string fehlt;
        if (!testwelt::welt_vollstaendig(fehlt)) TESTHILFE_FEHLT("the shipped world is not complete yet: " << fehlt);
    }
};

// Enters field n as an exit or a door does: a failure goes to the error notice.
void betreten(Spielfenster& f, int n) {
    spiel::Spiel& s = f.s();
    s.z.level = static_cast<std::int16_t>(n);
    s.z.levelwechsel_ueber = formate::UEBER_START;
    if (auto e = spiel::feld_betreten(s)) spiel::fehler_anzeigen(s, e);
}

// On cell (c, r) of field n, turned by `richtung` (0 for none), the action key '5'.
void aktion(Spielfenster& f, int n, int c, int r, int richtung) {
    betreten(f, n);
    f.uhr.weiter(200);  // past the key guard
    f.auf_zelle(c, r);
    if (richtung) f.tippen(richtung);
    f.tippen(Qt::Key_5, Qt::KeypadModifier, QStringLiteral("5"));
}

// Drives the game to the point where it reads the case's file.
void treiben(Spielfenster& f, const Fall& fall) {
    spiel::Spiel& s = f.s();
    switch (fall.art) {
    case Art::Feld:
    case Art::Feldbild:
        if (fall.feld != 1) betreten(f, fall.feld);
        break;
    case Art::Schild:
    case Art::Schildbild: aktion(f, fall.feld, fall.c, fall.r, 0); break;
    case Art::Dialog:
    case Art::Personenbild:
    case Art::Personengesicht: aktion(f, fall.feld, fall.c, fall.r, fall.taste); break;
    case Art::Intro:
    case Art::Heldbild:
        if (fall.art == Art::Heldbild && fall.geschlecht == "M") break;  // read at start-up
        f.fenster().show();
        f.escape();
        while (spiel::markierter_menuepunkt(s.titelmenue) > 0) f.ziffer(8);
        f.ziffer(5);  // "Neues Spiel"
        f.enter();      // the name
        if (fall.geschlecht == "W") f.ziffer(6);
        f.enter();      // the sex: the intro
        break;
    case Art::Bildschirm: break;
    case Art::Monster:
    case Art::Kampfbild: {
        const int art = fall.art == Art::Monster ? fall.nummer : 1;
        heldposition_berechnen(s.feld);
        spiel::Startwerte(s.held);
        s.kampf.Monsterkarte[s.feld.HeldSpalte][s.feld.HeldZeile] = art;
        f.zufall.zahlen({(art - 0.5) / art});  // the kind drawn: `art`
        spiel::kampf_beginnen(spiel::kampfumgebung(s));
        break;
    }
    case Art::Stueck: spiel::musik_spielen(s.ton, s.dienste, formate::musikdatei(fall.nummer)); break;
    case Art::Pianostueck: {
        int c = 0, r = 0;
        int feld = 0;
        for (int n : feldnummern()) {
            const auto fd = feld_von(n);
            if (fd && erste_zelle([&](int x, int y) { return fd->Eventtyp[x][y] == formate::Eventtyp::Piano; }, c, r)) {
                feld = n;
                break;
            }
        }
        ASSERT_NE(feld, 0) << "no piano in the world";
        s.piano.pianostueck = static_cast<std::int16_t>(fall.nummer - 1);  // the pieces come in turn
        aktion(f, feld, c, r, Qt::Key_8);
        break;
    }
    case Art::Musikdatenbank:
        f.uhr.weiter(200);
        f.ziffer(0);  // the inventory menu
        for (int k = 0; k < 4; ++k) f.ziffer(2);  // "Jukebox"
        break;
    case Art::Spielstand:
        f.escape();
        while (spiel::markierter_menuepunkt(s.titelmenue) > 1) f.ziffer(8);
        if (spiel::markierter_menuepunkt(s.titelmenue) == 0) f.ziffer(2);
        f.ziffer(5);  // "Laden": the slot screen
        if (fall.nummer > 2) f.ziffer(2);
        if (fall.nummer % 2 == 0) f.ziffer(6);
        f.ziffer(5);
        f.ziffer(5);  // "Ja"
        break;
    }
    // Whatever the read started runs on for a while: boxes, animations, sounds.
    f.uhr.weiter(1000);
}

TEST_P(DateifehlerTest, EndetImHinweisOderGeht) {
    const Fall& fall = GetParam();
    testhilfe::TempOrdner aussen;
    const fs::path ordner = aussen.pfad() / "Morvandel";
    const fs::path arbeit = aussen.pfad() / "arbeit";
    fs::copy(WELT, ordner, fs::copy_options::recursive);
    fs::create_directory(arbeit);
    if (fall.art == Art::Spielstand) {
        for (int n = 1; n <= 4; ++n)
            ASSERT_EQ(formate::spielstand_schreiben(ordner / spiel::spielstanddatei(n), gueltiger_spielstand(n)), 0);
    }
    const auto datei = plattform::pfad_finden(ordner, fall.datei);
    ASSERT_TRUE(datei && fs::is_regular_file(*datei)) << fall.datei;
    beschaedigen(*datei, fall.schaden);
    const std::set<std::string> erwartung =
        erwartet(fall, fall.schaden == Schaden::Fehlt || fall.schaden == Schaden::Riesig ? std::vector<std::uint8_t>{}
                                                                                         : lesen(*datei));

    const std::vector<std::uint8_t> inhalt_vorher =
        fall.schaden == Schaden::Unlesbar ? lesen(*datei) : std::vector<std::uint8_t>{};
    const auto welt_vorher = bestand(WELT);
    const auto aussen_vorher = bestand(aussen.pfad(), ordner);
    const auto ordner_vorher = bestand(ordner);
    const fs::path zurueck = fs::current_path();
    fs::current_path(arbeit);
    std::string ergebnis;
    int getroffen = 0;
    {
        std::optional<Leseausfall> ausfall;
        if (fall.schaden == Schaden::Unlesbar) ausfall.emplace(ordner, *datei);
        Spielfenster f(ordner);
        if (f.meldungen.empty()) treiben(f, fall);
        ergebnis = ausgang(f, fall);
        if (ausfall) getroffen = ausfall->getroffen();
    }
    fs::current_path(zurueck);
    if (fall.schaden == Schaden::Unlesbar) {
        EXPECT_GT(getroffen, 0) << "the game never opened " << fall.datei << " through the file layer";
        EXPECT_EQ(lesen(*datei), inhalt_vorher) << "the unreadable file was written over";
    }

    EXPECT_EQ(bestand(WELT), welt_vorher) << "the shipped world was written";
    EXPECT_EQ(bestand(aussen.pfad(), ordner), aussen_vorher) << "a file outside the game folder was written";
    // Inside it only the save games may change.
    auto ohne_spielstaende = [](Bestand b) {
        std::erase_if(b, [](const auto& e) { return e.first.starts_with("save0") && e.first.ends_with(".sav"); });
        return b;
    };
    EXPECT_EQ(ohne_spielstaende(bestand(ordner)), ohne_spielstaende(ordner_vorher))
        << "the game wrote a file other than its save games";

    EXPECT_TRUE(erwartung.count(ergebnis)) << fall.datei << " " << SCHADENSNAMEN[static_cast<int>(fall.schaden)]
                                           << ": ended in \"" << ergebnis << "\"";
    RecordProperty("Ausgang", ergebnis);
    std::printf("AUSGANG %s %s: %s\n", fall.datei.c_str(), SCHADENSNAMEN[static_cast<int>(fall.schaden)],
                ergebnis.c_str());
}

INSTANTIATE_TEST_SUITE_P(Welt, DateifehlerTest, ::testing::ValuesIn(faelle()), fallname);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(DateifehlerTest);

// Every file of the shipped world is in the table or is one the game never reads.
TEST(DateifehlerTabelle, JedeDateiDerWeltIstErfasst) {
    std::string fehlt;
    if (!testwelt::welt_vollstaendig(fehlt)) TESTHILFE_FEHLT("the shipped world is not complete yet: " << fehlt);
    const auto m = lesbare_dateien();
    for (const std::string& d : weltdateien())
        EXPECT_TRUE(m.count(klein(d)) || ungelesen(d)) << d << " is read by the game but not in the table";
}

}  // namespace
