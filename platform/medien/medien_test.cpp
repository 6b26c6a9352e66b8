// The media layer on real files: tunes written with the SMF writer, WAV files
// written here, the real synthesizer rendering into the virtual clock.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "basis/pfade.h"
#include "formats/smf.h"
#include "formats/welt.h"
#include "platform/medien/medien.h"
#include "platform/medien/medien_intern.h"
#include "platform/medien/sdl_laden.h"
#include "platform/zeit/zeitgeber.h"
#include "testhilfe/ausfall.h"
#include "testhilfe/spielordner.h"

namespace {

using plattform::Befehlsdienst;
using plattform::Klanggeraet;
using plattform::Medien;
using plattform::MedienEinstellungen;
using plattform::Midispieler;
using plattform::VirtuelleUhr;

constexpr int RATE = 44100;

#if defined(__SANITIZE_THREAD__)
#define MEDIEN_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define MEDIEN_TSAN 1
#endif
#endif

#if defined(MEDIEN_TSAN)
// FluidSynth loads SoundFont samples with OpenMP tasks; the OpenMP runtime
// is not instrumented, so ThreadSanitizer would report its own thread pool.
// One OpenMP thread loads them here, on the thread that loads the SoundFont.
// The runtime is FluidSynth's: opened with it.
const bool omp_einzeln = [] {
    plattform::medien_intern::fluidsynth_laden();
    void* omp = dlopen("libgomp.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!omp) return false;
    if (auto* setzen = reinterpret_cast<void (*)(int)>(dlsym(omp, "omp_set_num_threads"))) setzen(1);
    dlclose(omp);
    return true;
}();
#endif

// The small SoundFont when it is there (quick to load), else the usual search.
std::filesystem::path test_soundfont() {
    const std::filesystem::path klein = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    std::error_code f;
    return std::filesystem::exists(klein, f) ? klein : std::filesystem::path{};
}

// ---------------------------------------------------------------- tunes

struct Note {
    double beat;
    double dauer;  // beats
    int taste;
};

// One track of tempo changes (beat, microseconds per quarter), one track of
// notes on channel 0 with the given program; the tune ends at `ende` beats.
std::vector<std::uint8_t> tune(const std::vector<std::pair<double, std::uint32_t>>& tempi,
                               const std::vector<Note>& noten, double ende, int programm = 0, int kanal = 0) {
    formate::Midistueck s;
    s.format = 1;
    s.teilung = 480;
    auto tick = [](double beat) { return static_cast<std::uint32_t>(std::lround(beat * 480)); };
    formate::Midispur tempo;
    for (const auto& [beat, us] : tempi) {
        formate::MidiEreignis e;
        e.tick = tick(beat);
        e.status = 0xFF;
        e.daten1 = 0x51;
        e.daten = {static_cast<std::uint8_t>(us >> 16), static_cast<std::uint8_t>(us >> 8),
                   static_cast<std::uint8_t>(us)};
        tempo.ereignisse.push_back(e);
    }
    formate::Midispur spur;
    const auto st = static_cast<std::uint8_t>(kanal);
    spur.ereignisse.push_back({0, static_cast<std::uint8_t>(0xC0 | st), static_cast<std::uint8_t>(programm), 0, {}});
    std::vector<formate::MidiEreignis> ev;
    for (const Note& n : noten) {
        ev.push_back({tick(n.beat), static_cast<std::uint8_t>(0x90 | st), static_cast<std::uint8_t>(n.taste), 100, {}});
        ev.push_back(
            {tick(n.beat + n.dauer), static_cast<std::uint8_t>(0x80 | st), static_cast<std::uint8_t>(n.taste), 0, {}});
    }
    std::stable_sort(ev.begin(), ev.end(), [](const auto& a, const auto& b) { return a.tick < b.tick; });
    for (const auto& e : ev) spur.ereignisse.push_back(e);
    // A last controller marks the end of the tune.
    spur.ereignisse.push_back({tick(ende), static_cast<std::uint8_t>(0xB0 | st), 7, 100, {}});
    s.spuren = {tempo, spur};
    return formate::smf_schreiben(s);
}

// 4 beats at 120 bpm (2 s), then 60 bpm: one short note at beat 6, which
// sounds at 4 s (3 s if the tempo change were missed); the tune lasts 6 s.
std::vector<std::uint8_t> tempo_tune() { return tune({{0, 500000}, {4, 1000000}}, {{6, 0.25, 72}}, 8); }

// 20 beats at 120 bpm (10 s), 30 beats at 60 bpm (30 s): 40 s, a note on every beat.
std::vector<std::uint8_t> lange_tune() {
    std::vector<Note> n;
    for (int b = 0; b < 50; ++b) n.push_back({static_cast<double>(b), 0.25, 60 + b % 12});
    return tune({{0, 500000}, {20, 1000000}}, n, 50);
}

// An organ chord held for 20 s (40 beats at 120 bpm), the tune lasts 30 s.
std::vector<std::uint8_t> orgel_tune() { return tune({{0, 500000}}, {{0, 40, 60}, {0, 40, 64}}, 60, 16); }

// Nothing sounds for 10 s.
std::vector<std::uint8_t> stille_tune() { return tune({{0, 500000}}, {}, 20); }

// One note of 1 s, the tune lasts 1 s.
std::vector<std::uint8_t> sekunden_tune() { return tune({{0, 500000}}, {{0, 2, 60}}, 2); }

// 200000 notes struck at tick 0 on the 128 keys of channel 0 and released at
// beat 1, one more note at beat 8; the tune lasts 10 beats (5 s).
std::vector<std::uint8_t> akkord_tune() {
    formate::Midistueck s;
    s.format = 0;
    s.teilung = 480;
    auto& ev = s.spuren.emplace_back().ereignisse;
    for (int i = 0; i < 200000; ++i) ev.push_back({0, 0x90, static_cast<std::uint8_t>(i % 128), 100, {}});
    for (int k = 0; k < 128; ++k) ev.push_back({480, 0x80, static_cast<std::uint8_t>(k), 0, {}});
    ev.push_back({8 * 480, 0x90, 72, 100, {}});
    ev.push_back({8 * 480 + 120, 0x80, 72, 0, {}});
    ev.push_back({10 * 480, 0xB0, 7, 100, {}});
    return formate::smf_schreiben(s);
}

// Everything at tick 0: a tune of length 0.
std::vector<std::uint8_t> leere_tune() { return tune({{0, 500000}}, {}, 0); }

// ---------------------------------------------------------------- WAV files

void le16(std::vector<std::uint8_t>& v, unsigned x) {
    v.push_back(static_cast<std::uint8_t>(x));
    v.push_back(static_cast<std::uint8_t>(x >> 8));
}
void le32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    le16(v, x & 0xFFFF);
    le16(v, x >> 16);
}
void kennung(std::vector<std::uint8_t>& v, const char* k) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<std::uint8_t>(k[i]));
}

std::vector<std::uint8_t> riff(const std::vector<std::uint8_t>& fmt, const std::vector<std::uint8_t>& daten,
                               std::int64_t fact_samples = -1) {
    std::vector<std::uint8_t> v;
    v.reserve(64 + fmt.size() + daten.size());
    kennung(v, "RIFF");
    le32(v, 0);
    kennung(v, "WAVE");
    kennung(v, "fmt ");
    le32(v, static_cast<std::uint32_t>(fmt.size()));
    v.insert(v.end(), fmt.begin(), fmt.end());
    if (fact_samples >= 0) {
        kennung(v, "fact");
        le32(v, 4);
        le32(v, static_cast<std::uint32_t>(fact_samples));
    }
    kennung(v, "data");
    le32(v, static_cast<std::uint32_t>(daten.size()));
    v.insert(v.end(), daten.begin(), daten.end());
    if (daten.size() % 2) v.push_back(0);
    const auto groesse = static_cast<std::uint32_t>(v.size() - 8);
    for (int i = 0; i < 4; ++i) v[4 + i] = static_cast<std::uint8_t>(groesse >> (8 * i));
    return v;
}

std::vector<std::uint8_t> pcm_fmt(unsigned kanaele, std::uint32_t rate, unsigned bits) {
    std::vector<std::uint8_t> f;
    const unsigned block = kanaele * bits / 8;
    le16(f, 1);
    le16(f, kanaele);
    le32(f, rate);
    le32(f, rate * block);
    le16(f, block);
    le16(f, bits);
    return f;
}

double sinus(std::size_t i, std::uint32_t rate) {
    return 0.5 * std::sin(2 * M_PI * 440.0 * static_cast<double>(i) / rate);
}

std::vector<std::uint8_t> wav_pcm16(std::uint32_t rate, std::size_t samples) {
    std::vector<std::uint8_t> d;
    for (std::size_t i = 0; i < samples; ++i)
        le16(d, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(sinus(i, rate) * 32767))));
    return riff(pcm_fmt(1, rate, 16), d);
}

std::vector<std::uint8_t> wav_pcm8_stereo(std::uint32_t rate, std::size_t samples) {
    std::vector<std::uint8_t> d;
    for (std::size_t i = 0; i < samples; ++i) {
        const auto s = static_cast<std::uint8_t>(std::lround(128 + sinus(i, rate) * 127));
        d.push_back(s);
        d.push_back(s);
    }
    return riff(pcm_fmt(2, rate, 8), d);
}

// IMA ADPCM, mono, blocks of 256 bytes (505 samples each).
std::vector<std::uint8_t> wav_ima_adpcm(std::uint32_t rate, int bloecke) {
    static const int index_tabelle[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};
    static const int schritte[89] = {
        7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
        31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
        130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
        544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
        2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
        9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
    constexpr int JE_BLOCK = 505;
    std::vector<std::uint8_t> d;
    std::size_t n = 0;
    for (int b = 0; b < bloecke; ++b) {
        int vorhersage = static_cast<int>(std::lround(sinus(n++, rate) * 32767));
        int index = 0;
        le16(d, static_cast<std::uint16_t>(static_cast<std::int16_t>(vorhersage)));
        d.push_back(static_cast<std::uint8_t>(index));
        d.push_back(0);
        auto kodieren = [&](int probe) {
            int schritt = schritte[index];
            int diff = probe - vorhersage;
            int nibble = 0;
            if (diff < 0) {
                nibble = 8;
                diff = -diff;
            }
            int delta = schritt >> 3;
            if (diff >= schritt) {
                nibble |= 4;
                diff -= schritt;
                delta += schritt;
            }
            schritt >>= 1;
            if (diff >= schritt) {
                nibble |= 2;
                diff -= schritt;
                delta += schritt;
            }
            schritt >>= 1;
            if (diff >= schritt) {
                nibble |= 1;
                delta += schritt;
            }
            vorhersage = std::clamp(vorhersage + ((nibble & 8) ? -delta : delta), -32768, 32767);
            index = std::clamp(index + index_tabelle[nibble], 0, 88);
            return nibble;
        };
        for (int i = 1; i < JE_BLOCK; i += 2) {
            const int a = kodieren(static_cast<int>(std::lround(sinus(n++, rate) * 32767)));
            const int c = kodieren(static_cast<int>(std::lround(sinus(n++, rate) * 32767)));
            d.push_back(static_cast<std::uint8_t>(a | (c << 4)));
        }
    }
    std::vector<std::uint8_t> f;
    le16(f, 0x11);
    le16(f, 1);
    le32(f, rate);
    le32(f, rate * 256 / JE_BLOCK);
    le16(f, 256);
    le16(f, 4);
    le16(f, 2);
    le16(f, JE_BLOCK);
    return riff(f, d, static_cast<std::int64_t>(n));
}

// ---------------------------------------------------------------- listening

// Keeps the loudest sample of every rendered frame; frame f is virtual time f / RATE.
struct Lauscher {
    std::vector<float> spitze;
    void anhaengen(Medien& m) {
        m.intern().abhoeren = [this](const float* lr, int frames, std::int64_t erster) {
            if (spitze.size() < static_cast<std::size_t>(erster + frames))
                spitze.resize(static_cast<std::size_t>(erster + frames));
            for (int i = 0; i < frames; ++i) {
                spitze[static_cast<std::size_t>(erster + i)] = std::max(std::fabs(lr[2 * i]), std::fabs(lr[2 * i + 1]));
            }
        };
    }
    float lautestes(double von_s, double bis_s) const {
        float m = 0;
        for (auto f = static_cast<std::size_t>(von_s * RATE);
             f < static_cast<std::size_t>(bis_s * RATE) && f < spitze.size(); ++f) {
            m = std::max(m, spitze[f]);
        }
        return m;
    }
    // The time of the first sample above `schwelle` from `ab_s` on, or -1.
    double erster_laut(double ab_s, float schwelle = 0.01f) const {
        for (auto f = static_cast<std::size_t>(ab_s * RATE); f < spitze.size(); ++f) {
            if (spitze[f] > schwelle) return static_cast<double>(f) / RATE;
        }
        return -1;
    }
};

// Why a test that listens is skipped: its timing has been checked, its sound cannot be.
constexpr const char* OHNE_SOUNDFONT = "keine SoundFont: nur der Zeitablauf geprüft, der Klang nicht";

// Loud enough to be heard / silent enough to be silence.
constexpr float HOERBAR = 0.01f;
constexpr float STILL = 0.002f;

class MedienTest : public ::testing::Test {
protected:
    void SetUp() override {
        MedienEinstellungen e;
        e.soundfont = test_soundfont();
        e.stumm = true;
        medien = std::make_unique<Medien>(uhr, e);
        lauscher.anhaengen(*medien);
    }
    std::filesystem::path datei(const std::string& name, const std::vector<std::uint8_t>& inhalt) {
        return ordner.schreiben(name, inhalt);
    }
    double jetzt() const { return static_cast<double>(uhr.jetzt_ms()) / 1000.0; }
    bool klingt() const { return medien->hat_soundfont(); }

    testhilfe::TempOrdner ordner;
    VirtuelleUhr uhr;
    std::unique_ptr<Medien> medien;
    Lauscher lauscher;
};

// ---------------------------------------------------------------- MIDI players

TEST_F(MedienTest, DieLaengeUndDieNotenFolgenDemTempowechsel) {
    Midispieler piano(*medien, false);
    int enden = 0;
    double ende_bei = -1;
    piano.beim_ende = [&] {
        ++enden;
        ende_bei = jetzt();
    };
    piano.setze_datei(datei("musik/piano/tempo.mid", tempo_tune()));
    EXPECT_EQ(piano.fehler(), 0);
    EXPECT_NEAR(piano.laenge(), 6.0, 1e-6);
    EXPECT_EQ(piano.zustand(), 0);
    uhr.weiter(500);
    EXPECT_DOUBLE_EQ(piano.position(), 0.0);  // opened, not started

    piano.spielen();
    EXPECT_EQ(piano.zustand(), 2);
    uhr.weiter(3000);
    EXPECT_NEAR(piano.position(), 3.0, 0.005);
    ASSERT_TRUE(uhr.weiter_bis([&] { return enden > 0; }, 10000, 16));
    EXPECT_EQ(enden, 1);
    EXPECT_NEAR(ende_bei, 0.5 + 6.0, 0.04);
    EXPECT_EQ(piano.zustand(), 0);
    uhr.weiter(8000);
    EXPECT_EQ(enden, 1);  // played once
    if (!klingt()) TESTHILFE_FEHLT(OHNE_SOUNDFONT);
    EXPECT_NEAR(lauscher.erster_laut(0.0), 0.5 + 4.0, 0.01);
    EXPECT_LT(lauscher.lautestes(0.5 + 6.5, jetzt()), STILL);
}

TEST_F(MedienTest, DreissigSekundenPauseUndWeiterWoEsPausierte) {
    Midispieler piano(*medien, false);
    int enden = 0;
    piano.beim_ende = [&] { ++enden; };
    piano.setze_datei(datei("lang.mid", lange_tune()));
    EXPECT_NEAR(piano.laenge(), 40.0, 1e-6);
    piano.spielen();
    uhr.weiter(30000);
    EXPECT_NEAR(piano.position(), 30.0, 0.005);
    EXPECT_EQ(piano.zustand(), 2);

    piano.pausieren();
    EXPECT_EQ(piano.zustand(), 1);
    uhr.weiter(5000);
    EXPECT_NEAR(piano.position(), 30.0, 0.005);

    piano.spielen();  // resumes, does not restart
    EXPECT_EQ(piano.zustand(), 2);
    uhr.weiter(2000);
    EXPECT_NEAR(piano.position(), 32.0, 0.005);
    ASSERT_TRUE(uhr.weiter_bis([&] { return enden > 0; }, 20000, 16));
    EXPECT_NEAR(jetzt(), 45.0, 0.04);  // 40 s of tune and 5 s of pause
    EXPECT_EQ(piano.zustand(), 0);

    if (!klingt()) TESTHILFE_FEHLT(OHNE_SOUNDFONT);
    EXPECT_GT(lauscher.lautestes(28.0, 30.0), HOERBAR);  // playing
    EXPECT_LT(lauscher.lautestes(33.0, 35.0), STILL);    // paused
    EXPECT_GT(lauscher.lautestes(35.0, 37.0), HOERBAR);  // playing on
}

TEST_F(MedienTest, DerHintergrundspielerWiederholtUndMeldetJedenDurchgang) {
    Midispieler hmusik(*medien, true);
    std::vector<double> enden;
    hmusik.beim_ende = [&] { enden.push_back(jetzt()); };
    hmusik.setze_datei(datei("musik/top-fld.mid", tempo_tune()));
    hmusik.spielen();
    uhr.weiter(20000);
    ASSERT_EQ(enden.size(), 3u);
    for (std::size_t i = 0; i < enden.size(); ++i) EXPECT_NEAR(enden[i], 6.0 * static_cast<double>(i + 1), 0.04);
    EXPECT_EQ(hmusik.zustand(), 2);
    EXPECT_NEAR(hmusik.position(), 2.0, 0.02);
    if (!klingt()) TESTHILFE_FEHLT(OHNE_SOUNDFONT);
    // The note of every pass sounds at 4 s into the pass.
    EXPECT_NEAR(lauscher.erster_laut(0.0), 4.0, 0.01);
    EXPECT_NEAR(lauscher.erster_laut(6.5), 10.0, 0.01);
    EXPECT_NEAR(lauscher.erster_laut(12.5), 16.0, 0.01);
}

TEST_F(MedienTest, PositionSetzenInStilleUndImSpiel) {
    Midispieler hmusik(*medien, true);
    hmusik.setze_datei(datei("tempo.mid", tempo_tune()));
    hmusik.setze_position(3.5);  // while stopped: play starts there
    EXPECT_NEAR(hmusik.position(), 3.5, 1e-9);
    uhr.weiter(1000);
    hmusik.spielen();
    uhr.weiter(100);
    EXPECT_NEAR(hmusik.position(), 3.6, 0.005);
    uhr.weiter(1000);  // the note at 4 s of the tune sounds at 1.5 s

    // The jukebox's forward and back keys read and set the position at once.
    hmusik.setze_position(1.0);
    hmusik.setze_position(std::trunc(hmusik.position() + 2));
    hmusik.setze_position(std::trunc(hmusik.position() + 2));
    EXPECT_DOUBLE_EQ(hmusik.position(), 5.0);
    uhr.weiter(500);
    EXPECT_NEAR(hmusik.position(), 5.5, 0.005);
    hmusik.setze_position(-3);
    EXPECT_DOUBLE_EQ(hmusik.position(), 0.0);
    hmusik.setze_position(1e9);
    EXPECT_DOUBLE_EQ(hmusik.position(), 6.0);

    // Paused: the position moves, the tune stays paused.
    hmusik.setze_position(2.0);
    hmusik.pausieren();
    hmusik.setze_position(4.2);
    uhr.weiter(1000);
    EXPECT_EQ(hmusik.zustand(), 1);
    EXPECT_NEAR(hmusik.position(), 4.2, 1e-9);
    hmusik.stoppen();
    EXPECT_DOUBLE_EQ(hmusik.position(), 0.0);
    EXPECT_EQ(hmusik.zustand(), 0);
    if (!klingt()) TESTHILFE_FEHLT(OHNE_SOUNDFONT);
    EXPECT_NEAR(lauscher.erster_laut(0.0), 1.0 + 0.5, 0.01);
}

// A held organ chord must fall silent on pause, stop, a new file and a jump.
TEST_F(MedienTest, KeineHaengendenNoten) {
    if (!klingt()) TESTHILFE_FEHLT("keine SoundFont");
    struct Fall {
        const char* name;
        std::function<void(Midispieler&, const std::filesystem::path& still)> tun;
    };
    const auto orgel = datei("orgel.mid", orgel_tune());
    const auto still = datei("still.mid", stille_tune());
    const Fall faelle[] = {
        {"pause", [](Midispieler& s, const auto&) { s.pausieren(); }},
        {"stopp", [](Midispieler& s, const auto&) { s.stoppen(); }},
        {"neue Datei", [](Midispieler& s, const auto& p) { s.setze_datei(p); }},
        {"neue Datei und spielen",
         [](Midispieler& s, const auto& p) {
             s.setze_datei(p);
             s.spielen();
         }},
        {"Sprung hinter die Noten", [](Midispieler& s, const auto&) { s.setze_position(25.0); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Midispieler s(*medien, true);
        s.setze_datei(orgel);
        const double start = jetzt();
        s.spielen();
        uhr.weiter(1000);
        EXPECT_GT(lauscher.lautestes(start + 0.5, start + 1.0), HOERBAR);
        f.tun(s, still);
        uhr.weiter(3000);
        EXPECT_LT(lauscher.lautestes(start + 3.0, start + 4.0), STILL);
        s.stoppen();
    }
}

TEST_F(MedienTest, ZweiSpielerEineSoundFontUndDasKlavierUnterbrichtDenHintergrund) {
    Midispieler hmusik(*medien, true);
    Midispieler piano(*medien, false);
    Klanggeraet klang(*medien);

    hmusik.setze_datei(datei("musik/lang.mid", lange_tune()));
    hmusik.spielen();
    uhr.weiter(2000);
    // The piano: pause the background, play the piano tune; its end plays the background again.
    hmusik.pausieren();
    piano.beim_ende = [&] { hmusik.spielen(); };
    piano.setze_datei(datei("musik/piano/99.mid", tempo_tune()));
    piano.spielen();
    uhr.weiter(3000);
    EXPECT_EQ(hmusik.zustand(), 1);
    EXPECT_NEAR(hmusik.position(), 2.0, 0.005);
    ASSERT_TRUE(uhr.weiter_bis([&] { return piano.zustand() == 0; }, 5000, 16));
    EXPECT_EQ(hmusik.zustand(), 2);
    uhr.weiter(1000);
    EXPECT_NEAR(hmusik.position(), 3.0, 0.04);  // on from where it paused
    if (!klingt()) TESTHILFE_FEHLT(OHNE_SOUNDFONT);
    EXPECT_EQ(medien->intern().soundfont_kopien(), 1);
    EXPECT_GT(lauscher.lautestes(1.0, 2.0), HOERBAR);                // the background
    EXPECT_LT(lauscher.lautestes(4.5, 5.9), STILL);                  // paused, the piano still silent
    EXPECT_NEAR(lauscher.erster_laut(4.5), 6.0, 0.01);               // the piano's note
    EXPECT_GT(lauscher.lautestes(jetzt() - 1.0, jetzt()), HOERBAR);  // the background again
}

// Muting silences the whole output while tunes and sounds go on by the
// clock: unmuted, the tune is where it would have been and sounds again.
TEST_F(MedienTest, StummgeschaltetLaeuftAllesStillWeiter) {
    Midispieler hmusik(*medien, true);
    Klanggeraet klang(*medien);
    int fertig = 0;
    klang.bei_fertig = [&] { ++fertig; };
    hmusik.setze_datei(datei("musik/lang.mid", lange_tune()));
    hmusik.spielen();
    klang.Dateiname = datei("SOUND/a.WAV", wav_pcm16(22050, 22050 * 3 / 2));  // 1.5 seconds
    EXPECT_FALSE(medien->stummgeschaltet());
    uhr.weiter(1000);
    klang.befehl("Open");
    klang.befehl("Play");
    uhr.weiter(1000);
    medien->stummschalten(true);
    EXPECT_TRUE(medien->stummgeschaltet());
    uhr.weiter(1000);  // the sound ends while muted, on time
    EXPECT_EQ(fertig, 2);
    uhr.weiter(2000);
    EXPECT_NEAR(hmusik.position(), 5.0, 0.005);
    medien->stummschalten(false);
    EXPECT_FALSE(medien->stummgeschaltet());
    uhr.weiter(2000);
    EXPECT_NEAR(hmusik.position(), 7.0, 0.005);
    EXPECT_GT(lauscher.lautestes(1.1, 1.9), HOERBAR);  // the sound
    EXPECT_LT(lauscher.lautestes(2.1, 4.9), STILL);    // muted
    if (!klingt()) TESTHILFE_FEHLT(OHNE_SOUNDFONT);
    EXPECT_GT(lauscher.lautestes(0.0, 1.0), HOERBAR);  // the tune before
    EXPECT_GT(lauscher.lautestes(5.1, 7.0), HOERBAR);  // and after
}

TEST_F(MedienTest, FehlendeOderKaputteDateiGibtStille) {
    const struct {
        const char* name;
        std::vector<std::uint8_t> inhalt;
        int fehler;
    } faelle[] = {
        {"fehlt.mid", {}, 53},
        {"kaputt.mid", {'M', 'T', 'h', 'd', 0, 0}, 62},
        {"leer.mid", {}, 62},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Midispieler s(*medien, true);
        int enden = 0;
        s.beim_ende = [&] { ++enden; };
        std::filesystem::path p = ordner.pfad() / f.name;
        if (f.fehler != 53) p = datei(f.name, f.inhalt);
        s.setze_datei(p);
        EXPECT_EQ(s.fehler(), f.fehler);
        EXPECT_EQ(s.datei(), p);
        EXPECT_DOUBLE_EQ(s.laenge(), 0.0);
        s.spielen();
        s.setze_position(3);
        uhr.weiter(1000);
        EXPECT_EQ(s.zustand(), 0);
        EXPECT_DOUBLE_EQ(s.position(), 0.0);
        EXPECT_EQ(enden, 0);
        // A good file afterwards plays.
        s.setze_datei(datei("gut.mid", tempo_tune()));
        EXPECT_EQ(s.fehler(), 0);
        s.spielen();
        uhr.weiter(1000);
        EXPECT_NEAR(s.position(), 1.0, 0.005);
    }
}

// The end of a pass is rendered before the window hears of it at the next
// look of the layer (every 16 ms). A command given in between must not lose
// the end unless it ends the pass itself (a new file, stop). The game ends
// its intro on the end of the background tune while a timer reads the
// position every 100 ms.
TEST_F(MedienTest, EinEndeGehtNichtVerlorenWennGleichDanachEinBefehlKommt) {
    const auto sekunde = datei("sekunde.mid", sekunden_tune());
    const struct Fall {
        const char* name;
        bool wiederholen;
        std::function<void(Midispieler&)> danach;
        int enden;
        int zustand;
        double position;  // at the next look
    } faelle[] = {
        {"Sprung", false, [](Midispieler& s) { s.setze_position(0.5); }, 1, 0, 0.5},
        {"Pause", false, [](Midispieler& s) { s.pausieren(); }, 1, 0, 0.0},
        {"Position lesen", false,
         [](Midispieler& s) {
             for (int i = 0; i < 3; ++i) EXPECT_GE(s.position(), 0.0);
         },
         1, 0, 0.0},
        // Played again after the end: the end is reported, the next pass runs.
        {"Pause und Spielen", false,
         [](Midispieler& s) {
             s.pausieren();
             s.spielen();
         },
         1, 2, 0.004},
        {"Sprung beim Wiederholen", true, [](Midispieler& s) { s.setze_position(0.5); }, 1, 2, 0.504},
        {"Pause beim Wiederholen", true, [](Midispieler& s) { s.pausieren(); }, 1, 1, 0.003},
        // These end the pass themselves: its end is void.
        {"Neue Datei", false, [&](Midispieler& s) { s.setze_datei(sekunde); }, 0, 0, 0.0},
        {"Stopp", true, [](Midispieler& s) { s.stoppen(); }, 0, 0, 0.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Midispieler s(*medien, f.wiederholen);
        int enden = 0;
        s.beim_ende = [&] { ++enden; };
        s.setze_datei(sekunde);
        uhr.weiter(16 - uhr.jetzt_ms() % 16);  // on a look of the layer
        s.spielen();
        uhr.weiter(1004);  // the end has been rendered at 1000 ms; the next look is at 1008 ms
        EXPECT_EQ(enden, 0);
        f.danach(s);
        uhr.weiter(4);
        EXPECT_EQ(enden, f.enden);
        EXPECT_EQ(s.zustand(), f.zustand);
        EXPECT_NEAR(s.position(), f.position, 0.001);
        // The player plays on from there.
        const double von = s.position();
        s.spielen();
        uhr.weiter(300);
        EXPECT_EQ(s.zustand(), 2);
        EXPECT_NEAR(s.position(), von + 0.3, 0.005);
        uhr.weiter(1000);
        EXPECT_EQ(enden, f.enden + 1);
        s.stoppen();
    }
}

// A tune of length 0 (nothing but the ends of its tracks) has no pass to
// repeat: it ends once and stops, on either player.
TEST_F(MedienTest, EinLeeresStueckEndetEinmalUndHaelt) {
    for (const bool wiederholen : {true, false}) {
        SCOPED_TRACE(wiederholen ? "wiederholen" : "einmal");
        Midispieler s(*medien, wiederholen);
        int enden = 0;
        s.beim_ende = [&] { ++enden; };
        s.setze_datei(datei("leer.mid", leere_tune()));
        EXPECT_EQ(s.fehler(), 0);
        EXPECT_DOUBLE_EQ(s.laenge(), 0.0);
        s.spielen();
        EXPECT_EQ(s.zustand(), 2);
        uhr.weiter(1000);
        EXPECT_EQ(enden, 1);
        EXPECT_EQ(s.zustand(), 0);
        EXPECT_DOUBLE_EQ(s.position(), 0.0);
        s.spielen();  // again: once more
        uhr.weiter(1000);
        EXPECT_EQ(enden, 2);
        EXPECT_EQ(s.zustand(), 0);
    }
}

TEST_F(MedienTest, ZuGrosseDateienWerdenNichtGelesen) {
    using plattform::medien_intern::HOECHSTE_KLANG_BYTES;
    using plattform::medien_intern::HOECHSTE_MIDI_BYTES;
    // A good tune followed by zeros up to one byte above the limit (a sparse file).
    const auto gross_mid = datei("gross.mid", tempo_tune());
    std::filesystem::resize_file(gross_mid, HOECHSTE_MIDI_BYTES + 1);
    Midispieler s(*medien, true);
    s.setze_datei(gross_mid);
    EXPECT_EQ(s.fehler(), 6);
    EXPECT_DOUBLE_EQ(s.laenge(), 0.0);
    s.spielen();
    EXPECT_EQ(s.zustand(), 0);

    // The file itself too large; a small file that would be too large once
    // converted (8 bits mono at 8000 Hz take 44 times that as float stereo at 44100 Hz).
    const auto gross_wav = datei("SOUND/gross.WAV", wav_pcm16(44100, 4410));
    std::filesystem::resize_file(gross_wav, HOECHSTE_KLANG_BYTES + 1);
    const std::vector<std::uint8_t> stille(HOECHSTE_KLANG_BYTES / 40, 128);
    const auto breit_wav = datei("SOUND/breit.WAV", riff(pcm_fmt(1, 8000, 8), stille));
    for (const auto& p : {gross_wav, breit_wav}) {
        SCOPED_TRACE(p.filename().string());
        Klanggeraet klang(*medien);
        int fertig = 0;
        klang.bei_fertig = [&] { ++fertig; };
        klang.Dateiname = p;
        klang.befehl("Open");
        EXPECT_EQ(klang.fehler(), 6);
        klang.befehl("Play");
        EXPECT_EQ(klang.fehler(), 53);  // nothing open
        uhr.weiter(100);
        EXPECT_EQ(fertig, 2);
    }
}

// 200000 notes at one tick, then one more note at 4 s: the synthesizer gets at
// most NACHRICHTEN_JE_ABSCHNITT messages in each block (the chord's notes that
// would come too late are dropped, the ends of notes never sent are not sent),
// the tune keeps its time and repeats, the later note sounds on time, and
// stderr gets no flood: no line twice.
TEST_F(MedienTest, EinRiesigerAkkordBleibtImRahmenUndDieMusikLaeuftWeiter) {
    using plattform::medien_intern::ABSCHNITT;
    using plattform::medien_intern::NACHRICHTEN_JE_ABSCHNITT;
    const auto akkord = datei("musik/akkord.mid", akkord_tune());
    Midispieler hmusik(*medien, true);
    std::vector<double> enden;
    hmusik.beim_ende = [&] { enden.push_back(jetzt()); };
    hmusik.setze_datei(akkord);
    ASSERT_EQ(hmusik.fehler(), 0);
    EXPECT_NEAR(hmusik.laenge(), 5.0, 1e-6);

    auto& intern = medien->intern();
    const auto lauschen = intern.abhoeren;
    std::int64_t gezaehlt = intern.nachrichten;
    std::int64_t zu_viele = 0;  // messages beyond the bound of their render call
    intern.abhoeren = [&](const float* lr, int frames, std::int64_t erster) {
        lauschen(lr, frames, erster);
        const std::int64_t neu = intern.nachrichten - gezaehlt;
        gezaehlt = intern.nachrichten;
        const std::int64_t erlaubt = std::int64_t{(frames + ABSCHNITT - 1) / ABSCHNITT} * NACHRICHTEN_JE_ABSCHNITT;
        zu_viele += std::max<std::int64_t>(neu - erlaubt, 0);
    };
    const std::int64_t anfang = intern.nachrichten;
    testing::internal::CaptureStderr();
    hmusik.spielen();
    uhr.weiter(10500);
    const std::string meldung = testing::internal::GetCapturedStderr();
    intern.abhoeren = lauschen;

    EXPECT_EQ(zu_viele, 0);
    // Two passes of 200001 notes reach the synthesizer as a few thousand messages.
    ASSERT_LT(std::filesystem::file_size(akkord), plattform::medien_intern::HOECHSTE_MIDI_BYTES);
    EXPECT_LT(intern.nachrichten - anfang, 10000);
    ASSERT_EQ(enden.size(), 2u);
    EXPECT_NEAR(enden[0], 5.0, 0.04);
    EXPECT_NEAR(enden[1], 10.0, 0.04);
    EXPECT_NEAR(hmusik.position(), 0.5, 0.02);
    std::vector<std::string> zeilen;
    for (std::size_t a = 0, e; (e = meldung.find('\n', a)) != std::string::npos; a = e + 1)
        zeilen.push_back(meldung.substr(a, e - a));
    std::sort(zeilen.begin(), zeilen.end());
    EXPECT_EQ(std::adjacent_find(zeilen.begin(), zeilen.end()), zeilen.end()) << meldung;
    EXPECT_LT(meldung.size(), 4096u) << meldung.substr(0, 4096);
    if (!klingt()) TESTHILFE_FEHLT(OHNE_SOUNDFONT);
    EXPECT_GT(lauscher.lautestes(0.0, 0.4), HOERBAR);       // the chord
    EXPECT_LT(lauscher.lautestes(3.0, 3.95), STILL);        // it has rung out
    EXPECT_NEAR(lauscher.erster_laut(3.0), 4.0, 0.01);      // the note after it, on time
    EXPECT_NEAR(lauscher.erster_laut(8.0), 9.0, 0.01);      // and in the second pass
}

// FluidSynth's own messages reach stderr once for each kind (its level and its
// text, numbers aside), from any thread; after a few dozen kinds one line says
// that no more are shown.
TEST(FluidMeldungen, JedeArtEinmal) {
    VirtuelleUhr uhr;
    MedienEinstellungen e;
    e.soundfont = test_soundfont();
    e.stumm = true;
    Medien medien(uhr, e);
    plattform::medien_intern::fluid_meldungen_vergessen();
    testing::internal::CaptureStderr();
    std::thread faden([] {
        for (int i = 0; i < 20000; ++i) plattform::medien_intern::fluid().fluid_log(FLUID_WARN, "Ringpuffer voll, Stimme %d", i);
    });
    for (int i = 0; i < 20000; ++i) plattform::medien_intern::fluid().fluid_log(FLUID_WARN, "Ringpuffer voll, Stimme %d", i);
    faden.join();
    for (int i = 0; i < 100; ++i) plattform::medien_intern::fluid().fluid_log(FLUID_ERR, "Probe fehlt");
    plattform::medien_intern::fluid().fluid_log(FLUID_WARN, "Probe fehlt");
    plattform::medien_intern::fluid().fluid_log(FLUID_DBG, "Einzelheiten");
    const std::string wenige = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(wenige.begin(), wenige.end(), '\n'), 3) << wenige;
    EXPECT_NE(wenige.find("fluidsynth: warning: Ringpuffer voll, Stimme "), std::string::npos) << wenige;
    EXPECT_NE(wenige.find("fluidsynth: error: Probe fehlt\n"), std::string::npos) << wenige;
    EXPECT_NE(wenige.find("fluidsynth: warning: Probe fehlt\n"), std::string::npos) << wenige;

    testing::internal::CaptureStderr();
    for (int i = 0; i < 1000; ++i) plattform::medien_intern::fluid().fluid_log(FLUID_WARN, "Art %c%c", 'a' + i % 26, 'a' + i / 26 % 26);
    const std::string viele = testing::internal::GetCapturedStderr();
    const auto zeilen = std::count(viele.begin(), viele.end(), '\n');
    EXPECT_GT(zeilen, 10) << viele;
    EXPECT_LT(zeilen, 64) << viele;
    EXPECT_NE(viele.find("weitere Meldungen"), std::string::npos) << viele;
    plattform::medien_intern::fluid_meldungen_vergessen();
}

// Many commands within one instant, before the output renders again: the
// hand-over fills up and the commands are then taken over under the lock.
TEST_F(MedienTest, VieleBefehleImSelbenAugenblick) {
    Midispieler s(*medien, false);
    Klanggeraet k(*medien);
    int fertig = 0;
    k.bei_fertig = [&] { ++fertig; };
    const auto lang = datei("lang.mid", lange_tune());
    const auto tempo = datei("tempo.mid", tempo_tune());
    k.Dateiname = datei("SOUND/a.WAV", wav_pcm16(22050, 2205));
    for (int i = 0; i < 300; ++i) {
        s.setze_datei(i % 2 ? lang : tempo);
        s.spielen();
        s.setze_position(1.5);
        k.befehl("Open");
    }
    EXPECT_EQ(s.zustand(), 2);
    EXPECT_DOUBLE_EQ(s.position(), 1.5);
    k.befehl("Play");
    uhr.weiter(500);
    EXPECT_EQ(fertig, 301);
    EXPECT_NEAR(s.position(), 2.0, 0.005);
    EXPECT_NEAR(s.laenge(), 40.0, 1e-6);
}

// ---------------------------------------------------------------- the silent output

// After a stall (a debugger, a stopped process) the silent output renders only
// the last second of the gap on the window's thread; the players and the
// sound move on past the rest as if it had played.
TEST_F(MedienTest, NachEinemStillstandHoltDieStilleAusgabeHoechstensEineSekundeNach) {
    Midispieler hmusik(*medien, true);
    Midispieler piano(*medien, false);
    Klanggeraet klang(*medien);
    int h_enden = 0, p_enden = 0, fertig = 0;
    hmusik.beim_ende = [&] { ++h_enden; };
    piano.beim_ende = [&] { ++p_enden; };
    klang.bei_fertig = [&] { ++fertig; };
    hmusik.setze_datei(datei("lang.mid", lange_tune()));              // 40 s
    piano.setze_datei(datei("tempo.mid", tempo_tune()));              // 6 s
    klang.Dateiname = datei("SOUND/a.WAV", wav_pcm16(22050, 44100));  // 2 s
    hmusik.spielen();
    piano.spielen();
    klang.befehl("Open");
    klang.befehl("Play");
    uhr.weiter(1000);
    EXPECT_EQ(fertig, 1);

    std::int64_t am_stueck = 0;
    medien->intern().abhoeren = [&](const float*, int frames, std::int64_t) { am_stueck += frames; };
    medien->intern().abfrage->stoppen();  // the program stands still for 100 s
    uhr.weiter(100000);
    EXPECT_EQ(am_stueck, 0);
    EXPECT_NEAR(hmusik.position(), 101.0 - 2 * 40.0, 0.01);  // the first look renders
    EXPECT_LE(am_stueck, RATE);
    EXPECT_GT(am_stueck, RATE - 1000);
    EXPECT_NEAR(piano.position(), 0.0, 1e-9);

    medien->intern().abfrage->starten();
    uhr.weiter(16);
    EXPECT_EQ(h_enden, 2);
    EXPECT_EQ(p_enden, 1);
    EXPECT_EQ(piano.zustand(), 0);
    EXPECT_EQ(hmusik.zustand(), 2);
    EXPECT_EQ(fertig, 2);
    uhr.weiter(984);
    EXPECT_NEAR(hmusik.position(), 22.0, 0.01);
}

// Without a synthesizer a looping tune of 6 s keeps its time: two ends in
// 13 s, 1 s into its third round, and not a sound.
void haelt_takt_und_schweigt(VirtuelleUhr& uhr, Medien& medien, testhilfe::TempOrdner& ordner) {
    Lauscher lauscher;
    lauscher.anhaengen(medien);
    Midispieler hmusik(medien, true);
    int enden = 0;
    hmusik.beim_ende = [&] { ++enden; };
    hmusik.setze_datei(ordner.schreiben("t.mid", tempo_tune()));
    hmusik.spielen();
    uhr.weiter(13000);
    EXPECT_EQ(enden, 2);
    EXPECT_NEAR(hmusik.position(), 1.0, 0.02);
    EXPECT_LT(lauscher.lautestes(0, 13), 1e-6f);
}

TEST(MedienOhneSoundFont, EineZeileNenntDasPaketUndDieSpielerHaltenDieZeit) {
    VirtuelleUhr uhr;
    testhilfe::TempOrdner ordner;
    MedienEinstellungen e;
    e.soundfont = ordner.pfad() / "keine.sf2";
    e.stumm = true;
    testing::internal::CaptureStderr();
    Medien medien(uhr, e);
    const std::string meldung = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(medien.hat_soundfont());
    EXPECT_FALSE(medien.hat_geraet());
    EXPECT_EQ(std::count(meldung.begin(), meldung.end(), '\n'), 1) << meldung;
    EXPECT_NE(meldung.find("timgm6mb-soundfont"), std::string::npos) << meldung;
    EXPECT_NE(meldung.find("fluid-soundfont-gm"), std::string::npos) << meldung;

    haelt_takt_und_schweigt(uhr, medien, ordner);
}

// FluidSynth and SDL2 are opened at run time by their sonames; a test names
// one in their place that cannot be used, as long as it lives.
struct Vortaeuschen {
    void (*setzen)(const char*);
    Vortaeuschen(void (*s)(const char*), const char* soname) : setzen(s) { setzen(soname); }
    ~Vortaeuschen() { setzen(nullptr); }
};
// A library that is not there, and one that is there without the functions.
constexpr const char* UNBRAUCHBAR[][2] = {
    {"libgibtesnicht.so.3", "libgibtesnicht.so.3"},
    {"libm.so.6", "libm.so.6: "},
};

// Without a usable FluidSynth (made at once, or loaded beside): no
// synthesizer, one line names the library's package and why, the players
// keep time and everything is silent. The real library is still opened by
// the next media layer.
TEST(MedienOhneBibliothek, OhneFluidSynthBleibtDieMusikStummUndEineZeileNenntDasPaket) {
    for (const auto& [soname, warum] : UNBRAUCHBAR) {
        for (const auto laden : {MedienEinstellungen::Laden::sofort, MedienEinstellungen::Laden::auf_abruf}) {
            SCOPED_TRACE(std::string(soname) + (laden == MedienEinstellungen::Laden::sofort ? " sofort" : " nebenher"));
            VirtuelleUhr uhr;
            testhilfe::TempOrdner ordner;
            MedienEinstellungen e;
            e.soundfont = test_soundfont();
            e.stumm = true;
            e.soundfont_laden = laden;
            const Vortaeuschen ohne(&plattform::medien_intern::fluid_soname_vortaeuschen, soname);
            testing::internal::CaptureStderr();
            Medien medien(uhr, e);
            medien.soundfont_abwarten();
            const std::string meldung = testing::internal::GetCapturedStderr();
            EXPECT_TRUE(medien.soundfont_bereit());
            EXPECT_FALSE(medien.hat_soundfont());
            EXPECT_EQ(medien.intern().synth, nullptr);
            EXPECT_EQ(std::count(meldung.begin(), meldung.end(), '\n'), 1) << meldung;
            EXPECT_EQ(meldung.rfind("Morvandel: FluidSynth nicht ladbar (", 0), 0u) << meldung;
            EXPECT_NE(meldung.find(warum), std::string::npos) << meldung;
            EXPECT_NE(meldung.find("die Musik bleibt stumm. Abhilfe: Paket libfluidsynth3 installieren."),
                      std::string::npos)
                << meldung;

            haelt_takt_und_schweigt(uhr, medien, ordner);
        }
    }
    VirtuelleUhr uhr;
    MedienEinstellungen e;
    e.soundfont = test_soundfont();
    e.stumm = true;
    Medien wieder(uhr, e);
    EXPECT_NE(wieder.intern().synth, nullptr);
    EXPECT_EQ(wieder.hat_soundfont(), !e.soundfont.empty());
}

// Without a usable SDL2: the device does not open (the line of a missing
// device, with the reason), the music goes on by the clock, a sound does not
// open (62) and its "Play" finishes at once, as for a missing file.
TEST(MedienOhneBibliothek, OhneSdlKeinGeraetUndEinKlangEndetSofort) {
    for (const auto& [soname, warum] : UNBRAUCHBAR) {
        SCOPED_TRACE(soname);
        VirtuelleUhr uhr;
        testhilfe::TempOrdner ordner;
        MedienEinstellungen e;
        e.soundfont = test_soundfont();
        e.geraet_spaeter = true;
        const Vortaeuschen ohne(&plattform::medien_intern::sdl_soname_vortaeuschen, soname);
        Medien medien(uhr, e);
        testing::internal::CaptureStderr();
        medien.geraet_oeffnen();
        const std::string meldung = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(medien.hat_geraet());
        EXPECT_EQ(std::count(meldung.begin(), meldung.end(), '\n'), 1) << meldung;
        EXPECT_EQ(meldung.rfind("Morvandel: kein Audiogerät (", 0), 0u) << meldung;
        EXPECT_NE(meldung.find(warum), std::string::npos) << meldung;
        EXPECT_NE(meldung.find("Musik und Klänge laufen stumm nach der Uhr."), std::string::npos) << meldung;

        Midispieler hmusik(medien, true);
        hmusik.setze_datei(ordner.schreiben("t.mid", tempo_tune()));
        hmusik.spielen();
        Klanggeraet klang(medien);
        int fertig = 0;
        klang.bei_fertig = [&] { ++fertig; };
        klang.Dateiname = ordner.schreiben("SOUND/Sword1.WAV", wav_pcm16(22050, 11025));
        klang.befehl("Open");
        EXPECT_EQ(klang.fehler(), 62);
        klang.befehl("Play");
        EXPECT_EQ(klang.fehler(), 53);
        uhr.weiter(100);
        EXPECT_EQ(fertig, 2);
        uhr.weiter(1900);
        EXPECT_NEAR(hmusik.position(), 2.0, 0.02);
    }
}

TEST(SoundFontSuche, ZuerstDefaultGmDannDieUeblichenOrdner) {
    testhilfe::TempOrdner wurzel;
    const std::string sf2 = std::string("RIFF\x04\0\0\0sfbk", 12) + std::string("LIST\0\0\0\0INFO", 12);
    const std::string kein = "RIFF\x04\0\0\0WAVE";
    auto suchen = [&] { return plattform::medien_intern::soundfont_suchen({}, wurzel.pfad()); };
    EXPECT_EQ(suchen(), std::filesystem::path{});
    wurzel.schreiben("usr/share/soundfonts/Zett.sf2", sf2);
    wurzel.schreiben("usr/share/soundfonts/default.sf2", kein);  // not a SoundFont
    EXPECT_EQ(suchen(), wurzel.pfad() / "usr/share/soundfonts/Zett.sf2");
    wurzel.schreiben("usr/share/sounds/sf2/TimGM6mb.sf2", sf2);
    wurzel.schreiben("usr/share/sounds/sf2/FluidR3_GM.sf2", sf2);
    EXPECT_EQ(suchen(), wurzel.pfad() / "usr/share/sounds/sf2/FluidR3_GM.sf2");
    wurzel.schreiben("usr/share/sounds/sf2/default-GM.sf2", sf2);
    EXPECT_EQ(suchen(), wurzel.pfad() / "usr/share/sounds/sf2/default-GM.sf2");
    // A wanted file is taken as it is, or not at all.
    EXPECT_EQ(plattform::medien_intern::soundfont_suchen(wurzel.pfad() / "fehlt.sf2", wurzel.pfad()),
              std::filesystem::path{});
}

// A media layer made after another one (as the tests of a program do) takes
// over its synthesizer without a sound of the earlier one.
TEST(MedienNacheinander, DerZweiteBeginntStillUndSpielt) {
    VirtuelleUhr uhr;
    testhilfe::TempOrdner ordner;
    MedienEinstellungen e;
    e.soundfont = test_soundfont();
    e.stumm = true;
    const auto orgel = ordner.schreiben("orgel.mid", orgel_tune());
    const auto tempo = ordner.schreiben("tempo.mid", tempo_tune());
    {
        Medien erste(uhr, e);
        Midispieler s(erste, true);
        s.setze_datei(orgel);
        s.spielen();
        uhr.weiter(1000);
    }
    Medien zweite(uhr, e);
    if (!zweite.hat_soundfont()) TESTHILFE_FEHLT("keine SoundFont");
    Lauscher lauscher;
    lauscher.anhaengen(zweite);
    Midispieler s(zweite, false);
    s.setze_datei(tempo);
    s.spielen();
    uhr.weiter(5000);
    EXPECT_LT(lauscher.lautestes(0.0, 3.9), 1e-6f);
    EXPECT_NEAR(lauscher.erster_laut(0.0), 4.0, 0.01);
    EXPECT_EQ(zweite.intern().soundfont_kopien(), 1);
}

// ---------------------------------------------------------------- sound device

TEST_F(MedienTest, KlaengeAusWavDateienSpielenBisZuIhremEnde) {
    const struct {
        const char* name;
        std::vector<std::uint8_t> inhalt;
        double dauer;
    } faelle[] = {
        {"SOUND/Sword1.WAV", wav_pcm16(22050, 11025), 0.5},
        {"SOUND/Attack1.WAV", wav_pcm8_stereo(11025, 2756), 2756.0 / 11025},
        {"SOUND/Drama.WAV", wav_ima_adpcm(22050, 22), 22.0 * 505 / 22050},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Klanggeraet klang(*medien);
        int fertig = 0;
        klang.bei_fertig = [&] { ++fertig; };
        klang.Dateiname = datei(f.name, f.inhalt);
        klang.befehl("Open");
        EXPECT_EQ(fertig, 0);  // never inside the command
        uhr.ausstehende_ausfuehren();
        EXPECT_EQ(fertig, 1);
        EXPECT_EQ(klang.fehler(), 0);

        const double start = jetzt();
        klang.befehl("Play");
        uhr.weiter(static_cast<std::int64_t>(f.dauer * 1000) - 40);
        EXPECT_EQ(fertig, 1);
        ASSERT_TRUE(uhr.weiter_bis([&] { return fertig == 2; }, 1000, 1));
        EXPECT_NEAR(jetzt() - start, f.dauer, 0.03);
        // The sine of half the full scale, converted to the output.
        EXPECT_NEAR(lauscher.lautestes(start + 0.05, start + f.dauer - 0.05), 0.5, 0.05);
        EXPECT_LT(lauscher.lautestes(start + f.dauer + 0.01, jetzt()), STILL);

        klang.befehl("Close");
        uhr.weiter(100);
        EXPECT_EQ(fertig, 3);
    }
}

// The fight's sound machine: Open, its completion plays, the completion of
// playing closes, the completion of closing leaves it idle.
TEST_F(MedienTest, DieKampfklangfolgeLaeuftDurchOeffnenSpielenSchliessen) {
    for (const bool fehlt : {false, true}) {
        SCOPED_TRACE(fehlt ? "fehlende Datei" : "Datei da");
        Klanggeraet klang(*medien);
        int status = 0;
        std::vector<std::string> folge;
        klang.bei_fertig = [&] {
            if (status == 1) {
                status = 2;
                folge.push_back("Play");
                klang.befehl("Play");
            } else if (status == 2) {
                status = 0;
                folge.push_back("Close");
                klang.befehl("Close");
            } else {
                status = 0;
                folge.push_back("-");
            }
        };
        klang.Dateiname =
            fehlt ? ordner.pfad() / "SOUND" / "fehlt.WAV" : datei("SOUND/Romans.WAV", wav_pcm16(22050, 4410));
        status = 1;
        klang.befehl("Open");
        EXPECT_EQ(klang.fehler(), fehlt ? 53 : 0);
        uhr.weiter(1000);
        EXPECT_EQ(folge, (std::vector<std::string>{"Play", "Close", "-"}));
        EXPECT_EQ(status, 0);
        EXPECT_EQ(klang.fehler(), 0);
    }
}

TEST_F(MedienTest, EinNeuerBefehlLoestDenLaufendenKlangAb) {
    Klanggeraet klang(*medien);
    int fertig = 0;
    klang.bei_fertig = [&] { ++fertig; };
    const auto lang = datei("SOUND/applause.WAV", wav_pcm16(22050, 44100));  // 2 s
    const auto kurz = datei("SOUND/Success2.WAV", wav_pcm16(22050, 4410));   // 0.2 s

    klang.Dateiname = lang;
    klang.befehl("Open");
    klang.befehl("Play");
    uhr.weiter(500);
    EXPECT_EQ(fertig, 1);
    klang.Dateiname = kurz;
    klang.befehl("Open");  // replaces the sound that plays
    uhr.weiter(3000);
    EXPECT_EQ(fertig, 2);  // the long sound's Play never finishes
    EXPECT_LT(lauscher.lautestes(0.6, 3.5), STILL);
    klang.befehl("Play");
    uhr.weiter(1000);
    EXPECT_EQ(fertig, 3);
    EXPECT_GT(lauscher.lautestes(3.55, 3.7), 0.4);

    klang.Dateiname = lang;
    klang.befehl("Open");
    klang.befehl("Play");
    uhr.weiter(300);
    klang.befehl("Close");  // stops it
    uhr.weiter(3000);
    EXPECT_EQ(fertig, 5);
    EXPECT_LT(lauscher.lautestes(jetzt() - 2.5, jetzt()), STILL);
    klang.befehl("Drehen");
    uhr.weiter(100);
    EXPECT_EQ(fertig, 5);
    EXPECT_EQ(klang.fehler(), 340);
}

// A sound that has played out is reported even when the next command comes
// before the report does: only a command given while it plays supersedes it.
TEST_F(MedienTest, EinAusgespielterKlangWirdGemeldetAuchWennGleichDerNaechsteBefehlKommt) {
    const auto kurz = datei("SOUND/Success2.WAV", wav_pcm16(22050, 4410));  // 0.2 s
    for (const char* danach : {"Close", "Open", "Play"}) {
        SCOPED_TRACE(danach);
        Klanggeraet klang(*medien);
        int fertig = 0;
        klang.bei_fertig = [&] { ++fertig; };
        klang.Dateiname = kurz;
        uhr.weiter(16 - uhr.jetzt_ms() % 16);  // on a look of the layer
        klang.befehl("Open");
        klang.befehl("Play");
        uhr.weiter(204);  // played out at 200 ms; the next look is at 208 ms
        EXPECT_EQ(fertig, 1);
        klang.befehl(danach);
        uhr.weiter(500);
        EXPECT_EQ(fertig, 3);  // "Open", "Play" and the command after it
        EXPECT_EQ(klang.fehler(), 0);
    }
}

TEST_F(MedienTest, KlangUndMusikMischenSich) {
    if (!klingt()) TESTHILFE_FEHLT("keine SoundFont");
    Midispieler hmusik(*medien, true);
    Klanggeraet klang(*medien);
    hmusik.setze_datei(datei("orgel.mid", orgel_tune()));
    hmusik.spielen();
    uhr.weiter(1000);
    const float orgel = lauscher.lautestes(0.5, 1.0);
    klang.Dateiname = datei("SOUND/Sword1.WAV", wav_pcm16(22050, 11025));
    klang.befehl("Open");
    klang.befehl("Play");
    uhr.weiter(400);
    EXPECT_GT(lauscher.lautestes(1.1, 1.4), std::min(1.0f, 0.5f + orgel * 0.5f));
}

// ---------------------------------------------------------------- command strings

TEST(Befehlsdienst, DieVorschauDesEditorsMitLeerzeichenImPfad) {
    VirtuelleUhr uhr;
    testhilfe::TempOrdner ordner;
    MedienEinstellungen e;
    e.soundfont = test_soundfont();
    e.stumm = true;
    Medien medien(uhr, e);
    Lauscher lauscher;
    lauscher.anhaengen(medien);
    const std::filesystem::path spiel = ordner.pfad() / "Mein Spiel";
    ordner.schreiben("Mein Spiel/Musik/sf2-ken.mid", tempo_tune());
    ordner.schreiben("Mein Spiel/Musik/ct_fair.mid", orgel_tune());
    ordner.schreiben("Mein Spiel/Spielfeld/editor/.da", "");
    const std::string editor = (spiel / "Spielfeld" / "editor").string();
    Befehlsdienst dienst(medien, spiel);

    const struct {
        std::string befehl;
        int status;
    } folge[] = {
        {"Close Song", Befehlsdienst::GERAET_UNBEKANNT},
        {"Open " + editor + "\\..\\..\\musik\\sf2-ken.mid type Sequencer Alias Song", 0},
        {"Open " + editor + "\\..\\..\\musik\\ct_fair.mid type Sequencer Alias Song", Befehlsdienst::NAME_VERGEBEN},
        {"Play Song", 0},
        {"Fliegen Song", Befehlsdienst::BEFEHL_UNBEKANNT},
        {"", Befehlsdienst::BEFEHL_UNBEKANNT},
        {"Play", Befehlsdienst::ANGABE_FEHLT},
        {"Play Lied", Befehlsdienst::GERAET_UNBEKANNT},
        {"Open " + editor + "\\..\\..\\musik\\fehlt.mid type Sequencer Alias Lied", Befehlsdienst::DATEI_FEHLT},
        {"Open " + editor + "\\..\\..\\..\\draussen.mid type Sequencer Alias Lied", Befehlsdienst::DATEI_FEHLT},
        {"Open " + editor + "\\..\\..\\musik\\sf2-ken.mid type waveaudio Alias Lied", Befehlsdienst::GERAET_UNBEKANNT},
    };
    for (const auto& f : folge) EXPECT_EQ(dienst.senden(f.befehl), f.status) << f.befehl;
    uhr.weiter(14000);
    // The next preview: close, open the other tune, play; closing stops it.
    EXPECT_EQ(dienst.senden("Close Song"), 0);
    EXPECT_EQ(dienst.senden("open " + editor + "\\..\\..\\musik\\ct_fair.mid TYPE sequencer ALIAS song"), 0);
    EXPECT_EQ(dienst.senden("play song"), 0);
    uhr.weiter(1000);
    EXPECT_EQ(dienst.senden("Close Song"), 0);
    uhr.weiter(3000);
    EXPECT_EQ(dienst.senden("Play Song"), Befehlsdienst::GERAET_UNBEKANNT);

    if (!medien.hat_soundfont()) TESTHILFE_FEHLT(OHNE_SOUNDFONT);
    EXPECT_NEAR(lauscher.erster_laut(0.0), 4.0, 0.01);   // the tune plays
    EXPECT_LT(lauscher.lautestes(6.5, 14.0), STILL);     // once: no second pass at 10 s
    EXPECT_GT(lauscher.lautestes(14.5, 15.0), HOERBAR);  // the other tune
    EXPECT_LT(lauscher.lautestes(17.0, 18.0), STILL);    // closed
}

// ---------------------------------------------------------------- threads

// The output renders on a thread of its own (the code path of the SDL
// callback) while the window's thread plays, pauses, jumps, switches tunes
// and stops. Run under ThreadSanitizer in CI.
TEST(MedienFaden, BedienenWaehrendDieAusgabeRendert) {
    VirtuelleUhr uhr;
    testhilfe::TempOrdner ordner;
    MedienEinstellungen e;
    e.soundfont = test_soundfont();
    e.stumm = true;
    e.eigener_faden = true;
    Medien medien(uhr, e);
    const auto fenster = std::this_thread::get_id();
    bool fremder_faden = false;

    const auto kurz =
        ordner.schreiben("kurz.mid", tune({{0, 500000}, {2, 250000}}, {{0, 1, 60}, {2, 1, 64}}, 4));  // 1.5 s
    const auto lang = ordner.schreiben("lang.mid", lange_tune());
    const auto orgel = ordner.schreiben("orgel.mid", orgel_tune());
    const auto wav = ordner.schreiben("SOUND/a.WAV", wav_pcm16(22050, 2205));
    Midispieler hmusik(medien, true);
    Midispieler piano(medien, false);
    Klanggeraet klang(medien);
    int h_enden = 0, p_enden = 0, k_fertig = 0;
    hmusik.beim_ende = [&] {
        ++h_enden;
        fremder_faden |= std::this_thread::get_id() != fenster;
    };
    piano.beim_ende = [&] {
        ++p_enden;
        fremder_faden |= std::this_thread::get_id() != fenster;
    };
    klang.bei_fertig = [&] {
        ++k_fertig;
        fremder_faden |= std::this_thread::get_id() != fenster;
    };
    klang.Dateiname = wav;

    hmusik.setze_datei(kurz);
    hmusik.spielen();
    piano.setze_datei(lang);
    for (int schritt = 0; schritt < 600; ++schritt) {
        uhr.weiter(16);  // the output thread starts rendering these 16 ms
        switch (schritt % 40) {
            case 3: piano.spielen(); break;
            case 7: hmusik.pausieren(); break;
            case 9: piano.setze_position(piano.position() + 2); break;
            case 11: hmusik.spielen(); break;
            case 13: klang.befehl("Open"); break;
            case 14: klang.befehl("Play"); break;
            case 17: piano.setze_datei(schritt % 80 == 17 ? orgel : lang); break;
            case 19: piano.spielen(); break;
            case 23: hmusik.setze_position(0.7); break;
            case 27: piano.pausieren(); break;
            case 29: klang.befehl("Close"); break;
            case 31: piano.stoppen(); break;
            case 33:
                hmusik.setze_datei(schritt % 80 == 33 ? lang : kurz);
                hmusik.spielen();
                break;
            default: break;
        }
        EXPECT_GE(hmusik.position(), 0.0);
        EXPECT_LE(hmusik.position(), hmusik.laenge());
        if (schritt % 5 == 0) medien.intern().ausgabe->abwarten();
    }
    // To the end of both tunes, waiting for the thread at every step.
    hmusik.setze_datei(kurz);
    hmusik.spielen();
    piano.setze_datei(kurz);
    piano.spielen();
    const int h_vorher = h_enden;
    for (int i = 0; i < 250; ++i) {
        uhr.weiter(16);
        medien.intern().ausgabe->abwarten();
    }
    uhr.weiter(16);
    EXPECT_EQ(h_enden - h_vorher, 2);
    EXPECT_GE(p_enden, 1);
    EXPECT_EQ(piano.zustand(), 0);
    EXPECT_GT(k_fertig, 0);
    EXPECT_FALSE(fremder_faden);
}

// ---------------------------------------------------------------- loading beside

// What is asked of the players while the SoundFont loads beside holds once it
// is there: the MIDI players stand still until then (a stop or a newer tune
// supersedes an older one, a position asked for is kept), sounds play at once.
TEST(MedienLadenNebenher, WuenscheVorDerSoundFontGeltenSobaldSieDaIst) {
    VirtuelleUhr uhr;
    testhilfe::TempOrdner ordner;
    MedienEinstellungen e;
    e.soundfont = test_soundfont();
    e.stumm = true;
    e.soundfont_laden = MedienEinstellungen::Laden::auf_abruf;
    Medien medien(uhr, e);
    if (medien.soundfont_bereit()) TESTHILFE_FEHLT("keine SoundFont zu laden");
    Lauscher lauscher;
    lauscher.anhaengen(medien);
    const auto jetzt = [&] { return static_cast<double>(uhr.jetzt_ms()) / 1000.0; };
    Midispieler hmusik(medien, true);
    Midispieler piano(medien, false);
    Klanggeraet klang(medien);
    int h_enden = 0, p_enden = 0, k_fertig = 0;
    hmusik.beim_ende = [&] { ++h_enden; };
    piano.beim_ende = [&] { ++p_enden; };
    klang.bei_fertig = [&] { ++k_fertig; };

    // The organ is asked for and stopped again; the newer tune (its one note
    // at 4 s) is to start at 1.5 s, after more commands than the hand-over holds.
    hmusik.setze_datei(ordner.schreiben("orgel.mid", orgel_tune()));
    hmusik.spielen();
    uhr.weiter(300);
    hmusik.stoppen();
    hmusik.setze_datei(ordner.schreiben("tempo.mid", tempo_tune()));
    hmusik.setze_position(1.5);
    for (int i = 0; i < 50; ++i) {
        hmusik.spielen();
        hmusik.pausieren();
    }
    hmusik.spielen();
    // The piano is paused before it could sound.
    piano.setze_datei(ordner.schreiben("sekunde.mid", sekunden_tune()));
    piano.spielen();
    piano.pausieren();
    klang.Dateiname = ordner.schreiben("SOUND/Sword1.WAV", wav_pcm16(22050, 11025));  // 0.5 s
    klang.befehl("Open");
    klang.befehl("Play");
    uhr.weiter(1000);
    EXPECT_FALSE(medien.soundfont_bereit());
    EXPECT_FALSE(medien.hat_soundfont());
    EXPECT_EQ(k_fertig, 2);
    EXPECT_NEAR(lauscher.lautestes(0.35, 0.75), 0.5, 0.05);
    EXPECT_EQ(hmusik.zustand(), 2);
    EXPECT_DOUBLE_EQ(hmusik.position(), 1.5);
    EXPECT_EQ(piano.zustand(), 1);
    EXPECT_DOUBLE_EQ(piano.position(), 0.0);
    EXPECT_EQ(h_enden + p_enden, 0);

    medien.soundfont_abwarten();
    EXPECT_TRUE(medien.soundfont_bereit());
    EXPECT_TRUE(medien.hat_soundfont());
    const double da = jetzt();
    uhr.weiter(1000);
    EXPECT_NEAR(hmusik.position(), 2.5, 0.02);
    EXPECT_EQ(piano.zustand(), 1);
    EXPECT_DOUBLE_EQ(piano.position(), 0.0);
    piano.spielen();  // from where it was paused: its beginning
    uhr.weiter(1500);
    EXPECT_EQ(p_enden, 1);
    EXPECT_NEAR(hmusik.position(), 4.0, 0.02);
    uhr.weiter(2100);
    EXPECT_EQ(h_enden, 1);  // the newer tune's first pass ends 4.5 s after the take-over
    // Nothing before the piano: the organ never sounded.
    EXPECT_LT(lauscher.lautestes(0.8, da + 0.95), STILL);
    EXPECT_NEAR(lauscher.erster_laut(0.8), da + 1.0, 0.01);
    EXPECT_EQ(medien.intern().soundfont_kopien(), 1);
}

// Loaded beside, the SoundFont is taken over at the first look of the layer
// after it has loaded, and a tune asked for before starts from its beginning then.
// Held back (the game until its first picture): no loading thread and no
// FluidSynth call until laden_beginnen, however long the clock runs; the
// tune holds its place meanwhile. Then it loads beside as ever, and the
// tune starts from its beginning; a second call does nothing.
TEST(MedienLadenNebenher, ZurueckgehaltenBeginntEsErstMitLadenBeginnen) {
    VirtuelleUhr uhr;
    testhilfe::TempOrdner ordner;
    MedienEinstellungen e;
    e.soundfont = test_soundfont();
    e.stumm = true;
    e.soundfont_laden = MedienEinstellungen::Laden::nebenher;
    e.laden_spaeter = true;
    Medien medien(uhr, e);
    if (e.soundfont.empty()) TESTHILFE_FEHLT("keine SoundFont zu laden");
    Midispieler hmusik(medien, true);
    hmusik.setze_datei(ordner.schreiben("lang.mid", lange_tune()));
    hmusik.spielen();
    uhr.weiter(3000);
    EXPECT_FALSE(medien.intern().lader.joinable());
    EXPECT_FALSE(medien.intern().geladen.load());
    EXPECT_FALSE(medien.soundfont_bereit());
    EXPECT_DOUBLE_EQ(hmusik.position(), 0.0);
    medien.laden_beginnen();
    EXPECT_TRUE(medien.intern().lader.joinable());
    medien.intern().geladen.wait(false);
    medien.laden_beginnen();
    uhr.weiter(16 - uhr.jetzt_ms() % 16);  // the next look
    ASSERT_TRUE(medien.soundfont_bereit());
    EXPECT_TRUE(medien.hat_soundfont());
    EXPECT_FALSE(medien.intern().lader.joinable());
    uhr.weiter(500);
    EXPECT_NEAR(hmusik.position(), 0.5, 0.02);
}

TEST(MedienLadenNebenher, DieSoundFontKommtBeimNaechstenBlickDerSchichtAn) {
    VirtuelleUhr uhr;
    testhilfe::TempOrdner ordner;
    MedienEinstellungen e;
    e.soundfont = test_soundfont();
    e.stumm = true;
    e.soundfont_laden = MedienEinstellungen::Laden::nebenher;
    Medien medien(uhr, e);
    if (medien.soundfont_bereit()) TESTHILFE_FEHLT("keine SoundFont zu laden");
    Midispieler hmusik(medien, true);
    hmusik.setze_datei(ordner.schreiben("lang.mid", lange_tune()));
    hmusik.spielen();
    medien.intern().geladen.wait(false);  // loaded, not yet taken over
    EXPECT_FALSE(medien.soundfont_bereit());
    EXPECT_DOUBLE_EQ(hmusik.position(), 0.0);
    uhr.weiter(16 - uhr.jetzt_ms() % 16);  // the next look
    ASSERT_TRUE(medien.soundfont_bereit());
    uhr.weiter(500);
    EXPECT_NEAR(hmusik.position(), 0.5, 0.02);
}

// The window closes while the SoundFont still loads: nothing breaks, and the
// next media layer of the process finds the SoundFont loaded.
TEST(MedienLadenNebenher, FensterZuWaehrendSieNochLaedt) {
    VirtuelleUhr uhr;
    testhilfe::TempOrdner ordner;
    MedienEinstellungen e;
    e.soundfont = test_soundfont();
    e.stumm = true;
    e.soundfont_laden = MedienEinstellungen::Laden::nebenher;
    {
        Medien medien(uhr, e);
        Midispieler hmusik(medien, true);
        Klanggeraet klang(medien);
        hmusik.setze_datei(ordner.schreiben("tempo.mid", tempo_tune()));
        hmusik.spielen();
        klang.Dateiname = ordner.schreiben("SOUND/a.WAV", wav_pcm16(22050, 2205));
        klang.befehl("Open");
        uhr.weiter(16);
    }
    e.soundfont_laden = MedienEinstellungen::Laden::sofort;
    Medien danach(uhr, e);
    if (!danach.hat_soundfont()) TESTHILFE_FEHLT("keine SoundFont");
    EXPECT_EQ(danach.intern().soundfont_kopien(), 1);
}

// A SoundFont that cannot be loaded, loaded beside: the same one line once it
// is known, and the players keep time from then on.
TEST(MedienLadenNebenher, EineKaputteSoundFontNenntDasPaket) {
    VirtuelleUhr uhr;
    testhilfe::TempOrdner ordner;
    MedienEinstellungen e;
    // A SoundFont's head, and nothing the loader can use behind it.
    e.soundfont = ordner.schreiben("kaputt.sf2", std::string("RIFF\x04\0\0\0sfbk", 12) + std::string("LIST\0\0\0\0INFO", 12));
    e.stumm = true;
    e.soundfont_laden = MedienEinstellungen::Laden::auf_abruf;
    testing::internal::CaptureStderr();
    Medien medien(uhr, e);
    Midispieler hmusik(medien, true);
    hmusik.setze_datei(ordner.schreiben("tempo.mid", tempo_tune()));
    hmusik.spielen();
    uhr.weiter(500);
    const std::string vorher = testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    medien.soundfont_abwarten();
    uhr.weiter(1000);
    const std::string meldung = testing::internal::GetCapturedStderr();
    EXPECT_EQ(vorher.find("Morvandel"), std::string::npos) << vorher;
    EXPECT_TRUE(medien.soundfont_bereit());
    EXPECT_FALSE(medien.hat_soundfont());
    // FluidSynth adds lines of its own.
    EXPECT_NE(meldung.find("Morvandel: SoundFont " + e.soundfont.string() + " nicht lesbar"), std::string::npos)
        << meldung;
    EXPECT_EQ(meldung.find("Morvandel"), meldung.rfind("Morvandel")) << meldung;
    EXPECT_NE(meldung.find("fluid-soundfont-gm"), std::string::npos) << meldung;
    EXPECT_NEAR(hmusik.position(), 1.0, 0.02);
}

// ---------------------------------------------------------------- the audio device

// SDL's dummy driver stands for the sound card. The device is opened late
// (the silent output kept time till then), then it goes away while a tune
// and a sound play, and closing it hangs: the window's thread goes on at
// once on the silent output, positions move on, the tune repeats, the sound
// finishes, and one line says so.
TEST(MedienGeraet, SpaetGeoeffnetUndVerlorenGehtEsStummWeiter) {
    const plattform::medien_intern::Sdl* sdl = plattform::medien_intern::sdl_laden();
    ASSERT_NE(sdl, nullptr);
    sdl->SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    VirtuelleUhr uhr;
    testhilfe::TempOrdner ordner;
    MedienEinstellungen e;
    e.soundfont = test_soundfont();
    e.geraet_spaeter = true;
    Medien medien(uhr, e);
    EXPECT_FALSE(medien.hat_geraet());
    Midispieler hmusik(medien, true);
    Klanggeraet klang(medien);
    int enden = 0, fertig = 0;
    hmusik.beim_ende = [&] { ++enden; };
    klang.bei_fertig = [&] { ++fertig; };
    hmusik.setze_datei(ordner.schreiben("kurz.mid", sekunden_tune()));  // 1 s
    hmusik.spielen();
    uhr.weiter(500);
    EXPECT_NEAR(hmusik.position(), 0.5, 0.02);
    medien.geraet_oeffnen();
    if (!medien.hat_geraet()) TESTHILFE_FEHLT("kein Dummy-Audiotreiber in SDL");
    EXPECT_GE(hmusik.position(), 0.48);
    klang.Dateiname = ordner.schreiben("SOUND/applause.WAV", wav_pcm16(22050, 33075));  // 1.5 s
    klang.befehl("Open");
    uhr.weiter(16);
    klang.befehl("Play");

    std::promise<void> freigabe;
    std::shared_future<void> frei = freigabe.get_future().share();
    medien.intern().vor_dem_schliessen = [frei] { frei.wait(); };
    testing::internal::CaptureStderr();
    medien.intern().verlust_vortaeuschen = true;
    uhr.weiter(16 - uhr.jetzt_ms() % 16);  // the next look finds it gone
    EXPECT_FALSE(medien.hat_geraet());
    const int enden_vorher = enden;
    const int fertig_vorher = fertig;
    const double p = hmusik.position();
    uhr.weiter(2250);
    EXPECT_NEAR(hmusik.position(), std::fmod(p + 2.25, 1.0), 0.02) << p;
    EXPECT_EQ(enden - enden_vorher, static_cast<int>(p + 2.25)) << p;
    EXPECT_EQ(fertig, std::max(fertig_vorher, 2));  // "Open", and "Play" once the sound has played
    EXPECT_EQ(hmusik.zustand(), 2);
    freigabe.set_value();  // the device's close gets through
    uhr.weiter(1000);
    const std::string meldung = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(meldung.begin(), meldung.end(), '\n'), 1) << meldung;
    EXPECT_NE(meldung.find("Audiogerät"), std::string::npos) << meldung;
}

// ---------------------------------------------------------------- presets read as the tunes need them

// 16 beats at 120 bpm (8 s) on three channels whose presets change in the
// middle: a melody (violin, then flute, then a bank the SoundFont lacks, which
// falls back to bank 0), a bass, and drums that change kit twice (one kit the
// small SoundFont lacks, which falls back to the standard kit).
std::vector<std::uint8_t> wechsel_tune() {
    formate::Midistueck s;
    s.format = 1;
    s.teilung = 480;
    auto& ev = s.spuren.emplace_back().ereignisse;
    auto nachricht = [&](double beat, int status, int d1, int d2) {
        ev.push_back({static_cast<std::uint32_t>(std::lround(beat * 480)), static_cast<std::uint8_t>(status),
                      static_cast<std::uint8_t>(d1), static_cast<std::uint8_t>(d2), {}});
    };
    nachricht(0, 0xC0, 40, 0);
    nachricht(0, 0xC1, 32, 0);
    nachricht(8, 0xC0, 73, 0);
    nachricht(8, 0xC9, 25, 0);
    nachricht(12, 0xB0, 0, 5);
    nachricht(12, 0xC0, 19, 0);
    nachricht(12, 0xC9, 40, 0);
    for (int b = 0; b < 32; ++b) {
        const double beat = b * 0.5;
        nachricht(beat, 0x90, 67 + b % 7, 90);
        nachricht(beat + 0.45, 0x80, 67 + b % 7, 0);
        if (b % 2 == 0) {
            nachricht(beat, 0x91, 36 + b % 5, 100);
            nachricht(beat + 0.9, 0x81, 36 + b % 5, 0);
        }
        nachricht(beat, 0x99, b % 4 == 0 ? 36 : b % 4 == 2 ? 38 : 42, 110);
        nachricht(beat + 0.1, 0x89, b % 4 == 0 ? 36 : b % 4 == 2 ? 38 : 42, 0);
    }
    nachricht(16, 0xB0, 7, 100);
    std::stable_sort(ev.begin(), ev.end(), [](const auto& a, const auto& b) { return a.tick < b.tick; });
    return formate::smf_schreiben(s);
}

TEST(PresetsNachBedarf, DieProgrammeEinesStuecksMitBankUndSchlagzeug) {
    testhilfe::TempOrdner ordner;
    const auto [s, fehler] = plattform::medien_intern::stueck_laden(ordner.schreiben("w.mid", wechsel_tune()), RATE);
    ASSERT_NE(s, nullptr);
    const std::unique_ptr<plattform::medien_intern::Stueck> stueck(s);
    const std::vector<std::pair<int, int>> erwartet = {{0, 40}, {0, 32}, {0, 73}, {128, 25}, {5, 19}, {128, 40}};
    EXPECT_EQ(stueck->programme, erwartet);
}

// A fresh channel selects no preset: it gets the first piano (on channel 10
// the standard kit) only for a tune that sounds a note on it before its first
// program change.
TEST(PresetsNachBedarf, DieVoreinstellungFrischerKanaeleNurWoEineNoteVorDemProgrammKommt) {
    using Ereignis = plattform::medien_intern::Stueck::Ereignis;
    using Presets = std::vector<std::pair<int, int>>;
    const struct {
        const char* name;
        std::vector<Ereignis> ereignisse;
        Presets erwartet;
    } faelle[] = {
        {"erst das Programm, dann die Note", {{0, 0xC0, 40, 0}, {0, 0x90, 60, 100}}, {}},
        {"eine Note vor dem Programm", {{0, 0x90, 60, 100}, {0, 0xC0, 40, 0}}, {{0, 0}}},
        {"das Programm auf einem anderen Kanal", {{0, 0xC1, 40, 0}, {5, 0x90, 60, 100}}, {{0, 0}}},
        {"Schlagzeug ohne Programm", {{0, 0x99, 38, 100}}, {{128, 0}}},
        {"beides", {{0, 0x99, 38, 100}, {0, 0xC3, 40, 0}, {0, 0x92, 60, 100}}, {{0, 0}, {128, 0}}},
        {"nur ein Notenende und eine Note der Stärke 0 vorher",
         {{0, 0x80, 60, 0}, {0, 0x90, 60, 0}, {1, 0xC0, 40, 0}, {2, 0x90, 60, 100}},
         {}},
        {"nur Regler, Bank und Tonhöhe", {{0, 0xB0, 7, 100}, {0, 0xB0, 0, 5}, {0, 0xE0, 0, 64}}, {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(plattform::medien_intern::standard_suchen(f.ereignisse), f.erwartet);
    }
    // Read from a file: the drums play from the first beat, their first program change comes later.
    testhilfe::TempOrdner ordner;
    const auto [s, fehler] = plattform::medien_intern::stueck_laden(ordner.schreiben("w.mid", wechsel_tune()), RATE);
    ASSERT_NE(s, nullptr);
    const std::unique_ptr<plattform::medien_intern::Stueck> stueck(s);
    EXPECT_EQ(stueck->standard, (Presets{{128, 0}}));
}

// A copy of an SF2 file in which every sample has at least 50 points (the
// shorter ones of TimGM6mb get silence added) followed by `polster` points of
// silence: the same sounds, readable preset by preset. `version` goes into
// the file's format version and, when `schleife_hinaus`, the loop of the first
// sample ends past the sample's end. Empty when the file is no plain SF2 (or
// has 24-bit samples).
std::vector<std::uint8_t> stueckweise_kopie(const std::filesystem::path& sf2, std::uint32_t polster = 46,
                                            std::uint16_t version = 2, bool schleife_hinaus = false) {
    std::ifstream ein(sf2, std::ios::binary);
    const std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    auto u32 = [&](std::size_t o) {
        return static_cast<std::uint32_t>(b[o] | (b[o + 1] << 8) | (b[o + 2] << 16) | (std::uint32_t{b[o + 3]} << 24));
    };
    auto ist = [&](std::size_t o, const char* k) { return o + 4 <= b.size() && std::equal(k, k + 4, b.begin() + o); };
    if (b.size() < 12 || !ist(0, "RIFF") || !ist(8, "sfbk")) return {};
    // The chunks below RIFF and below each LIST: offset of the data and size.
    struct Stueck {
        std::size_t daten = 0;
        std::uint32_t groesse = 0;
    };
    Stueck smpl, shdr, info, pdta, ifil;
    for (std::size_t o = 12; o + 8 <= b.size();) {
        const std::uint32_t n = u32(o + 4);
        if (ist(o, "LIST")) {
            if (ist(o + 8, "INFO")) info = {o, n + 8};
            if (ist(o + 8, "pdta")) pdta = {o, n + 8};
            for (std::size_t u = o + 12; u + 8 <= o + 8 + n;) {
                const std::uint32_t m = u32(u + 4);
                if (ist(u, "smpl")) smpl = {u + 8, m};
                if (ist(u, "sm24")) return {};
                if (ist(u, "shdr")) shdr = {u + 8, m};
                if (ist(u, "ifil")) ifil = {u + 8, m};
                u += 8 + m + (m & 1);
            }
        }
        o += 8 + n + (n & 1);
    }
    if (!smpl.groesse || !shdr.groesse || !info.groesse || !pdta.groesse || ifil.groesse < 4) return {};
    std::vector<std::uint8_t> infoteil(b.begin() + static_cast<std::ptrdiff_t>(info.daten),
                                       b.begin() + static_cast<std::ptrdiff_t>(info.daten + info.groesse));
    infoteil[ifil.daten - info.daten] = static_cast<std::uint8_t>(version);
    infoteil[ifil.daten - info.daten + 1] = static_cast<std::uint8_t>(version >> 8);
    std::vector<std::uint8_t> kopf(b.begin() + static_cast<std::ptrdiff_t>(pdta.daten),
                                   b.begin() + static_cast<std::ptrdiff_t>(pdta.daten + pdta.groesse));
    const std::size_t shdr_in_kopf = shdr.daten - pdta.daten;
    // Each stretch of sample data once (two headers may share one), as long as its longest header asks.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> bereiche;  // start, end
    for (std::size_t o = 0; o + 92 <= shdr.groesse; o += 46) {
        const std::uint32_t start = u32(shdr.daten + o + 20), ende = u32(shdr.daten + o + 24);
        if (ende < start || std::size_t{ende} * 2 > smpl.groesse) return {};
        auto it = std::find_if(bereiche.begin(), bereiche.end(), [&](const auto& r) { return r.first == start; });
        if (it == bereiche.end()) {
            bereiche.push_back({start, ende});
        } else {
            it->second = std::max(it->second, ende);
        }
    }
    std::sort(bereiche.begin(), bereiche.end());
    constexpr std::uint32_t KUERZESTES = 50;
    std::vector<std::uint8_t> daten;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> neu_start;  // old start, new start
    for (const auto& [start, ende] : bereiche) {
        neu_start.push_back({start, static_cast<std::uint32_t>(daten.size() / 2)});
        daten.insert(daten.end(), b.begin() + static_cast<std::ptrdiff_t>(smpl.daten + 2 * std::size_t{start}),
                     b.begin() + static_cast<std::ptrdiff_t>(smpl.daten + 2 * std::size_t{ende}));
        daten.resize(daten.size() + 2 * (std::max(ende - start, KUERZESTES) - (ende - start) + polster), 0);
    }
    auto setzen = [&](std::size_t o, std::uint32_t w) {
        for (int i = 0; i < 4; ++i) kopf[o + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(w >> (8 * i));
    };
    for (std::size_t o = 0; o + 92 <= shdr.groesse; o += 46) {
        const std::uint32_t start = u32(shdr.daten + o + 20), ende = u32(shdr.daten + o + 24);
        const auto it = std::lower_bound(neu_start.begin(), neu_start.end(), std::pair{start, 0u});
        for (std::size_t feld = 20; feld <= 32; feld += 4)
            setzen(shdr_in_kopf + o + feld, u32(shdr.daten + o + feld) - start + it->second);
        setzen(shdr_in_kopf + o + 24, it->second + std::max(ende - start, KUERZESTES));
    }
    if (schleife_hinaus) {
        const std::size_t o = shdr_in_kopf + 24;
        const auto ende = static_cast<std::uint32_t>(kopf[o] | (kopf[o + 1] << 8) | (kopf[o + 2] << 16) |
                                                     (std::uint32_t{kopf[o + 3]} << 24));
        setzen(shdr_in_kopf + 32, ende + 10);
    }
    std::vector<std::uint8_t> aus;
    auto anhaengen32 = [&](std::uint32_t w) {
        for (int i = 0; i < 4; ++i) aus.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
    };
    auto anhaengen = [&](const char* k) { aus.insert(aus.end(), k, k + 4); };
    anhaengen("RIFF");
    anhaengen32(0);
    anhaengen("sfbk");
    aus.insert(aus.end(), infoteil.begin(), infoteil.end());
    anhaengen("LIST");
    anhaengen32(static_cast<std::uint32_t>(4 + 8 + daten.size()));
    anhaengen("sdta");
    anhaengen("smpl");
    anhaengen32(static_cast<std::uint32_t>(daten.size()));
    aus.insert(aus.end(), daten.begin(), daten.end());
    aus.insert(aus.end(), kopf.begin(), kopf.end());
    const auto gesamt = static_cast<std::uint32_t>(aus.size() - 8);
    for (int i = 0; i < 4; ++i) aus[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(gesamt >> (8 * i));
    return aus;
}

// Only an SF2 file whose samples FluidSynth reads alone exactly as it reads
// them whole is read preset by preset: any other is read whole, and so is
// every one when asked to. How much silence follows a sample does not matter.
TEST(PresetsNachBedarf, NurEineSoundFontDieAlleinGelesenGleichKlingtWirdStueckweiseGelesen) {
    testhilfe::TempOrdner ordner;
    const std::filesystem::path klein = test_soundfont();
    if (klein.empty()) TESTHILFE_FEHLT("keine TimGM6mb");
    const auto kopie = ordner.schreiben("kopie.sf2", stueckweise_kopie(klein));
    const struct {
        const char* name;
        std::filesystem::path soundfont;
        bool lesbar, ganz, nach_bedarf;
    } faelle[] = {
        {"TimGM6mb: Samples unter 50 Punkten", klein, false, false, false},
        {"jedes Sample 50 Punkte lang", kopie, true, false, true},
        {"ohne Stille nach den Samples", ordner.schreiben("dicht.sf2", stueckweise_kopie(klein, 0)), true, false, true},
        {"ganz verlangt", kopie, true, true, false},
        {"SF3", ordner.schreiben("sf3.sf2", stueckweise_kopie(klein, 46, 3)), false, false, false},
        {"eine Schleife über das Ende hinaus", ordner.schreiben("schleife.sf2", stueckweise_kopie(klein, 46, 2, true)),
         false, false, false},
        {"keine SF2-Datei", ordner.schreiben("kaputt.sf2", std::string("RIFF\x04\0\0\0sfbk")), false, false, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(plattform::medien_intern::stueckweise_lesbar(f.soundfont), f.lesbar);
        VirtuelleUhr uhr;
        MedienEinstellungen e;
        e.soundfont = f.soundfont;
        e.stumm = true;
        e.ganze_soundfont = f.ganz;
        testing::internal::CaptureStderr();
        Medien medien(uhr, e);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(medien.intern().samples_nach_bedarf, f.nach_bedarf);
    }
}

// Every tune played through a synthesizer that reads the whole SoundFont at
// once and through one that reads a preset's samples when a tune needs them
// sounds the same, sample for sample: the same points of the same samples
// go through the same arithmetic, only read at another time. Each tune plays as in the game: the
// background tune, the piano beside it from the middle on, and a jump back
// that gives the channels their programs again. A rate no other test uses
// gives both fresh synthesizers (no reverb left over from an earlier test).
TEST(PresetsNachBedarf, JedesStueckKlingtWieMitDerGanzenSoundFont) {
    testhilfe::TempOrdner ordner;
    // FluidR3 (the SoundFont of the measurements), else TimGM6mb with every sample 50 points long.
    std::filesystem::path soundfont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
    std::error_code f;
    if (!std::filesystem::exists(soundfont, f) && !test_soundfont().empty())
        soundfont = ordner.schreiben("kopie.sf2", stueckweise_kopie(test_soundfont()));
    if (!plattform::medien_intern::stueckweise_lesbar(soundfont)) TESTHILFE_FEHLT("keine stückweise lesbare SoundFont");
    std::vector<std::filesystem::path> stuecke = {ordner.schreiben("wechsel.mid", wechsel_tune())};
    // The shipped tunes where the world is built (the sanitizer builds build the tests alone).
    const std::filesystem::path spiel = MORVANDEL_SPIELORDNER;
    for (std::string_view name : formate::MUSIKDATEIEN) {
        if (auto p = plattform::pfad_finden(spiel, formate::musik_pfad(name))) stuecke.push_back(*p);
    }
    for (std::string_view name : formate::PIANOSTUECKE) {
        if (auto p = plattform::pfad_finden(spiel, formate::piano_pfad(name))) stuecke.push_back(*p);
    }
#if defined(MEDIEN_TSAN)
    constexpr std::int64_t SEKUNDEN = 2;  // ThreadSanitizer renders many times slower
#else
    constexpr std::int64_t SEKUNDEN = 12;
#endif
    constexpr int RATE_HIER = 48000;
    struct Aufnahme {
        VirtuelleUhr uhr;
        std::unique_ptr<Medien> medien;
        std::unique_ptr<Midispieler> hmusik, piano;
        std::vector<float> lr;
    };
    auto aufnahme = [&](bool ganz) {
        auto a = std::make_unique<Aufnahme>();
        MedienEinstellungen e;
        e.soundfont = soundfont;
        e.stumm = true;
        e.abtastrate = RATE_HIER;
        e.ganze_soundfont = ganz;
        a->medien = std::make_unique<Medien>(a->uhr, e);
        a->hmusik = std::make_unique<Midispieler>(*a->medien, true);
        a->piano = std::make_unique<Midispieler>(*a->medien, false);
        a->medien->intern().abhoeren = [p = a.get()](const float* lr, int frames, std::int64_t) {
            p->lr.insert(p->lr.end(), lr, lr + 2 * frames);
        };
        return a;
    };
    const auto ganz = aufnahme(true);
    const auto nach_bedarf = aufnahme(false);
    if (!ganz->medien->hat_soundfont() || !nach_bedarf->medien->hat_soundfont()) TESTHILFE_FEHLT("keine SoundFont");
    for (std::size_t i = 0; i < stuecke.size(); ++i) {
        SCOPED_TRACE(stuecke[i].string());
        for (Aufnahme* a : {ganz.get(), nach_bedarf.get()}) {
            a->lr.clear();
            a->hmusik->setze_datei(stuecke[i]);
            a->hmusik->spielen();
            a->uhr.weiter(SEKUNDEN * 500);
            a->piano->setze_datei(stuecke[(i + stuecke.size() / 2) % stuecke.size()]);
            a->piano->spielen();
            a->uhr.weiter(SEKUNDEN * 250);
            a->hmusik->setze_position(a->hmusik->position() - 1.0);
            a->uhr.weiter(SEKUNDEN * 250);
            a->piano->stoppen();
            a->hmusik->stoppen();
        }
        ASSERT_EQ(ganz->lr.size(), nach_bedarf->lr.size());
        std::size_t erster = ganz->lr.size(), verschieden = 0;
        float groesste = 0, lautestes = 0;
        for (std::size_t k = 0; k < ganz->lr.size(); ++k) {
            const float d = std::fabs(ganz->lr[k] - nach_bedarf->lr[k]);
            if (ganz->lr[k] != nach_bedarf->lr[k]) {
                if (erster == ganz->lr.size()) erster = k;
                ++verschieden;
            }
            groesste = std::max(groesste, d);
            lautestes = std::max(lautestes, std::fabs(ganz->lr[k]));
        }
        EXPECT_EQ(verschieden, 0u) << "first difference at " << static_cast<double>(erster / 2) / RATE_HIER
                                   << " s, the largest " << groesste;
        EXPECT_GT(lautestes, HOERBAR);  // the comparison compared music
    }
    EXPECT_EQ(nach_bedarf->medien->intern().soundfont_kopien(), 1);
    EXPECT_TRUE(nach_bedarf->medien->intern().samples_nach_bedarf);
    EXPECT_FALSE(ganz->medien->intern().samples_nach_bedarf);
}

// No channel selects a preset that no tune plays (its samples would be read
// for nothing): none once the SoundFont is in, only the violin for a tune
// that sets it before its notes; a tune that plays on fresh channels gets the
// first piano and the standard kit, and sounds. Read preset by preset and
// read whole alike.
TEST(PresetsNachBedarf, KeinKanalWaehltEinPresetDasKeinStueckSpielt) {
    testhilfe::TempOrdner ordner;
    std::filesystem::path soundfont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
    std::error_code f;
    if (!std::filesystem::exists(soundfont, f) && !test_soundfont().empty())
        soundfont = ordner.schreiben("kopie.sf2", stueckweise_kopie(test_soundfont()));
    if (!plattform::medien_intern::stueckweise_lesbar(soundfont)) TESTHILFE_FEHLT("keine stückweise lesbare SoundFont");
    const std::filesystem::path geige = ordner.schreiben("geige.mid", tune({{0, 500000}}, {{0, 1, 60}}, 2, 40));
    // Piano and drums on fresh channels: no program change at all.
    formate::Midistueck frisch;
    frisch.format = 1;
    frisch.teilung = 480;
    frisch.spuren.emplace_back().ereignisse = {
        {0, 0x90, 60, 100, {}}, {0, 0x99, 38, 110, {}}, {240, 0x89, 38, 0, {}}, {480, 0x80, 60, 0, {}}, {960, 0xB0, 7, 100, {}}};
    const std::filesystem::path ohne = ordner.schreiben("frisch.mid", formate::smf_schreiben(frisch));
    using Presets = std::vector<std::pair<int, int>>;
    for (const bool ganz : {false, true}) {
        SCOPED_TRACE(ganz ? "ganz gelesen" : "stückweise gelesen");
        VirtuelleUhr uhr;
        MedienEinstellungen e;
        e.soundfont = soundfont;
        e.stumm = true;
        e.ganze_soundfont = ganz;
        Medien medien(uhr, e);
        ASSERT_TRUE(medien.hat_soundfont());
        EXPECT_EQ(medien.intern().samples_nach_bedarf, !ganz);
        float lautestes = 0;
        medien.intern().abhoeren = [&](const float* lr, int frames, std::int64_t) {
            for (int i = 0; i < 2 * frames; ++i) lautestes = std::max(lautestes, std::fabs(lr[i]));
        };
        // The presets the channels of the players select, and those of the holding channels.
        auto gewaehlt = [&](int von, int bis) {
            Presets p;
            medien.intern().synth_sperren();
            for (int c = von; c < bis; ++c) {
                if (fluid_preset_t* v = plattform::medien_intern::fluid().fluid_synth_get_channel_preset(medien.intern().synth, c)) {
                    const std::pair<int, int> b{plattform::medien_intern::fluid().fluid_preset_get_banknum(v), plattform::medien_intern::fluid().fluid_preset_get_num(v)};
                    if (std::find(p.begin(), p.end(), b) == p.end()) p.push_back(b);
                }
            }
            medien.intern().synth_entsperren();
            std::sort(p.begin(), p.end());
            return p;
        };
        constexpr int SPIELER = 16 * plattform::medien_intern::KANALSAETZE;
        constexpr int ALLE = SPIELER + plattform::medien_intern::HALTEKANAELE;
        EXPECT_EQ(gewaehlt(0, ALLE), Presets{});
        Midispieler hmusik(medien, true);
        hmusik.setze_datei(geige);
        hmusik.spielen();
        uhr.weiter(500);
        EXPECT_EQ(gewaehlt(0, SPIELER), (Presets{{0, 40}}));
        if (!ganz) {
            EXPECT_EQ(gewaehlt(SPIELER, ALLE), (Presets{{0, 40}}));
        }
        EXPECT_GT(lautestes, HOERBAR);
        hmusik.setze_datei(ohne);
        medien.intern().presets_abwarten();
        lautestes = 0;
        hmusik.spielen();
        uhr.weiter(500);
        const Presets beide = gewaehlt(0, SPIELER);
        EXPECT_TRUE(std::find(beide.begin(), beide.end(), std::pair{0, 0}) != beide.end());
        EXPECT_TRUE(std::find(beide.begin(), beide.end(), std::pair{128, 0}) != beide.end());
        EXPECT_TRUE(std::find(beide.begin(), beide.end(), std::pair{0, 40}) == beide.end());
        EXPECT_GT(lautestes, HOERBAR);
        // The violin's samples are let go once its voices have ended, though
        // the output renders on the window's thread and no tune changes.
        uhr.weiter(3000);
        if (!ganz) {
            EXPECT_EQ(gewaehlt(SPIELER, ALLE), (Presets{{0, 0}, {128, 0}}));
        }
    }
}

// A tune of more presets than there are holding channels: every program of
// bank 0 on channel 1, of bank 8 on channel 2 and every drum kit number on
// channel 10, one after another, each with a note.
std::vector<std::uint8_t> alle_presets_tune() {
    formate::Midistueck s;
    s.format = 1;
    s.teilung = 480;
    auto& ev = s.spuren.emplace_back().ereignisse;
    auto nachricht = [&](double beat, int status, int d1, int d2) {
        ev.push_back({static_cast<std::uint32_t>(std::lround(beat * 480)), static_cast<std::uint8_t>(status),
                      static_cast<std::uint8_t>(d1), static_cast<std::uint8_t>(d2), {}});
    };
    nachricht(0, 0xB1, 0, 8);
    for (int p = 0; p < 128; ++p) {
        const double beat = p * 0.05;
        for (int kanal : {0, 1, 9}) {
            nachricht(beat, 0xC0 | kanal, p, 0);
            nachricht(beat, 0x90 | kanal, kanal == 9 ? 38 : 60, 100);
            nachricht(beat + 0.04, 0x80 | kanal, kanal == 9 ? 38 : 60, 0);
        }
    }
    nachricht(8, 0xB0, 7, 100);
    std::stable_sort(ev.begin(), ev.end(), [](const auto& a, const auto& b) { return a.tick < b.tick; });
    return formate::smf_schreiben(s);
}

// Every sample is read and freed on the preset thread, never while a thread
// renders (which would hold up the audio device for as long as a read takes):
// ten changes of tune in a row with the piano starting and stopping between,
// then a tune of more presets than there are holding channels, on an output
// that renders on a thread of its own as the audio device does.
TEST(PresetsNachBedarf, BeimRendernWirdKeinSampleGelesenOderFreigegeben) {
    testhilfe::TempOrdner ordner;
    std::filesystem::path soundfont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
    std::error_code f;
    if (!std::filesystem::exists(soundfont, f) && !test_soundfont().empty())
        soundfont = ordner.schreiben("kopie.sf2", stueckweise_kopie(test_soundfont()));
    if (!plattform::medien_intern::stueckweise_lesbar(soundfont)) TESTHILFE_FEHLT("keine stückweise lesbare SoundFont");
    std::vector<std::filesystem::path> stuecke = {ordner.schreiben("wechsel.mid", wechsel_tune()),
                                                  ordner.schreiben("orgel.mid", orgel_tune())};
    const std::filesystem::path spiel = MORVANDEL_SPIELORDNER;
    for (std::string_view name : formate::MUSIKDATEIEN) {
        if (auto p = plattform::pfad_finden(spiel, formate::musik_pfad(name))) stuecke.push_back(*p);
    }
    const std::filesystem::path klavier = ordner.schreiben("klavier.mid", tune({{0, 500000}}, {{0, 1, 60}}, 2, 0));
    const std::filesystem::path alle = ordner.schreiben("alle.mid", alle_presets_tune());
    auto& zaehler = plattform::medien_intern::audiofaden_zaehler();
    float lautestes = 0;
    {
        VirtuelleUhr uhr;
        MedienEinstellungen e;
        e.soundfont = soundfont;
        e.stumm = true;
        e.eigener_faden = true;
        Medien medien(uhr, e);
        ASSERT_TRUE(medien.hat_soundfont());
        ASSERT_TRUE(medien.intern().samples_nach_bedarf);
        plattform::medien_intern::freigaben_verfolgen(true);
        zaehler.geladen = 0;
        zaehler.freigegeben = 0;
        zaehler.freigegeben_ueberall = 0;
        Midispieler hmusik(medien, true);
        Midispieler piano(medien, false);
        medien.intern().abhoeren = [&](const float* lr, int frames, std::int64_t) {
            for (int i = 0; i < 2 * frames; ++i) lautestes = std::max(lautestes, std::fabs(lr[i]));
        };
        auto spielen = [&](int ms) {
            for (int t = 0; t < ms; t += 50) {
                uhr.weiter(50);
                medien.intern().ausgabe->abwarten();
            }
        };
        // Each tune plays with its presets (they are read beside while the output renders).
        auto setzen = [&](Midispieler& spieler, const std::filesystem::path& datei) {
            spieler.setze_datei(datei);
            medien.intern().presets_abwarten();
            spieler.spielen();
        };
        for (int i = 0; i < 10; ++i) {
            setzen(hmusik, stuecke[static_cast<std::size_t>(i) % stuecke.size()]);
            if (i % 3 == 1) setzen(piano, klavier);
            spielen(700);
            if (i % 3 == 1) piano.stoppen();
            spielen(800);
        }
        setzen(hmusik, alle);
        spielen(4000);
        setzen(hmusik, stuecke[0]);
        // Until the presets of the last tunes have been let go: the preset
        // thread looks every few blocks of its clock, not of the virtual one.
        const int vorher = zaehler.freigegeben_ueberall.load();
        for (int i = 0; i < 100000 && zaehler.freigegeben_ueberall.load() == vorher; ++i) spielen(50);
    }
    plattform::medien_intern::freigaben_verfolgen(false);
    EXPECT_EQ(zaehler.geladen.load(), 0) << "samples read while rendering";
    EXPECT_EQ(zaehler.freigegeben.load(), 0) << "samples freed while rendering";
    EXPECT_GT(zaehler.freigegeben_ueberall.load(), 0);  // samples were let go, elsewhere
    EXPECT_GT(lautestes, HOERBAR);
}

// While the preset thread reads samples (it holds `ladesperre`), the output
// does not wait for it: the synthesizer's tunes stand still and give silence,
// a sound goes on; once the load is through the tune goes on from where it stood.
TEST_F(MedienTest, WaehrendSamplesGelesenWerdenWartetDieAusgabeNicht) {
    Midispieler hmusik(*medien, true);
    Klanggeraet klang(*medien);
    hmusik.setze_datei(datei("orgel.mid", orgel_tune()));
    hmusik.spielen();
    uhr.weiter(1000);
    const double vorher = hmusik.position();
    std::promise<void> gesperrt, frei;
    std::thread lader([&] {
        const std::lock_guard<std::mutex> l(medien->intern().ladesperre);
        gesperrt.set_value();
        frei.get_future().wait();
    });
    gesperrt.get_future().wait();
    klang.Dateiname = datei("SOUND/a.WAV", wav_pcm16(22050, 22050));
    klang.befehl("Open");
    klang.befehl("Play");
    uhr.weiter(500);
    EXPECT_NEAR(hmusik.position(), vorher, 1e-9);
    frei.set_value();
    lader.join();
    uhr.weiter(500);
    EXPECT_NEAR(hmusik.position(), vorher + 0.5, 0.005);
    if (!klingt()) TESTHILFE_FEHLT(OHNE_SOUNDFONT);
    EXPECT_GT(lauscher.lautestes(0.5, 1.0), HOERBAR);  // the organ
    // The sound alone: the organ chord stands still and is silent.
    EXPECT_NEAR(lauscher.lautestes(1.1, 1.5), 0.5f, 0.02f);
    EXPECT_GT(lauscher.lautestes(1.6, 2.0), std::min(1.0f, 0.5f + lauscher.lautestes(0.5, 1.0) * 0.5f));
}

}  // namespace
