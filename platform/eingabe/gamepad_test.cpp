// Game controllers as keys: SDL's virtual game controller on the virtual clock.
#include "platform/eingabe/gamepad.h"
#include "platform/medien/sdl_laden.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

namespace {

#if SDL_VERSION_ATLEAST(2, 0, 14)

// One key event as the handlers got it, with its time.
struct Ereignis {
    char art;  // 'R' key down, 'Z' character, 'H' key up
    int code;
    std::int64_t zeit = 0;
    bool operator==(const Ereignis& o) const { return art == o.art && code == o.code; }
};
void PrintTo(const Ereignis& e, std::ostream* aus) { *aus << e.art << e.code << '@' << e.zeit; }

// A virtual game controller with every button and axis.
class VirtuellesPad {
public:
    VirtuellesPad() {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    }
    ~VirtuellesPad() { ziehen(); }
    bool da() const { return joystick_ != nullptr; }
    void knopf(SDL_GameControllerButton k, bool gedrueckt) {
        SDL_JoystickSetVirtualButton(joystick_, k, gedrueckt ? SDL_PRESSED : SDL_RELEASED);
    }
    void achse(SDL_GameControllerAxis a, int wert) {
        SDL_JoystickSetVirtualAxis(joystick_, a, static_cast<Sint16>(wert));
    }
    // Pulls the pad.
    void ziehen() {
        if (!joystick_) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }

private:
    SDL_Joystick* joystick_ = nullptr;
};

class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The virtual pads need the joystick subsystem before a Gamepad is made.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_JOYSTICK); }

    std::unique_ptr<plattform::Gamepad> machen() {
        return std::make_unique<plattform::Gamepad>(
            uhr, plattform::Padziele{[this](int c, bool) { ereignisse.push_back({'R', c, uhr.jetzt_ms()}); },
                                     [this](int z) { ereignisse.push_back({'Z', z, uhr.jetzt_ms()}); },
                                     [this](int c) { ereignisse.push_back({'H', c, uhr.jetzt_ms()}); }});
    }
    // The events of the next poll.
    std::vector<Ereignis> abfragen() {
        ereignisse.clear();
        uhr.weiter(plattform::BILDTAKT_MS);
        return ereignisse;
    }

    plattform::VirtuelleUhr uhr;
    std::vector<Ereignis> ereignisse;
};

using V = std::vector<Ereignis>;

TEST_F(GamepadTest, KnoepfeGebenTasteRunterZeichenUndTasteHoch) {
    VirtuellesPad pad;
    ASSERT_TRUE(pad.da()) << SDL_GetError();
    auto g = machen();
    ASSERT_TRUE(g->bereit());
    EXPECT_EQ(g->pads(), 1);
    struct Fall {
        SDL_GameControllerButton knopf;
        int code, zeichen;
    };
    const Fall faelle[] = {{SDL_CONTROLLER_BUTTON_DPAD_UP, 104, '8'},   {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 98, '2'},
                           {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 100, '4'}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 102, '6'},
                           {SDL_CONTROLLER_BUTTON_A, 101, '5'},         {SDL_CONTROLLER_BUTTON_B, 96, '0'},
                           {SDL_CONTROLLER_BUTTON_START, 27, 27}};
    for (const Fall& f : faelle) {
        pad.knopf(f.knopf, true);
        EXPECT_EQ(abfragen(), (V{{'R', f.code}, {'Z', f.zeichen}})) << f.knopf;
        pad.knopf(f.knopf, false);
        EXPECT_EQ(abfragen(), (V{{'H', f.code}})) << f.knopf;
    }
    // Other buttons and the right stick are no keys.
    pad.knopf(SDL_CONTROLLER_BUTTON_X, true);
    pad.achse(SDL_CONTROLLER_AXIS_RIGHTX, 30000);
    EXPECT_EQ(abfragen(), V{});
}

TEST_F(GamepadTest, GehalteneRichtungWiederholtNach500MsUndDannAlle33Ms) {
    VirtuellesPad pad;
    ASSERT_TRUE(pad.da()) << SDL_GetError();
    auto g = machen();
    pad.knopf(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    ASSERT_EQ(abfragen(), (V{{'R', 102}, {'Z', '6'}}));
    const std::int64_t beginn = ereignisse[0].zeit;
    ereignisse.clear();
    uhr.weiter(1000);
    std::vector<std::int64_t> erwartet, zeiten;
    for (std::int64_t t = 500; t <= 1000; t += 33) erwartet.push_back(t);
    for (std::size_t i = 0; i < ereignisse.size(); ++i) {
        const Ereignis& e = ereignisse[i];
        EXPECT_EQ(e, (i % 2 == 0 ? Ereignis{'R', 102} : Ereignis{'Z', '6'})) << i;
        if (e.art == 'R') zeiten.push_back(e.zeit - beginn);
    }
    EXPECT_EQ(zeiten, erwartet);
    pad.knopf(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    EXPECT_EQ(abfragen(), (V{{'H', 102}}));
    uhr.weiter(1000);
    EXPECT_EQ(ereignisse, (V{{'H', 102}}));
}

TEST_F(GamepadTest, LinkerStickMitHystereseUndEinerRichtung) {
    VirtuellesPad pad;
    ASSERT_TRUE(pad.da()) << SDL_GetError();
    auto g = machen();
    struct Schritt {
        SDL_GameControllerAxis achse;
        int wert;
        V folge;
    };
    const Schritt schritte[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 14000, {}},                      // below the threshold
        {SDL_CONTROLLER_AXIS_LEFTX, 20000, {{'R', 102}, {'Z', '6'}}},
        {SDL_CONTROLLER_AXIS_LEFTX, 14000, {}},                      // inside the hysteresis: still held
        {SDL_CONTROLLER_AXIS_LEFTX, 10000, {{'H', 102}}},
        {SDL_CONTROLLER_AXIS_LEFTX, -20000, {{'R', 100}, {'Z', '4'}}},
        {SDL_CONTROLLER_AXIS_LEFTY, -25000, {}},                     // diagonal: the held direction stays
        {SDL_CONTROLLER_AXIS_LEFTX, 0, {{'H', 100}, {'R', 104}, {'Z', '8'}}},
        {SDL_CONTROLLER_AXIS_LEFTY, 32767, {{'H', 104}, {'R', 98}, {'Z', '2'}}},
        {SDL_CONTROLLER_AXIS_LEFTY, 0, {{'H', 98}}},
    };
    for (const Schritt& s : schritte) {
        pad.achse(s.achse, s.wert);
        EXPECT_EQ(abfragen(), s.folge) << s.achse << ' ' << s.wert;
    }
}

TEST_F(GamepadTest, NeuesteRichtungGiltUndDieAeltereKehrtZurueck) {
    VirtuellesPad pad;
    ASSERT_TRUE(pad.da()) << SDL_GetError();
    auto g = machen();
    pad.knopf(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_EQ(abfragen(), (V{{'R', 102}, {'Z', '6'}}));
    pad.knopf(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    EXPECT_EQ(abfragen(), (V{{'H', 102}, {'R', 104}, {'Z', '8'}}));
    pad.achse(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    EXPECT_EQ(abfragen(), (V{{'H', 104}, {'R', 100}, {'Z', '4'}}));
    pad.achse(SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_EQ(abfragen(), (V{{'H', 100}, {'R', 104}, {'Z', '8'}}));
    pad.knopf(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    EXPECT_EQ(abfragen(), (V{{'H', 104}, {'R', 102}, {'Z', '6'}}));
    pad.knopf(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    EXPECT_EQ(abfragen(), (V{{'H', 102}}));
}

TEST_F(GamepadTest, PadEinsteckenUndZiehenWaehrendDasProgrammLaeuft) {
    auto g = machen();
    ASSERT_TRUE(g->bereit());
    EXPECT_EQ(abfragen(), V{});
    EXPECT_EQ(g->pads(), 0);

    VirtuellesPad pad;
    ASSERT_TRUE(pad.da()) << SDL_GetError();
    EXPECT_EQ(abfragen(), V{});
    EXPECT_EQ(g->pads(), 1);
    pad.knopf(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(abfragen(), (V{{'R', 101}, {'Z', '5'}}));
    pad.knopf(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_EQ(abfragen(), (V{{'R', 100}, {'Z', '4'}}));

    // Pulled while held: the direction's and the button's key ups, and no more repeats.
    pad.ziehen();
    V gezogen = abfragen();
    std::sort(gezogen.begin(), gezogen.end(), [](const Ereignis& a, const Ereignis& b) { return a.code < b.code; });
    EXPECT_EQ(gezogen, (V{{'H', 100}, {'H', 101}}));
    EXPECT_EQ(g->pads(), 0);
    ereignisse.clear();
    uhr.weiter(1000);
    EXPECT_EQ(ereignisse, V{});

    // A second pad plugged in later works as well.
    VirtuellesPad zweites;
    ASSERT_TRUE(zweites.da());
    abfragen();
    EXPECT_EQ(g->pads(), 1);
    zweites.knopf(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_EQ(abfragen(), (V{{'R', 27}, {'Z', 27}}));
}

// SDL2 is opened at run time: where it cannot be used (a library that is not
// there, one without SDL's functions), a pad plugged in is not seen, and
// nothing happens.
TEST_F(GamepadTest, OhneSdlKeinPadUndKeineTaste) {
    for (const char* soname : {"libgibtesnicht.so.0", "libm.so.6"}) {
        SCOPED_TRACE(soname);
        plattform::medien_intern::sdl_soname_vortaeuschen(soname);
        VirtuellesPad pad;
        ASSERT_TRUE(pad.da());
        auto g = machen();
        plattform::medien_intern::sdl_soname_vortaeuschen(nullptr);
        EXPECT_FALSE(g->bereit());
        EXPECT_EQ(g->pads(), 0);
        pad.knopf(SDL_CONTROLLER_BUTTON_A, true);
        EXPECT_EQ(abfragen(), V{});
    }
}

#else

TEST(Gamepad, OhneVirtuellePadsNichtPruefbar) { GTEST_SKIP() << "SDL older than 2.0.14 has no virtual joystick"; }

#endif

}  // namespace
