#include "platform/medien/fluid_laden.h"

#include "platform/medien/laufzeitbibliothek.h"

namespace plattform::medien_intern {

namespace {

const char* fuellen(void* griff, Fluidsynth& t) {
#define MORVANDEL_FLUID_HOLEN(name) \
    if (!funktion_holen(griff, #name, t.name)) return #name;
    MORVANDEL_FLUID_FUNKTIONEN(MORVANDEL_FLUID_HOLEN)
#undef MORVANDEL_FLUID_HOLEN
    return nullptr;
}

using Fluidbibliothek = Laufzeitbibliothek<Fluidsynth, &fuellen>;

// Never destroyed: the synthesizer kept for the next media layer is deleted
// at the process's end, after the statics made before it.
Fluidbibliothek& bibliothek() {
    static Fluidbibliothek* b = new Fluidbibliothek(FLUIDSYNTH_SONAME);
    return *b;
}

}  // namespace

const Fluidsynth* fluidsynth_laden(std::string* warum) { return bibliothek().laden(warum); }

const Fluidsynth& fluid() { return bibliothek().tabelle(); }

void fluid_soname_vortaeuschen(const char* soname) { bibliothek().vortaeuschen(soname); }

}  // namespace plattform::medien_intern
