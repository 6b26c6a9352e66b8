#include "formats/smf.h"

#include <gtest/gtest.h>

#include <vector>

#include "basis/fehler.h"

namespace {

using namespace formate;
using Bytes = std::vector<std::uint8_t>;

Bytes kopf(std::uint16_t format, std::uint16_t spuren, std::uint16_t teilung) {
    return {'M', 'T', 'h', 'd', 0, 0, 0, 6, static_cast<std::uint8_t>(format >> 8), static_cast<std::uint8_t>(format),
            static_cast<std::uint8_t>(spuren >> 8), static_cast<std::uint8_t>(spuren),
            static_cast<std::uint8_t>(teilung >> 8), static_cast<std::uint8_t>(teilung)};
}

Bytes chunk(const char* id, const Bytes& daten) {
    Bytes b(id, id + 4);
    const auto n = static_cast<std::uint32_t>(daten.size());
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(n >> s));
    b.insert(b.end(), daten.begin(), daten.end());
    return b;
}

Bytes datei(std::uint16_t format, std::uint16_t teilung, const std::vector<Bytes>& spuren) {
    Bytes b = kopf(format, static_cast<std::uint16_t>(spuren.size()), teilung);
    for (const Bytes& s : spuren) {
        const Bytes c = chunk("MTrk", s);
        b.insert(b.end(), c.begin(), c.end());
    }
    return b;
}

MidiEreignis kanal(std::uint32_t tick, std::uint8_t status, std::uint8_t d1, std::uint8_t d2 = 0) {
    MidiEreignis e;
    e.tick = tick;
    e.status = status;
    e.daten1 = d1;
    e.daten2 = d2;
    return e;
}

MidiEreignis meta(std::uint32_t tick, std::uint8_t typ, Bytes daten) {
    MidiEreignis e;
    e.tick = tick;
    e.status = 0xFF;
    e.daten1 = typ;
    e.daten = std::move(daten);
    return e;
}

MidiEreignis tempo(std::uint32_t tick, std::uint32_t us) {
    return meta(tick, 0x51, {static_cast<std::uint8_t>(us >> 16), static_cast<std::uint8_t>(us >> 8), static_cast<std::uint8_t>(us)});
}

bool gleich(const MidiEreignis& a, const MidiEreignis& b) {
    return a.tick == b.tick && a.status == b.status && a.daten1 == b.daten1 && a.daten2 == b.daten2 && a.daten == b.daten;
}

// A note with running status, the end of the track after a pause.
const Bytes LAUFSTATUS = datei(0, 96, {{0x00, 0x90, 0x3C, 0x40, 0x60, 0x3C, 0x00, 0x00, 0xC0, 0x05, 0x10, 0x06,
                                        0x81, 0x00, 0xFF, 0x2F, 0x00}});

TEST(Smf, LaufstatusUndSpurende) {
    const auto [s, fehler] = smf_lesen(LAUFSTATUS);
    ASSERT_EQ(fehler, 0);
    EXPECT_EQ(s.format, 0);
    EXPECT_EQ(s.teilung, 96);
    ASSERT_EQ(s.spuren.size(), 1u);
    const auto& e = s.spuren[0].ereignisse;
    ASSERT_EQ(e.size(), 5u);
    EXPECT_TRUE(gleich(e[0], kanal(0, 0x90, 0x3C, 0x40)));
    EXPECT_TRUE(gleich(e[1], kanal(96, 0x90, 0x3C, 0x00)));
    EXPECT_TRUE(gleich(e[2], kanal(96, 0xC0, 0x05)));
    EXPECT_TRUE(gleich(e[3], kanal(112, 0xC0, 0x06)));
    EXPECT_TRUE(gleich(e[4], meta(240, 0x2F, {})));
    EXPECT_EQ(letzter_tick(s), 240u);
    EXPECT_DOUBLE_EQ(laenge_sekunden(s), 1.25);
}

TEST(Smf, JederAbgeschnitteneAnfangGibtFehler) {
    for (std::size_t n = 0; n < LAUFSTATUS.size(); ++n) {
        const Bytes teil(LAUFSTATUS.begin(), LAUFSTATUS.begin() + static_cast<std::ptrdiff_t>(n));
        const auto [s, fehler] = smf_lesen(teil);
        EXPECT_EQ(fehler, plattform::FEHLER_HINTER_DATEIENDE) << n;
        // Nothing of what was read before the failure: an empty piece.
        EXPECT_EQ(s.teilung, Midistueck{}.teilung) << n;
        EXPECT_TRUE(s.spuren.empty()) << n;
    }
}

TEST(Smf, KaputteDateien) {
    struct Fall {
        const char* name;
        Bytes bytes;
        plattform::Fehler fehler;
    };
    const Bytes ende = {0x00, 0xFF, 0x2F, 0x00};
    Bytes ueberlauf;
    for (int i = 0; i < 17; ++i) ueberlauf.insert(ueberlauf.end(), {0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x01, 0x00});
    const Fall faelle[] = {
        {"kein MThd", {'R', 'I', 'F', 'F', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96}, plattform::FEHLER_HINTER_DATEIENDE},
        {"Kopf zu kurz", {'M', 'T', 'h', 'd', 0, 0, 0, 4, 0, 0, 0, 1}, plattform::FEHLER_HINTER_DATEIENDE},
        {"Teilung 0", datei(0, 0, {ende}), plattform::FEHLER_HINTER_DATEIENDE},
        {"Format 3", datei(3, 96, {ende}), plattform::FEHLER_HINTER_DATEIENDE},
        {"SMPTE ohne Ticks", datei(0, 0xE700, {ende}), plattform::FEHLER_HINTER_DATEIENDE},
        {"Datenbyte ohne Status", datei(0, 96, {{0x00, 0x3C, 0x40}}), plattform::FEHLER_HINTER_DATEIENDE},
        {"Sysex beendet Laufstatus", datei(0, 96, {{0x00, 0x90, 0x3C, 0x40, 0x00, 0xF0, 0x01, 0xF7, 0x00, 0x3C, 0x00}}),
         plattform::FEHLER_HINTER_DATEIENDE},
        {"Meta beendet Laufstatus", datei(0, 96, {{0x00, 0x90, 0x3C, 0x40, 0x00, 0xFF, 0x01, 0x00, 0x00, 0x3C, 0x00}}),
         plattform::FEHLER_HINTER_DATEIENDE},
        {"Delta mit fuenf Bytes", datei(0, 96, {{0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 0x3C, 0x40}}),
         plattform::FEHLER_HINTER_DATEIENDE},
        {"Echtzeitmeldung", datei(0, 96, {{0x00, 0xF8, 0x00, 0xFF, 0x2F, 0x00}}), plattform::FEHLER_HINTER_DATEIENDE},
        {"Datenbyte mit hohem Bit", datei(0, 96, {{0x00, 0x90, 0x3C, 0x80}}), plattform::FEHLER_HINTER_DATEIENDE},
        {"Meta laenger als die Spur", datei(0, 96, {{0x00, 0xFF, 0x01, 0x10, 'a'}}), plattform::FEHLER_HINTER_DATEIENDE},
        {"Spur laenger als die Datei", [] {
             Bytes b = datei(0, 96, {{0x00, 0xFF, 0x2F, 0x00}});
             b[17] = 0x20;
             return b;
         }(), plattform::FEHLER_HINTER_DATEIENDE},
        {"weniger Spuren als angesagt", [] {
             Bytes b = datei(1, 96, {{0x00, 0xFF, 0x2F, 0x00}});
             b[11] = 2;
             return b;
         }(), plattform::FEHLER_HINTER_DATEIENDE},
        {"Tick ueber 32 Bit", datei(0, 96, {ueberlauf}), plattform::FEHLER_UEBERLAUF},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(smf_lesen(f.bytes).fehler, f.fehler) << f.name;
    }
}

TEST(Smf, GutmuetigeFaelle) {
    // No end-of-track, an unknown chunk before the track, bytes after the tracks, a longer header.
    Bytes b = {'M', 'T', 'h', 'd', 0, 0, 0, 8, 0, 1, 0, 1, 0, 96, 0xAA, 0xBB};
    const Bytes fremd = chunk("XFIL", {1, 2, 3});
    b.insert(b.end(), fremd.begin(), fremd.end());
    const Bytes spur = chunk("MTrk", {0x00, 0x90, 0x3C, 0x40, 0x10, 0x80, 0x3C, 0x00, 0x00, 0xF0, 0x02, 0x7E, 0xF7});
    b.insert(b.end(), spur.begin(), spur.end());
    b.insert(b.end(), {'M', 'T', 'r', 'k', 0xFF});
    const auto [s, fehler] = smf_lesen(b);
    ASSERT_EQ(fehler, 0);
    ASSERT_EQ(s.spuren.size(), 1u);
    ASSERT_EQ(s.spuren[0].ereignisse.size(), 3u);
    EXPECT_EQ(s.spuren[0].ereignisse[2].status, 0xF0);
    EXPECT_EQ(s.spuren[0].ereignisse[2].daten, (Bytes{0x7E, 0xF7}));
    // Bytes after the end-of-track event of a chunk are ignored.
    const auto t = smf_lesen(datei(0, 96, {{0x00, 0xFF, 0x2F, 0x00, 0x3C, 0x3C}}));
    ASSERT_EQ(t.fehler, 0);
    EXPECT_EQ(t.wert.spuren[0].ereignisse.size(), 1u);
}

Midistueck beispiel() {
    Midistueck s;
    s.format = 1;
    s.teilung = 480;
    s.spuren.resize(2);
    s.spuren[0].ereignisse = {meta(0, 0x03, {'T', 'o', 'n'}), tempo(0, 500000), tempo(960, 250000), tempo(1920, 1000000)};
    MidiEreignis sysex;
    sysex.status = 0xF0;
    sysex.daten = {0x7E, 0x7F, 0x09, 0x01, 0xF7};
    s.spuren[1].ereignisse = {sysex,
                              kanal(0, 0xC0, 19),
                              kanal(0, 0x90, 60, 100),
                              kanal(0, 0x90, 64, 100),
                              kanal(480, 0x80, 60, 0),
                              kanal(480, 0x80, 64, 0),
                              kanal(480, 0xB0, 7, 90),
                              kanal(2400, 0xE0, 0x00, 0x40)};
    return s;
}

TEST(Smf, SchreibenUndWiederLesen) {
    const Midistueck s = beispiel();
    const Bytes b = smf_schreiben(s);
    const auto [r, fehler] = smf_lesen(b);
    ASSERT_EQ(fehler, 0);
    EXPECT_EQ(r.format, 1);
    EXPECT_EQ(r.teilung, 480);
    ASSERT_EQ(r.spuren.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& alt = s.spuren[i].ereignisse;
        const auto& neu = r.spuren[i].ereignisse;
        ASSERT_EQ(neu.size(), alt.size() + 1) << i;  // with the end-of-track event
        for (std::size_t k = 0; k < alt.size(); ++k) EXPECT_TRUE(gleich(alt[k], neu[k])) << i << "/" << k;
        EXPECT_TRUE(gleich(neu.back(), meta(alt.back().tick, 0x2F, {})));
    }
    // Running status: the second note-on and the second note-off carry no status byte.
    const Bytes note_an = {0x00, 0x90, 60, 100, 0x00, 64, 100};
    EXPECT_NE(std::search(b.begin(), b.end(), note_an.begin(), note_an.end()), b.end());
    EXPECT_EQ(smf_schreiben(r), b);
}

TEST(Smf, SchreiberOrdnetUndErsetztSpurende) {
    Midistueck s;
    s.teilung = 0;
    s.format = 0;
    s.spuren.resize(1);
    s.spuren[0].ereignisse = {kanal(100, 0x90, 60, 1), meta(50, 0x2F, {}), kanal(20, 0x90, 61, 1), meta(300, 0x2F, {}),
                              kanal(5, 0xF8, 0)};
    const auto [r, fehler] = smf_lesen(smf_schreiben(s));
    ASSERT_EQ(fehler, 0);
    EXPECT_EQ(r.teilung, 1);
    const auto& e = r.spuren[0].ereignisse;
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].tick, 20u);
    EXPECT_EQ(e[1].tick, 100u);
    EXPECT_TRUE(gleich(e[2], meta(300, 0x2F, {})));
}

TEST(Smf, SchreiberUeberbruecktLangePausenUndBehaeltMetaTypen) {
    Midistueck s;
    s.format = 0;
    s.spuren.resize(1);
    s.spuren[0].ereignisse = {meta(0, 0xAF, {1}), kanal(5, 0x90, 61, 1), kanal(0xFFFFFFF0u, 0x90, 60, 1)};
    const auto [r, fehler] = smf_lesen(smf_schreiben(s));
    ASSERT_EQ(fehler, 0);
    const auto& e = r.spuren[0].ereignisse;
    ASSERT_GE(e.size(), 3u);
    EXPECT_TRUE(gleich(e.front(), meta(0, 0xAF, {1})));  // not taken for an end-of-track event
    EXPECT_TRUE(gleich(e[1], kanal(5, 0x90, 61, 1)));
    // The note after the pause follows empty text events and needs its status byte again.
    EXPECT_TRUE(gleich(e[e.size() - 2], kanal(0xFFFFFFF0u, 0x90, 60, 1)));
    for (std::size_t i = 2; i + 2 < e.size(); ++i) EXPECT_TRUE(gleich(e[i], meta(e[i].tick, 0x01, {})));
    EXPECT_EQ(letzter_tick(r), 0xFFFFFFF0u);
}

TEST(Smf, TempokarteFolgtJedemWechsel) {
    Midistueck s = beispiel();
    const Tempokarte k = tempokarte(s);
    ASSERT_EQ(k.wechsel.size(), 3u);
    struct Fall {
        std::uint32_t tick;
        double sekunden;
    };
    const Fall faelle[] = {{0, 0.0}, {480, 0.5}, {960, 1.0}, {1440, 1.25}, {1920, 1.5}, {2400, 2.5}, {4320, 6.5}};
    for (const Fall& f : faelle) {
        EXPECT_DOUBLE_EQ(k.sekunden(f.tick), f.sekunden) << f.tick;
        EXPECT_EQ(k.tick_bei(f.sekunden), f.tick) << f.sekunden;
    }
    for (std::uint32_t t = 0; t < 5000; t += 7) EXPECT_EQ(k.tick_bei(k.sekunden(t)), t) << t;
    EXPECT_EQ(k.tick_bei(1.2499), 1439u);
    EXPECT_EQ(k.tick_bei(-3.0), 0u);
    EXPECT_EQ(k.tick_bei(1e30), 0xFFFFFFFFu);
    EXPECT_DOUBLE_EQ(laenge_sekunden(s), 2.5);

    // Tempo events of another track count too; of two at one tick the later one.
    s.spuren[1].ereignisse.push_back(tempo(2400, 2000000));
    s.spuren[1].ereignisse.push_back(tempo(2400, 125000));
    const Tempokarte k2 = tempokarte(s);
    ASSERT_EQ(k2.wechsel.size(), 4u);
    EXPECT_EQ(k2.wechsel[3].mikrosekunden_je_viertel, 125000u);
    EXPECT_DOUBLE_EQ(k2.sekunden(2880), 2.5 + 0.125);

    // Without tempo events: 120 quarter notes a minute.
    Midistueck ohne;
    ohne.teilung = 96;
    ohne.spuren.resize(1);
    ohne.spuren[0].ereignisse = {kanal(192, 0x90, 60, 1)};
    EXPECT_DOUBLE_EQ(laenge_sekunden(ohne), 1.0);
    EXPECT_DOUBLE_EQ(laenge_sekunden(Midistueck{}), 0.0);
}

TEST(Smf, SmpteTeilungWirdUmgerechnet) {
    struct Fall {
        std::uint16_t teilung;
        std::uint16_t vierteln;
        std::uint32_t tick;
        double sekunden;
    };
    const Fall faelle[] = {
        {0xE728, 1000, 2500, 2.5},         // 25 frames of 40 ticks
        {0xE850, 1920, 960, 0.5},          // 24 frames of 80 ticks
        {0xE250, 2400, 1200, 0.5},         // 30 frames
        {0xE350, 2400, 23976, 10.0},       // 29.97 frames
    };
    for (const Fall& f : faelle) {
        const Bytes b = datei(1, f.teilung, {{0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40, 0x00, 0xFF, 0x2F, 0x00},
                                             {0x00, 0x90, 0x3C, 0x40}});
        const auto [s, fehler] = smf_lesen(b);
        ASSERT_EQ(fehler, 0);
        EXPECT_EQ(s.teilung, f.vierteln);
        EXPECT_NEAR(tempokarte(s).sekunden(f.tick), f.sekunden, 1e-4) << f.teilung;
        ASSERT_EQ(s.spuren[0].ereignisse.size(), 2u);  // the file's tempo replaced by one at tick 0
        const auto [r, zurueck] = smf_lesen(smf_schreiben(s));
        ASSERT_EQ(zurueck, 0);
        EXPECT_NEAR(tempokarte(r).sekunden(f.tick), f.sekunden, 1e-4);
    }
}

}  // namespace
