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
    Schildlesung r;
    Schildbefund& l = r.wert;
    const long long ueberspringen = e > 1 ? (static_cast<long long>(e) - 1) * ZEILEN_JE_EINTRAG : 0;
    const auto anzahl = static_cast<long long>(zeilen.size());
    long long pos = ueberspringen;
    for (int i = 0; i < 3; ++i, ++pos) {
        if (pos >= anzahl) {
            r.fehler = plattform::FEHLER_HINTER_DATEIENDE;
            return r;
        }
        l.eintrag.zeilen[static_cast<std::size_t>(i)] = zeilen[static_cast<std::size_t>(pos)];
        l.gelesene_textzeilen = i + 1;
    }
    if (pos >= anzahl) {
        r.fehler = plattform::FEHLER_HINTER_DATEIENDE;
        return r;
    }
    const long long hg = zahl_aus_text(zeilen[static_cast<std::size_t>(pos)]);
    if (hg < std::numeric_limits<std::int16_t>::min() || hg > std::numeric_limits<std::int16_t>::max()) {
        r.fehler = plattform::FEHLER_UEBERLAUF;
        return r;
    }
    l.eintrag.hintergrund = static_cast<int>(hg);
    l.hintergrund_gelesen = true;
    return r;
}

Schildlesung schild_lesen(const std::filesystem::path& datei, int e) {
    // Only the lines up to the end of entry e (each within the bound of a
    // line): what follows them is never read.
    const std::size_t noetig = static_cast<std::size_t>(std::max(e, 1)) * ZEILEN_JE_EINTRAG;
    const auto [zeilen, fehler] = textdatei_anfang_lesen(datei, noetig);
    if (fehler) return {{}, fehler};
    return schild_aus_zeilen(zeilen, e);
}

plattform::Ergebnis<std::array<Schildeintrag, SCHILD_EINTRAEGE>> schilder_aus_zeilen(
    const std::vector<std::string>& zeilen) {
    plattform::Ergebnis<std::array<Schildeintrag, SCHILD_EINTRAEGE>> r;
    for (std::size_t b = 0; b < SCHILD_EINTRAEGE; ++b) {
        Schildeintrag& s = r.wert[b];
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
            r.fehler = plattform::FEHLER_HINTER_DATEIENDE;
        }
    }
    return r;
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

plattform::Ergebnis<std::array<Schildeintrag, SCHILD_EINTRAEGE>> schilder_lesen(const std::filesystem::path& datei) {
    Schilderbefund befund;
    return schilder_lesen(datei, befund);
}

plattform::Ergebnis<std::array<Schildeintrag, SCHILD_EINTRAEGE>> schilder_lesen(const std::filesystem::path& datei,
                                                                                 Schilderbefund& befund) {
    befund = {};
    // The five entries' lines: what follows them is never read.
    const auto [zeilen, fehler] = textdatei_anfang_lesen(datei, SCHILD_EINTRAEGE * ZEILEN_JE_EINTRAG);
    if (fehler) return {{}, fehler};
    befund = schilder_pruefen(zeilen);
    return schilder_aus_zeilen(zeilen);
}

bool ist_zahlzeile(std::string_view zeile) {
    std::size_t i = 0;
    while (i < zeile.size() && zeile[i] == ' ') ++i;
    if (i < zeile.size() && (zeile[i] == '-' || zeile[i] == '+')) ++i;
    const std::size_t ziffern_ab = i;
    while (i < zeile.size() && zeile[i] >= '0' && zeile[i] <= '9') ++i;
    if (i == ziffern_ab) return false;
    while (i < zeile.size() && zeile[i] == ' ') ++i;
    return i == zeile.size();
}

Schilderbefund schilder_pruefen(const std::vector<std::string>& zeilen) {
    Schilderbefund b;
    b.zeilen = std::min<std::size_t>(zeilen.size(), SCHILD_EINTRAEGE * ZEILEN_JE_EINTRAG);
    for (std::size_t n = ZEILEN_JE_EINTRAG; n <= b.zeilen; n += ZEILEN_JE_EINTRAG)
        if (!ist_zahlzeile(zeilen[n - 1])) b.keine_zahl.push_back(static_cast<int>(n));
    return b;
}

plattform::Fehler schilder_schreiben(const std::filesystem::path& datei,
                                     const std::array<Schildeintrag, SCHILD_EINTRAEGE>& eintraege) {
    return textdatei_schreiben(datei, schilder_zu_zeilen(eintraege));
}

plattform::Fehler leere_schilddatei_schreiben(const std::filesystem::path& datei) {
    return schilder_schreiben(datei, std::array<Schildeintrag, SCHILD_EINTRAEGE>{});
}

}  // namespace formate
