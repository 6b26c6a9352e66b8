#include "platform/medien/sdl_laden.h"

#include "platform/medien/laufzeitbibliothek.h"

namespace plattform::medien_intern {

namespace {

const char* fuellen(void* griff, Sdl& t) {
#define MORVANDEL_SDL_HOLEN(name) \
    if (!funktion_holen(griff, #name, t.name)) return #name;
    MORVANDEL_SDL_FUNKTIONEN(MORVANDEL_SDL_HOLEN)
#undef MORVANDEL_SDL_HOLEN
    return nullptr;
}

using Sdlbibliothek = Laufzeitbibliothek<Sdl, &fuellen>;

// Never destroyed: a dead audio device may still be closing at the process's end.
Sdlbibliothek& bibliothek() {
    static Sdlbibliothek* b = new Sdlbibliothek(SDL_SONAME);
    return *b;
}

}  // namespace

const Sdl* sdl_laden(std::string* warum) { return bibliothek().laden(warum); }

void sdl_soname_vortaeuschen(const char* soname) { bibliothek().vortaeuschen(soname); }

}  // namespace plattform::medien_intern
