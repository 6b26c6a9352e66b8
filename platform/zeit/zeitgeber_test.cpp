#include "platform/zeit/zeitgeber.h"

#include <QCoreApplication>
#include <QTimer>
#include <memory>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using plattform::VirtuelleUhr;
using plattform::Zeitgeber;

namespace {

TEST(VirtuelleUhr, TicksInZeitfolge) {
    VirtuelleUhr uhr;
    std::vector<std::string> log;
    Zeitgeber a(uhr, 40, [&] { log.push_back("a" + std::to_string(uhr.jetzt_ms())); });
    Zeitgeber b(uhr, 100, [&] { log.push_back("b" + std::to_string(uhr.jetzt_ms())); });
    a.starten();
    b.starten();
    uhr.weiter(39);
    EXPECT_TRUE(log.empty());
    uhr.weiter(161);  // up to 200
    EXPECT_EQ(log, (std::vector<std::string>{"a40", "a80", "b100", "a120", "a160", "a200", "b200"}));
    EXPECT_EQ(uhr.jetzt_ms(), 200);
}

TEST(VirtuelleUhr, StoppImEigenenTickUndStartImTick) {
    VirtuelleUhr uhr;
    std::vector<std::string> log;
    Zeitgeber pause(uhr, 200);
    Zeitgeber spaeter(uhr, 40, [&] { log.push_back("s" + std::to_string(uhr.jetzt_ms())); });
    pause.beim_tick = [&] {
        log.push_back("p" + std::to_string(uhr.jetzt_ms()));
        pause.stoppen();    // ticks no more
        spaeter.starten();  // first tick one interval after this tick
    };
    pause.starten();
    uhr.weiter(1000);
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "p200");
    EXPECT_EQ(log[1], "s240");
    EXPECT_EQ(log[2], "s280");
    EXPECT_EQ(std::count(log.begin(), log.end(), "p400"), 0);
}

TEST(VirtuelleUhr, AktivSetzenStartetNichtNeuIntervallSchon) {
    VirtuelleUhr uhr;
    std::vector<std::int64_t> ticks;
    Zeitgeber z(uhr, 100, [&] { ticks.push_back(uhr.jetzt_ms()); });
    z.starten();
    uhr.weiter(60);
    z.starten();  // already running: keeps its count
    uhr.weiter(60);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{100}));
    z.setze_intervall(100);  // a new interval starts the count anew
    uhr.weiter(99);
    EXPECT_EQ(ticks.size(), 1u);
    uhr.weiter(1);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{100, 220}));
}

TEST(VirtuelleUhr, EinMillisekundeTicktEinmalJeBild) {
    VirtuelleUhr uhr;
    int ticks = 0;
    Zeitgeber z(uhr, 1, [&] { ++ticks; });
    z.starten();
    uhr.weiter(160);
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(z.intervall(), 1);
    EXPECT_EQ(z.wirksames_intervall(), plattform::BILDTAKT_MS);
}

TEST(VirtuelleUhr, SpaeterLaeuftNachDemHandler) {
    VirtuelleUhr uhr;
    std::vector<int> log;
    Zeitgeber z(uhr, 20, [&] {
        uhr.spaeter([&] { log.push_back(2); });
        log.push_back(1);
        z.stoppen();
    });
    z.starten();
    uhr.spaeter([&] { log.push_back(0); });
    EXPECT_TRUE(log.empty());  // never inside the call
    uhr.weiter(20);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2}));
}

TEST(VirtuelleUhr, ZeitUeberMitternachtUndSaat) {
    VirtuelleUhr uhr(86399.5);
    const auto saat = uhr.saat();
    uhr.weiter(1000);
    EXPECT_NEAR(uhr.sekunden_seit_mitternacht(), 0.5, 1e-9);  // goes on across midnight
    EXPECT_NE(uhr.saat(), saat);                             // the seed follows the virtual time
    VirtuelleUhr andere(86399.5);
    andere.weiter(1000);
    EXPECT_EQ(andere.saat(), uhr.saat());  // and nothing else
}

TEST(VirtuelleUhr, WeiterBis) {
    VirtuelleUhr uhr;
    int ticks = 0;
    Zeitgeber z(uhr, 40, [&] { ++ticks; });
    z.starten();
    EXPECT_TRUE(uhr.weiter_bis([&] { return ticks == 3; }, 1000));
    EXPECT_EQ(uhr.jetzt_ms(), 120);
    EXPECT_FALSE(uhr.weiter_bis([] { return false; }, 50, 10));
}

TEST(QtUhr, ZeitgeberSindQTimerDerEreignisschleife) {
    // The program's clock hands every timer to a QTimer of the event loop;
    // checked on the timers themselves, so that the test needs no real time.
    plattform::QtUhr uhr;
    Zeitgeber bewegung(uhr, 40);
    Zeitgeber bild(uhr, 1);
    auto* t40 = static_cast<QTimer*>(bewegung.intern);
    auto* t1 = static_cast<QTimer*>(bild.intern);
    ASSERT_NE(t40, nullptr);
    ASSERT_NE(t1, nullptr);
    EXPECT_FALSE(t40->isActive());
    bewegung.starten();
    bild.starten();
    EXPECT_TRUE(t40->isActive());
    EXPECT_EQ(t40->interval(), 40);
    EXPECT_EQ(t1->interval(), plattform::BILDTAKT_MS);
    bewegung.setze_intervall(600);
    EXPECT_TRUE(t40->isActive());
    EXPECT_EQ(t40->interval(), 600);
    bewegung.stoppen();
    EXPECT_FALSE(t40->isActive());
    bild.setze_intervall(0);  // enabled, but no ticks
    EXPECT_TRUE(bild.aktiv());
    EXPECT_FALSE(t1->isActive());
}

TEST(QtUhr, SpaeterLaeuftErstAufDerEreignisschleife) {
    plattform::QtUhr uhr;
    int laeufe = 0;
    uhr.spaeter([&] { ++laeufe; });
    EXPECT_EQ(laeufe, 0);  // never inside the call
    for (int i = 0; i < 10 && laeufe == 0; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(laeufe, 1);
}

TEST(Uhren, ZeitgeberUeberlebtSeineUhr) {
    // A clock that ends first detaches its timers; they can still be used and destroyed.
    auto virtuell = std::make_unique<VirtuelleUhr>();
    auto qt = std::make_unique<plattform::QtUhr>();
    Zeitgeber a(*virtuell, 40, [] {});
    Zeitgeber b(*qt, 40, [] {});
    a.starten();
    b.starten();
    virtuell.reset();
    qt.reset();
    a.stoppen();
    b.setze_intervall(10);
    EXPECT_FALSE(a.aktiv());
    EXPECT_TRUE(b.aktiv());
}

}  // namespace
