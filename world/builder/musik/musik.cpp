#include "world/builder/musik/musik.h"

#include <cmath>
#include <string>
#include <vector>

#include "formats/smf.h"
#include "basis/dateien.h"
#include "basis/pfade.h"
#include "world/builder/musik/klaenge.h"
#include "world/builder/musik/komponist.h"
#include "world/builder/musik/midi.h"
#include "world/builder/musik/notation.h"

namespace fs = std::filesystem;

namespace welt {

namespace {

// The folder `name` below `wurzel` (`wurzel` itself inside the game folder),
// found in any letter case or made with the name as written.
plattform::Fehler ordner_sichern(const fs::path& spielordner, std::string_view name, fs::path& ordner,
                                 std::string& meldung) {
    if (auto gefunden = plattform::pfad_finden(spielordner, name); gefunden && fs::is_directory(*gefunden)) {
        ordner = *gefunden;
        return {};
    }
    // Make it below the part of the path that exists already.
    fs::path teil(std::string{name});
    fs::path basis = spielordner;
    for (const fs::path& stueck : teil) {
        auto gefunden = plattform::pfad_finden(basis, stueck.string());
        std::error_code ec;
        if (gefunden && fs::is_directory(*gefunden)) {
            basis = *gefunden;
        } else if (fs::create_directory(basis / stueck, ec) || fs::is_directory(basis / stueck)) {
            basis /= stueck;
        } else {
            meldung = "Ordner " + (basis / stueck).string() + " kann nicht angelegt werden";
            return plattform::FEHLER_PFAD_FEHLT;
        }
    }
    ordner = basis;
    return {};
}

// The pieces of a music source file; a failure's words name the file.
plattform::Ergebnis<musik::Notenbefund> quelle_lesen(const fs::path& datei, bool piano) {
    const auto [bytes, lesefehler] = plattform::datei_lesen(datei);
    if (lesefehler) return {{{}, "Musikquelle fehlt: " + datei.string()}, lesefehler};
    auto noten = musik::noten_lesen(std::string(bytes.begin(), bytes.end()), piano);
    if (noten.fehler) noten.wert.meldung = datei.filename().string() + ": " + noten.wert.meldung;
    return noten;
}

const musik::Stueck* stueck_mit(const std::vector<musik::Stueck>& v, std::string_view datei) {
    for (const auto& s : v)
        if (s.datei == datei) return &s;
    return nullptr;
}

// Composes and writes one piece; `laenge` gets its length read back from the file.
plattform::Fehler stueck_schreiben(const musik::Stueck& s, const fs::path& ordner, double& laenge,
                                   std::string& meldung) {
    const musik::Partitur p = musik::komponieren(s);
    const std::vector<std::uint8_t> bytes = formate::smf_schreiben(musik::partitur_zu_midi(p));
    const fs::path datei = plattform::pfad_zum_schreiben(ordner, s.datei).value_or(ordner / s.datei);
    if (auto f = plattform::datei_ersetzen(datei, bytes)) {
        meldung = "kann nicht schreiben: " + datei.string();
        return f;
    }
    const auto [zurueck, lesefehler] = plattform::datei_lesen(datei);
    if (lesefehler) {
        meldung = "kann nicht zuruecklesen: " + datei.string();
        return lesefehler;
    }
    const auto [gelesen, smf_fehler] = formate::smf_lesen(zurueck);
    if (smf_fehler) {
        meldung = "geschriebene Datei unlesbar: " + datei.string();
        return smf_fehler;
    }
    laenge = formate::laenge_sekunden(gelesen);
    return {};
}

}  // namespace

plattform::Fehler musik_schreiben(const fs::path& quelle, const fs::path& spielordner, Musikergebnis& ergebnis,
                                  std::string& meldung) {
    std::vector<musik::Stueck> hintergrund, piano;
    for (const bool ist_piano : {false, true}) {
        auto [noten, f] = quelle_lesen(quelle / "musik" / (ist_piano ? "piano.txt" : "hintergrund.txt"), ist_piano);
        if (f) {
            meldung = noten.meldung;
            return f;
        }
        (ist_piano ? piano : hintergrund) = std::move(noten.stuecke);
    }
    for (std::string_view name : formate::MUSIKDATEIEN)
        if (!stueck_mit(hintergrund, name)) {
            meldung = "hintergrund.txt beschreibt " + std::string(name) + " nicht";
            return plattform::FEHLER_KEIN_ELEMENT;
        }
    for (std::string_view name : formate::PIANOSTUECKE)
        if (!stueck_mit(piano, name)) {
            meldung = "piano.txt beschreibt " + std::string(name) + " nicht";
            return plattform::FEHLER_KEIN_ELEMENT;
        }

    fs::path musikordner, pianoordner, klangordner;
    if (auto f = ordner_sichern(spielordner, "Musik", musikordner, meldung)) return f;
    if (auto f = ordner_sichern(musikordner, "piano", pianoordner, meldung)) return f;
    if (auto f = ordner_sichern(spielordner, "SOUND", klangordner, meldung)) return f;

    for (std::size_t i = 0; i < formate::MUSIKDATEIEN.size(); ++i) {
        double laenge = 0;
        if (auto f = stueck_schreiben(*stueck_mit(hintergrund, formate::MUSIKDATEIEN[i]), musikordner, laenge, meldung))
            return f;
        ergebnis.laengen[i] = static_cast<int>(std::nearbyint(laenge));  // halves to the even neighbour
    }
    for (std::string_view name : formate::PIANOSTUECKE) {
        double laenge = 0;
        if (auto f = stueck_schreiben(*stueck_mit(piano, name), pianoordner, laenge, meldung)) return f;
    }
    for (const musik::Klang& k : musik::klaenge_bauen()) {
        const fs::path datei = plattform::pfad_zum_schreiben(klangordner, k.datei).value_or(klangordner / k.datei);
        if (auto f = plattform::datei_ersetzen(datei, musik::wav_bytes(k.proben))) {
            meldung = "kann nicht schreiben: " + datei.string();
            return f;
        }
    }
    return {};
}

}  // namespace welt
