#include "formats/schild.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "formats/text.h"
#include "formats/textdatei.h"

namespace formate {

namespace {

constexpr int ZEILEN_JE_EINTRAG = 4;

}  // namespace

Schildlesung schild_aus_zeilen(const std::vector<std::string>& zeilen, int e) {
    Schildlesung l;
    const long long ueberspringen = e > 1 ? (static_cast<long long>(e) - 1) * ZEILEN_JE_EINTRAG : 0;
    const auto anzahl = static_cast<long long>(zeilen.size());
    long long pos = ueberspringen;
    for (int i = 0; i < 3; ++i, ++pos) {
        if (pos >= anzahl) {
            l.fehler = plattform::FEHLER_HINTER_DATEIENDE;
            return l;
        }
        l.eintrag.zeilen[static_cast<std::size_t>(i)] = zeilen[static_cast<std::size_t>(pos)];
        l.gelesene_textzeilen = i + 1;
    }
    if (pos >= anzahl) {
        l.fehler = plattform::FEHLER_HINTER_DATEIENDE;
        return l;
    }
    const long long hg = zahl_aus_text(zeilen[static_cast<std::size_t>(pos)]);
    if (hg < std::numeric_limits<std::int16_t>::min() || hg > std::numeric_limits<std::int16_t>::max()) {
        l.fehler = plattform::FEHLER_UEBERLAUF;
        return l;
    }
    l.eintrag.hintergrund = static_cast<int>(hg);
    l.hintergrund_gelesen = true;
    return l;
}

Schildlesung schild_lesen(const std::filesystem::path& datei, int e) {
    // Only the lines up to the end of entry e (each within the bound of a
    // line): what follows them is never read.
    std::vector<std::string> zeilen;
    const std::size_t noetig = static_cast<std::size_t>(std::max(e, 1)) * ZEILEN_JE_EINTRAG;
    if (auto f = textdatei_anfang_lesen(datei, noetig, zeilen)) {
        Schildlesung l;
        l.fehler = f;
        return l;
    }
    return schild_aus_zeilen(zeilen, e);
}

plattform::Fehler schilder_aus_zeilen(const std::vector<std::string>& zeilen,
                                      std::array<Schildeintrag, SCHILD_EINTRAEGE>& eintraege) {
    plattform::Fehler fehler;
    for (std::size_t b = 0; b < SCHILD_EINTRAEGE; ++b) {
        Schildeintrag& s = eintraege[b];
        const std::size_t anfang = b * ZEILEN_JE_EINTRAG;
        for (std::size_t i = 0; i < 3; ++i) {
            s.zeilen[i] = anfang + i < zeilen.size() ? zeilen[anfang + i] : std::string();
        }
        if (anfang + 3 < zeilen.size()) {
            const long long hg = std::clamp<long long>(zahl_aus_text(zeilen[anfang + 3]),
                                                       std::numeric_limits<std::int16_t>::min(),
                                                       std::numeric_limits<std::int16_t>::max());
            s.hintergrund = static_cast<int>(hg);
        } else {
            s.hintergrund = 1;
            fehler = plattform::FEHLER_HINTER_DATEIENDE;
        }
    }
    return fehler;
}

std::vector<std::string> schilder_zu_zeilen(const std::array<Schildeintrag, SCHILD_EINTRAEGE>& eintraege) {
    std::vector<std::string> zeilen;
    zeilen.reserve(SCHILD_EINTRAEGE * ZEILEN_JE_EINTRAG);
    for (const Schildeintrag& s : eintraege) {
        zeilen.insert(zeilen.end(), s.zeilen.begin(), s.zeilen.end());
        zeilen.push_back(zahl_zu_text(s.hintergrund));
    }
    return zeilen;
}

plattform::Fehler schilder_lesen(const std::filesystem::path& datei,
                                 std::array<Schildeintrag, SCHILD_EINTRAEGE>& eintraege) {
    // The five entries' lines: what follows them is never read.
    std::vector<std::string> zeilen;
    if (auto f = textdatei_anfang_lesen(datei, SCHILD_EINTRAEGE * ZEILEN_JE_EINTRAG, zeilen)) return f;
    return schilder_aus_zeilen(zeilen, eintraege);
}

plattform::Fehler schilder_schreiben(const std::filesystem::path& datei,
                                     const std::array<Schildeintrag, SCHILD_EINTRAEGE>& eintraege) {
    return textdatei_schreiben(datei, schilder_zu_zeilen(eintraege));
}

plattform::Fehler leere_schilddatei_schreiben(const std::filesystem::path& datei) {
    return schilder_schreiben(datei, std::array<Schildeintrag, SCHILD_EINTRAEGE>{});
}

}  // namespace formate
