// The random-input soak in real time: the random player of the soak test on a
// copy of the shipped world, on the real clock (QtUhr) with silent media, for
// 30 minutes, or for the seconds given as the first argument. Figures:
//   rss-start-kb   resident memory once the first window stands
//   rss-end-kb     resident memory at the end
//   events         key events sent
//   events-per-s   key events per second (the player waits between them as a person would)
//   invariant-failures  events after which the game's invariants did not hold
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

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

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const double sekunden = argc > 1 ? std::strtod(argv[1], nullptr) : 1800.0;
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
    double dauer = 0;
    {
        soak::Zufallsspieler spieler(ordner.pfad(), uhr, 20261224);
        warten(0);
        rss_start = rss_kb();
        QElapsedTimer zeit;
        zeit.start();
        while (zeit.elapsed() < sekunden * 1000.0) {
            const int ms = spieler.ereignis();
            ++ereignisse;
            if (const std::string f = spieler.pruefen(); !f.empty() && fehler++ == 0)
                std::fprintf(stderr, "bench_soak: after event %lld: %s\n%s", ereignisse - 1, f.c_str(),
                             spieler.verlauf().c_str());
            warten(ms);
        }
        dauer = static_cast<double>(zeit.elapsed()) / 1000.0;
        rss_ende = rss_kb();
        std::fprintf(stderr, "bench_soak: %lld fresh windows after the program ended\n", spieler.neustarts());
    }
    std::printf("rss-start-kb: %lld kB\n", rss_start);
    std::printf("rss-end-kb: %lld kB\n", rss_ende);
    std::printf("events: %lld\n", ereignisse);
    std::printf("events-per-s: %.1f\n", dauer > 0 ? static_cast<double>(ereignisse) / dauer : 0.0);
    std::printf("invariant-failures: %lld\n", fehler);
    return 0;
}
