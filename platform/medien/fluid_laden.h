#pragma once
// FluidSynth, opened at run time. The programs are not linked against it:
// the dynamic loader would map and relocate it and the forty libraries it
// needs before main, on the way to the game's first picture. The media layer
// opens the system's library by its soname when it first makes a
// synthesizer (the game: on the SoundFont's loading thread) and calls it
// only through this table. The headers are the system's own, so every entry
// has the real function's type. A library that cannot be opened, or lacks a
// function, gives no table: the music stays silent (see Medien::Intern).
#include <fluidsynth.h>

#include <string>

namespace plattform::medien_intern {

// Every function of FluidSynth the media layer and its tests call.
#define MORVANDEL_FLUID_FUNKTIONEN(X)                                                              \
    X(fluid_version) X(fluid_set_log_function) X(fluid_log)                                      \
    X(new_fluid_settings) X(delete_fluid_settings) X(fluid_settings_setnum) X(fluid_settings_setint) \
    X(new_fluid_synth) X(delete_fluid_synth) X(fluid_synth_sfload) X(fluid_synth_sfcount)        \
    X(new_fluid_defsfloader) X(delete_fluid_sfloader) X(fluid_sfloader_set_callbacks)            \
    X(fluid_synth_add_sfloader) X(fluid_synth_get_sfont_by_id) X(fluid_sfont_get_id)             \
    X(fluid_sfont_get_preset) X(fluid_preset_get_sfont) X(fluid_preset_get_banknum)              \
    X(fluid_preset_get_num) X(fluid_synth_system_reset) X(fluid_synth_write_float)               \
    X(fluid_synth_noteon) X(fluid_synth_noteoff) X(fluid_synth_key_pressure) X(fluid_synth_cc)   \
    X(fluid_synth_get_cc) X(fluid_synth_program_change) X(fluid_synth_channel_pressure)          \
    X(fluid_synth_pitch_bend) X(fluid_synth_pitch_wheel_sens) X(fluid_synth_all_notes_off)       \
    X(fluid_synth_all_sounds_off) X(fluid_synth_bank_select) X(fluid_synth_program_select)       \
    X(fluid_synth_unset_program) X(fluid_synth_set_channel_type) X(fluid_synth_get_channel_preset) \
    X(fluid_synth_get_polyphony) X(fluid_synth_get_voicelist) X(fluid_voice_get_channel)          \
    X(fluid_voice_get_id)

struct Fluidsynth {
#define MORVANDEL_FLUID_EINTRAG(name) decltype(&::name) name = nullptr;
    MORVANDEL_FLUID_FUNKTIONEN(MORVANDEL_FLUID_EINTRAG)
#undef MORVANDEL_FLUID_EINTRAG
};

// The soname of Debian's libfluidsynth3 (FluidSynth 2.x).
inline constexpr const char* FLUIDSYNTH_SONAME = "libfluidsynth.so.3";

// Opens the library once per process, from any thread (the first call
// waits for the opening, the others not); nullptr when it cannot be used,
// and then `warum` (if given) says why, in the loader's words.
const Fluidsynth* fluidsynth_laden(std::string* warum = nullptr);
// The table, once fluidsynth_laden has given one (every synthesizer comes from it).
const Fluidsynth& fluid();

// Tests: the soname that fluidsynth_laden opens instead (nullptr: the real
// one again), to see the media layer without a usable FluidSynth. A table
// already given stays valid.
void fluid_soname_vortaeuschen(const char* soname);

}  // namespace plattform::medien_intern
