// Benchmark of the media layer. Run in the game folder (build/Morvandel).
// Prints one "figure: value unit" line per figure; lines starting with '#'
// say how a figure was measured.
//   render-cpu-ratio  CPU time of the layer for 60 s of a tune, divided by the
//                     CPU time of the fluidsynth command line for as much audio
//                     of the same file (same SoundFont, same rate)
//   play-to-sound-ms  from "play" to the first non-silent sample
//   soundfont-copies  copies of the SoundFont's sample data in memory with both
//                     players and the sound device open
//   rss-mb            resident memory with both players open
//   media-rss-mb-whole / media-rss-mb
//                     resident memory that the media layer adds while field 1's
//                     tune plays, reading the whole SoundFont / only the samples
//                     of the presets in use (FluidR3 when installed)
//   callback-max-us   the longest audio callback while the tune changes ten
//                     times and the piano starts and stops, on the output the
//                     game uses here (SDL's device, else the silent clocked one)
//   tune-change-gap-ms the longest pause that a change of tune adds (from the
//                     change to the new tune's first sound, less the new tune's
//                     own silence before its first note)
//   callback-sample-reads / callback-sample-frees
//                     how often samples were read or freed inside an audio
//                     callback during those changes (the goal is none)
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "formats/feld.h"
#include "formats/smf.h"
#include "formats/welt.h"
#include "basis/pfade.h"
#include "platform/medien/medien.h"
#include "platform/medien/medien_intern.h"
#include "platform/zeit/zeitgeber.h"

namespace fs = std::filesystem;
extern char** environ;

namespace {

constexpr int RATE = 44100;

double cpu_sekunden() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double rss_mb() {
    std::ifstream ein("/proc/self/status");
    std::string zeile;
    while (std::getline(ein, zeile)) {
        if (zeile.rfind("VmRSS:", 0) == 0) return std::stod(zeile.substr(6)) / 1024.0;
    }
    return 0;
}

// Bytes of sample data in a SoundFont: the "sdta" list of its RIFF file.
std::uint64_t sample_bytes(const fs::path& sf2) {
    std::ifstream ein(sf2, std::ios::binary);
    char kopf[12];
    if (!ein.read(kopf, 12) || std::memcmp(kopf, "RIFF", 4) != 0) return 0;
    char stueck[12];
    while (ein.read(stueck, 8)) {
        std::uint32_t n = 0;
        for (int i = 0; i < 4; ++i)
            n |= static_cast<std::uint32_t>(static_cast<unsigned char>(stueck[4 + i])) << (8 * i);
        if (std::memcmp(stueck, "LIST", 4) == 0 && ein.read(stueck + 8, 4)) {
            if (std::memcmp(stueck + 8, "sdta", 4) == 0) return n - 4;
            ein.seekg(n - 4 + (n & 1), std::ios::cur);
        } else {
            ein.seekg(n + (n & 1), std::ios::cur);
        }
    }
    return 0;
}

// A tune of our own for when the game folder holds none yet: piano chords,
// bass, a string pad and drums on a I-vi-IV-V walk, 32 bars at 126 bpm, then
// 8 bars slower (about 68 s).
std::vector<std::uint8_t> eigene_tune(bool mit_noten = true) {
    formate::Midistueck s;
    s.teilung = 480;
    formate::Midispur tempo;
    auto tempo_setzen = [&](std::uint32_t tick, std::uint32_t us) {
        tempo.ereignisse.push_back(
            {tick,
             0xFF,
             0x51,
             0,
             {static_cast<std::uint8_t>(us >> 16), static_cast<std::uint8_t>(us >> 8), static_cast<std::uint8_t>(us)}});
    };
    if (!mit_noten) {
        // One controller at tick 0: the command line loads the SoundFont and ends.
        formate::Midispur leer;
        leer.ereignisse.push_back({0, 0xB0, 7, 100, {}});
        s.spuren.push_back(leer);
        return formate::smf_schreiben(s);
    }
    tempo_setzen(0, 476190);
    tempo_setzen(32 * 4 * 480, 600000);
    s.spuren.push_back(tempo);
    const int grund[4] = {60, 57, 65, 67};
    struct Stimme {
        int kanal, programm;
    };
    const Stimme stimmen[] = {{0, 0}, {1, 33}, {2, 48}, {9, 0}};
    for (const Stimme& st : stimmen) {
        formate::Midispur spur;
        std::vector<formate::MidiEreignis> ev;
        ev.push_back({0, static_cast<std::uint8_t>(0xC0 | st.kanal), static_cast<std::uint8_t>(st.programm), 0, {}});
        auto note = [&](std::uint32_t beginn, std::uint32_t dauer, int ton, int staerke) {
            ev.push_back({beginn,
                          static_cast<std::uint8_t>(0x90 | st.kanal),
                          static_cast<std::uint8_t>(ton),
                          static_cast<std::uint8_t>(staerke),
                          {}});
            ev.push_back(
                {beginn + dauer, static_cast<std::uint8_t>(0x80 | st.kanal), static_cast<std::uint8_t>(ton), 0, {}});
        };
        for (int takt = 0; takt < 40; ++takt) {
            const std::uint32_t t0 = static_cast<std::uint32_t>(takt) * 4 * 480;
            const int g = grund[takt % 4];
            const bool moll = takt % 4 == 1;
            const int akkord[3] = {g, g + (moll ? 3 : 4), g + 7};
            switch (st.kanal) {
                case 0:
                    for (int i = 0; i < 8; ++i)
                        note(t0 + static_cast<std::uint32_t>(i) * 240, 220, akkord[i % 3] + (i >= 4 ? 12 : 0), 70);
                    break;
                case 1:
                    for (int i = 0; i < 4; ++i)
                        note(t0 + static_cast<std::uint32_t>(i) * 480, 400, g - 24 + (i == 3 ? 7 : 0), 90);
                    break;
                case 2:
                    for (int k : akkord) note(t0, 4 * 480 - 10, k - 12, 50);
                    break;
                default:
                    for (int i = 0; i < 8; ++i) note(t0 + static_cast<std::uint32_t>(i) * 240, 100, 42, 60);
                    note(t0, 100, 36, 100);
                    note(t0 + 960, 100, 36, 100);
                    note(t0 + 480, 100, 38, 90);
                    note(t0 + 1440, 100, 38, 90);
                    break;
            }
        }
        std::stable_sort(ev.begin(), ev.end(), [](const auto& a, const auto& b) { return a.tick < b.tick; });
        spur.ereignisse = ev;
        s.spuren.push_back(spur);
    }
    return formate::smf_schreiben(s);
}

void schreiben(const fs::path& p, const std::vector<std::uint8_t>& b) {
    std::ofstream aus(p, std::ios::binary | std::ios::trunc);
    aus.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// CPU seconds (user + system) of one run of the fluidsynth command line, or -1.
double fluidsynth_cpu(const fs::path& sf2, const fs::path& midi, const fs::path& wav) {
    const std::string a_wav = wav.string(), a_sf2 = sf2.string(), a_mid = midi.string();
    std::vector<std::string> argumente = {"fluidsynth", "-ni", "-F", a_wav, "-r", std::to_string(RATE), a_sf2, a_mid};
    std::vector<char*> argv;
    for (auto& a : argumente) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_addopen(&aktionen, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&aktionen, 2, "/dev/null", O_WRONLY, 0);
    rusage vorher{}, nachher{};
    getrusage(RUSAGE_CHILDREN, &vorher);
    pid_t pid = 0;
    const int e = posix_spawnp(&pid, "fluidsynth", &aktionen, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    if (e != 0) return -1;
    // The command line renders until its player ends; a tune it never ends
    // would fill the disk, so its output and its time are bounded.
    int status = 0;
    bool abgebrochen = false;
    for (int zehntel = 0; waitpid(pid, &status, WNOHANG) == 0; ++zehntel) {
        std::error_code f;
        const auto gross = fs::file_size(wav, f);
        if (!abgebrochen && (zehntel > 1200 || (!f && gross > (std::uintmax_t{1} << 30)))) {
            kill(pid, SIGKILL);
            abgebrochen = true;
        }
        usleep(100000);
    }
    getrusage(RUSAGE_CHILDREN, &nachher);
    if (abgebrochen) {
        std::error_code f;
        fs::remove(wav, f);
        return -1;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    auto sek = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return sek(nachher.ru_utime) - sek(vorher.ru_utime) + sek(nachher.ru_stime) - sek(vorher.ru_stime);
}

// Runs `messen` in a child process of its own (a clean heap, SDL set up
// afresh) and gives back the numbers it writes.
std::vector<double> im_kind(const std::function<std::vector<double>()>& messen) {
    int rohr[2];
    if (pipe(rohr) != 0) return {};
    const pid_t kind = fork();
    if (kind == 0) {
        close(rohr[0]);
        const std::vector<double> w = messen();
        const ssize_t n = write(rohr[1], w.data(), w.size() * sizeof(double));
        _exit(n < 0 ? 1 : 0);
    }
    close(rohr[1]);
    std::vector<double> w;
    double x = 0;
    while (read(rohr[0], &x, sizeof x) == static_cast<ssize_t>(sizeof x)) w.push_back(x);
    close(rohr[0]);
    int status = 0;
    waitpid(kind, &status, 0);
    return w;
}

fs::path feld1_tune(const fs::path& spiel) {
    const auto fd = plattform::pfad_finden(spiel, formate::felddatei(1, ".fd"));
    if (!fd) return {};
    const auto [nummer, f] = formate::feldbyte_lesen(*fd, 1601);
    if (f) return {};
    const auto p = plattform::pfad_finden(spiel, formate::musik_pfad(formate::musikdatei(nummer)));
    return p ? *p : fs::path{};
}

// Memory the layer adds with field 1's tune playing for 3 s (clock time).
double media_rss(const fs::path& sf2, const fs::path& tune, bool ganz) {
    const auto w = im_kind([&] {
        const double vorher = rss_mb();
        plattform::VirtuelleUhr uhr;
        plattform::MedienEinstellungen e;
        e.soundfont = sf2;
        e.stumm = true;
        e.ganze_soundfont = ganz;
        plattform::Medien medien(uhr, e);
        plattform::Midispieler hmusik(medien, true);
        hmusik.setze_datei(tune);
        hmusik.spielen();
        uhr.weiter(3000);
        return std::vector<double>{rss_mb() - vorher, medien.intern().samples_nach_bedarf ? 1.0 : 0.0};
    });
    if (w.size() != 2) return NAN;
    if (!ganz && w[1] == 0) std::printf("# %s is read whole (a sample under 50 points, a loop past its end, or SF3)\n", sf2.c_str());
    return w[0];
}

// Ten changes of tune in a row, one every 1.5 s, with the piano starting and
// stopping between; on SDL's device (real time) or, without one, on the silent
// clocked output (1024 frames a look). Gives the longest callback (us), the
// longest pause a change adds (ms), the longest setze_datei (ms), 1 for a
// device, and how often samples were read and freed inside a callback. With
// `zaehlen`, FluidSynth's debug messages show each free, at a cost in every
// callback: the times of such a run are not the figures.
std::vector<double> tunewechsel(const fs::path& sf2, const std::vector<fs::path>& tunes, const fs::path& piano,
                                bool sdl_dummy, bool zaehlen = false) {
    return im_kind([&] {
        if (sdl_dummy) setenv("SDL_AUDIODRIVER", "dummy", 1);
        plattform::medien_intern::freigaben_verfolgen(zaehlen);
        plattform::VirtuelleUhr uhr;
        plattform::MedienEinstellungen e;
        e.soundfont = sf2;
        plattform::Medien medien(uhr, e);
        plattform::Midispieler hmusik(medien, true);
        plattform::Midispieler klavier(medien, false);
        const bool geraet = medien.hat_geraet();
        // Audible blocks, by frame, written on the audio thread.
        constexpr std::size_t PLATZ = 1 << 16;
        static std::atomic<std::int64_t> laut_ab[PLATZ];
        static std::atomic<std::size_t> zahl{0};
        static std::atomic<std::int64_t> bis_frame{0};
        medien.intern().abhoeren = [](const float* lr, int frames, std::int64_t erster) {
            float spitze = 0;
            for (int i = 0; i < 2 * frames; ++i) spitze = std::max(spitze, std::fabs(lr[i]));
            if (spitze > 1e-4f) {
                const std::size_t i = zahl.load(std::memory_order_relaxed);
                if (i < PLATZ) {
                    laut_ab[i].store(erster, std::memory_order_relaxed);
                    zahl.store(i + 1, std::memory_order_release);
                }
            }
            bis_frame.store(erster + frames, std::memory_order_release);
        };
        auto schritt = [&](int ms) {
            if (geraet) {
                for (int t = 0; t < ms; t += 10) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    uhr.weiter(10);
                }
            } else {
                for (int t = 0; t < ms; t += 23) uhr.weiter(23);  // 1014 frames a look
            }
        };
        schritt(500);
        medien.intern().laengster_block_ns.store(0);
        double setzen_ms = 0;
        std::vector<std::pair<std::int64_t, std::int64_t>> wechsel;  // frame of the change, own silence
        for (int i = 0; i < 10; ++i) {
            const fs::path& t = tunes[static_cast<std::size_t>(i) % tunes.size()];
            const auto [st, f] = plattform::medien_intern::stueck_laden(t, RATE);
            std::int64_t eigen = 0;
            if (st) {
                for (const auto& ev : st->ereignisse) {
                    if ((ev.status & 0xF0) == 0x90 && ev.daten2 > 0) {
                        eigen = ev.frame;
                        break;
                    }
                }
                delete st;
            }
            const std::int64_t frame = bis_frame.load(std::memory_order_acquire);
            const auto t0 = std::chrono::steady_clock::now();
            hmusik.setze_datei(t);
            hmusik.spielen();
            setzen_ms = std::max(setzen_ms, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            wechsel.push_back({frame, eigen});
            if (i % 3 == 1) {
                klavier.setze_datei(piano);
                klavier.spielen();
            }
            schritt(700);
            if (i % 3 == 1) klavier.stoppen();
            schritt(800);
        }
        const double laengster_us = static_cast<double>(medien.intern().laengster_block_ns.load()) / 1000.0;
        const std::size_t n = std::min(zahl.load(std::memory_order_acquire), PLATZ);
        double luecke_ms = 0;
        for (const auto& [frame, eigen] : wechsel) {
            for (std::size_t i = 0; i < n; ++i) {
                const std::int64_t f = laut_ab[i].load(std::memory_order_relaxed);
                if (f < frame) continue;
                luecke_ms = std::max(luecke_ms, static_cast<double>(std::max<std::int64_t>(f - frame - eigen, 0)) * 1000.0 / RATE);
                break;
            }
        }
        const auto& zaehler = plattform::medien_intern::audiofaden_zaehler();
        return std::vector<double>{laengster_us, luecke_ms, setzen_ms, geraet ? 1.0 : 0.0,
                                   static_cast<double>(zaehler.geladen.load()), static_cast<double>(zaehler.freigegeben.load())};
    });
}

double last() {
    std::ifstream ein("/proc/loadavg");
    double l = 0;
    ein >> l;
    return l;
}

}  // namespace

int main() {
    const fs::path spiel = fs::current_path();
    const fs::path tmp = fs::temp_directory_path() / ("bench_media-" + std::to_string(::getpid()));
    fs::create_directories(tmp);

    // The tune: the first shipped one of the tune table, else one of our own.
    fs::path tune;
    for (std::string_view name : formate::MUSIKDATEIEN) {
        if (auto p = plattform::pfad_finden(spiel, formate::musik_pfad(name))) {
            tune = *p;
            break;
        }
    }
    if (tune.empty()) {
        tune = tmp / "eigene.mid";
        schreiben(tune, eigene_tune());
        std::printf("# no shipped tune in %s/Musik: using a tune composed by the benchmark (80 s, 4 voices)\n",
                    spiel.c_str());
    } else {
        std::printf("# tune: %s\n", tune.c_str());
    }
    const fs::path klavier = tmp / "klavier.mid";  // a piano note at tick 0
    {
        formate::Midistueck s;
        formate::Midispur spur;
        spur.ereignisse = {{0, 0xC0, 0, 0, {}}, {0, 0x90, 60, 100, {}}, {480, 0x80, 60, 0, {}}};
        s.spuren = {spur};
        schreiben(klavier, formate::smf_schreiben(s));
    }
    const fs::path leer = tmp / "leer.mid";
    schreiben(leer, eigene_tune(false));
    const fs::path klang = tmp / "klang.wav";
    {
        // 0.2 s of silence as a 16-bit PCM WAV for the sound device.
        std::vector<std::uint8_t> w = {'R',  'I',  'F', 'F', 0, 0, 0,  0, 'W', 'A', 'V',  'E',  'f', 'm',
                                       't',  ' ',  16,  0,   0, 0, 1,  0, 1,   0,   0x22, 0x56, 0,   0,
                                       0x44, 0xAC, 0,   0,   2, 0, 16, 0, 'd', 'a', 't',  'a'};
        const std::uint32_t n = 2 * 4410;
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
        w.resize(w.size() + n, 0);
        const auto r = static_cast<std::uint32_t>(w.size() - 8);
        for (int i = 0; i < 4; ++i) w[4 + i] = static_cast<std::uint8_t>(r >> (8 * i));
        schreiben(klang, w);
    }

    // ---- presets read as the tunes need them (each in a child of its own, before any thread here)
    {
        std::error_code f;
        const fs::path r3 = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
        const fs::path sf = fs::exists(r3, f) ? r3 : plattform::medien_intern::soundfont_suchen({});
        const fs::path feld1 = feld1_tune(spiel);
        std::printf("# machine load (1 min): %.1f on %u cores; SoundFont %s\n", last(), std::thread::hardware_concurrency(), sf.c_str());
        if (!feld1.empty() && !sf.empty()) {
            std::printf("# field 1's tune: %s\n", feld1.c_str());
            std::printf("media-rss-mb-whole: %.1f MB\n", media_rss(sf, feld1, true));
            std::printf("media-rss-mb: %.1f MB\n", media_rss(sf, feld1, false));
        } else {
            std::printf("# no field 1 or no SoundFont: no memory figures\n");
        }
        std::vector<fs::path> tunes;
        for (std::string_view name : formate::MUSIKDATEIEN) {
            if (auto p = plattform::pfad_finden(spiel, formate::musik_pfad(name))) tunes.push_back(*p);
        }
        fs::path piano;
        if (auto p = plattform::pfad_finden(spiel, formate::piano_pfad(formate::PIANOSTUECKE[0]))) piano = *p;
        if (tunes.size() >= 10 && !piano.empty() && !sf.empty()) {
            const auto w = tunewechsel(sf, tunes, piano, false);
            if (w.size() == 6) {
                std::printf("# %s: longest callback %.0f us (period 23220 us), longest added pause %.1f ms, "
                            "setze_datei at most %.1f ms\n",
                            w[3] > 0 ? "SDL's device" : "no audio device here: the silent clocked output", w[0], w[1], w[2]);
                std::printf("callback-max-us: %.0f us\n", w[0]);
                std::printf("tune-change-gap-ms: %.1f ms\n", w[1]);
            }
            const auto z = tunewechsel(sf, tunes, piano, false, true);
            if (z.size() == 6) {
                std::printf("callback-sample-reads: %.0f reads\n", z[4]);
                std::printf("callback-sample-frees: %.0f frees\n", z[5]);
            }
            if (w.size() == 6 && w[3] == 0) {
                const auto d = tunewechsel(sf, tunes, piano, true);
                if (d.size() == 6 && d[3] > 0) {
                    std::printf("# SDL's dummy device (real time, its own thread): longest callback %.0f us, longest added "
                                "pause %.1f ms, setze_datei at most %.1f ms\n", d[0], d[1], d[2]);
                    const auto dz = tunewechsel(sf, tunes, piano, true, true);
                    if (dz.size() == 6)
                        std::printf("# on it samples were read %.0f and freed %.0f times inside a callback\n", dz[4], dz[5]);
                    std::printf("callback-max-us-sdl-dummy: %.0f us\n", d[0]);
                    std::printf("tune-change-gap-ms-sdl-dummy: %.1f ms\n", d[1]);
                }
            }
        } else {
            std::printf("# no shipped tunes: no callback figures\n");
        }
    }

    // ---- memory: both players and the sound device open
    const double rss_vorher = rss_mb();
    plattform::VirtuelleUhr uhr;
    plattform::MedienEinstellungen einst;
    einst.stumm = true;
    plattform::Medien medien(uhr, einst);
    const fs::path sf2 = medien.intern().soundfont_pfad;
    if (!medien.hat_soundfont()) std::printf("# no SoundFont: figures of a silent synthesizer\n");
    plattform::Midispieler hmusik(medien, true);
    plattform::Midispieler piano(medien, false);
    plattform::Klanggeraet geraet(medien);
    hmusik.setze_datei(tune);
    piano.setze_datei(klavier);
    geraet.Dateiname = klang;
    geraet.befehl("Open");
    hmusik.spielen();
    piano.spielen();
    geraet.befehl("Play");
    uhr.weiter(2000);
    const double rss_offen = rss_mb();
    const std::uint64_t sdta = sf2.empty() ? 0 : sample_bytes(sf2);
    const double kopien = sdta ? (rss_offen - rss_vorher) * 1024.0 * 1024.0 / static_cast<double>(sdta) : 0.0;
    std::printf(
        "# SoundFont %s: %.1f MB of sample data; resident memory grew by %.1f MB (%.2f copies); "
        "SoundFonts in the synthesizer: %d\n",
        sf2.c_str(), static_cast<double>(sdta) / 1048576.0, rss_offen - rss_vorher, kopien,
        medien.intern().soundfont_kopien());

    // ---- CPU: the first 60 s of the tune, through the layer and through the
    // command line. Both render the same file (the tune cut at 60 s, all notes
    // off there) for the same span of audio: the file and the tail that the
    // command line renders after it.
    piano.stoppen();
    hmusik.stoppen();
    const fs::path schnitt = tmp / "schnitt.mid";
    double schnitt_s = 0;
    {
        std::ifstream ein(tune, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
        auto [st, fehler] = formate::smf_lesen(bytes);
        if (fehler == 0) {
            const formate::Tempokarte karte = formate::tempokarte(st);
            const std::uint32_t ende =
                formate::laenge_sekunden(st) > 60.0 ? karte.tick_bei(60.0) : formate::letzter_tick(st);
            for (auto& spur : st.spuren) {
                std::erase_if(spur.ereignisse, [&](const formate::MidiEreignis& e) { return e.tick > ende; });
            }
            for (std::uint8_t k = 0; k < 16; ++k) {
                st.spuren.front().ereignisse.push_back({ende, static_cast<std::uint8_t>(0xB0 | k), 123, 0, {}});
            }
            schnitt_s = karte.sekunden(ende);
        }
        schreiben(schnitt, formate::smf_schreiben(st));
    }
    double verhaeltnis = NAN;
    const fs::path wav = tmp / "out.wav";
    // The least of three runs each: the command line's CPU time varies from run to run.
    auto geringste = [&](const fs::path& midi) {
        double m = -1;
        for (int i = 0; i < 3 && !sf2.empty(); ++i) {
            const double c = fluidsynth_cpu(sf2, midi, wav);
            if (c < 0) return -1.0;
            m = m < 0 ? c : std::min(m, c);
        }
        return m;
    };
    const double cli_leer = geringste(leer);
    const double cli_tune = geringste(schnitt);
    std::error_code f;
    const auto wav_bytes = fs::file_size(wav, f);
    const double cli_sekunden = f ? schnitt_s : static_cast<double>(wav_bytes) / (RATE * 4.0);  // 16-bit stereo
    double layer_cpu = -1;
    for (int i = 0; i < 3; ++i) {
        piano.setze_datei(schnitt);
        piano.spielen();
        const double c0 = cpu_sekunden();
        uhr.weiter(static_cast<std::int64_t>(std::lround(cli_sekunden * 1000)));
        const double c = cpu_sekunden() - c0;
        layer_cpu = layer_cpu < 0 ? c : std::min(layer_cpu, c);
        piano.stoppen();
    }
    if (cli_leer >= 0 && cli_tune >= 0 && cli_sekunden > 1) {
        // The command line's start (reading the SoundFont), measured with an
        // empty tune, is taken off.
        verhaeltnis = layer_cpu / std::max(cli_tune - cli_leer, 1e-6);
        std::printf(
            "# %.1f s of the tune (%.1f s of audio with the tail): layer %.3f s CPU, fluidsynth %.3f s CPU "
            "(%.3f s of which to start, measured with an empty tune)\n",
            schnitt_s, cli_sekunden, layer_cpu, cli_tune, cli_leer);
    } else {
        std::printf("# fluidsynth command line not usable: no ratio (layer: %.3f s CPU for %.1f s)\n", layer_cpu,
                    cli_sekunden);
    }

    // ---- from play to the first non-silent sample
    double bis_klang_ms = NAN;
    {
        plattform::VirtuelleUhr uhr2;
        plattform::MedienEinstellungen e2;
        e2.soundfont = sf2;
        plattform::Medien m2(uhr2, e2);  // the real device when there is one
        plattform::Midispieler p2(m2, false);
        p2.setze_datei(klavier);
        using Takt = std::chrono::steady_clock;
        std::atomic<std::int64_t> erster{-1};
        std::atomic<std::int64_t> erster_ns{0};
        m2.intern().abhoeren = [&](const float* lr, int frames, std::int64_t start) {
            if (erster.load(std::memory_order_relaxed) >= 0) return;
            for (int i = 0; i < 2 * frames; ++i) {
                if (std::fabs(lr[i]) > 1e-4f) {
                    erster_ns.store(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(Takt::now().time_since_epoch()).count());
                    erster.store(start + i / 2, std::memory_order_release);
                    return;
                }
            }
        };
        uhr2.weiter(1008);  // between two looks of the layer
        if (m2.hat_geraet()) {
            const auto t0 = Takt::now();
            p2.spielen();
            while (erster.load(std::memory_order_acquire) < 0 && Takt::now() - t0 < std::chrono::seconds(3)) {
                uhr2.weiter(1);
                std::this_thread::yield();
            }
            if (erster.load() >= 0) {
                const double ms =
                    static_cast<double>(
                        erster_ns.load() -
                        std::chrono::duration_cast<std::chrono::nanoseconds>(t0.time_since_epoch()).count()) *
                    1e-6;
                bis_klang_ms = ms + m2.intern().ausgabe->latenz_s() * 1000.0;
                std::printf("# on the audio device: rendering %.1f ms after play, plus %.1f ms of device buffer\n", ms,
                            m2.intern().ausgabe->latenz_s() * 1000.0);
            }
        } else {
            const double t_play = static_cast<double>(uhr2.jetzt_ms());
            p2.spielen();
            uhr2.weiter(1000);
            if (erster.load() >= 0) {
                bis_klang_ms = static_cast<double>(erster.load()) * 1000.0 / RATE - t_play;
            }
            std::printf(
                "# no audio device here: measured on the silent output in output time "
                "(a device adds its buffer, 1024 frames = 23.2 ms)\n");
        }
    }

    std::printf("render-cpu-ratio: %.3f ratio\n", verhaeltnis);
    std::printf("play-to-sound-ms: %.1f ms\n", bis_klang_ms);
    std::printf("soundfont-copies: %ld copies\n",
                sdta ? std::lround(kopien) : static_cast<long>(medien.intern().soundfont_kopien()));
    std::printf("rss-mb: %.1f MB\n", rss_offen);
    if (!std::getenv("BENCH_MEDIA_BEHALTEN")) fs::remove_all(tmp, f);
    return 0;
}
