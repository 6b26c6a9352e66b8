// A game controller in the game: its keys take the same routing as the keyboard's.
#include <SDL.h>
#include <gtest/gtest.h>

#include "game/tests/testwelt.h"

using testwelt::Spielfenster;
using testwelt::SpielTest;

namespace {

#if SDL_VERSION_ATLEAST(2, 0, 14)

TEST_F(SpielTest, PadLaesstDenHeldenGehenUndStartFuehrtZumTitelmenue) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    Spielfenster& f = starten();
    spiel::Spiel& s = f.s();
    ASSERT_EQ(f.spalte(), 5);

    // Plugged in while the game runs.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    f.uhr.weiter(plattform::BILDTAKT_MS);

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_PRESSED);
    EXPECT_TRUE(f.uhr.weiter_bis([&] { return f.spalte() == 8; }, 10000));
    EXPECT_EQ(s.feld.heldstellung.richtung, formate::Richtung::Rechts);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_RELEASED);
    f.uhr.weiter(plattform::BILDTAKT_MS);
    EXPECT_FALSE(s.feld.Timer_Bewegungsanimation->aktiv());
    const double links = f.links();
    f.uhr.weiter(1000);
    EXPECT_EQ(f.links(), links);

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
    f.uhr.weiter(plattform::BILDTAKT_MS);
    EXPECT_EQ(s.z.fenster(), spiel::Fenster::Titelmenue);
    EXPECT_TRUE(spiel::sichtbar(s.titelmenue.Fr_Menue));

    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    f.uhr.weiter(plattform::BILDTAKT_MS);
    fenster.reset();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

#endif

}  // namespace
