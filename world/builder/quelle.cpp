#include "world/builder/quelle.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "world/builder/legende.h"

namespace welt {

namespace {

namespace fs = std::filesystem;

// The look characters of a map row, one a column of the field file.
constexpr std::size_t KARTENSPALTEN = formate::FELD_SPALTEN;

// The lines of a source file (ended by LF or CR LF); 53 when it cannot be opened.
plattform::Ergebnis<std::vector<std::string>> zeilen_lesen(const fs::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    if (!ein) return {{}, plattform::FEHLER_DATEI_FEHLT};
    plattform::Ergebnis<std::vector<std::string>> zeilen;
    std::string z;
    while (std::getline(ein, z)) {
        if (!z.empty() && z.back() == '\r') z.pop_back();
        zeilen.wert.push_back(z);
    }
    return zeilen;
}

std::string ort(const fs::path& datei, std::size_t zeile) {
    return datei.filename().string() + ":" + std::to_string(zeile + 1) + ": ";
}

std::string ohne_rand(const std::string& s) {
    const auto a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

bool ganzzahl(const std::string& s, int& wert) {
    const std::string t = ohne_rand(s);
    if (t.empty()) return false;
    std::size_t i = 0;
    bool minus = false;
    if (t[0] == '-') { minus = true; i = 1; }
    if (i >= t.size()) return false;
    long v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return false;
        v = v * 10 + (t[i] - '0');
        if (v > 100000) return false;
    }
    wert = static_cast<int>(minus ? -v : v);
    return true;
}

// "schlüssel rest" -> schlüssel, rest
void teilen(const std::string& zeile, std::string& wort, std::string& rest) {
    const std::string t = ohne_rand(zeile);
    const auto p = t.find(' ');
    wort = p == std::string::npos ? t : t.substr(0, p);
    rest = p == std::string::npos ? std::string{} : ohne_rand(t.substr(p + 1));
}

// Splits the lines of a text block into groups at "---" lines.
std::vector<std::vector<std::string>> gruppen_teilen(const std::vector<std::string>& zeilen) {
    std::vector<std::vector<std::string>> g(1);
    for (const std::string& z : zeilen) {
        if (ohne_rand(z) == "---") g.emplace_back();
        else g.back().push_back(z);
    }
    for (auto& gruppe : g)
        while (!gruppe.empty() && ohne_rand(gruppe.back()).empty()) gruppe.pop_back();
    return g;
}

plattform::Fehler block_abschliessen(const fs::path& datei, std::size_t kopfzeile, const std::string& kopf,
                                     const std::vector<std::string>& zeilen, Feldquelle& feld, std::string& meldung) {
    // kopf: "schild 1] 3", "heilung] 4", "objekt] 6", "person 2] info"
    const auto zu = kopf.find(']');
    if (zu == std::string::npos) {
        meldung = ort(datei, kopfzeile) + "Blockkopf ohne ']'";
        return plattform::FEHLER_INDEX;
    }
    std::string art, nummer_text;
    teilen(kopf.substr(0, zu), art, nummer_text);
    const std::string rest = ohne_rand(kopf.substr(zu + 1));
    auto gruppen = gruppen_teilen(zeilen);

    int eintrag = 0;
    if (art == "schild") {
        if (!ganzzahl(nummer_text, eintrag) || eintrag < 1 || eintrag > 3) eintrag = -1;
    } else if (art == "heilung") {
        eintrag = 4;
    } else if (art == "objekt") {
        eintrag = 5;
    }
    if (eintrag != 0) {
        int hg = 0;
        if (eintrag < 0 || !ganzzahl(rest, hg)) {
            meldung = ort(datei, kopfzeile) + "erwartet [schild 1-3] / [heilung] / [objekt] und die Hintergrundnummer";
            return plattform::FEHLER_INDEX;
        }
        if (gruppen.size() != 1 || gruppen[0].size() > 3) {
            meldung = ort(datei, kopfzeile) + "ein Schild hat hoechstens drei Zeilen";
            return plattform::FEHLER_INDEX;
        }
        formate::Schildeintrag s;
        for (std::size_t i = 0; i < gruppen[0].size(); ++i) s.zeilen[i] = gruppen[0][i];
        s.hintergrund = hg;
        if (feld.schilder[eintrag - 1]) {
            meldung = ort(datei, kopfzeile) + "Eintrag doppelt";
            return plattform::FEHLER_INDEX;
        }
        feld.schilder[eintrag - 1] = s;
        return {};
    }
    if (art == "person") {
        int code = 0;
        if (!ganzzahl(nummer_text, code) || code < 1 || code > 9) {
            meldung = ort(datei, kopfzeile) + "Personencode 1-9 erwartet";
            return plattform::FEHLER_INDEX;
        }
        Persontext p;
        if (rest == "info") {
            if (gruppen.size() != 4 || gruppen[0].size() != 4) {
                meldung = ort(datei, kopfzeile) +
                          "ein Infodialog hat eine Frage mit drei Antworten (4 Zeilen) und drei Antwortseiten";
                return plattform::FEHLER_INDEX;
            }
            p.typ = 0;
        } else if (rest == "monolog") {
            if (gruppen.empty() || gruppen.size() > 4) {
                meldung = ort(datei, kopfzeile) + "ein Monolog hat eine bis vier Seiten";
                return plattform::FEHLER_INDEX;
            }
            p.typ = static_cast<int>(gruppen.size());
        } else {
            meldung = ort(datei, kopfzeile) + "Dialogart 'monolog' oder 'info' erwartet";
            return plattform::FEHLER_INDEX;
        }
        for (std::size_t g = 0; g < gruppen.size(); ++g) {
            if (gruppen[g].size() > 4) {
                meldung = ort(datei, kopfzeile) + "eine Seite hat hoechstens vier Zeilen";
                return plattform::FEHLER_INDEX;
            }
            for (std::size_t k = 0; k < gruppen[g].size(); ++k) p.gruppen[g][k] = gruppen[g][k];
        }
        if (feld.personen[code - 1]) {
            meldung = ort(datei, kopfzeile) + "Person doppelt";
            return plattform::FEHLER_INDEX;
        }
        feld.personen[code - 1] = p;
        return {};
    }
    meldung = ort(datei, kopfzeile) + "unbekannter Block [" + art + "]";
    return plattform::FEHLER_INDEX;
}

}  // namespace

int zeichen_zaehlen(const std::string& utf8) {
    int n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

plattform::Ergebnis<Feldbefund> feld_lesen(const fs::path& datei) {
    plattform::Ergebnis<Feldbefund> ergebnis;
    Feldquelle& feld = ergebnis.wert.feld;
    std::string& meldung = ergebnis.wert.meldung;
    // A failure gives its number, `meldung` having said where and what.
    auto fehlschlag = [&ergebnis](plattform::Fehler f) {
        ergebnis.fehler = f;
        return ergebnis;
    };
    const auto gelesen = zeilen_lesen(datei);
    if (gelesen.fehler) {
        meldung = datei.string() + ": nicht lesbar";
        return fehlschlag(gelesen.fehler);
    }
    const std::vector<std::string>& zeilen = gelesen.wert;
    feld.datei = datei;
    std::size_t i = 0;
    bool karte = false;
    for (; i < zeilen.size(); ++i) {
        const std::string& z = zeilen[i];
        if (z.empty() || z[0] == '#') continue;
        std::string wort, rest;
        teilen(z, wort, rest);
        if (wort == "feld") {
            if (!ganzzahl(rest, feld.nummer) || feld.nummer < 1) {
                meldung = ort(datei, i) + "Feldnummer erwartet";
                return fehlschlag(plattform::FEHLER_INDEX);
            }
        } else if (wort == "name") {
            feld.name = rest;
        } else if (wort == "musik") {
            if (!ganzzahl(rest, feld.musik)) {
                meldung = ort(datei, i) + "Musiknummer erwartet";
                return fehlschlag(plattform::FEHLER_INDEX);
            }
        } else if (wort == "monsterlevel") {
            if (!ganzzahl(rest, feld.monsterlevel) || feld.monsterlevel < 0 || feld.monsterlevel > 15) {
                meldung = ort(datei, i) + "Monsterlevel 0-15 erwartet";
                return fehlschlag(plattform::FEHLER_INDEX);
            }
        } else if (wort == "monster") {
            // "monster .=1 ;=5": look characters on which monsters lurk, with their area code
            std::istringstream s(rest);
            std::string paar;
            while (s >> paar) {
                int code = 0;
                if (paar.size() < 3 || paar[1] != '=' || !ganzzahl(paar.substr(2), code) || code < 1 || code > 5) {
                    meldung = ort(datei, i) + "'monster' erwartet Paare wie .=1";
                    return fehlschlag(plattform::FEHLER_INDEX);
                }
                feld.monsterboden[paar[0]] = code;
            }
        } else if (wort == "karte") {
            karte = true;
            ++i;
            break;
        } else {
            meldung = ort(datei, i) + "unbekannte Angabe '" + wort + "'";
            return fehlschlag(plattform::FEHLER_INDEX);
        }
    }
    if (!karte || feld.nummer == 0) {
        meldung = datei.string() + ": 'feld' und 'karte' fehlen";
        return fehlschlag(plattform::FEHLER_INDEX);
    }
    // The map: 25 rows, 32 look characters, then optionally '|' and up to 32 markers.
    for (int r = 0; r < formate::FELD_ZEILEN; ++r, ++i) {
        if (i >= zeilen.size()) {
            meldung = ort(datei, i) + "die Karte hat weniger als 25 Zeilen";
            return fehlschlag(plattform::FEHLER_INDEX);
        }
        const std::string& z = zeilen[i];
        if (z.size() < KARTENSPALTEN) {
            meldung = ort(datei, i) + "Kartenzeile " + std::to_string(r) + " ist kuerzer als 32 Zeichen";
            return fehlschlag(plattform::FEHLER_INDEX);
        }
        feld.aussehen[r] = z.substr(0, KARTENSPALTEN);
        std::string m;
        if (z.size() > KARTENSPALTEN) {
            if (z[KARTENSPALTEN] != '|') {
                meldung = ort(datei, i) + "nach 32 Zeichen muss '|' folgen";
                return fehlschlag(plattform::FEHLER_INDEX);
            }
            m = z.substr(KARTENSPALTEN + 1);
            while (!m.empty() && m.back() == ' ') m.pop_back();
        }
        if (m.size() > KARTENSPALTEN) {
            meldung = ort(datei, i) + "mehr als 32 Marken";
            return fehlschlag(plattform::FEHLER_INDEX);
        }
        m.resize(KARTENSPALTEN, '.');
        feld.marken[r] = m;
        for (int c = 0; c < formate::FELD_SPALTEN; ++c) {
            if (!aussehen_von(feld.aussehen[r][c])) {
                meldung = ort(datei, i) + "unbekanntes Kartenzeichen '" + std::string(1, feld.aussehen[r][c]) +
                          "' in Spalte " + std::to_string(c);
                return fehlschlag(plattform::FEHLER_INDEX);
            }
            Marke mk;
            if (!marke_von(m[c], mk)) {
                meldung = ort(datei, i) + "unbekannte Marke '" + std::string(1, m[c]) + "' in Spalte " +
                          std::to_string(c);
                return fehlschlag(plattform::FEHLER_INDEX);
            }
        }
    }
    // Text blocks.
    std::string kopf;
    std::size_t kopfzeile = 0;
    std::vector<std::string> block;
    bool offen = false;
    for (; i <= zeilen.size(); ++i) {
        const bool ende = i == zeilen.size();
        if (!ende && !zeilen[i].empty() && zeilen[i][0] == '#') continue;
        if (ende || (!zeilen[i].empty() && zeilen[i][0] == '[')) {
            if (offen) {
                if (auto f = block_abschliessen(datei, kopfzeile, kopf, block, feld, meldung)) return fehlschlag(f);
            }
            if (ende) break;
            offen = true;
            kopf = zeilen[i].substr(1);
            kopfzeile = i;
            block.clear();
            continue;
        }
        if (!offen) {
            if (ohne_rand(zeilen[i]).empty()) continue;
            meldung = ort(datei, i) + "Text ausserhalb eines Blocks";
            return fehlschlag(plattform::FEHLER_INDEX);
        }
        block.push_back(zeilen[i]);
    }
    return ergebnis;
}

plattform::Ergebnis<Weltbefund> welt_lesen(const fs::path& quelle) {
    plattform::Ergebnis<Weltbefund> ergebnis;
    Weltquelle& welt = ergebnis.wert.welt;
    std::string& meldung = ergebnis.wert.meldung;
    // A failure gives its number, `meldung` having said where and what.
    auto fehlschlag = [&ergebnis](plattform::Fehler f) {
        ergebnis.fehler = f;
        return ergebnis;
    };
    // Fields: every felder/*.txt, in the order of their numbers.
    std::vector<fs::path> dateien;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(quelle / "felder", ec))
        if (e.is_regular_file() && e.path().extension() == ".txt") dateien.push_back(e.path());
    if (ec || dateien.empty()) {
        meldung = (quelle / "felder").string() + ": keine Felder";
        return fehlschlag(plattform::FEHLER_PFAD_FEHLT);
    }
    std::sort(dateien.begin(), dateien.end());
    for (const fs::path& d : dateien) {
        auto [gelesen, fehler] = feld_lesen(d);
        if (fehler) {
            meldung = std::move(gelesen.meldung);
            return fehlschlag(fehler);
        }
        Feldquelle& f = gelesen.feld;
        for (const Feldquelle& g : welt.felder)
            if (g.nummer == f.nummer) {
                meldung = d.filename().string() + ": Feld " + std::to_string(f.nummer) + " gibt es schon in " +
                          g.datei.filename().string();
                return fehlschlag(plattform::FEHLER_INDEX);
            }
        welt.felder.push_back(std::move(f));
    }
    std::sort(welt.felder.begin(), welt.felder.end(),
              [](const Feldquelle& a, const Feldquelle& b) { return a.nummer < b.nummer; });

    // Intro: the lines that are not comments.
    std::vector<std::string> zeilen;
    auto gelesen = zeilen_lesen(quelle / "intro.txt");
    if (gelesen.fehler) {
        meldung = (quelle / "intro.txt").string() + ": nicht lesbar";
        return fehlschlag(gelesen.fehler);
    }
    zeilen = std::move(gelesen.wert);
    for (const std::string& z : zeilen)
        if (z.empty() || z[0] != '#') welt.intro.push_back(z);
    // Empty lines after line 19 are only the end of the file.
    while (welt.intro.size() > 19 && welt.intro.back().empty()) welt.intro.pop_back();
    if (welt.intro.size() != 19) {
        meldung = "intro.txt: 19 Zeilen erwartet, gefunden " + std::to_string(welt.intro.size());
        return fehlschlag(plattform::FEHLER_INDEX);
    }
    // Line 5 is followed directly by the phrase for the hero's sex.
    while (!welt.intro[4].empty() && welt.intro[4].back() == ' ') welt.intro[4].pop_back();
    welt.intro[4] += ' ';

    // Monsters: blocks "[Bee]" with "name", "staerke", "schild", "hp", "reserve", "waffe".
    gelesen = zeilen_lesen(quelle / "monster.txt");
    if (gelesen.fehler) {
        meldung = (quelle / "monster.txt").string() + ": nicht lesbar";
        return fehlschlag(gelesen.fehler);
    }
    zeilen = std::move(gelesen.wert);
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const std::string z = ohne_rand(zeilen[i]);
        if (z.empty() || z[0] == '#') continue;
        if (z.front() == '[' && z.back() == ']') {
            welt.monster.push_back({z.substr(1, z.size() - 2), {}});
            continue;
        }
        if (welt.monster.empty()) {
            meldung = ort("monster.txt", i) + "Angabe vor dem ersten [Monster]";
            return fehlschlag(plattform::FEHLER_INDEX);
        }
        formate::Monsterwerte& w = welt.monster.back().werte;
        std::string wort, rest;
        teilen(z, wort, rest);
        if (wort == "name") {
            w.Name = rest;
            continue;
        }
        std::istringstream s(rest);
        std::vector<int> werte;
        std::string t;
        while (s >> t) {
            int v = 0;
            if (!ganzzahl(t, v) || v < -32768 || v > 32767) {
                meldung = ort("monster.txt", i) + "ganze Zahl erwartet";
                return fehlschlag(plattform::FEHLER_INDEX);
            }
            werte.push_back(v);
        }
        const std::size_t soll = wort == "reserve" ? 3 : 1;
        if (werte.size() != soll) {
            meldung = ort("monster.txt", i) + "falsche Anzahl Werte fuer '" + wort + "'";
            return fehlschlag(plattform::FEHLER_INDEX);
        }
        auto v16 = [](int v) { return static_cast<std::int16_t>(v); };
        if (wort == "staerke") w.Staerke = v16(werte[0]);
        else if (wort == "schild") w.Schild = v16(werte[0]);
        else if (wort == "hp") w.HP = v16(werte[0]);
        else if (wort == "waffe") w.Waffe = v16(werte[0]);
        else if (wort == "reserve") for (int k = 0; k < 3; ++k) w.Reserve[k] = v16(werte[k]);
        else {
            meldung = ort("monster.txt", i) + "unbekannte Angabe '" + wort + "'";
            return fehlschlag(plattform::FEHLER_INDEX);
        }
    }

    // Music database: "nr | Titel | Werk"; the lengths come from the tunes.
    gelesen = zeilen_lesen(quelle / "musik.txt");
    if (gelesen.fehler) {
        meldung = (quelle / "musik.txt").string() + ": nicht lesbar";
        return fehlschlag(gelesen.fehler);
    }
    zeilen = std::move(gelesen.wert);
    std::array<bool, formate::MUSIKDATEIEN.size()> gesehen{};
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const std::string z = ohne_rand(zeilen[i]);
        if (z.empty() || z[0] == '#') continue;
        std::vector<std::string> teile;
        std::string teil;
        std::istringstream s(z);
        while (std::getline(s, teil, '|')) teile.push_back(ohne_rand(teil));
        int nr = 0;
        if (teile.size() != 3 || !ganzzahl(teile[0], nr) || nr < 1 || nr > static_cast<int>(formate::MUSIKDATEIEN.size())) {
            meldung = ort("musik.txt", i) + "erwartet 'Nummer | Titel | Werk'";
            return fehlschlag(plattform::FEHLER_INDEX);
        }
        if (gesehen[nr - 1]) {
            meldung = ort("musik.txt", i) + "Stueck doppelt";
            return fehlschlag(plattform::FEHLER_INDEX);
        }
        gesehen[nr - 1] = true;
        welt.musik[nr - 1] = {teile[1], teile[2]};
    }
    for (std::size_t n = 0; n < gesehen.size(); ++n)
        if (!gesehen[n]) {
            meldung = "musik.txt: Stueck " + std::to_string(n + 1) + " fehlt";
            return fehlschlag(plattform::FEHLER_INDEX);
        }
    return ergebnis;
}

formate::Felddatei feld_ableiten(const Feldquelle& feld) {
    formate::Felddatei d;
    for (int r = 0; r < formate::FELD_ZEILEN; ++r)
        for (int c = 0; c < formate::FELD_SPALTEN; ++c) {
            const char z = feld.aussehen[r][c];
            const Aussehen* a = aussehen_von(z);
            Marke m;
            marke_von(feld.marken[r][c], m);
            int typ = (a && a->hindernis) ? 9 : 0;
            if (m.feldtyp >= 0) typ = m.feldtyp;
            d.layer[0][r][c] = static_cast<std::uint8_t>(typ);
            d.layer[1][r][c] = static_cast<std::uint8_t>(m.eventtyp);
            d.layer[2][r][c] = static_cast<std::uint8_t>(m.personentyp);
            int gebiet = 0;
            if (feld.monsterlevel > 0 && typ == 0 && !m.kein_monster && m.eventtyp == 0 && m.personentyp == 0) {
                auto it = feld.monsterboden.find(z);
                if (it != feld.monsterboden.end()) gebiet = it->second;
            }
            d.layer[3][r][c] = static_cast<std::uint8_t>(gebiet);
        }
    d.Musiknummer = static_cast<std::uint8_t>(feld.musik);
    d.Monsterlevel = static_cast<std::uint8_t>(feld.monsterlevel);
    return d;
}

formate::Dialoge dialoge_ableiten(const Feldquelle& feld) {
    formate::Dialoge d{};
    for (int code = 1; code <= 9; ++code) {
        formate::Dialog& rec = d[code - 1];
        const auto& p = feld.personen[code - 1];
        // Every record holds blank lines, as the dialog editor saves them.
        for (int g = 1; g <= 4; ++g)
            for (int k = 1; k <= 4; ++k) formate::dialog_zeile_setzen(rec, g, k, p ? p->gruppen[g - 1][k - 1] : "");
        formate::dialogtyp_setzen(rec, p ? p->typ : 0);
    }
    formate::zeilenenden_setzen(d);
    return d;
}

std::array<formate::Schildeintrag, 5> schilder_ableiten(const Feldquelle& feld) {
    std::array<formate::Schildeintrag, 5> s{};
    for (int e = 0; e < 5; ++e) {
        if (feld.schilder[e]) s[e] = *feld.schilder[e];
        else s[e] = formate::Schildeintrag{{}, 1};
    }
    return s;
}

}  // namespace welt
