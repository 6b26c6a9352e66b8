// Time to read and write each shared file format, from and to real files in a
// temporary folder (writes replace the file atomically, as the programs do).
// Prints one "figure: value unit" line per figure.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "formats/dialog.h"
#include "formats/feld.h"
#include "formats/intro.h"
#include "formats/monster.h"
#include "formats/musikdb.h"
#include "formats/schild.h"
#include "formats/smf.h"
#include "formats/spielstand.h"
#include "formats/text.h"
#include "formats/textdatei.h"

namespace fs = std::filesystem;
using namespace formate;

namespace {

volatile std::size_t senke = 0;

// Mean time of one call in microseconds: runs for about 0.3 s, at least 20 calls.
double messen(const std::function<void()>& f) {
    using Uhr = std::chrono::steady_clock;
    for (int i = 0; i < 3; ++i) f();
    std::size_t n = 0;
    const auto anfang = Uhr::now();
    auto jetzt = anfang;
    while (n < 20 || jetzt - anfang < std::chrono::milliseconds(300)) {
        f();
        ++n;
        jetzt = Uhr::now();
    }
    return std::chrono::duration<double, std::micro>(jetzt - anfang).count() / static_cast<double>(n);
}

void zeigen(const char* name, double us) { std::printf("%s: %.2f us\n", name, us); }

// Every call measured must succeed, or the figure would time a failure.
void pruefen(plattform::Fehler fehler, const char* was) {
    if (fehler) {
        std::fprintf(stderr, "%s: Fehler %d\n", was, fehler.nummer());
        std::exit(1);
    }
}

// A tune of about the size of the shipped ones: 2 tracks, 4000 notes, tempo changes.
Midistueck stueck() {
    Midistueck s;
    s.spuren.resize(2);
    for (std::uint32_t t = 0; t < 16; ++t) {
        MidiEreignis e;
        e.tick = t * 3840;
        e.status = 0xFF;
        e.daten1 = 0x51;
        e.daten = {0x07, static_cast<std::uint8_t>(0xA1 + t), 0x20};
        s.spuren[0].ereignisse.push_back(e);
    }
    for (std::uint32_t i = 0; i < 4000; ++i) {
        MidiEreignis an;
        an.tick = i * 120;
        an.status = 0x90;
        an.daten1 = static_cast<std::uint8_t>(48 + i % 24);
        an.daten2 = 90;
        MidiEreignis aus = an;
        aus.tick += 110;
        aus.daten2 = 0;
        s.spuren[1].ereignisse.push_back(an);
        s.spuren[1].ereignisse.push_back(aus);
    }
    return s;
}

}  // namespace

int main() {
    std::string vorlage = (fs::temp_directory_path() / "morvandel-bench-formats-XXXXXX").string();
    if (::mkdtemp(vorlage.data()) == nullptr) return 1;
    const fs::path ordner = vorlage;

    // Field file.
    {
        const fs::path datei = ordner / "feld11.fd";
        Felddatei f;
        for (int l = 0; l < 4; ++l)
            for (int r = 0; r < FELD_ZEILEN; ++r)
                for (int c = 0; c < FELD_SPALTEN; ++c) f.layer[l][r][c] = static_cast<std::uint8_t>((l + r + c) % 10);
        f.Musiknummer = 3;
        f.Monsterlevel = 2;
        pruefen(feld_schreiben(datei, f), "feld");
        zeigen("feld-lesen", messen([&] {
                   const auto [g, fehler] = feld_lesen(datei);
                   pruefen(fehler, "feld");
                   senke = senke + g.Monsterlevel;
               }));
        zeigen("feld-schreiben", messen([&] { pruefen(feld_schreiben(datei, f), "feld"); }));
        zeigen("feld-layer-schreiben", messen([&] { pruefen(layer_schreiben(datei, 3, f.layer[2], 2), "feld"); }));
        zeigen("feld-musiknummer-schreiben",
               messen([&] { pruefen(feldbyte_schreiben(datei, POS_MUSIKNUMMER, 4), "feld"); }));
        zeigen("feld-dekodieren", messen([&] {
                   const auto b = feld_zu_bytes(f);
                   senke = senke + feld_aus_bytes(b).Musiknummer;
               }));
    }
    // Sign texts.
    {
        const fs::path datei = ordner / "feld11.txts";
        std::array<Schildeintrag, SCHILD_EINTRAEGE> e;
        for (auto& s : e) s.zeilen = {"Willkommen in M\u00F6rvandel", "zweite Zeile", "dritte Zeile"};
        pruefen(schilder_schreiben(datei, e), "schild");
        zeigen("schild-lesen", messen([&] { senke = senke + schild_lesen(datei, 3).wert.eintrag.hintergrund; }));
        zeigen("schilder-lesen", messen([&] { pruefen(schilder_lesen(datei).fehler, "schild"); }));
        zeigen("schilder-schreiben", messen([&] { pruefen(schilder_schreiben(datei, e), "schild"); }));
    }
    // Dialog file.
    {
        const fs::path datei = ordner / "feld11.txtd";
        Dialoge d{};
        for (auto& r : d)
            for (int g = 1; g <= 4; ++g)
                for (int k = 1; k <= 4; ++k) dialog_zeile_setzen(r, g, k, "Ein Satz von einer Person");
        pruefen(dialoge_schreiben(datei, d), "dialog");
        zeigen("dialog-lesen", messen([&] {
                   const auto [g, fehler] = dialoge_lesen(datei);
                   pruefen(fehler, "dialog");
                   senke = senke + dialog_zeile(g[4], 2, 3).size();
               }));
        zeigen("dialog-schreiben", messen([&] { pruefen(dialoge_schreiben(datei, d), "dialog"); }));
    }
    // Music database of 19 records.
    {
        const fs::path datei = ordner / "musikdaten.dtb";
        for (int nr = 1; nr <= 19; ++nr) pruefen(musikeintrag_schreiben(datei, nr, {"Titel", "Werk", 185}), "musikdb");
        zeigen("musikdb-lesen", messen([&] {
                   const auto [e, fehler] = musikeintrag_lesen(datei, 12);
                   pruefen(fehler, "musikdb");
                   senke = senke + static_cast<std::size_t>(e.Laenge);
               }));
        zeigen("musikdb-schreiben",
               messen([&] { pruefen(musikeintrag_schreiben(datei, 12, {"Neuer Titel", "Werk", 200}), "musikdb"); }));
    }
    // Save game.
    {
        const fs::path datei = ordner / "save01.sav";
        Spielstand s;
        s.Name = "Divav";
        s.Geschlecht = 'M';
        s.Feld = 12;
        pruefen(spielstand_schreiben(datei, s), "spielstand");
        zeigen("spielstand-lesen", messen([&] {
                   const auto [t, fehler] = spielstand_lesen(datei);
                   pruefen(fehler, "spielstand");
                   senke = senke + static_cast<std::size_t>(t.Feld);
               }));
        zeigen("spielstand-schreiben", messen([&] { pruefen(spielstand_schreiben(datei, s), "spielstand"); }));
    }
    // Monster stats.
    {
        const fs::path datei = ordner / "Gnome.stats";
        pruefen(monsterwerte_schreiben(datei, {"Gnom", 3, 2, 6, {0, 0, 0}, 3}), "monster");
        zeigen("monster-lesen", messen([&] { senke = senke + static_cast<std::size_t>(monsterwerte_lesen(datei).wert.werte.HP); }));
        zeigen("monster-schreiben",
               messen([&] { pruefen(monsterwerte_schreiben(datei, {"Gnom", 3, 2, 6, {0, 0, 0}, 3}), "monster"); }));
    }
    // Intro text of 19 lines.
    {
        const fs::path datei = ordner / "Introtext.dat";
        std::vector<std::string> z(19, "Es war einmal in einem fernen Land, da lebte ");
        pruefen(intro_schreiben(datei, z), "intro");
        zeigen("intro-lesen", messen([&] {
                   const auto [g, fehler] = intro_lesen(datei);
                   pruefen(fehler, "intro");
                   senke = senke + g.size();
               }));
        zeigen("intro-schreiben", messen([&] { pruefen(intro_schreiben(datei, z), "intro"); }));
    }
    // MIDI file (in memory) and its tempo map.
    {
        const Midistueck s = stueck();
        const std::vector<std::uint8_t> b = smf_schreiben(s);
        zeigen("smf-lesen", messen([&] {
                   const auto [r, fehler] = smf_lesen(b);
                   pruefen(fehler, "smf");
                   senke = senke + r.spuren.size();
               }));
        zeigen("smf-schreiben", messen([&] { senke = senke + smf_schreiben(s).size(); }));
        zeigen("smf-laenge", messen([&] { senke = senke + static_cast<std::size_t>(laenge_sekunden(s)); }));
        std::printf("smf-groesse: %zu bytes\n", b.size());
    }
    // Text rules on 4 KiB of Windows-1252 text.
    {
        std::string ansi;
        for (int i = 0; i < 4096; ++i) ansi.push_back(static_cast<char>(i % 256));
        const std::string utf8 = cp1252_zu_utf8(ansi);
        zeigen("cp1252-zu-utf8-4k", messen([&] { senke = senke + cp1252_zu_utf8(ansi).size(); }));
        zeigen("utf8-zu-cp1252-4k", messen([&] { senke = senke + utf8_zu_cp1252(utf8).size(); }));
    }

    std::error_code ec;
    fs::remove_all(ordner, ec);
    return 0;
}
