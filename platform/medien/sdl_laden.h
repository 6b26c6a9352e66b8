#pragma once
// SDL2, opened at run time, as FluidSynth is (fluid_laden.h): linked, it
// would bring thirty libraries (X11, Wayland, PulseAudio, libsndfile, ...)
// into every start before main. It is opened by its soname when the audio
// device, a sound or the game controllers are first wanted (the game: after
// its first picture) and called only through this table, whose entries have
// the types of the system's own header. Without a usable library there is
// no device: the output is the silent one by the clock, sounds do not open,
// and no game controller is seen.
#include <SDL.h>

#include <string>

namespace plattform::medien_intern {

// Every function of SDL2 the media layer and the game controllers call.
#define MORVANDEL_SDL_FUNKTIONEN(X)                                                                \
    X(SDL_SetHint) X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_GetError)                       \
    X(SDL_OpenAudioDevice) X(SDL_PauseAudioDevice) X(SDL_CloseAudioDevice) X(SDL_LockAudioDevice)   \
    X(SDL_UnlockAudioDevice) X(SDL_GetAudioDeviceStatus) X(SDL_RWFromConstMem) X(SDL_LoadWAV_RW)    \
    X(SDL_FreeWAV) X(SDL_BuildAudioCVT) X(SDL_ConvertAudio) X(SDL_NumJoysticks)                     \
    X(SDL_IsGameController) X(SDL_JoystickGetDeviceInstanceID) X(SDL_GameControllerOpen)            \
    X(SDL_GameControllerClose) X(SDL_GameControllerGetJoystick) X(SDL_JoystickInstanceID)           \
    X(SDL_PollEvent)

struct Sdl {
#define MORVANDEL_SDL_EINTRAG(name) decltype(&::name) name = nullptr;
    MORVANDEL_SDL_FUNKTIONEN(MORVANDEL_SDL_EINTRAG)
#undef MORVANDEL_SDL_EINTRAG
};

// The soname of Debian's libsdl2-2.0-0.
inline constexpr const char* SDL_SONAME = "libSDL2-2.0.so.0";

// Opens the library once per process, from any thread; nullptr when it
// cannot be used, and then `warum` (if given) says why, in the loader's words.
const Sdl* sdl_laden(std::string* warum = nullptr);

// Tests: the soname that sdl_laden opens instead (nullptr: the real one
// again). A table already given stays valid.
void sdl_soname_vortaeuschen(const char* soname);

}  // namespace plattform::medien_intern
