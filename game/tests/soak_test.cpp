// The random-input soak: a million random key events on every screen of the
// shipped world (a copy of it), on the virtual clock, with the game's
// invariants checked after every event and after every advance of the clock.
// MORVANDEL_SOAK_SAAT and MORVANDEL_SOAK_EREIGNISSE replay a failure: the
// report names the seed and the index of the event after which it broke.
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "testhilfe/ausfall.h"
#include "game/tests/testwelt.h"
#include "game/tests/zufallsspieler.h"
#include "testhilfe/spielordner.h"

namespace {

constexpr std::uint64_t SAAT = 20261224;
constexpr long long EREIGNISSE = 1000000;
// Below this many events a screen may well stay unvisited (a replay of a short run).
constexpr long long VOLLE_ABDECKUNG = 200000;

long long umgebung(const char* name, long long vorgabe) {
    const char* wert = std::getenv(name);
    if (!wert || !*wert) return vorgabe;
    return std::strtoll(wert, nullptr, 10);
}

TEST(Soak, ZufaelligeTastenAufJedemBildschirm) {
    std::string fehlt;
    if (!testwelt::welt_vollstaendig(fehlt)) TESTHILFE_FEHLT("the shipped world is not complete yet: " << fehlt);
    const auto saat = static_cast<std::uint64_t>(umgebung("MORVANDEL_SOAK_SAAT", static_cast<long long>(SAAT)));
    const long long anzahl = umgebung("MORVANDEL_SOAK_EREIGNISSE", EREIGNISSE);
    std::printf("soak: seed %llu, %lld events\n", static_cast<unsigned long long>(saat), anzahl);

    testhilfe::TempOrdner ordner;
    soak::welt_kopieren(MORVANDEL_SPIELORDNER, ordner.pfad());
    plattform::VirtuelleUhr uhr;
    uhr.testsaat = saat;
    // The silent output renders every tune by the clock: without a SoundFont
    // and at a low rate a million events stay quick, and the tunes end as they would.
    plattform::MedienEinstellungen medien;
    medien.abtastrate = 8000;
    medien.soundfont = ordner.pfad() / "keine.sf2";
    soak::Zufallsspieler spieler(ordner.pfad(), uhr, saat, medien);
    ASSERT_EQ(spieler.pruefen(), "") << "right after the start-up";

    auto fehlschlag = [&](long long i, const std::string& was, const char* wann) {
        ADD_FAILURE() << "seed " << saat << ", event " << i << " (" << wann << "): " << was
                      << "\nreplay: MORVANDEL_SOAK_SAAT=" << saat << " MORVANDEL_SOAK_EREIGNISSE=" << i + 1
                      << "\nthe last events:\n"
                      << spieler.verlauf();
    };
    for (long long i = 0; i < anzahl; ++i) {
        const int warten = spieler.ereignis();
        if (const std::string f = spieler.pruefen(); !f.empty()) return fehlschlag(i, f, "after the event");
        if (warten > 0) {
            uhr.weiter(warten);
            if (const std::string f = spieler.pruefen(); !f.empty()) return fehlschlag(i, f, "after the clock advanced");
        }
        // Now and then the window's own events: deferred deletions and a paint.
        if (i % 4096 == 0) QCoreApplication::processEvents();
    }

    std::printf("soak: %lld fresh windows after the program ended, %lld message boxes\n", spieler.neustarts(),
                spieler.meldungen());
    for (int b = 0; b < soak::BILDSCHIRME; ++b)
        std::printf("soak: %-12s %lld events\n", soak::name(static_cast<soak::Bildschirm>(b)), spieler.treffer()[b]);
    EXPECT_EQ(spieler.meldungen(), 0) << "the start-up failed on the shipped world";
    if (anzahl >= VOLLE_ABDECKUNG) {
        for (int b = 0; b < soak::BILDSCHIRME; ++b) {
            EXPECT_GT(spieler.treffer()[b], 0) << "no event reached the screen " << soak::name(static_cast<soak::Bildschirm>(b));
        }
    }
}

// As a player's session (bench_soak) the random player keeps its one window:
// it passes over every item that would end the program and answers the
// question before the end "Nein", and the game's invariants hold throughout.
TEST(Soak, EineSitzungBehaeltIhrFenster) {
    std::string fehlt;
    if (!testwelt::welt_vollstaendig(fehlt)) TESTHILFE_FEHLT("the shipped world is not complete yet: " << fehlt);
    constexpr long long SITZUNG = 100000;
    testhilfe::TempOrdner ordner;
    soak::welt_kopieren(MORVANDEL_SPIELORDNER, ordner.pfad());
    plattform::VirtuelleUhr uhr;
    uhr.testsaat = SAAT;
    plattform::MedienEinstellungen medien;
    medien.abtastrate = 8000;
    medien.soundfont = ordner.pfad() / "keine.sf2";
    soak::Zufallsspieler spieler(ordner.pfad(), uhr, SAAT, medien, true);
    for (long long i = 0; i < SITZUNG; ++i) {
        const int warten = spieler.ereignis();
        if (warten > 0) uhr.weiter(warten);
        if (const std::string f = spieler.pruefen(); !f.empty()) {
            ADD_FAILURE() << "event " << i << ": " << f << "\nthe last events:\n" << spieler.verlauf();
            return;
        }
        if (i % 4096 == 0) QCoreApplication::processEvents();
    }
    std::printf("soak: a session of %lld events passed over %lld ends\n", SITZUNG, spieler.abgewendet());
    EXPECT_EQ(spieler.neustarts(), 0);
    EXPECT_GT(spieler.abgewendet(), 0) << "no event came to an end: the session proves nothing";
    EXPECT_EQ(spieler.meldungen(), 0);
}

}  // namespace
