// Files of any size or kind: every reader of the shared files, the tune player
// and the sound device on a 2 GiB sparse file, on a pipe in the file's place,
// and on the largest file of its kind that is still taken. For each, the time
// of the call and the growth of the peak resident memory (VmHWM, reset before
// each case through /proc/self/clear_refs). Prints one "figure: value unit"
// line per figure: <case>-zeit in ms, <case>-speicher in MB.
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "formats/dialog.h"
#include "formats/feld.h"
#include "formats/intro.h"
#include "formats/monster.h"
#include "formats/musikdb.h"
#include "formats/schild.h"
#include "formats/smf.h"
#include "formats/spielstand.h"
#include "formats/textdatei.h"
#include "basis/dateien.h"
#include "basis/pfade.h"
#include "platform/medien/medien.h"
#include "platform/medien/medien_intern.h"
#include "platform/zeit/zeitgeber.h"

namespace fs = std::filesystem;
using namespace formate;

namespace {

constexpr std::uintmax_t ZWEI_GIB = std::uintmax_t{2} << 30;

volatile long long senke = 0;

long long status_kb(const char* feld) {
    std::ifstream status("/proc/self/status");
    std::string zeile;
    const std::string name = std::string(feld) + ":";
    while (std::getline(status, zeile))
        if (zeile.rfind(name, 0) == 0) return std::strtoll(zeile.c_str() + name.size(), nullptr, 10);
    return -1;
}

// Gives the heap's free memory back to the system and sets the peak resident
// memory back to what is resident then.
bool spitze_zuruecksetzen() {
    ::malloc_trim(0);
    std::ofstream aus("/proc/self/clear_refs");
    aus << "5";
    return static_cast<bool>(aus.flush());
}

// Runs `f` once: its time and how far the peak resident memory rose above what
// was resident before it.
void messen(const std::string& name, const std::function<void()>& f) {
    const bool zurueck = spitze_zuruecksetzen();
    const long long vorher = status_kb("VmRSS");
    const long long spitze_vorher = status_kb("VmHWM");
    const auto anfang = std::chrono::steady_clock::now();
    f();
    const auto ende = std::chrono::steady_clock::now();
    const long long spitze = status_kb("VmHWM");
    // Without the reset only a rise above the old peak shows.
    const long long wuchs = zurueck ? spitze - vorher : std::max(0LL, spitze - spitze_vorher);
    std::printf("%s-zeit: %.3f ms\n", name.c_str(), std::chrono::duration<double, std::milli>(ende - anfang).count());
    std::printf("%s-speicher: %.1f MiB\n", name.c_str(), static_cast<double>(wuchs) / 1024.0);
}

void anlegen(const fs::path& datei, std::uintmax_t groesse, const std::vector<std::uint8_t>& anfang = {}) {
    fs::remove(datei);
    std::ofstream aus(datei, std::ios::binary);
    aus.write(reinterpret_cast<const char*>(anfang.data()), static_cast<std::streamsize>(anfang.size()));
    aus.close();
    if (groesse > anfang.size()) fs::resize_file(datei, groesse);  // sparse: no disk space
}

void roehre(const fs::path& datei) {
    fs::remove(datei);
    if (::mkfifo(datei.c_str(), 0644) != 0) {
        std::perror("mkfifo");
        std::exit(1);
    }
}

struct Leser {
    const char* name;
    const char* datei;
    std::function<void(const fs::path&)> lesen;
};

// A MIDI file of `bytes` bytes at most, as dense in events as a file can be:
// one track of channel pressure messages in running status (two bytes each),
// no more events than a tune may hold.
std::vector<std::uint8_t> dichte_midi(std::size_t bytes) {
    std::vector<std::uint8_t> b = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 1, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, 0};
    b.insert(b.end(), {0x00, 0xD0, 0x40});
    const std::size_t platz = bytes - b.size() - 4;
    const std::size_t anzahl = std::min(platz / 2, SMF_HOECHSTE_EREIGNISSE - 2);
    for (std::size_t i = 0; i < anzahl; ++i) b.insert(b.end(), {0x00, static_cast<std::uint8_t>(i & 0x7F)});
    b.insert(b.end(), {0x00, 0xFF, 0x2F, 0x00});
    const std::size_t laenge = b.size() - 22;
    for (int i = 0; i < 4; ++i) b[18 + i] = static_cast<std::uint8_t>(laenge >> (8 * (3 - i)));
    return b;
}

// 200000 notes struck at one tick on the 128 keys, released a beat later.
std::vector<std::uint8_t> akkord_midi() {
    Midistueck s;
    s.format = 0;
    s.spuren.resize(1);
    for (int i = 0; i < 200000; ++i) s.spuren[0].ereignisse.push_back({0, 0x90, static_cast<std::uint8_t>(i % 128), 100, {}});
    for (int k = 0; k < 128; ++k) s.spuren[0].ereignisse.push_back({480, 0x80, static_cast<std::uint8_t>(k), 0, {}});
    return smf_schreiben(s);
}

// A WAV file of 16-bit mono at 44100 Hz whose samples take `bytes` bytes.
std::vector<std::uint8_t> wav(std::uint32_t bytes) {
    std::vector<std::uint8_t> v;
    auto le32 = [&](std::uint32_t x) {
        for (int i = 0; i < 4; ++i) v.push_back(static_cast<std::uint8_t>(x >> (8 * i)));
    };
    auto le16 = [&](std::uint16_t x) {
        v.push_back(static_cast<std::uint8_t>(x));
        v.push_back(static_cast<std::uint8_t>(x >> 8));
    };
    v.insert(v.end(), {'R', 'I', 'F', 'F'});
    le32(36 + bytes);
    v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    le32(16);
    le16(1);
    le16(1);
    le32(44100);
    le32(88200);
    le16(2);
    le16(16);
    v.insert(v.end(), {'d', 'a', 't', 'a'});
    le32(bytes);
    v.resize(v.size() + bytes, 0);
    return v;
}

}  // namespace

int main() {
    std::string vorlage = (fs::temp_directory_path() / "morvandel-bench-grenzen-XXXXXX").string();
    if (::mkdtemp(vorlage.data()) == nullptr) return 1;
    const fs::path ordner = vorlage;

    const std::vector<Leser> leser = {
        {"schild-eintrag1", "feld11.txts", [](const fs::path& p) { senke = senke + schild_lesen(p, 1).fehler.nummer(); }},
        {"schild-eintrag9", "feld11.txts", [](const fs::path& p) { senke = senke + schild_lesen(p, 9).fehler.nummer(); }},
        {"schilder-editor", "feld11.txts", [](const fs::path& p) { senke = senke + schilder_lesen(p).fehler.nummer(); }},
        {"schild-fileexist", "feld11.txts", [](const fs::path& p) { senke = senke + plattform::FileExist(p); }},
        {"intro-spiel", "Introtext.dat",
         [](const fs::path& p) {
             senke = senke + intro_anfang_lesen(p, 19, INTRO_HOECHSTE_ZEILEN + 1).fehler.nummer();
         }},
        {"intro-ganz", "Introtext.dat", [](const fs::path& p) { senke = senke + intro_lesen(p).fehler.nummer(); }},
        {"dialog", "feld11.txtd", [](const fs::path& p) { senke = senke + dialoge_lesen(p).fehler.nummer(); }},
        {"feld", "feld11.fd", [](const fs::path& p) { senke = senke + feld_lesen(p).fehler.nummer(); }},
        {"feld-musiknummer", "feld11.fd",
         [](const fs::path& p) { senke = senke + feldbyte_lesen(p, POS_MUSIKNUMMER).fehler.nummer(); }},
        {"feld-layer-aendern", "feld11.fd",
         [](const fs::path& p) { senke = senke + layer_schreiben(p, 1, Layer{}, 0).nummer(); }},
        {"musikdb-eintrag19", "musikdaten.dtb",
         [](const fs::path& p) { senke = senke + musikeintrag_lesen(p, 19).fehler.nummer(); }},
        {"musikdb-letzter", "musikdaten.dtb",
         [](const fs::path& p) { senke = senke + musikeintrag_lesen(p, MUSIK_HOECHSTER_EINTRAG).fehler.nummer(); }},
        {"musikdb-eintrag2000000000", "musikdaten.dtb",
         [](const fs::path& p) { senke = senke + musikeintrag_lesen(p, 2000000000).fehler.nummer(); }},
        {"spielstand", "save01.sav", [](const fs::path& p) { senke = senke + spielstand_lesen(p).fehler.nummer(); }},
        {"monster", "Bee.stats", [](const fs::path& p) { senke = senke + monsterwerte_lesen(p).fehler.nummer(); }},
    };
    for (const Leser& l : leser) {
        const fs::path datei = ordner / l.datei;
        anlegen(datei, ZWEI_GIB);
        messen(std::string(l.name) + "-2gib", [&] { l.lesen(datei); });
        roehre(datei);
        messen(std::string(l.name) + "-roehre", [&] { l.lesen(datei); });
        fs::remove(datei);
    }
    // A change in place reads the whole file: the largest one it takes.
    {
        const fs::path datei = ordner / "feld11.fd";
        anlegen(datei, std::uintmax_t{64} << 20);
        messen("feld-layer-aendern-64mib", [&] { senke = senke + layer_schreiben(datei, 1, Layer{}, 0).nummer(); });
        const fs::path db = ordner / "musikdaten.dtb";
        anlegen(db, std::uintmax_t{64} << 20);
        messen("musikdb-schreiben-64mib", [&] { senke = senke + musikeintrag_schreiben(db, 1, {"Titel", "Werk", 1}).nummer(); });
        fs::remove(datei);
        fs::remove(db);
    }
    // The worst text a reader takes: every line as long as a line may be, of
    // the characters that take three bytes in UTF-8.
    {
        const fs::path datei = ordner / "Introtext.dat";
        std::string zeile(TEXTZEILE_HOECHSTENS, '\x80');
        zeile += "\r\n";
        std::vector<std::uint8_t> b;
        for (std::size_t i = 0; i < TEXTDATEI_HOECHSTE_ZEILEN; ++i) b.insert(b.end(), zeile.begin(), zeile.end());
        anlegen(datei, ZWEI_GIB, b);
        messen("textdatei-volle-zeilen-2gib", [&] {
            const auto [z, fehler] = textdatei_lesen(datei);
            senke = senke + fehler.nummer() + static_cast<long long>(z.size());
        });
        fs::remove(datei);
    }

    // The tune player and the sound device, silent by the virtual clock.
    plattform::VirtuelleUhr uhr;
    plattform::MedienEinstellungen e;
    e.stumm = true;
    e.soundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    std::error_code fehlt;
    if (!fs::exists(e.soundfont, fehlt)) e.soundfont.clear();
    plattform::Medien medien(uhr, e);
    {
        plattform::Midispieler spieler(medien, true);
        const fs::path datei = ordner / "top-fld.mid";
        anlegen(datei, ZWEI_GIB);
        messen("midi-2gib", [&] { spieler.setze_datei(datei); });
        roehre(datei);
        messen("midi-roehre", [&] { spieler.setze_datei(datei); });
        anlegen(datei, 0, dichte_midi(plattform::medien_intern::HOECHSTE_MIDI_BYTES));
        messen("midi-dichteste", [&] { spieler.setze_datei(datei); });
        std::printf("midi-dichteste-fehler: %d nummer\n", spieler.fehler().nummer());
        spieler.setze_datei({});
        anlegen(datei, 0, akkord_midi());
        messen("midi-akkord-laden", [&] { spieler.setze_datei(datei); });
        std::printf("midi-akkord-fehler: %d nummer\n", spieler.fehler().nummer());
        // The audio side's work for the chord: rendered by the clock on this thread.
        spieler.spielen();
        messen("midi-akkord-spielen-2s", [&] { uhr.weiter(2000); });
        spieler.stoppen();
        uhr.weiter(100);
    }
    {
        plattform::Klanggeraet klang(medien);
        const fs::path datei = ordner / "Drama.WAV";
        klang.Dateiname = datei;
        anlegen(datei, ZWEI_GIB);
        messen("wav-2gib", [&] { klang.befehl("Open"); });
        roehre(datei);
        messen("wav-roehre", [&] { klang.befehl("Open"); });
        // The largest sound taken: its float stereo takes HOECHSTE_KLANG_BYTES.
        anlegen(datei, 0, wav(static_cast<std::uint32_t>(plattform::medien_intern::HOECHSTE_KLANG_BYTES / 4)));
        messen("wav-groesster", [&] { klang.befehl("Open"); });
        std::printf("wav-groesster-fehler: %d nummer\n", klang.fehler().nummer());
        klang.befehl("Close");
        uhr.weiter(100);
    }
    fs::remove_all(ordner);
    return 0;
}
