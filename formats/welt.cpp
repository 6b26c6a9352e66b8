#include "formats/welt.h"

#include <algorithm>
#include <cmath>

namespace formate {

Spielfeld spielfeld_aus_datei(const Felddatei& datei) {
    Spielfeld feld;
    for (int r = 0; r < FELD_ZEILEN; ++r) {
        for (int c = 0; c < FELD_SPALTEN; ++c) {
            feld.Feldtyp[c][r] = datei.layer[0][r][c];
            feld.Eventtyp[c][r] = datei.layer[1][r][c];
            feld.Personentyp[c][r] = datei.layer[2][r][c];
            feld.Monstergebiet[c][r] = datei.layer[3][r][c];
        }
    }
    feld.Monsterlevel = datei.Monsterlevel;
    return feld;
}

// ---------------------------------------------------------------- paths

std::string feldordner(int n) { return "Spielfeld\\" + std::to_string(n); }

std::string felddatei(int n, std::string_view endung) {
    return feldordner(n) + "\\feld" + std::to_string(n) + std::string(endung);
}

namespace {
const std::string HELDORDNER = "grafiken\\personen\\held\\";
const std::string PERSONENORDNER = "grafiken\\personen\\";
const std::string MONSTERORDNER = "Grafiken\\Monster\\";
}  // namespace

std::string heldbild_pfad(std::string_view geschlecht, std::string_view wort, int frame) {
    return HELDORDNER + std::string(geschlecht) + "\\" + std::string(wort) + std::to_string(frame) + ".ico";
}

std::string heldgesicht_pfad(std::string_view geschlecht) {
    return HELDORDNER + std::string(geschlecht) + "\\gesicht.gif";
}

std::string personenbezeichnung(int code) {
    if (code < 0 || code >= PERSONENCODES) return {};
    const std::string_view name = PERSONENNAMEN[static_cast<std::size_t>(code)];
    return name.empty() ? "Person " + std::to_string(code) : std::string(name);
}

std::string_view personenordner(int code) {
    static constexpr std::array<std::string_view, LETZTE_PERSON> ordner = {
        "AlterMann", "Rothaarige", "kleinerJ", "kleinesM", "Mann", "Frau", "AlteFrau"};
    if (code < 1 || code > LETZTE_PERSON) return {};
    return ordner[code - 1];
}

std::string personenbild_pfad(int code, std::string_view name) {
    const std::string_view ordner = personenordner(code);
    if (ordner.empty()) return {};
    return PERSONENORDNER + std::string(ordner) + "\\" + std::string(name) + ".ico";
}

std::string personengesicht_pfad(int code) {
    const std::string_view ordner = personenordner(code);
    if (ordner.empty()) return {};
    return PERSONENORDNER + std::string(ordner) + "\\gesicht.gif";
}

std::string_view schildbild_pfad(int hintergrund) {
    if (hintergrund < 1 || hintergrund > static_cast<int>(SCHILDBILDER.size())) return {};
    return SCHILDBILDER[hintergrund - 1];
}

std::string monsterbild_pfad(std::string_view name) { return MONSTERORDNER + std::string(name) + ".ico"; }
std::string monsterwerte_pfad(std::string_view name) { return MONSTERORDNER + std::string(name) + ".stats"; }

// ---------------------------------------------------------------- tunes and sounds

std::string_view musikdatei(int nummer) {
    if (nummer < 1 || nummer > static_cast<int>(MUSIKDATEIEN.size())) return {};
    return MUSIKDATEIEN[nummer - 1];
}

std::string musik_pfad(std::string_view name) { return "musik\\" + std::string(name); }
std::string piano_pfad(std::string_view name) { return "musik\\piano\\" + std::string(name); }
std::string klang_pfad(std::string_view name) { return "SOUND\\" + std::string(name); }

// Every sound of the fight's table is a file of KLANGDATEIEN: a wrong index fails the build.
static_assert([] {
    for (const Kampfklangwahl& w : KAMPFKLAENGE)
        if (w.anzahl == 0 || w.erster + w.anzahl > KLANGDATEIEN.size()) return false;
    return true;
}());

std::string_view kampfklang(int ereignis, int wurf) {
    for (const Kampfklangwahl& w : KAMPFKLAENGE)
        if (w.ereignis == ereignis)
            return KLANGDATEIEN[w.erster + static_cast<std::size_t>(std::clamp(wurf, 1, static_cast<int>(w.anzahl)) - 1)];
    return {};
}

// ---------------------------------------------------------------- field numbers

int feldschritt(int tuernummer) { return tuernummer != 0 ? 10 : 1; }

namespace {
plattform::Ergebnis<std::int16_t> feldnummer(long long wert) {
    if (wert < -32768 || wert > 32767) return {0, plattform::FEHLER_UEBERLAUF};
    return {static_cast<std::int16_t>(wert), {}};
}
}  // namespace

plattform::Ergebnis<std::int16_t> nachbarfeld(std::int16_t level, int ueber, int tuernummer) {
    int schritt = 0;
    switch (ueber) {
    case UEBER_HOCH: schritt = -10; break;
    case UEBER_RECHTS: schritt = 1; break;
    case UEBER_RUNTER: schritt = 10; break;
    case UEBER_LINKS: schritt = -1; break;
    default: return {0, plattform::FEHLER_INDEX};
    }
    return feldnummer(static_cast<long long>(level) + static_cast<long long>(schritt) * feldschritt(tuernummer));
}

plattform::Ergebnis<std::int16_t> unterfeld(std::int16_t level, int tuer) {
    return feldnummer(static_cast<long long>(level) * 10 + tuer);
}

std::int16_t hauptfeld(std::int16_t level) {
    const int l = level;
    return static_cast<std::int16_t>(l >= 0 ? l / 10 : -((-l + 9) / 10));
}

plattform::Ergebnis<Uebergang> uebergang(const Spielfeld& feld, std::int16_t level, int tuernummer, int ueber, int c,
                                         int r) {
    plattform::Ergebnis<Uebergang> ziel{{level, tuernummer}, {}};
    // A new level counts only when its number did not overflow.
    auto level_nehmen = [&ziel](const plattform::Ergebnis<std::int16_t>& neu) {
        if (neu.fehler) ziel.fehler = neu.fehler;
        else ziel.wert.level = neu.wert;
        return ziel;
    };
    switch (ueber) {
    case UEBER_HOCH:
    case UEBER_RECHTS:
    case UEBER_RUNTER:
    case UEBER_LINKS: return level_nehmen(nachbarfeld(level, ueber, tuernummer));
    case UEBER_TUER_REIN: {
        const auto tuer = zelle_lesen(feld.Eventtyp, c, r);
        if (tuer.fehler) return {ziel.wert, tuer.fehler};
        ziel.wert.tuernummer = tuer.wert;
        return level_nehmen(unterfeld(level, tuer.wert));
    }
    case UEBER_TUER_RAUS: return {{hauptfeld(level), 0}, {}};
    default: return {ziel.wert, plattform::FEHLER_INDEX};
    }
}

plattform::Ergebnis<bool> ausgang_test(const Spielfeld& feld, int ueber, int c, int r) {
    int zellen[3][2];
    int code = 0;
    switch (ueber) {
    case UEBER_HOCH: code = Feldtyp::WechselHoch, zellen[0][0] = c, zellen[0][1] = r + 1, zellen[2][0] = c, zellen[2][1] = r - 1; break;
    case UEBER_RECHTS: code = Feldtyp::WechselRechts, zellen[0][0] = c - 1, zellen[0][1] = r, zellen[2][0] = c + 1, zellen[2][1] = r; break;
    case UEBER_RUNTER: code = Feldtyp::WechselRunter, zellen[0][0] = c, zellen[0][1] = r - 1, zellen[2][0] = c, zellen[2][1] = r + 1; break;
    case UEBER_LINKS: code = Feldtyp::WechselLinks, zellen[0][0] = c + 1, zellen[0][1] = r, zellen[2][0] = c - 1, zellen[2][1] = r; break;
    default: return {false, plattform::FEHLER_INDEX};
    }
    zellen[1][0] = c;
    zellen[1][1] = r;
    int werte[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const auto zelle = zelle_lesen(feld.Feldtyp, zellen[i][0], zellen[i][1]);
        if (zelle.fehler) return {false, zelle.fehler};
        werte[i] = zelle.wert;
    }
    return {werte[0] == code && werte[1] == code && werte[2] == code, {}};
}

std::pair<int, int> ankunftszelle(const Spielfeld& feld, int ueber, int c_vorher, int r_vorher, int tuernummer) {
    auto typ = [&](int code) {
        return letzte_zelle([&](int c, int r) { return feld.Feldtyp[c][r] == code; });
    };
    switch (ueber) {
    case UEBER_START:
        if (const auto z = typ(Feldtyp::Start)) return *z;
        break;
    case UEBER_HOCH:  // onto the strip at the bottom of the field above, two rows above its last cell
        if (const auto z = typ(Feldtyp::WechselRunter)) return {c_vorher, z->second - 2};
        break;
    case UEBER_RECHTS:
        if (const auto z = typ(Feldtyp::WechselLinks)) return {z->first, r_vorher};
        break;
    case UEBER_RUNTER:
        if (const auto z = typ(Feldtyp::WechselHoch)) return {c_vorher, z->second};
        break;
    case UEBER_LINKS:
        if (const auto z = typ(Feldtyp::WechselRechts)) return {z->first - 2, r_vorher};
        break;
    case UEBER_TUER_REIN:
        if (const auto z = typ(Feldtyp::TuerRaus)) return {z->first - 1, z->second - 1};
        break;
    case UEBER_TUER_RAUS:
        if (const auto z = letzte_zelle([&](int c, int r) { return feld.Eventtyp[c][r] == tuernummer; }))
            return {z->first, z->second + 1};
        break;
    default: break;
    }
    return {0, 0};
}

std::pair<int, int> personenzelle(const Spielfeld& feld, int code) {
    if (const auto z = letzte_zelle([&](int c, int r) { return feld.Personentyp[c][r] == code; })) return *z;
    return {1, 2};
}

// ---------------------------------------------------------------- persons

Blick blickzelle(Richtung richtung, int c, int r) {
    switch (richtung) {
    case Richtung::Hoch: return {c, r - 1, 1};
    case Richtung::Rechts: return {c + 1, r, 2};
    case Richtung::Runter: return {c, r + 1, 3};
    case Richtung::Links: return {c - 1, r, 4};
    }
    return {c, r, 0};
}

Blick blickzelle(std::string_view richtung, int c, int r) {
    for (std::size_t i = 0; i < RICHTUNGSWOERTER.size(); ++i)
        if (RICHTUNGSWOERTER[i] == richtung) return blickzelle(static_cast<Richtung>(i), c, r);
    return {c, r, 0};
}

std::optional<Richtung> zugewandte_richtung(int blickcode) {
    switch (blickcode) {
    case 1: return Richtung::Runter;
    case 2: return Richtung::Links;
    case 3: return Richtung::Hoch;
    case 4: return Richtung::Rechts;
    default: return std::nullopt;
    }
}

// ---------------------------------------------------------------- walking

std::pair<int, int> fusszelle(double links, double oben) {
    return {static_cast<int>(std::floor((links + 200) / ZELLE_TWIPS) + 1),
            static_cast<int>(std::floor((oben + 200) / ZELLE_TWIPS) + 2)};
}

plattform::Ergebnis<bool> zelle_frei(const Schicht<std::int32_t>& feldtyp, int c, int r, int richtung) {
    bool frei = true;
    // The cell ahead of the feet, then the cell below it (where a person's obstacle may stand).
    int vorn_c = c, vorn_r = r;
    switch (richtung) {
    case 0: vorn_c = c - 1; break;
    case 1: vorn_c = c + 1; break;
    case 2: vorn_r = r - 1; break;
    case 3: vorn_r = r + 1; break;
    default: return {frei, {}};
    }
    const auto vorn = zelle_lesen(feldtyp, vorn_c, vorn_r);
    if (vorn.fehler) return {frei, vorn.fehler};
    if (vorn.wert >= Feldtyp::Person) frei = false;
    const bool darunter = richtung == 0 || richtung == 1 || (richtung == 3 && r < 23);
    if (!darunter) return {frei, {}};
    const auto unten = zelle_lesen(feldtyp, vorn_c, vorn_r + 1);
    if (unten.fehler) return {frei, unten.fehler};
    if (unten.wert == Feldtyp::Person) frei = false;
    return {frei, {}};
}

plattform::Ergebnis<bool> weg_frei(const Schicht<std::int32_t>& feldtyp, int c, int r, long long links,
                                   long long oben, int richtung) {
    const auto [zellen, f] = zelle_frei(feldtyp, c, r, richtung);
    bool grenze = false;
    switch (richtung) {
    case 0: grenze = (links - 300) % ZELLE_TWIPS == 0; break;
    case 1: grenze = (links + 300) % ZELLE_TWIPS == 0; break;
    case 2: grenze = (oben - 300) % ZELLE_TWIPS == 0; break;
    case 3: grenze = (oben + 300) % ZELLE_TWIPS == 0; break;
    default: break;
    }
    return {!grenze || zellen, f};
}

}  // namespace formate
