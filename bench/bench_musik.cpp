// Cost of the music of the world, which is made on every world build: the
// whole run into a temporary game folder, and its two halves in memory.
// Prints one "figure: value unit" line per figure.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "formats/smf.h"
#include "basis/dateien.h"
#include "world/builder/musik/klaenge.h"
#include "world/builder/musik/komponist.h"
#include "world/builder/musik/midi.h"
#include "world/builder/musik/musik.h"
#include "world/builder/musik/notation.h"

namespace fs = std::filesystem;

namespace {

// Median of five runs in milliseconds.
double messen(const std::function<void()>& f) {
    std::vector<double> zeiten;
    for (int i = 0; i < 5; ++i) {
        const auto a = std::chrono::steady_clock::now();
        f();
        zeiten.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count());
    }
    std::sort(zeiten.begin(), zeiten.end());
    return zeiten[2];
}

std::vector<welt::musik::Stueck> lesen(const fs::path& datei, bool piano) {
    const auto [bytes, fehler] = plattform::datei_lesen(datei);
    plattform::Ergebnis<welt::musik::Notenbefund> noten{{}, fehler};
    if (fehler == 0) noten = welt::musik::noten_lesen(std::string(bytes.begin(), bytes.end()), piano);
    if (noten.fehler != 0) {
        std::fprintf(stderr, "%s: %s\n", datei.c_str(), noten.wert.meldung.c_str());
        std::exit(1);
    }
    return std::move(noten.wert.stuecke);
}

}  // namespace

int main() {
    const fs::path quelle = MORVANDEL_WELTQUELLE;
    const fs::path ziel = fs::temp_directory_path() / ("morvandel-bench-musik-" + std::to_string(::getpid()));
    fs::create_directories(ziel);
    welt::Musikergebnis ergebnis;
    std::string meldung;
    bool fehler = false;
    const double gesamt = messen([&] {
        if (welt::musik_schreiben(quelle, ziel, ergebnis, meldung)) fehler = true;
    });
    if (fehler) {
        std::fprintf(stderr, "musik_schreiben: %s\n", meldung.c_str());
        return 1;
    }
    std::uintmax_t bytes = 0;
    for (const auto& e : fs::recursive_directory_iterator(ziel))
        if (e.is_regular_file()) bytes += e.file_size();
    fs::remove_all(ziel);

    auto stuecke = lesen(quelle / "musik" / "hintergrund.txt", false);
    auto piano = lesen(quelle / "musik" / "piano.txt", true);
    stuecke.insert(stuecke.end(), piano.begin(), piano.end());
    std::size_t midibytes = 0;
    const double komponieren = messen([&] {
        midibytes = 0;
        for (const auto& s : stuecke)
            midibytes += formate::smf_schreiben(welt::musik::partitur_zu_midi(welt::musik::komponieren(s))).size();
    });
    std::size_t proben = 0;
    const double klaenge = messen([&] {
        proben = 0;
        for (const auto& k : welt::musik::klaenge_bauen()) proben += welt::musik::wav_bytes(k.proben).size();
    });

    std::printf("musik-schreiben: %.1f ms\n", gesamt);
    std::printf("komponieren-38-stuecke: %.1f ms\n", komponieren);
    std::printf("klaenge-16-wav: %.1f ms\n", klaenge);
    std::printf("musik-ausgabe: %.0f kB\n", static_cast<double>(bytes) / 1024.0);
    std::printf("midi-bytes: %zu B\n", midibytes);
    std::printf("wav-bytes: %zu B\n", proben);
    return 0;
}
