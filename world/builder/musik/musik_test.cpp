#include "world/builder/musik/musik.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "formats/smf.h"
#include "basis/dateien.h"
#include "testhilfe/spielordner.h"
#include "world/builder/musik/notation.h"

namespace fs = std::filesystem;

namespace welt {
namespace {

const fs::path WELTQUELLE = MORVANDEL_WELTQUELLE;

// Two full runs into two folders, made once for all tests of this file.
struct Lauf {
    testhilfe::TempOrdner ordner;
    Musikergebnis ergebnis;
    plattform::Fehler fehler;
    std::string meldung;
    Lauf() { fehler = musik_schreiben(WELTQUELLE, ordner.pfad(), ergebnis, meldung); }
};

class Musik : public ::testing::Test {
protected:
    static void SetUpTestSuite() { erster = std::make_unique<Lauf>(); }
    static void TearDownTestSuite() { erster.reset(); }
    void SetUp() override { ASSERT_EQ(erster->fehler, 0) << erster->meldung; }
    static inline std::unique_ptr<Lauf> erster;
};

struct Stueckdatei {
    std::string pfad;  // relative to the game folder, exactly as the game names it
    bool piano;
    int nummer;        // tune number (1-19) or piano number
};

std::vector<Stueckdatei> alle_stuecke() {
    std::vector<Stueckdatei> v;
    for (std::size_t i = 0; i < formate::MUSIKDATEIEN.size(); ++i)
        v.push_back({"Musik/" + std::string(formate::MUSIKDATEIEN[i]), false, static_cast<int>(i) + 1});
    for (std::size_t i = 0; i < formate::PIANOSTUECKE.size(); ++i)
        v.push_back({"Musik/piano/" + std::string(formate::PIANOSTUECKE[i]), true, static_cast<int>(i) + 1});
    return v;
}

formate::Midistueck lesen(const fs::path& datei) {
    const auto [bytes, lesefehler] = plattform::datei_lesen(datei);
    EXPECT_EQ(lesefehler, 0) << datei;
    auto [st, fehler] = formate::smf_lesen(bytes);
    EXPECT_EQ(fehler, 0) << datei;
    return st;
}

// What a test needs to know of a MIDI file.
struct Befund {
    int tempi = 0, taktarten = 0, tonarten = 0;
    bool kopf_bei_null = true;                    // tempo, metre and key all at tick 0
    std::uint32_t takt = 0;                      // ticks of a bar
    std::set<std::uint32_t> spurenden;           // ticks of the end-of-track events
    std::map<int, int> programm;                 // channel -> program of its first program change
    std::set<int> ohne_programm;                 // channels whose first note comes before a program change
    std::set<int> kanaele_mit_noten;
    int offen = 0;                               // notes never switched off
    std::uint32_t letztes_aus = 0;
    std::vector<std::pair<std::uint32_t, int>> oberstimme;  // melody track: highest pitch at each onset
    int erster_bass = -1, tiefster_bass = 128;
    std::uint32_t erster_anschlag = ~0u, letzter_anschlag = 0;
};

Befund befunden(const formate::Midistueck& st) {
    Befund b;
    for (std::size_t s = 0; s < st.spuren.size(); ++s) {
        std::map<std::pair<int, int>, int> an;  // (channel, pitch) -> sounding count
        std::map<std::uint32_t, int> oben;
        for (const auto& e : st.spuren[s].ereignisse) {
            if (e.status == 0xFF) {
                if (e.daten1 == 0x51) ++b.tempi;
                if (e.daten1 == 0x58) {
                    ++b.taktarten;
                    if (e.daten.size() >= 2)
                        b.takt = static_cast<std::uint32_t>(e.daten[0]) * st.teilung * 4u / (1u << e.daten[1]);
                }
                if (e.daten1 == 0x59) ++b.tonarten;
                if ((e.daten1 == 0x51 || e.daten1 == 0x58 || e.daten1 == 0x59) && e.tick != 0) b.kopf_bei_null = false;
                if (e.daten1 == 0x2F) b.spurenden.insert(e.tick);
                continue;
            }
            const int art = e.status >> 4, k = e.status & 0x0F;
            if (art == 0xC && !b.programm.count(k)) b.programm[k] = e.daten1;
            const bool ein = art == 0x9 && e.daten2 > 0;
            const bool aus = art == 0x8 || (art == 0x9 && e.daten2 == 0);
            if (ein) {
                b.kanaele_mit_noten.insert(k);
                if (!b.programm.count(k)) b.ohne_programm.insert(k);
                ++an[{k, e.daten1}];
                b.erster_anschlag = std::min(b.erster_anschlag, e.tick);
                b.letzter_anschlag = std::max(b.letzter_anschlag, e.tick);
                if (s == 1) oben[e.tick] = std::max(oben[e.tick], static_cast<int>(e.daten1));
                if (k == 2 || (k == 1 && st.spuren.size() == 3)) {  // the bass, or a piano's left hand
                    if (b.erster_bass < 0) b.erster_bass = e.daten1;
                    b.tiefster_bass = std::min<int>(b.tiefster_bass, e.daten1);
                }
            } else if (aus) {
                auto it = an.find({k, e.daten1});
                if (it != an.end() && it->second > 0) --it->second;
                b.letztes_aus = std::max(b.letztes_aus, e.tick);
            }
        }
        for (const auto& [_, n] : an) b.offen += n;
        for (const auto& [t, p] : oben) b.oberstimme.emplace_back(t, p);
    }
    return b;
}

const musik::Stueck& beschreibung(const std::string& name, bool piano) {
    static std::vector<musik::Stueck> hintergrund, klavier;
    auto& v = piano ? klavier : hintergrund;
    if (v.empty()) {
        const auto [bytes, fehler] = plattform::datei_lesen(WELTQUELLE / "musik" / (piano ? "piano.txt" : "hintergrund.txt"));
        EXPECT_EQ(fehler, 0);
        auto noten = musik::noten_lesen(std::string(bytes.begin(), bytes.end()), piano);
        EXPECT_EQ(noten.fehler, 0) << noten.wert.meldung;
        v = std::move(noten.wert.stuecke);
    }
    for (const auto& s : v)
        if (s.datei == name) return s;
    ADD_FAILURE() << name;
    return v.front();
}

TEST_F(Musik, JedeDateiEntstehtUnterIhremNamen) {
    for (const auto& s : alle_stuecke()) {
        const fs::path p = erster->ordner.pfad() / s.pfad;
        ASSERT_TRUE(fs::is_regular_file(p)) << s.pfad;
        formate::Midistueck st = lesen(p);
        EXPECT_EQ(st.format, 1) << s.pfad;
        EXPECT_GE(st.spuren.size(), 3u) << s.pfad;
    }
    for (std::string_view k : formate::KLANGDATEIEN)
        EXPECT_TRUE(fs::is_regular_file(erster->ordner.pfad() / "SOUND" / k)) << k;
    // Exactly these files and folders, nothing left over (no temporary files).
    std::size_t anzahl = 0;
    for (const auto& e : fs::recursive_directory_iterator(erster->ordner.pfad()))
        if (e.is_regular_file()) ++anzahl;
    EXPECT_EQ(anzahl, formate::MUSIKDATEIEN.size() + formate::PIANOSTUECKE.size() + formate::KLANGDATEIEN.size());
}

TEST_F(Musik, LaengenPassenUndStimmenMitDenDateienUeberein) {
    for (const auto& s : alle_stuecke()) {
        const double laenge = formate::laenge_sekunden(lesen(erster->ordner.pfad() / s.pfad));
        if (s.piano) {
            EXPECT_GE(laenge, 30) << s.pfad;
            EXPECT_LE(laenge, 90) << s.pfad;
            continue;
        }
        if (s.nummer == 19) {  // the intro tune: as long as the intro text needs to rise past the screen
            EXPECT_GE(laenge, 40) << s.pfad;
            EXPECT_LE(laenge, 60) << s.pfad;
        } else {
            EXPECT_GE(laenge, 60) << s.pfad;
            EXPECT_LE(laenge, 180) << s.pfad;
        }
        EXPECT_EQ(erster->ergebnis.laengen[static_cast<std::size_t>(s.nummer - 1)], std::lround(laenge)) << s.pfad;
    }
}

TEST_F(Musik, JederKanalSpieltEinGeneralMidiInstrument) {
    for (const auto& s : alle_stuecke()) {
        const Befund b = befunden(lesen(erster->ordner.pfad() / s.pfad));
        EXPECT_TRUE(b.ohne_programm.empty()) << s.pfad;
        for (const auto& [k, prog] : b.programm) {
            EXPECT_GE(prog, 0);
            EXPECT_LE(prog, 127);
            if (s.piano) {
                EXPECT_LE(prog, 7) << s.pfad << " Kanal " << k;
            }
        }
        if (s.piano) {
            EXPECT_EQ(b.kanaele_mit_noten, (std::set<int>{0, 1})) << s.pfad;
        } else {
            // Melody, harmony and bass at least; drums only on channel 10.
            EXPECT_GE(b.kanaele_mit_noten.size(), 3u) << s.pfad;
            EXPECT_TRUE(b.kanaele_mit_noten.count(0) && b.kanaele_mit_noten.count(1) && b.kanaele_mit_noten.count(2))
                << s.pfad;
            EXPECT_LE(b.tiefster_bass, 45) << s.pfad;
        }
    }
    // The livelier tunes have drums, the sad place and the cave none.
    EXPECT_TRUE(befunden(lesen(erster->ordner.pfad() / "Musik/iot-final.mid")).kanaele_mit_noten.count(9));
    EXPECT_FALSE(befunden(lesen(erster->ordner.pfad() / "Musik/ff6-dayafter.mid")).kanaele_mit_noten.count(9));
    EXPECT_FALSE(befunden(lesen(erster->ordner.pfad() / "Musik/top-morlia.mid")).kanaele_mit_noten.count(9));
}

TEST_F(Musik, HintergrundstueckeSchliessenNahtlos) {
    for (const auto& s : alle_stuecke()) {
        const formate::Midistueck st = lesen(erster->ordner.pfad() / s.pfad);
        const Befund b = befunden(st);
        // One tempo, one metre, one key, all set at the very start: both ends of a repeat agree.
        EXPECT_EQ(b.tempi, 1) << s.pfad;
        EXPECT_EQ(b.taktarten, 1) << s.pfad;
        EXPECT_EQ(b.tonarten, 1) << s.pfad;
        EXPECT_TRUE(b.kopf_bei_null) << s.pfad;
        // Every track ends at the same tick, on a bar line, after every note is off.
        ASSERT_EQ(b.spurenden.size(), 1u) << s.pfad;
        const std::uint32_t ende = *b.spurenden.begin();
        ASSERT_GT(b.takt, 0u);
        EXPECT_EQ(ende % b.takt, 0u) << s.pfad;
        EXPECT_EQ(ende, formate::letzter_tick(st)) << s.pfad;
        EXPECT_EQ(b.offen, 0) << s.pfad;
        EXPECT_LT(b.letztes_aus, ende) << s.pfad;
        // Music from the first beat to the last bar: no silence at the seam.
        EXPECT_EQ(b.erster_anschlag, 0u) << s.pfad;
        EXPECT_GE(b.letzter_anschlag, ende - b.takt) << s.pfad;
        // It begins on the tonic of its key.
        const musik::Stueck& q = beschreibung(s.pfad.substr(s.pfad.rfind('/') + 1), s.piano);
        EXPECT_EQ(b.erster_bass % 12, q.tonart.grundton) << s.pfad;
    }
}

TEST_F(Musik, KlavierstueckeUnterscheidenSichInTempoTaktTonartUndKlang) {
    std::set<std::vector<std::uint8_t>> kennungen;
    std::set<std::vector<std::uint8_t>> takte, tonarten, tempi;
    std::set<int> programme;
    for (std::string_view name : formate::PIANOSTUECKE) {
        const formate::Midistueck st = lesen(erster->ordner.pfad() / "Musik/piano" / std::string(name));
        std::vector<std::uint8_t> tempo, takt, tonart;
        for (const auto& e : st.spuren[0].ereignisse) {
            if (e.status != 0xFF) continue;
            if (e.daten1 == 0x51) tempo = e.daten;
            if (e.daten1 == 0x58) takt = {e.daten[0], e.daten[1]};
            if (e.daten1 == 0x59) tonart = e.daten;
        }
        int programm = -1;
        for (const auto& e : st.spuren[1].ereignisse)
            if ((e.status >> 4) == 0xC) programm = e.daten1;
        std::vector<std::uint8_t> kennung = tempo;
        kennung.insert(kennung.end(), takt.begin(), takt.end());
        kennung.insert(kennung.end(), tonart.begin(), tonart.end());
        kennung.push_back(static_cast<std::uint8_t>(programm));
        EXPECT_TRUE(kennungen.insert(kennung).second) << name << " gleicht einem anderen Stueck";
        takte.insert(takt);
        tonarten.insert(tonart);
        tempi.insert(tempo);
        programme.insert(programm);
    }
    EXPECT_GE(takte.size(), 5u);
    EXPECT_GE(tonarten.size(), 12u);
    EXPECT_GE(tempi.size(), 12u);
    EXPECT_GE(programme.size(), 6u);
}

// A melody as the steps between the onsets of its top notes: pitch interval
// and time to the next onset, in ticks.
using Schritte = std::vector<std::pair<int, int>>;

Schritte schritte(const Befund& b) {
    Schritte v;
    for (std::size_t i = 1; i + 1 < b.oberstimme.size(); ++i)
        v.emplace_back(b.oberstimme[i].second - b.oberstimme[i - 1].second,
                       static_cast<int>(b.oberstimme[i + 1].first - b.oberstimme[i].first));
    return v;
}

std::size_t laengste_gemeinsame_folge(const Schritte& a, const Schritte& b) {
    std::vector<std::size_t> vorher(b.size() + 1, 0), jetzt(b.size() + 1, 0);
    std::size_t best = 0;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            jetzt[j] = a[i - 1] == b[j - 1] ? vorher[j - 1] + 1 : 0;
            best = std::max(best, jetzt[j]);
        }
        std::swap(vorher, jetzt);
    }
    return best;
}

TEST_F(Musik, KeineZweiStueckeTeilenIhreMelodie) {
    const auto stuecke = alle_stuecke();
    std::vector<Schritte> melodien;
    for (const auto& s : stuecke) {
        melodien.push_back(schritte(befunden(lesen(erster->ordner.pfad() / s.pfad))));
        EXPECT_GE(melodien.back().size(), 40u) << s.pfad;
    }
    std::size_t groesste = 0;
    for (std::size_t i = 0; i < melodien.size(); ++i) {
        for (std::size_t j = i + 1; j < melodien.size(); ++j) {
            const std::size_t n = laengste_gemeinsame_folge(melodien[i], melodien[j]);
            groesste = std::max(groesste, n);
            // A shared turn of a few notes is chance; a shared phrase is not.
            EXPECT_LT(n, 8u) << stuecke[i].pfad << " und " << stuecke[j].pfad;
        }
    }
    std::printf("laengste gemeinsame Folge: %zu Schritte\n", groesste);
}

struct Klangnote {
    std::uint32_t beginn, ende;
    int ton;
};

// Notes of the tracks `von` .. `bis` (exclusive), drums left out.
std::vector<Klangnote> klangnoten(const formate::Midistueck& st, std::size_t von, std::size_t bis) {
    std::vector<Klangnote> v;
    for (std::size_t s = von; s < std::min(bis, st.spuren.size()); ++s) {
        std::map<std::pair<int, int>, std::uint32_t> an;
        for (const auto& e : st.spuren[s].ereignisse) {
            const int art = e.status >> 4, k = e.status & 0x0F;
            if (e.status == 0xFF || k == 9) continue;
            if (art == 0x9 && e.daten2 > 0) {
                an[{k, e.daten1}] = e.tick;
            } else if (art == 0x8 || art == 0x9) {
                auto it = an.find({k, e.daten1});
                if (it == an.end()) continue;
                v.push_back({it->second, e.tick, e.daten1});
                an.erase(it);
            }
        }
    }
    return v;
}

TEST_F(Musik, MelodieReibtSichSeltenAnDerBegleitung) {
    // The share of the melody's sounding time in which it stands a semitone
    // (or a major seventh) from a note of the accompaniment.
    for (const auto& s : alle_stuecke()) {
        const formate::Midistueck st = lesen(erster->ordner.pfad() / s.pfad);
        const auto melodie = klangnoten(st, 1, 2);
        const auto begleitung = klangnoten(st, 2, st.spuren.size());
        double gesamt = 0, reibung = 0;
        for (const Klangnote& m : melodie) {
            gesamt += m.ende - m.beginn;
            for (const Klangnote& b : begleitung) {
                const std::uint32_t von = std::max(m.beginn, b.beginn), bis = std::min(m.ende, b.ende);
                const int abstand = std::abs(m.ton - b.ton) % 12;
                if (von < bis && (abstand == 1 || abstand == 11)) reibung += bis - von;
            }
        }
        ASSERT_GT(gesamt, 0) << s.pfad;
        EXPECT_LT(reibung / gesamt, 0.12) << s.pfad;
    }
}

TEST_F(Musik, ZweiLaeufeGebenDieselbenBytes) {
    const auto zweiter = std::make_unique<Lauf>();
    ASSERT_EQ(zweiter->fehler, 0) << zweiter->meldung;
    std::size_t verglichen = 0;
    for (const auto& e : fs::recursive_directory_iterator(erster->ordner.pfad())) {
        if (!e.is_regular_file()) continue;
        const fs::path relativ = fs::relative(e.path(), erster->ordner.pfad());
        EXPECT_EQ(erster->ordner.lesen(relativ), zweiter->ordner.lesen(relativ)) << relativ;
        ++verglichen;
    }
    EXPECT_EQ(verglichen, formate::MUSIKDATEIEN.size() + formate::PIANOSTUECKE.size() + formate::KLANGDATEIEN.size());
    EXPECT_EQ(erster->ergebnis.laengen, zweiter->ergebnis.laengen);
}

TEST(MusikFehler, FehlendeOderUnvollstaendigeQuelle) {
    testhilfe::TempOrdner quelle, spiel;
    Musikergebnis e;
    std::string meldung;
    EXPECT_EQ(musik_schreiben(quelle.pfad(), spiel.pfad(), e, meldung), 53);
    EXPECT_NE(meldung.find("hintergrund.txt"), std::string::npos) << meldung;

    // A source without the title tune: that tune has no description.
    const auto [text, text_fehler] = plattform::datei_lesen(WELTQUELLE / "musik" / "hintergrund.txt");
    ASSERT_EQ(text_fehler, 0);
    std::string s(text.begin(), text.end());
    const auto pos = s.find("stueck sf2-ken.mid");
    ASSERT_NE(pos, std::string::npos);
    s.replace(pos, 18, "stueck sf2-xyz.mid");
    quelle.schreiben("musik/hintergrund.txt", s);
    const auto [piano, piano_fehler] = plattform::datei_lesen(WELTQUELLE / "musik" / "piano.txt");
    ASSERT_EQ(piano_fehler, 0);
    quelle.schreiben("musik/piano.txt", piano);
    EXPECT_EQ(musik_schreiben(quelle.pfad(), spiel.pfad(), e, meldung), 340);
    EXPECT_NE(meldung.find("sf2-ken.mid"), std::string::npos) << meldung;

    // A wrong line names its file and line.
    quelle.schreiben("musik/hintergrund.txt", "stueck top-fld.mid\ntonart C dur\nteil A = I | Z\n");
    EXPECT_EQ(musik_schreiben(quelle.pfad(), spiel.pfad(), e, meldung), 9);
    EXPECT_NE(meldung.find("hintergrund.txt: Musikquelle Zeile 3"), std::string::npos) << meldung;
}

TEST(MusikOrdner, VorhandeneOrdnerInAndererSchreibweiseWerdenBenutzt) {
    testhilfe::TempOrdner spiel;
    fs::create_directories(spiel.pfad() / "musik" / "Piano");
    fs::create_directories(spiel.pfad() / "Sound");
    Musikergebnis e;
    std::string meldung;
    ASSERT_EQ(musik_schreiben(WELTQUELLE, spiel.pfad(), e, meldung), 0) << meldung;
    EXPECT_TRUE(fs::is_regular_file(spiel.pfad() / "musik" / "top-fld.mid"));
    EXPECT_TRUE(fs::is_regular_file(spiel.pfad() / "musik" / "Piano" / "99.mid"));
    EXPECT_TRUE(fs::is_regular_file(spiel.pfad() / "Sound" / "Romans.WAV"));
    EXPECT_FALSE(fs::exists(spiel.pfad() / "Musik"));
    EXPECT_FALSE(fs::exists(spiel.pfad() / "SOUND"));
}

}  // namespace
}  // namespace welt

namespace welt {
namespace {

struct Wav {
    int format = 0, kanaele = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> proben;
};

bool wav_lesen(const std::vector<std::uint8_t>& b, Wav& w) {
    auto u32 = [&](std::size_t i) {
        return static_cast<std::uint32_t>(b[i] | b[i + 1] << 8 | b[i + 2] << 16 | static_cast<std::uint32_t>(b[i + 3]) << 24);
    };
    auto u16 = [&](std::size_t i) { return static_cast<int>(b[i] | b[i + 1] << 8); };
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 16) != "WAVEfmt " || u32(4) != b.size() - 8 || u32(16) != 16 ||
        std::string(b.begin() + 36, b.begin() + 40) != "data" || u32(40) != b.size() - 44)
        return false;
    w.format = u16(20);
    w.kanaele = u16(22);
    w.rate = static_cast<int>(u32(24));
    w.bits = u16(34);
    if (u32(28) != static_cast<std::uint32_t>(w.rate * w.kanaele * w.bits / 8) || u16(32) != w.kanaele * w.bits / 8)
        return false;
    for (std::size_t i = 44; i + 1 < b.size(); i += 2) w.proben.push_back(static_cast<std::int16_t>(u16(i)));
    return true;
}

int spitze(const std::vector<std::int16_t>& p, std::size_t von, std::size_t bis) {
    int s = 0;
    for (std::size_t i = von; i < std::min(bis, p.size()); ++i) s = std::max(s, std::abs(static_cast<int>(p[i])));
    return s;
}

TEST_F(Musik, KlaengeSindKurzeUnverzerrteWavDateien) {
    std::vector<std::vector<std::int16_t>> alle;
    for (std::string_view name : formate::KLANGDATEIEN) {
        const std::string n(name);
        Wav w;
        ASSERT_TRUE(wav_lesen(erster->ordner.lesen(fs::path("SOUND") / n), w)) << n;
        EXPECT_EQ(w.format, 1) << n;
        EXPECT_EQ(w.kanaele, 1) << n;
        EXPECT_EQ(w.bits, 16) << n;
        EXPECT_EQ(w.rate, 44100) << n;
        const double sekunden = static_cast<double>(w.proben.size()) / w.rate;
        EXPECT_GE(sekunden, 0.2) << n;
        EXPECT_LE(sekunden, 4.0) << n;
        // Loud enough to be heard, never at full scale.
        const int hoechst = spitze(w.proben, 0, w.proben.size());
        EXPECT_GE(hoechst, 16000) << n;
        EXPECT_LE(hoechst, 30000) << n;
        // Hits and swishes speak at once; no sound starts or ends with a click.
        const std::size_t zehntel = static_cast<std::size_t>(w.rate / 10);
        if (n.rfind("Explosion", 0) == 0 || n.rfind("Damage", 0) == 0 || n.rfind("Attack", 0) == 0 ||
            n.rfind("Sword", 0) == 0) {
            EXPECT_GE(spitze(w.proben, 0, 3 * zehntel), hoechst / 2) << n;
        }
        EXPECT_LT(std::abs(static_cast<int>(w.proben.front())), 2000) << n;
        EXPECT_LT(std::abs(static_cast<int>(w.proben.back())), 200) << n;
        if (n == "applause.WAV") {
            // Clapping all through, not a few single claps.
            for (std::size_t t = 4 * zehntel; t + zehntel < 20 * zehntel; t += zehntel)
                EXPECT_GE(spitze(w.proben, t, t + zehntel), hoechst / 5) << n << " bei " << t;
        }
        for (const auto& frueher : alle) EXPECT_NE(frueher, w.proben) << n;
        alle.push_back(std::move(w.proben));
    }
}

}  // namespace
}  // namespace welt
