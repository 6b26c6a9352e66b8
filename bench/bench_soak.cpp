// The random-input soak in real time: the random player of the soak test as a
// player's session (one window throughout; the program is never ended) on a
// copy of the shipped world, on the real clock (QtUhr) with silent media, for
// 30 minutes, or for the seconds given as the first argument or in
// MORVANDEL_SOAK_SEKUNDEN. Resident memory is sampled every 60 seconds, or
// every MORVANDEL_SOAK_PROBE_S seconds; each sample goes to stderr with the
// heap's bytes in use beside it (what the heap holds but does not use is
// fragmentation, not growth). With MORVANDEL_SOAK_NEUE_FENSTER=1 the player
// may end the program, and a fresh window follows each end. Figures:
//   rss-start-kb   resident memory once the first window stands
//   rss-end-kb     resident memory at the end
//   rss-minute-N-mb  resident memory at minute N (1, 2, 5, 10, 15, 20, 25, 30, as far as the run goes)
//   rss-growth-mb  resident memory at the end minus that at minute 2 (the first minutes fill the caches)
//   events         key events sent
//   events-per-s   key events per second (the player waits between them as a person would)
//   invariant-failures  events after which the game's invariants did not hold
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <malloc.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "game/tests/testwelt.h"
#include "game/tests/zufallsspieler.h"
#include "platform/zeit/zeitgeber.h"
#include "testhilfe/spielordner.h"

namespace {

long long rss_kb() {
    std::ifstream status("/proc/self/status");
    std::string zeile;
    while (std::getline(status, zeile))
        if (zeile.rfind("VmRSS:", 0) == 0) return std::strtoll(zeile.c_str() + 6, nullptr, 10);
    return -1;
}

// Lets the event loop run for `ms` milliseconds: the timers, the media and the paints.
void warten(int ms) {
    if (ms <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop schleife;
    QTimer::singleShot(ms, &schleife, &QEventLoop::quit);
    schleife.exec();
}

double zahl_aus(const char* name, double vorgabe) {
    const char* wert = std::getenv(name);
    return wert && *wert ? std::strtod(wert, nullptr) : vorgabe;
}

struct Probe {
    double sekunde;
    long long rss_kb;
};

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const double sekunden = argc > 1 ? std::strtod(argv[1], nullptr) : zahl_aus("MORVANDEL_SOAK_SEKUNDEN", 1800.0);
    // MORVANDEL_SOAK_NEUE_FENSTER=1: the player may end the program, and each end makes a fresh window.
    const bool neue_fenster = zahl_aus("MORVANDEL_SOAK_NEUE_FENSTER", 0) != 0;
    const double probe_s = std::max(1.0, zahl_aus("MORVANDEL_SOAK_PROBE_S", 60.0));
    std::string fehlt;
    if (!testwelt::welt_vollstaendig(fehlt)) {
        std::fprintf(stderr, "bench_soak: the shipped world is not complete (%s)\n", fehlt.c_str());
        return 1;
    }
    testhilfe::TempOrdner ordner;
    soak::welt_kopieren(MORVANDEL_SPIELORDNER, ordner.pfad());
    plattform::QtUhr uhr;
    long long ereignisse = 0, fehler = 0;
    long long rss_start = 0, rss_ende = 0;
    std::vector<Probe> proben;
    double dauer = 0;
    {
        soak::Zufallsspieler spieler(ordner.pfad(), uhr, 20261224, {}, !neue_fenster);
        warten(0);
        rss_start = rss_kb();
        QElapsedTimer zeit;
        zeit.start();
        double naechste_probe = probe_s;
        while (zeit.elapsed() < sekunden * 1000.0) {
            if (static_cast<double>(zeit.elapsed()) >= naechste_probe * 1000.0) {
                const struct mallinfo2 heap = mallinfo2();
                proben.push_back({naechste_probe, rss_kb()});
                std::fprintf(stderr, "bench_soak: %6.1f min  rss %7.1f MB  heap in use %7.1f MB  heap held %7.1f MB  events %lld  on %s of field %d\n",
                             naechste_probe / 60.0, static_cast<double>(proben.back().rss_kb) / 1024.0,
                             static_cast<double>(heap.uordblks + heap.hblkhd) / 1048576.0,
                             static_cast<double>(heap.arena + heap.hblkhd) / 1048576.0, ereignisse,
                             soak::name(soak::bildschirm(spieler.s())), spieler.s().z.level);
                naechste_probe += probe_s;
            }
            const int ms = spieler.ereignis();
            ++ereignisse;
            if (const std::string f = spieler.pruefen(); !f.empty() && fehler++ == 0)
                std::fprintf(stderr, "bench_soak: after event %lld: %s\n%s", ereignisse - 1, f.c_str(),
                             spieler.verlauf().c_str());
            warten(ms);
        }
        dauer = static_cast<double>(zeit.elapsed()) / 1000.0;
        rss_ende = rss_kb();
        // The sample due at the very end (minute 30 of the full run) is the end's.
        if (naechste_probe <= sekunden) proben.push_back({naechste_probe, rss_ende});
        std::fprintf(stderr, "bench_soak: %lld fresh windows after the program ended\n", spieler.neustarts());
    }
    std::printf("rss-start-kb: %lld kB\n", rss_start);
    std::printf("rss-end-kb: %lld kB\n", rss_ende);
    // The sample at minute 2, or the first one of a shorter run.
    long long rss_minute2 = proben.empty() ? rss_start : proben.front().rss_kb;
    for (const Probe& p : proben) {
        if (p.sekunde <= 120.0) rss_minute2 = p.rss_kb;
        for (const int minute : {1, 2, 5, 10, 15, 20, 25, 30})
            if (p.sekunde == minute * 60.0) std::printf("rss-minute-%d-mb: %.1f MB\n", minute, static_cast<double>(p.rss_kb) / 1024.0);
    }
    std::printf("rss-growth-mb: %.1f MB\n", static_cast<double>(rss_ende - rss_minute2) / 1024.0);
    std::printf("events: %lld\n", ereignisse);
    std::printf("events-per-s: %.1f\n", dauer > 0 ? static_cast<double>(ereignisse) / dauer : 0.0);
    std::printf("invariant-failures: %lld\n", fehler);
    return 0;
}
