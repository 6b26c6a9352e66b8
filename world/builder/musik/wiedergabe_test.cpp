// Renders a few of the written tunes with the General MIDI SoundFont and
// judges what comes out: no clipping, no silent stretches, loudness close
// between the tunes, and a player that reaches the end when the file says.
#include <fluidsynth.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "testhilfe/ausfall.h"
#include "formats/smf.h"
#include "testhilfe/spielordner.h"
#include "world/builder/musik/musik.h"

namespace fs = std::filesystem;

namespace welt {
namespace {

constexpr int RATE = 22050;  // enough to judge loudness, and twice as fast

struct Aufnahme {
    std::vector<float> links, rechts;
    double gespielt = 0;  // seconds until the player passed the end of the file
};

class Wiedergabe : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        einstellungen = new_fluid_settings();
        fluid_settings_setstr(einstellungen, "player.timing-source", "sample");
        fluid_settings_setint(einstellungen, "synth.lock-memory", 0);
        fluid_settings_setint(einstellungen, "synth.dynamic-sample-loading", 1);
        fluid_settings_setnum(einstellungen, "synth.sample-rate", RATE);
        fluid_settings_setint(einstellungen, "synth.chorus.active", 0);
        synth = new_fluid_synth(einstellungen);
        soundfont = fs::exists(MORVANDEL_SOUNDFONT) &&
                    fluid_synth_sfload(synth, MORVANDEL_SOUNDFONT, 1) != FLUID_FAILED;
        ordner = std::make_unique<testhilfe::TempOrdner>();
        fehler = musik_schreiben(MORVANDEL_WELTQUELLE, ordner->pfad(), ergebnis, meldung);
    }
    static void TearDownTestSuite() {
        delete_fluid_synth(synth);
        delete_fluid_settings(einstellungen);
        ordner.reset();
    }
    void SetUp() override {
        ASSERT_EQ(fehler, 0) << meldung;
        if (!soundfont) TESTHILFE_FEHLT("keine SoundFont unter " << MORVANDEL_SOUNDFONT);
    }

    // Plays the file to its end and 1.5 s beyond, rendering as fast as the synthesizer can.
    static Aufnahme spielen(const std::string& relativ) {
        fluid_synth_system_reset(synth);
        const std::vector<std::uint8_t> bytes = ordner->lesen(relativ);
        fluid_player_t* spieler = new_fluid_player(synth);
        fluid_player_add_mem(spieler, bytes.data(), bytes.size());
        fluid_player_play(spieler);
        Aufnahme a;
        constexpr int BLOCK = 512;
        float l[BLOCK], r[BLOCK];
        // The time at which the player has passed the last tick of the file; then
        // 1.5 s more for the notes to die away.
        for (int bloecke = 0; bloecke < 200 * RATE / BLOCK; ++bloecke) {
            fluid_synth_write_float(synth, BLOCK, l, 0, 1, r, 0, 1);
            a.links.insert(a.links.end(), l, l + BLOCK);
            a.rechts.insert(a.rechts.end(), r, r + BLOCK);
            const double jetzt = static_cast<double>(a.links.size()) / RATE;
            if (a.gespielt == 0 && (fluid_player_get_current_tick(spieler) >= fluid_player_get_total_ticks(spieler) ||
                                    fluid_player_get_status(spieler) != FLUID_PLAYER_PLAYING))
                a.gespielt = jetzt;
            if (a.gespielt > 0 && jetzt > a.gespielt + 1.5) break;
        }
        fluid_player_stop(spieler);
        delete_fluid_player(spieler);
        return a;
    }

    static double laenge(const std::string& relativ) {
        const std::vector<std::uint8_t> bytes = ordner->lesen(relativ);
        const auto [st, fehler] = formate::smf_lesen(bytes);
        EXPECT_EQ(fehler, 0);
        return formate::laenge_sekunden(st);
    }

    static inline fluid_settings_t* einstellungen = nullptr;
    static inline fluid_synth_t* synth = nullptr;
    static inline bool soundfont = false;
    static inline std::unique_ptr<testhilfe::TempOrdner> ordner;
    static inline Musikergebnis ergebnis;
    static inline plattform::Fehler fehler;
    static inline std::string meldung;
};

double pegel_db(const Aufnahme& a, std::size_t von, std::size_t bis) {
    double summe = 0;
    bis = std::min(bis, a.links.size());
    for (std::size_t i = von; i < bis; ++i) summe += a.links[i] * a.links[i] + a.rechts[i] * a.rechts[i];
    const double rms = std::sqrt(summe / (2.0 * static_cast<double>(std::max<std::size_t>(1, bis - von))));
    return 20 * std::log10(std::max(rms, 1e-9));
}

float spitze(const Aufnahme& a) {
    float s = 0;
    for (std::size_t i = 0; i < a.links.size(); ++i) s = std::max({s, std::abs(a.links[i]), std::abs(a.rechts[i])});
    return s;
}

TEST_F(Wiedergabe, KlingtOhneUebersteuerungUndOhneStilleStellen) {
    // A loud one with drums, a sparse one, a quiet one without drums, the
    // intro tune, and two piano pieces of odd metres.
    const std::string stuecke[] = {"Musik/iot-final.mid", "Musik/top-morlia.mid", "Musik/ff6-dayafter.mid",
                                   "Musik/sw-theme.mid",  "Musik/piano/halloween1.mid", "Musik/piano/jb.mid"};
    std::vector<double> gesamtpegel;
    for (const std::string& s : stuecke) {
        const Aufnahme a = spielen(s);
        const double soll = laenge(s);
        // The player stops where the file's tempo map says the tune ends.
        EXPECT_NEAR(a.gespielt, soll, 0.1) << s;
        EXPECT_LT(spitze(a), 0.99f) << s;
        const std::size_t ende = static_cast<std::size_t>(soll * RATE);
        const double gesamt = pegel_db(a, 0, ende);
        gesamtpegel.push_back(gesamt);
        EXPECT_GT(gesamt, -40.0) << s;
        EXPECT_LT(gesamt, -10.0) << s;
        // Every second sounds, up to the end of a background tune (it loops
        // straight into its beginning); a piano piece plays once and may let
        // its last chord fade during its final two seconds.
        const bool einmal = s.find("/piano/") != std::string::npos;
        const std::size_t pruefende = einmal ? ende - std::min<std::size_t>(ende, 2 * RATE) : ende;
        double leisester = 0;
        for (std::size_t t = 0; t + RATE <= pruefende; t += RATE / 2) {
            const double p = pegel_db(a, t, t + RATE);
            leisester = std::min(leisester, p - gesamt);
            EXPECT_GT(p, gesamt - 20.0) << s << " bei " << static_cast<double>(t) / RATE << " s";
        }
        std::printf("%-28s %.1f s, Spitze %.2f, Pegel %.1f dB, leisteste Sekunde %.1f dB darunter\n", s.c_str(),
                    a.gespielt, spitze(a), gesamt, -leisester);
    }
    const auto [leise, laut] = std::minmax_element(gesamtpegel.begin(), gesamtpegel.end());
    EXPECT_LT(*laut - *leise, 10.0);  // the mix of the tunes agrees
}

}  // namespace
}  // namespace welt
