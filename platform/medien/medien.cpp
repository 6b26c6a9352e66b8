// The one output of a program and the synthesizer behind it.
//
// One FluidSynth synthesizer holds the one SoundFont; every MIDI player plays
// on a set of 16 channels of its own, so that two players never hold two
// copies of the SoundFont. The output is the SDL2 audio device; without one
// (or with `stumm`) a silent output renders by the clock, so that positions,
// ends of tunes and completions behave exactly as with sound. FluidSynth
// and SDL2 are opened at run time (fluid_laden.h, sdl_laden.h): FluidSynth
// when the first synthesizer is made, SDL2 when the device is opened.
#include <dlfcn.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "basis/dateien.h"
#include "platform/medien/medien_intern.h"
#include "platform/medien/sdl_laden.h"

namespace plattform {

using namespace medien_intern;

namespace {

// Renders by the clock on the window's thread: at each look the output
// catches up with the clock. After a stall (a debugger, a stopped process)
// it renders only the last HOECHSTENS_NACHZIEHEN_MS of the gap and skips the
// rest unheard, so that the window is not held up; the players still move on
// with the clock.
class UhrAusgabe : public Ausgabe {
public:
    UhrAusgabe(Medien::Intern& m, std::int64_t start_ms) : m_(m), start_ms_(start_ms), puffer_(2 * 1024) {}
    void sperren() override { sperre_.lock(); }
    void entsperren() override { sperre_.unlock(); }
    void takt(std::int64_t jetzt_ms) override { nachziehen(jetzt_ms); }
    void nachziehen(std::int64_t jetzt_ms) override {
        const std::int64_t ziel = (jetzt_ms - start_ms_) * m_.abtastrate / 1000;
        std::lock_guard<std::mutex> l(sperre_);
        const std::int64_t hoechstens = std::int64_t{HOECHSTENS_NACHZIEHEN_MS} * m_.abtastrate / 1000;
        if (ziel - fertig_ > hoechstens) {
            m_.ueberspringen(ziel - fertig_ - hoechstens);
            fertig_ = ziel - hoechstens;
        }
        while (fertig_ < ziel) {
            const int n = static_cast<int>(std::min<std::int64_t>(ziel - fertig_, 1024));
            m_.rendern(puffer_.data(), n);
            fertig_ += n;
        }
    }

private:
    Medien::Intern& m_;
    std::int64_t start_ms_;
    std::int64_t fertig_ = 0;
    std::vector<float> puffer_;
    std::mutex sperre_;
};

// Renders on a thread of its own, paced by the clock: each look publishes how
// far the clock has gone, and the thread renders up to there.
class FadenAusgabe : public Ausgabe {
public:
    FadenAusgabe(Medien::Intern& m, std::int64_t start_ms)
        : m_(m), start_ms_(start_ms), puffer_(2 * 512), faden_([this] { laufen(); }) {}
    ~FadenAusgabe() override {
        ende_.store(true, std::memory_order_release);
        ziel_.fetch_add(1, std::memory_order_release);
        ziel_.notify_all();
        faden_.join();
    }
    void sperren() override { sperre_.lock(); }
    void entsperren() override { sperre_.unlock(); }
    bool nebenher() const override { return true; }
    void takt(std::int64_t jetzt_ms) override {
        ziel_.store((jetzt_ms - start_ms_) * m_.abtastrate / 1000, std::memory_order_release);
        ziel_.notify_all();
    }
    void abwarten() override {
        const std::int64_t ziel = ziel_.load(std::memory_order_acquire);
        for (;;) {
            const std::int64_t f = fertig_.load(std::memory_order_acquire);
            if (f >= ziel) return;
            fertig_.wait(f, std::memory_order_acquire);
        }
    }

private:
    void laufen() {
        std::int64_t fertig = 0;
        while (!ende_.load(std::memory_order_acquire)) {
            const std::int64_t ziel = ziel_.load(std::memory_order_acquire);
            if (fertig >= ziel) {
                ziel_.wait(ziel, std::memory_order_acquire);
                continue;
            }
            const int n = static_cast<int>(std::min<std::int64_t>(ziel - fertig, 512));
            {
                std::lock_guard<std::mutex> l(sperre_);
                m_.rendern(puffer_.data(), n);
            }
            fertig += n;
            fertig_.store(fertig, std::memory_order_release);
            fertig_.notify_all();
        }
    }

    Medien::Intern& m_;
    std::int64_t start_ms_;
    std::vector<float> puffer_;
    std::mutex sperre_;
    std::atomic<std::int64_t> ziel_{0};
    std::atomic<std::int64_t> fertig_{0};
    std::atomic<bool> ende_{false};
    std::thread faden_;
};

// The SDL2 audio device. SDL calls the callback on its own thread with the
// device lock held; SDL_LockAudioDevice keeps the callback out. A device that
// has gone away is uncoupled first (its callback renders silence from then
// on) and closed later: closing waits for SDL's thread, which a dead backend
// may hold up.
class SdlAusgabe : public Ausgabe {
public:
    static std::unique_ptr<SdlAusgabe> oeffnen(Medien::Intern& m, const Sdl& sdl) {
        auto a = std::unique_ptr<SdlAusgabe>(new SdlAusgabe(m, sdl));
        SDL_AudioSpec wunsch{};
        wunsch.freq = m.abtastrate;
        wunsch.format = AUDIO_F32SYS;
        wunsch.channels = 2;
        wunsch.samples = 1024;
        wunsch.callback = &SdlAusgabe::rueckruf;
        wunsch.userdata = a.get();
        SDL_AudioSpec erhalten{};
        // No allowed changes: SDL converts to whatever the hardware wants, and
        // the callback always sees 32-bit float stereo at our rate.
        a->geraet_ = sdl.SDL_OpenAudioDevice(nullptr, 0, &wunsch, &erhalten, 0);
        if (a->geraet_ == 0) return nullptr;
        a->frames_ = erhalten.samples;
        return a;
    }
    // The device opens paused; from here on the callback renders.
    void starten() { sdl_.SDL_PauseAudioDevice(geraet_, 0); }
    ~SdlAusgabe() override {
        if (geraet_ != 0) sdl_.SDL_CloseAudioDevice(geraet_);
    }
    void sperren() override { sdl_.SDL_LockAudioDevice(geraet_); }
    void entsperren() override { sdl_.SDL_UnlockAudioDevice(geraet_); }
    void takt(std::int64_t) override {}
    bool geraet() const override { return true; }
    bool nebenher() const override { return true; }
    bool verloren() const override { return sdl_.SDL_GetAudioDeviceStatus(geraet_) == SDL_AUDIO_STOPPED; }
    void abkoppeln() override {
        sdl_.SDL_LockAudioDevice(geraet_);
        abgekoppelt_ = true;
        sdl_.SDL_UnlockAudioDevice(geraet_);
    }
    double latenz_s() const override { return static_cast<double>(frames_) / m_.abtastrate; }

private:
    SdlAusgabe(Medien::Intern& m, const Sdl& sdl) : m_(m), sdl_(sdl) {}
    static void rueckruf(void* daten, Uint8* strom, int bytes) {
        auto* a = static_cast<SdlAusgabe*>(daten);
        if (a->abgekoppelt_) {
            std::memset(strom, 0, static_cast<std::size_t>(bytes));
            return;
        }
        a->m_.rendern(reinterpret_cast<float*>(strom), bytes / static_cast<int>(2 * sizeof(float)));
    }
    Medien::Intern& m_;
    const Sdl& sdl_;
    SDL_AudioDeviceID geraet_ = 0;
    int frames_ = 1024;
    bool abgekoppelt_ = false;  // with the device locked
};

// ALSA writes a few lines to stderr for every missing sound card while SDL
// looks for a device; a machine without sound gets our one line instead.
void alsa_still(const char*, int, const char*, int, const char*, ...) {}
void alsa_meldungen_aus() {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;  // stays loaded: SDL opens the same library
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (auto* setzen = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
        setzen(&alsa_still);
}

// FluidSynth's own messages. Left to itself it prints every one, and a synthesizer
// in trouble repeats the same warning for every note (tens of megabytes a
// second): each kind is printed once here, in FluidSynth's own form. A kind
// is the level and the text with its numbers left out; after
// HOECHSTE_MELDUNGSARTEN kinds one line says that no more are shown.
// FluidSynth calls this on any thread (the audio thread, the loading thread).
constexpr std::size_t HOECHSTE_MELDUNGSARTEN = 32;
struct Fluidmeldungen {
    std::mutex sperre;
    std::set<std::string> gezeigt;
    bool voll = false;
};
Fluidmeldungen& fluidmeldungen() {
    static Fluidmeldungen m;
    return m;
}
void fluid_meldung(int stufe, const char* text, void*) {
    if (!text) return;
    std::string art = std::to_string(stufe) + ':';
    for (const char* z = text; *z; ++z) {
        if (*z >= '0' && *z <= '9') {
            if (art.back() != '#') art.push_back('#');
        } else {
            art.push_back(*z);
        }
    }
    Fluidmeldungen& m = fluidmeldungen();
    const std::lock_guard<std::mutex> l(m.sperre);
    if (m.gezeigt.count(art)) return;
    if (m.gezeigt.size() >= HOECHSTE_MELDUNGSARTEN) {
        if (!m.voll) std::fprintf(stderr, "fluidsynth: weitere Meldungen von FluidSynth werden nicht gezeigt\n");
        m.voll = true;
        return;
    }
    m.gezeigt.insert(std::move(art));
    const char* name = stufe == FLUID_PANIC ? "panic" : stufe == FLUID_ERR ? "error" : stufe == FLUID_WARN ? "warning" : "info";
    std::fprintf(stderr, "fluidsynth: %s: %s\n", name, text);
}
void fluid_meldungen_umleiten() {
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        for (int stufe : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO}) fluid().fluid_set_log_function(stufe, &fluid_meldung, nullptr);
        fluid().fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    });
}

// Whether this thread is inside rendern (see Audiofadenzaehler).
thread_local bool rendert = false;
struct Rendert {
    Rendert() { rendert = true; }
    ~Rendert() { rendert = false; }
};
void fluid_freigabe(int, const char* text, void*) {
    if (!text || std::strncmp(text, "Unloading sample", 16) != 0) return;
    Audiofadenzaehler& z = audiofaden_zaehler();
    z.freigegeben_ueberall.fetch_add(1, std::memory_order_relaxed);
    if (rendert) z.freigegeben.fetch_add(1, std::memory_order_relaxed);
}

// A SoundFont (SF2 or SF3) begins "RIFF", four bytes of length, "sfbk", as
// FluidSynth checks it: looked at here, so that the search for one on the
// window's thread does not open FluidSynth.
bool ist_soundfont(const std::filesystem::path& p) {
    std::error_code f;
    if (!std::filesystem::is_regular_file(p, f)) return false;
    const auto [kopf, fehler] = datei_anfang_lesen(p, 12);
    return !fehler && kopf.size() == 12 && std::memcmp(kopf.data(), "RIFF", 4) == 0 &&
           std::memcmp(kopf.data() + 8, "sfbk", 4) == 0;
}

// One synthesizer with its SoundFont outlives its media layer, so that the
// next media layer of the process (tests make one after another) need not
// load the SoundFont again. Media layers that live at the same time each
// have their own.
struct Vorrat {
    std::mutex sperre;
    fluid_settings_t* einstellungen = nullptr;
    fluid_synth_t* synth = nullptr;
    int nummer = -1;
    std::filesystem::path soundfont;
    int abtastrate = 0;
    bool ganz = false;
    void leeren() {
        if (synth) fluid().delete_fluid_synth(synth);
        if (einstellungen) fluid().delete_fluid_settings(einstellungen);
        synth = nullptr;
        einstellungen = nullptr;
    }
    ~Vorrat() { leeren(); }
};
Vorrat& vorrat() {
    static Vorrat v;
    return v;
}

bool synth_aus_vorrat(const std::filesystem::path& soundfont, int abtastrate, bool ganz, Synthladung& l) {
    Vorrat& v = vorrat();
    std::lock_guard<std::mutex> sperre(v.sperre);
    if (!v.synth || v.soundfont != soundfont || v.abtastrate != abtastrate || v.ganz != ganz) return false;
    l.einstellungen = std::exchange(v.einstellungen, nullptr);
    l.synth = std::exchange(v.synth, nullptr);
    l.nummer = v.nummer;
    return true;
}

// The loading thread runs beside the start-up of the program and gives way
// to it: the lowest priority, and one OpenMP thread for FluidSynth's sample
// loading (more load no faster). FluidSynth is opened before, at the
// thread's first priority: the opening holds the dynamic loader's lock,
// which any thread that opens a library (Qt's plugins) waits for. The OpenMP
// runtime is FluidSynth's, opened with it: it is looked up there, not loaded.
void als_nebenfaden() {
    const bool da = fluidsynth_laden() != nullptr;
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
    if (!da) return;
    void* omp = dlopen("libgomp.so.1", RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
    if (!omp) return;
    if (auto* setzen = reinterpret_cast<void (*)(int)>(dlsym(omp, "omp_set_num_threads"))) setzen(1);
    dlclose(omp);
}

void synth_in_vorrat(Medien::Intern& m) {
    if (!m.synth) return;
    if (m.soundfont_nummer < 0) {
        fluid().delete_fluid_synth(m.synth);
        fluid().delete_fluid_settings(m.fluid_einstellungen);
        return;
    }
    Vorrat& v = vorrat();
    std::lock_guard<std::mutex> l(v.sperre);
    v.leeren();
    v.einstellungen = m.fluid_einstellungen;
    v.synth = m.synth;
    v.nummer = m.soundfont_nummer;
    v.soundfont = m.soundfont_pfad;
    v.abtastrate = m.abtastrate;
    v.ganz = m.einstellungen.ganze_soundfont;
}

// Gives the memory of freed samples back to the system: the allocator keeps
// freed blocks of its arenas for later, and a tune's samples take megabytes.
// Called outside `ladesperre`, never while rendering.
void speicher_zurueckgeben() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Whether the SoundFont has the preset.
bool hat_preset(fluid_sfont_t* sf, int bank, int programm) {
    return sf && fluid().fluid_sfont_get_preset(sf, bank, programm) != nullptr;
}

// The preset the synthesizer selects when a channel asks for this one: a
// missing drum kit gives the standard kit, a missing melodic preset the same
// program of bank 0, else the first preset of bank 0. {-1, -1}: none.
std::pair<int, int> preset_waehlen(fluid_sfont_t* sf, int bank, int programm) {
    if (hat_preset(sf, bank, programm)) return {bank, programm};
    std::pair<int, int> ersatz = bank == 128 ? std::pair{128, 0} : hat_preset(sf, 0, programm) ? std::pair{0, programm} : std::pair{0, 0};
    return hat_preset(sf, ersatz.first, ersatz.second) ? ersatz : std::pair{-1, -1};
}

}  // namespace

namespace medien_intern {

Presetplan::Presetplan(std::vector<std::pair<int, int>> p, const std::vector<std::pair<int, int>>& standard)
    : programme(std::move(p)) {
    programme.insert(programme.begin(), standard.begin(), standard.end());
    gehalten = std::make_unique<std::atomic<bool>[]>(programme.size());
}

bool Presetplan::erlaubt(int bank, int programm) const {
    for (std::size_t i = 0; i < programme.size(); ++i) {
        if (programme[i].first == bank && programme[i].second == programm) return gehalten[i].load(std::memory_order_relaxed);
    }
    return false;
}

void Presetplan::alle_erlauben() {
    for (std::size_t i = 0; i < programme.size(); ++i) gehalten[i].store(true, std::memory_order_relaxed);
}

Audiofadenzaehler& audiofaden_zaehler() {
    static Audiofadenzaehler z;
    return z;
}

void freigaben_verfolgen(bool an) {
    if (!fluidsynth_laden()) return;
    fluid_meldungen_umleiten();
    fluid().fluid_set_log_function(FLUID_DBG, an ? &fluid_freigabe : nullptr, nullptr);
}

bool im_rendern() { return rendert; }

void fluid_meldungen_vergessen() {
    Fluidmeldungen& m = fluidmeldungen();
    const std::lock_guard<std::mutex> l(m.sperre);
    m.gezeigt.clear();
    m.voll = false;
}

std::filesystem::path soundfont_suchen(const std::filesystem::path& gewuenscht, const std::filesystem::path& wurzel) {
    if (!gewuenscht.empty()) return ist_soundfont(gewuenscht) ? gewuenscht : std::filesystem::path{};
    const std::filesystem::path zuerst = wurzel / "usr/share/sounds/sf2/default-GM.sf2";
    if (ist_soundfont(zuerst)) return zuerst;
    const std::pair<const char*, const char*> orte[] = {
        {"usr/share/sounds/sf2", ".sf2"}, {"usr/share/soundfonts", ".sf2"}, {"usr/local/share/soundfonts", ".sf2"},
        {"usr/share/sounds/sf3", ".sf3"}, {"usr/share/soundfonts", ".sf3"}, {"usr/share/sounds/sf2", ".sf3"},
    };
    for (const auto& [ordner_name, endung] : orte) {
        const std::filesystem::path ordner = wurzel / ordner_name;
        std::error_code f;
        std::vector<std::filesystem::path> kandidaten;
        for (std::filesystem::directory_iterator it(ordner, f), ende; !f && it != ende; it.increment(f)) {
            if (it->path().extension() == endung) kandidaten.push_back(it->path());
        }
        // "default.sf2" (the Arch way) first, then by name.
        std::sort(kandidaten.begin(), kandidaten.end(), [](const auto& a, const auto& b) {
            const bool da = a.stem() == "default", db = b.stem() == "default";
            return da != db ? da : a < b;
        });
        for (const auto& k : kandidaten) {
            if (ist_soundfont(k)) return k;
        }
    }
    return {};
}

}  // namespace medien_intern

namespace {

// The sample headers of an SF2 file ("shdr" in LIST pdta): where their bytes
// lie in the file, the bytes, and the file's format version ("ifil").
struct Samplekoepfe {
    long long ab = -1;
    std::vector<unsigned char> bytes;
    int version = 0;
};
constexpr std::size_t KOPF = 46;  // bytes of one sample header
// FluidSynth reads a sample alone from its start to this many points past
// its end (the silence the format asks for after each sample) and plays
// them as part of the sample; read whole, a sample ends at its end.
constexpr std::uint32_t NACHLAUF = 46;

std::uint32_t u32_aus(const unsigned char* b) {
    return b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t{b[3]} << 24);
}
void u32_in(unsigned char* b, std::uint32_t w) {
    for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(w >> (8 * i));
}

bool samplekoepfe_lesen(std::FILE* f, Samplekoepfe& k) {
    auto lesen = [&](long long pos, unsigned char* b, std::size_t n) {
        return fseeko(f, static_cast<off_t>(pos), SEEK_SET) == 0 && std::fread(b, 1, n, f) == n;
    };
    auto ist = [](const unsigned char* b, const char* id) { return std::memcmp(b, id, 4) == 0; };
    unsigned char kopf[12];
    if (!lesen(0, kopf, 12) || !ist(kopf, "RIFF") || !ist(kopf + 8, "sfbk")) return false;
    // The chunks of the file, then the sub-chunks of each LIST.
    const long long ende = 8 + static_cast<long long>(u32_aus(kopf + 4));
    for (long long pos = 12; pos + 12 <= ende;) {
        if (!lesen(pos, kopf, 12)) return false;
        const long long groesse = u32_aus(kopf + 4);
        if (ist(kopf, "LIST")) {
            const long long listenende = std::min(ende, pos + 8 + groesse);
            for (long long u = pos + 12; u + 8 <= listenende;) {
                unsigned char unter[8];
                if (!lesen(u, unter, 8)) return false;
                const std::uint32_t n = u32_aus(unter + 4);
                if (ist(unter, "ifil") && n >= 4) {
                    unsigned char v[2];
                    if (!lesen(u + 8, v, 2)) return false;
                    k.version = v[0] | (v[1] << 8);
                }
                if (ist(unter, "shdr")) {
                    if (n < 2 * KOPF || n > (std::uint32_t{1} << 24)) return false;
                    k.ab = u + 8;
                    k.bytes.resize(n);
                    return lesen(k.ab, k.bytes.data(), n);
                }
                u += 8 + n + (n & 1);
            }
        }
        pos += 8 + groesse + (groesse & 1);
    }
    return false;
}

// Calls `je` with the offset of every sample header that has data in the
// file (not the last one, which ends the list, nor samples in ROM).
template <typename F>
void je_sample(const std::vector<unsigned char>& b, F&& je) {
    for (std::size_t o = 0; o + 2 * KOPF <= b.size(); o += KOPF) {
        const unsigned typ = b[o + 44] | (b[o + 45] << 8);
        if (!(typ & 0x8000)) je(o);
    }
}

// The SoundFont as FluidSynth reads it preset by preset: every sample's end
// NACHLAUF points earlier, so that what FluidSynth reads past the end is the
// sample's own last points. Only the sample headers differ from the file.
struct Sf2Lesen {
    std::FILE* f = nullptr;
    long long ab = -1;
    std::vector<unsigned char> koepfe;
};

void* sf2_oeffnen(const char* name) {
    if (im_rendern()) audiofaden_zaehler().geladen.fetch_add(1, std::memory_order_relaxed);
    std::FILE* f = std::fopen(name, "rb");
    if (!f) return nullptr;
    auto* d = new (std::nothrow) Sf2Lesen;
    if (!d) {
        std::fclose(f);
        return nullptr;
    }
    d->f = f;
    Samplekoepfe k;
    if (samplekoepfe_lesen(f, k)) {
        je_sample(k.bytes, [&](std::size_t o) { u32_in(&k.bytes[o + 24], u32_aus(&k.bytes[o + 24]) - NACHLAUF); });
        d->ab = k.ab;
        d->koepfe = std::move(k.bytes);
    }
    if (fseeko(f, 0, SEEK_SET) != 0) {
        std::fclose(f);
        delete d;
        return nullptr;
    }
    return d;
}

int sf2_lesen(void* puffer, fluid_long_long_t anzahl, void* h) {
    auto* d = static_cast<Sf2Lesen*>(h);
    const long long pos = ftello(d->f);
    if (anzahl < 0 || pos < 0) return FLUID_FAILED;
    const auto n = static_cast<std::size_t>(anzahl);
    if (std::fread(puffer, 1, n, d->f) != n) return FLUID_FAILED;
    // The part of the sample headers that the read covers comes from the changed ones.
    const long long von = std::max(pos, d->ab), bis = std::min(pos + anzahl, d->ab + static_cast<long long>(d->koepfe.size()));
    if (d->ab >= 0 && von < bis)
        std::memcpy(static_cast<unsigned char*>(puffer) + (von - pos), d->koepfe.data() + (von - d->ab),
                    static_cast<std::size_t>(bis - von));
    return FLUID_OK;
}

int sf2_suchen(void* h, fluid_long_long_t versatz, int woher) {
    return fseeko(static_cast<Sf2Lesen*>(h)->f, static_cast<off_t>(versatz), woher) == 0 ? FLUID_OK : FLUID_FAILED;
}

fluid_long_long_t sf2_wo(void* h) { return ftello(static_cast<Sf2Lesen*>(h)->f); }

int sf2_schliessen(void* h) {
    auto* d = static_cast<Sf2Lesen*>(h);
    std::fclose(d->f);
    delete d;
    return FLUID_OK;
}

}  // namespace

namespace medien_intern {

bool stueckweise_lesbar(const std::filesystem::path& soundfont) {
    std::FILE* f = std::fopen(soundfont.c_str(), "rb");
    if (!f) return false;
    Samplekoepfe k;
    const bool gelesen = samplekoepfe_lesen(f, k);
    std::fclose(f);
    // SF3 holds compressed samples, which FluidSynth reads to their end.
    if (!gelesen || k.version != 2) return false;
    bool passt = true;
    je_sample(k.bytes, [&](std::size_t o) {
        const std::uint32_t start = u32_aus(&k.bytes[o + 20]), ende = u32_aus(&k.bytes[o + 24]);
        const std::uint32_t schleife_an = u32_aus(&k.bytes[o + 28]), schleife_ende = u32_aus(&k.bytes[o + 32]);
        // FluidSynth takes a sample of fewer than 4 points for broken: the end
        // moved earlier must leave 4. A loop past the end is kept when the
        // whole SoundFont is read, cut back when the sample is read alone.
        if (ende < start || ende - start < NACHLAUF + 4 || schleife_an > ende || schleife_ende > ende) passt = false;
    });
    return passt;
}

Synthladung synth_laden(const std::filesystem::path& soundfont, int abtastrate, bool ganze_soundfont) {
    Synthladung l;
    const Fluidsynth* fl = fluidsynth_laden(&l.ohne_fluidsynth);
    if (!fl) return l;  // no synthesizer: the music stays silent
    fluid_meldungen_umleiten();
    // The FluidSynth versions whose reading of a sample alone is known (see
    // NACHLAUF); with another one the SoundFont is read whole.
    int haupt = 0, neben = 0, klein = 0;
    fl->fluid_version(&haupt, &neben, &klein);
    const bool nachlauf_bekannt = haupt == 2 && neben >= 1 && neben <= 3;
    l.nach_bedarf = !ganze_soundfont && !soundfont.empty() && nachlauf_bekannt && stueckweise_lesbar(soundfont);
    if (!soundfont.empty() && synth_aus_vorrat(soundfont, abtastrate, ganze_soundfont, l)) {
        // A synthesizer of an earlier media layer of this process, with the
        // SoundFont loaded: silence it and let its effects ring out unheard.
        fl->fluid_synth_system_reset(l.synth);
        std::vector<float> block(2 * ABSCHNITT);
        for (int still = 0, n = 0; still < 16 && n < 5 * abtastrate / ABSCHNITT; ++n) {
            fl->fluid_synth_write_float(l.synth, ABSCHNITT, block.data(), 0, 2, block.data(), 1, 2);
            float spitze = 0;
            for (float x : block) spitze = std::max(spitze, std::fabs(x));
            still = spitze < 1e-7f ? still + 1 : 0;
        }
    } else {
        l.einstellungen = fl->new_fluid_settings();
        fl->fluid_settings_setnum(l.einstellungen, "synth.sample-rate", abtastrate);
        fl->fluid_settings_setint(l.einstellungen, "synth.midi-channels", 16 * KANALSAETZE + HALTEKANAELE);
        // The sample data is not pinned: that needs rights a game does not have.
        fl->fluid_settings_setint(l.einstellungen, "synth.lock-memory", 0);
        // Only the samples of the selected presets are read (see medien_intern.h),
        // through a loader that gives FluidSynth each sample's end NACHLAUF
        // points earlier: it reads and plays exactly the points it plays when
        // it reads the whole SoundFont.
        fluid_sfloader_t* lader = nullptr;
        if (l.nach_bedarf) {
            lader = fl->new_fluid_defsfloader(l.einstellungen);
            if (!lader || fl->fluid_sfloader_set_callbacks(lader, sf2_oeffnen, sf2_lesen, sf2_suchen, sf2_wo, sf2_schliessen) != FLUID_OK) {
                if (lader) fl->delete_fluid_sfloader(lader);
                lader = nullptr;
                l.nach_bedarf = false;
            }
        }
        fl->fluid_settings_setint(l.einstellungen, "synth.dynamic-sample-loading", l.nach_bedarf ? 1 : 0);
        l.synth = fl->new_fluid_synth(l.einstellungen);
        if (lader && l.synth) {
            fl->fluid_synth_add_sfloader(l.synth, lader);  // tried before FluidSynth's own; the synthesizer owns it
        } else if (lader) {
            fl->delete_fluid_sfloader(lader);
        }
        // No channel selects a preset yet: FluidSynth's reset of the programs
        // would select the first piano on every channel and so read its samples.
        if (!soundfont.empty()) l.nummer = std::max(fl->fluid_synth_sfload(l.synth, soundfont.c_str(), 0), -1);
    }
    // Nor on a synthesizer of an earlier media layer (its reset selected the
    // first piano, its holding channels still hold presets): the samples no
    // channel selects any more are freed here, not on the audio thread.
    for (int c = 0; c < 16 * KANALSAETZE + HALTEKANAELE; ++c) fl->fluid_synth_unset_program(l.synth, c);
    speicher_zurueckgeben();
    for (int satz = 0; satz < KANALSAETZE; ++satz) {
        for (int k = 0; k < 16; ++k) {
            const int c = 16 * satz + k;
            fl->fluid_synth_set_channel_type(l.synth, c, k == 9 ? CHANNEL_TYPE_DRUM : CHANNEL_TYPE_MELODIC);
            fl->fluid_synth_bank_select(l.synth, c, k == 9 ? 128 : 0);
        }
    }
    fl->fluid_synth_get_cc(l.synth, 0, 91, &l.hall);
    fl->fluid_synth_get_cc(l.synth, 0, 93, &l.chor);
    return l;
}

}  // namespace medien_intern

Medien::Intern::Intern(Uhr& u, MedienEinstellungen e)
    : uhr(u), einstellungen(std::move(e)), abtastrate(std::clamp(einstellungen.abtastrate, 8000, 192000)) {
    soundfont_pfad = soundfont_suchen(einstellungen.soundfont);
    const bool beiseite = !soundfont_pfad.empty() && einstellungen.soundfont_laden != MedienEinstellungen::Laden::sofort;
    laden_zurueck = beiseite && einstellungen.laden_spaeter;
    if (beiseite && !laden_zurueck) lader_starten();
    try {
        preset_faden = std::thread([this] { preset_laufen(); });
    } catch (const std::system_error&) {
        // No thread to be had: presets are read on the window's thread.
    }
    if (!lader.joinable() && !laden_zurueck)
        synth_einsetzen(synth_laden(soundfont_pfad, abtastrate, einstellungen.ganze_soundfont));

    if (!einstellungen.stumm && !einstellungen.geraet_spaeter) geraet_oeffnen();
    if (!ausgabe) ausgabe_setzen(stille_ausgabe());
    abfrage = std::make_unique<Zeitgeber>(uhr, BILDTAKT_MS, [this] { takt(); });
    abfrage->starten();
}

void Medien::Intern::lader_starten() {
    try {
        lader = std::thread([this, pfad = soundfont_pfad, rate = abtastrate, ganz = einstellungen.ganze_soundfont] {
            als_nebenfaden();
            ladung = synth_laden(pfad, rate, ganz);
            geladen.store(true, std::memory_order_release);
            geladen.notify_all();
        });
    } catch (const std::system_error&) {
        // No thread to be had: the caller loads it on its own thread.
    }
}

void Medien::Intern::laden_beginnen() {
    if (!std::exchange(laden_zurueck, false)) return;
    lader_starten();
    if (lader.joinable()) return;
    vor_befehl();
    synth_einsetzen(synth_laden(soundfont_pfad, abtastrate, einstellungen.ganze_soundfont));
}

Medien::Intern::~Intern() {
    if (preset_faden.joinable()) {
        {
            const std::lock_guard<std::mutex> l(preset_zustand);
            preset_ende = true;
        }
        preset_signal.notify_all();
        preset_faden.join();
    }
    abfrage.reset();
    ausgabe.reset();  // no more rendering from here on
    for (Quelle* q : angemeldet) q->trennen();
    angemeldet.clear();
    if (lader.joinable()) {
        // The window closes while the SoundFont loads: wait for it, so that
        // the next media layer of the process finds it.
        lader.join();
        fluid_einstellungen = ladung.einstellungen;
        synth = ladung.synth;
        soundfont_nummer = ladung.nummer;
    }
    // A dead device's close gets a little while; one that hangs is left to
    // the end of the process, and SDL stays up for it.
    bool alle_zu = true;
    for (Schliessen& z : schliessen) {
        if (z.fertig.wait_for(std::chrono::seconds(2)) == std::future_status::ready) {
            z.faden.join();
        } else {
            z.faden.detach();
            alle_zu = false;
        }
    }
    if (sdl_an && alle_zu) sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
    synth_in_vorrat(*this);
}

std::unique_ptr<Ausgabe> Medien::Intern::stille_ausgabe() {
    if (einstellungen.eigener_faden) return std::make_unique<FadenAusgabe>(*this, uhr.jetzt_ms());
    return std::make_unique<UhrAusgabe>(*this, uhr.jetzt_ms());
}

void Medien::Intern::geraet_oeffnen() {
    if (einstellungen.stumm || geraet_offen_versucht) return;
    geraet_offen_versucht = true;
    auto kein_geraet = [](const char* warum) {
        std::fprintf(stderr, "Morvandel: kein Audiogerät (%s); Musik und Klänge laufen stumm nach der Uhr.\n", warum);
    };
    std::string warum;
    sdl = sdl_laden(&warum);
    if (!sdl) return kein_geraet(warum.c_str());
    // SDL must not take SIGINT and SIGTERM from the program.
    sdl->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl->SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Morvandel");
    alsa_meldungen_aus();
    std::unique_ptr<SdlAusgabe> neu;
    if (sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        sdl_an = true;
        neu = SdlAusgabe::oeffnen(*this, *sdl);
    }
    if (!neu) return kein_geraet(sdl->SDL_GetError());
    // From the silent output (if any) to the device: the silent one renders
    // up to now and stops; the device's callback goes on from there.
    if (ausgabe) ausgabe->nachziehen(uhr.jetzt_ms());
    SdlAusgabe& geraet = *neu;
    ausgabe_setzen(std::move(neu));
    geraet.starten();
}

void Medien::Intern::geraet_verloren() {
    std::unique_ptr<Ausgabe> tot = std::move(ausgabe);
    tot->abkoppeln();
    ausgabe_setzen(stille_ausgabe());
    std::fprintf(stderr,
                 "Morvandel: das Audiogerät ist nicht mehr da; Musik und Klänge laufen stumm nach der Uhr weiter.\n");
    std::promise<void> zu;
    std::future<void> fertig = zu.get_future();
    std::function<void()> vorher = vor_dem_schliessen;
    auto* roh = tot.release();
    try {
        std::thread faden([roh, zu = std::move(zu), vorher]() mutable {
            if (vorher) vorher();
            delete roh;
            zu.set_value();
        });
        schliessen.push_back({std::move(faden), std::move(fertig)});
    } catch (const std::system_error&) {
        if (vorher) vorher();
        delete roh;  // no thread to be had: closed here
    }
}

void Medien::Intern::synth_einsetzen(Synthladung l) {
    if (ausgabe) sperren();
    fluid_einstellungen = l.einstellungen;
    synth = l.synth;
    soundfont_nummer = l.nummer;
    standard_hall = l.hall;
    standard_chor = l.chor;
    samples_nach_bedarf = l.nach_bedarf;
    for (int satz = 0; satz < KANALSAETZE; ++satz) kanaele_zuruecksetzen(satz);
    synth_bereit = true;
    for (Quelle* q : quellen) {
        if (q) q->synth_da();
    }
    if (ausgabe) entsperren();
    if (!l.ohne_fluidsynth.empty()) {
        std::fprintf(stderr,
                     "Morvandel: FluidSynth nicht ladbar (%s); die Musik bleibt stumm. Abhilfe: Paket libfluidsynth3 "
                     "installieren.\n",
                     l.ohne_fluidsynth.c_str());
    } else if (soundfont_nummer < 0) {
        soundfont_meldung();
    }
    // From here on the preset thread reads the presets asked for.
    {
        const std::lock_guard<std::mutex> sperre(preset_zustand);
        preset_synth = synth;
        preset_synth_da = true;
    }
    preset_signal.notify_all();
    if (!nebenher_gerendert.load(std::memory_order_acquire)) presets_abwarten();
}

void Medien::Intern::ausgabe_setzen(std::unique_ptr<Ausgabe> neu) {
    ausgabe = std::move(neu);
    nebenher_gerendert.store(ausgabe && ausgabe->nebenher(), std::memory_order_release);
}

std::uint32_t Medien::Intern::presets_wuenschen(int satz, std::shared_ptr<Presetplan> plan) {
    if (satz < 0 || satz >= KANALSAETZE || !plan) return 0;
    std::uint32_t nummer = ++presetnummer[satz];
    if (nummer == 0) nummer = ++presetnummer[satz];  // 0 is "nothing to wait for"
    if (!preset_faden.joinable()) {
        // No thread to be had: read here. Before the synthesizer is there,
        // nothing can be held; the tune selects its presets itself then.
        const std::lock_guard<std::mutex> sperre(preset_zustand);
        if (synth) {
            presets_halten(synth, satz, nummer, *plan);
        } else {
            plan->alle_erlauben();
        }
        presets_da[satz].store(nummer, std::memory_order_release);
        return nummer;
    }
    {
        const std::lock_guard<std::mutex> sperre(preset_zustand);
        presetwuensche[satz].gewuenscht = nummer;
        presetwuensche[satz].plan = std::move(plan);
    }
    preset_signal.notify_all();
    // The output renders on this thread: nothing renders while it waits, and
    // the tune starts at once.
    if (!nebenher_gerendert.load(std::memory_order_acquire)) presets_abwarten();
    return nummer;
}

bool Medien::Intern::presets_bereit(int satz, std::uint32_t nummer) const {
    if (nummer == 0 || satz < 0 || satz >= KANALSAETZE) return true;
    return static_cast<std::int32_t>(presets_da[satz].load(std::memory_order_acquire) - nummer) >= 0;
}

void Medien::Intern::presets_abwarten() {
    if (!preset_faden.joinable()) return;
    std::unique_lock<std::mutex> l(preset_zustand);
    preset_signal.wait(l, [this] {
        if (!preset_synth_da || preset_ende) return true;
        for (const Presetwunsch& w : presetwuensche) {
            if (w.gewuenscht != w.erledigt) return false;
        }
        return true;
    });
}

void Medien::Intern::presets_nachsehen() {
    // An output on a thread of its own is looked at by the preset thread.
    constexpr std::int64_t ABSTAND_MS = 100;
    if (nebenher_gerendert.load(std::memory_order_acquire) || offen_gemeldet.load(std::memory_order_acquire) == 0) return;
    const std::int64_t jetzt = uhr.jetzt_ms();
    if (jetzt - letzter_blick_ms < ABSTAND_MS) return;
    letzter_blick_ms = jetzt;
    std::unique_lock<std::mutex> l(preset_zustand);
    if (!preset_faden.joinable()) {
        presets_loslassen(synth);
        return;
    }
    const std::uint32_t blick = ++blick_gewuenscht;
    preset_signal.notify_all();
    preset_signal.wait(l, [&] { return preset_ende || !preset_synth_da || static_cast<std::int32_t>(blick_erledigt - blick) >= 0; });
}

void Medien::Intern::preset_laufen() {
    std::unique_lock<std::mutex> l(preset_zustand);
    for (;;) {
        int satz = -1;
        auto weiter = [&] {
            if (preset_ende) return true;
            if (!preset_synth_da) return false;
            for (int i = 0; i < KANALSAETZE; ++i) {
                if (presetwuensche[i].gewuenscht != presetwuensche[i].erledigt) {
                    satz = i;
                    return true;
                }
            }
            return blick_gewuenscht != blick_erledigt;
        };
        // Presets to let go while another thread renders: a look every few blocks.
        const bool loslassen_offen = offen_zahl > 0 && nebenher_gerendert.load(std::memory_order_acquire);
        if (loslassen_offen) {
            preset_signal.wait_for(l, std::chrono::milliseconds(4 * LADEFENSTER_US / 1000), weiter);
        } else {
            preset_signal.wait(l, weiter);
        }
        if (preset_ende) return;
        fluid_synth_t* s = preset_synth;
        if (satz < 0) {
            const std::uint32_t blick = blick_gewuenscht;
            if (s && (loslassen_offen || blick != blick_erledigt)) {
                l.unlock();
                presets_loslassen(s);
                l.lock();
            }
            if (blick != blick_erledigt) {
                blick_erledigt = blick;
                preset_signal.notify_all();
            }
            continue;
        }
        const std::uint32_t nummer = presetwuensche[satz].gewuenscht;
        const std::shared_ptr<Presetplan> plan = presetwuensche[satz].plan;
        l.unlock();
        presets_halten(s, satz, nummer, *plan);
        l.lock();
        presetwuensche[satz].erledigt = nummer;
        presets_da[satz].store(nummer, std::memory_order_release);
        preset_signal.notify_all();
    }
}

void Medien::Intern::nach_block_abwarten() {
    std::unique_lock<std::mutex> l(block_sperre);
    const std::uint64_t vorher = bloecke.load(std::memory_order_acquire);
    auf_block_warten.store(true, std::memory_order_release);
    // An output that renders no more (paused, gone) holds nothing up for long.
    block_signal.wait_for(l, std::chrono::milliseconds(50),
                          [&] { return bloecke.load(std::memory_order_acquire) != vorher; });
    auf_block_warten.store(false, std::memory_order_release);
}

// Samples are read (or freed) in the first part of the period after a block
// when another thread renders, so that the block after finds `ladesperre` free.
template <typename Ruf>
void Medien::Intern::lange_rufen(std::chrono::steady_clock::time_point& fenster, bool& im_fenster, Ruf&& ruf) {
    using Takt = std::chrono::steady_clock;
    if (nebenher_gerendert.load(std::memory_order_acquire) &&
        (!im_fenster || Takt::now() - fenster > std::chrono::microseconds(LADEFENSTER_US))) {
        nach_block_abwarten();
        fenster = Takt::now();
        im_fenster = true;
    }
    const std::lock_guard<std::mutex> sperre(ladesperre);
    ruf();
}

void Medien::Intern::presets_halten(fluid_synth_t* s, int satz, std::uint32_t nummer, Presetplan& plan) {
    if (!s || soundfont_nummer < 0 || !samples_nach_bedarf) {
        plan.alle_erlauben();  // nothing is read when a channel selects a preset
        return;
    }
    fluid_sfont_t* sf = fluid().fluid_synth_get_sfont_by_id(s, soundfont_nummer);
    // What each preset asked for selects (a missing one selects none and reads nothing).
    std::vector<std::pair<int, int>> gewaehlt(plan.programme.size());
    std::vector<std::pair<int, int>> neu;
    for (std::size_t i = 0; i < plan.programme.size(); ++i) {
        const std::pair<int, int> p = preset_waehlen(sf, plan.programme[i].first, plan.programme[i].second);
        gewaehlt[i] = p;
        if (p.first >= 0 && std::find(neu.begin(), neu.end(), p) == neu.end()) neu.push_back(p);
    }
    auto kanal_von = [&](const std::pair<int, int>& p) {
        for (int k = 0; k < HALTEKANAELE; ++k) {
            if ((gehalten_zahl[k] > 0 || loslassen[k].offen) && gehalten[k] == p) return k;
        }
        return -1;
    };
    std::chrono::steady_clock::time_point fenster{};
    bool im_fenster = false;
    // The new ones first, then the old ones are given up: a preset of both stays read.
    const std::vector<std::pair<int, int>> alt = std::move(satz_haelt[satz]);
    std::vector<std::pair<int, int>> haelt;
    for (const auto& p : neu) {
        const bool schon = std::find(alt.begin(), alt.end(), p) != alt.end();
        if (schon) {
            haelt.push_back(p);
            continue;
        }
        int k = kanal_von(p);
        if (k >= 0 && loslassen[k].offen) {
            loslassen[k] = {};  // wanted again before it was let go
            --offen_zahl;
        }
        if (k < 0) {
            k = 0;
            while (k < HALTEKANAELE && (gehalten_zahl[k] > 0 || loslassen[k].offen)) ++k;
            // Every holding channel taken: the tune's channels do not select the preset.
            if (k == HALTEKANAELE) continue;
            lange_rufen(fenster, im_fenster,
                        [&] { fluid().fluid_synth_program_select(s, 16 * KANALSAETZE + k, soundfont_nummer, p.first, p.second); });
            gehalten[k] = p;
        }
        ++gehalten_zahl[k];
        haelt.push_back(p);
    }
    for (std::size_t i = 0; i < plan.programme.size(); ++i) {
        const bool frei = gewaehlt[i].first < 0 || std::find(haelt.begin(), haelt.end(), gewaehlt[i]) != haelt.end();
        plan.gehalten[i].store(frei, std::memory_order_relaxed);
    }
    // Given up: let go once nothing uses them any more (see presets_loslassen).
    for (const auto& p : alt) {
        if (std::find(haelt.begin(), haelt.end(), p) != haelt.end()) continue;
        const int k = kanal_von(p);
        if (k < 0 || loslassen[k].offen || --gehalten_zahl[k] > 0) continue;
        loslassen[k] = {};
        loslassen[k].offen = true;
        for (int i = 0; i < KANALSAETZE; ++i)
            loslassen[k].bis[i] = i == satz ? nummer : presets_da[i].load(std::memory_order_acquire);
        ++offen_zahl;
    }
    satz_haelt[satz] = std::move(haelt);
    presets_loslassen(s);
    offen_gemeldet.store(offen_zahl, std::memory_order_release);
}

void Medien::Intern::presets_loslassen(fluid_synth_t* s) {
    if (offen_zahl == 0 || !s) return;
    // The tunes that asked for the preset before it was given up may still
    // select it until the audio thread has taken the tunes after them.
    auto genommen = [&](const Loslassen& l) {
        for (int i = 0; i < KANALSAETZE; ++i) {
            if (l.bis[i] != 0 &&
                static_cast<std::int32_t>(presets_genommen[i].load(std::memory_order_acquire) - l.bis[i]) < 0)
                return false;
        }
        return true;
    };
    bool pruefen = false;
    for (const Loslassen& l : loslassen) pruefen = pruefen || (l.offen && genommen(l));
    if (!pruefen) return;
    // The presets the players' channels select, and the voices that sound on them.
    const Fluidsynth& fl = fluid();
    std::vector<std::pair<int, int>> gewaehlt;
    std::vector<unsigned int> klingen;
    std::vector<fluid_voice_t*> liste(static_cast<std::size_t>(std::max(fl.fluid_synth_get_polyphony(s), 1)) + 1, nullptr);
    std::chrono::steady_clock::time_point fenster{};
    bool im_fenster = false;
    lange_rufen(fenster, im_fenster, [&] {
        for (int c = 0; c < 16 * KANALSAETZE; ++c) {
            fluid_preset_t* p = fl.fluid_synth_get_channel_preset(s, c);
            if (p && fl.fluid_sfont_get_id(fl.fluid_preset_get_sfont(p)) == soundfont_nummer)
                gewaehlt.push_back({fl.fluid_preset_get_banknum(p), fl.fluid_preset_get_num(p)});
        }
        fl.fluid_synth_get_voicelist(s, liste.data(), static_cast<int>(liste.size()) - 1, -1);
        for (fluid_voice_t* v : liste) {
            if (!v) break;
            if (fl.fluid_voice_get_channel(v) < 16 * KANALSAETZE) klingen.push_back(fl.fluid_voice_get_id(v));
        }
    });
    const std::uint64_t block = synth_bloecke.load(std::memory_order_acquire);
    bool freigegeben = false;
    for (int k = 0; k < HALTEKANAELE; ++k) {
        Loslassen& l = loslassen[k];
        if (!l.offen || !genommen(l)) continue;
        if (std::find(gewaehlt.begin(), gewaehlt.end(), gehalten[k]) != gewaehlt.end()) {
            l.erfasst = false;
            l.stimmen.clear();
            l.ab_block = 0;
            continue;
        }
        if (!l.erfasst) {
            l.stimmen = klingen;
            l.erfasst = true;
        } else {
            std::erase_if(l.stimmen, [&](unsigned int id) { return std::find(klingen.begin(), klingen.end(), id) == klingen.end(); });
        }
        if (!l.stimmen.empty()) continue;
        // A voice taken over for another note gives its sample back when the
        // synthesizer has rendered once more.
        if (l.ab_block == 0) l.ab_block = block + 2;
        if (block < l.ab_block) continue;
        lange_rufen(fenster, im_fenster, [&] { fl.fluid_synth_unset_program(s, 16 * KANALSAETZE + k); });
        l = {};
        --offen_zahl;
        freigegeben = true;
    }
    offen_gemeldet.store(offen_zahl, std::memory_order_release);
    if (freigegeben) speicher_zurueckgeben();
}

void Medien::Intern::soundfont_uebernehmen() {
    laden_beginnen();
    if (!lader.joinable()) return;
    lader.join();
    // What the silent output by the clock owes is rendered before: a tune
    // asked for starts now.
    vor_befehl();
    synth_einsetzen(std::exchange(ladung, Synthladung{}));
}

void Medien::Intern::soundfont_meldung() const {
    if (einstellungen.soundfont.empty()) {
        std::fprintf(stderr,
                     "Morvandel: keine SoundFont gefunden (/usr/share/sounds/sf2, /usr/share/soundfonts); "
                     "die Musik bleibt stumm. Abhilfe: Paket timgm6mb-soundfont oder fluid-soundfont-gm "
                     "installieren.\n");
    } else {
        std::fprintf(stderr,
                     "Morvandel: SoundFont %s nicht lesbar; die Musik bleibt stumm. Abhilfe: Paket "
                     "timgm6mb-soundfont oder fluid-soundfont-gm installieren.\n",
                     einstellungen.soundfont.c_str());
    }
}

void Medien::Intern::rendern(float* lr, int frames) {
    const auto beginn = std::chrono::steady_clock::now();
    const Rendert hier;
    bool mit_synth = false;
    // Until the synthesizer is there, and while the preset thread reads
    // samples, its sources stand still and it renders silence: no call here
    // waits for a load.
    std::unique_lock<std::mutex> frei(ladesperre, std::try_to_lock);
    const bool synth_frei = frei.owns_lock();
    std::array<Quelle*, HOECHSTE_QUELLEN> aktiv{};
    for (std::size_t i = 0; i < quellen.size(); ++i) {
        if (quellen[i] && ((synth_bereit && synth_frei) || !quellen[i]->braucht_synth())) aktiv[i] = quellen[i];
    }
    for (Quelle* q : aktiv) {
        if (q) q->befehle_abarbeiten();
    }
    for (int fertig = 0; fertig < frames;) {
        const int n = std::min(ABSCHNITT, frames - fertig);
        for (Quelle* q : aktiv) {
            if (q) q->vor_abschnitt(n);
        }
        float* p = lr + 2 * fertig;
        if (synth && synth_frei) {
            fluid().fluid_synth_write_float(synth, n, p, 0, 2, p, 1, 2);
            mit_synth = true;
        } else {
            std::fill(p, p + 2 * n, 0.0f);
        }
        fertig += n;
    }
    for (Quelle* q : aktiv) {
        if (q) q->mischen(lr, frames);
    }
    for (int i = 0; i < 2 * frames; ++i) lr[i] = std::clamp(lr[i], -1.0f, 1.0f);
    if (ton_aus.load(std::memory_order_relaxed)) std::fill(lr, lr + 2 * frames, 0.0f);
    for (Quelle* q : aktiv) {
        if (q) q->nach_block();
    }
    if (frei.owns_lock()) frei.unlock();
    if (abhoeren) abhoeren(lr, frames, gerendert);
    gerendert += frames;
    const std::int64_t dauer =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - beginn).count();
    if (dauer > laengster_block_ns.load(std::memory_order_relaxed))
        laengster_block_ns.store(dauer, std::memory_order_relaxed);
    if (mit_synth) synth_bloecke.fetch_add(1, std::memory_order_release);
    bloecke.fetch_add(1, std::memory_order_release);
    if (auf_block_warten.load(std::memory_order_acquire)) block_signal.notify_all();
}

void Medien::Intern::ueberspringen(std::int64_t frames) {
    const Rendert hier;
    std::unique_lock<std::mutex> frei(ladesperre, std::try_to_lock);
    const bool laeuft = synth_bereit && frei.owns_lock();
    for (Quelle* q : quellen) {
        if (q && (laeuft || !q->braucht_synth())) q->befehle_abarbeiten();
    }
    for (Quelle* q : quellen) {
        if (q && (laeuft || !q->braucht_synth())) {
            q->ueberspringen(frames);
            q->nach_block();
        }
    }
    gerendert += frames;
}

void Medien::Intern::anmelden(Quelle* q) {
    sperren();
    for (auto& platz : quellen) {
        if (!platz) {
            platz = q;
            break;
        }
    }
    entsperren();
    angemeldet.push_back(q);
}

void Medien::Intern::abmelden(Quelle* q) {
    synth_sperren();
    for (auto& platz : quellen) {
        if (platz == q) {
            q->verstummen();
            platz = nullptr;
        }
    }
    synth_entsperren();
    angemeldet.erase(std::remove(angemeldet.begin(), angemeldet.end(), q), angemeldet.end());
}

int Medien::Intern::kanalsatz_nehmen() {
    for (int i = 0; i < KANALSAETZE; ++i) {
        if (!kanalsatz_belegt[i]) {
            kanalsatz_belegt[i] = true;
            return i;
        }
    }
    return -1;
}

void Medien::Intern::kanalsatz_geben(int satz) {
    if (satz >= 0 && satz < KANALSAETZE) kanalsatz_belegt[satz] = false;
}

void Medien::Intern::kanaele_zuruecksetzen(int satz, bool klavier, bool schlagzeug) {
    if (!synth) return;
    const Fluidsynth& fl = fluid();
    for (int k = 0; k < 16; ++k) {
        const int c = 16 * satz + k;
        fl.fluid_synth_cc(synth, c, 64, 0);  // sustain
        fl.fluid_synth_cc(synth, c, 66, 0);  // sostenuto
        fl.fluid_synth_all_sounds_off(synth, c);
        fl.fluid_synth_cc(synth, c, 121, 0);  // reset all controllers
        fl.fluid_synth_cc(synth, c, 7, 100);
        fl.fluid_synth_cc(synth, c, 10, 64);
        fl.fluid_synth_cc(synth, c, 91, standard_hall);
        fl.fluid_synth_cc(synth, c, 93, standard_chor);
        fl.fluid_synth_pitch_wheel_sens(synth, c, 2);
        // The preset given up is held for the tune before (or was never
        // read): nothing is freed here. A fresh channel selects the first
        // piano or the standard kit only when the tune's presets hold it, so
        // that no samples nobody plays are read.
        fl.fluid_synth_unset_program(synth, c);
        fl.fluid_synth_bank_select(synth, c, k == 9 ? 128 : 0);
        if (soundfont_nummer >= 0 && (k == 9 ? schlagzeug : klavier)) fl.fluid_synth_program_change(synth, c, 0);
    }
}

void Medien::Intern::vor_befehl() { ausgabe->nachziehen(uhr.jetzt_ms()); }

void Medien::Intern::takt() {
    if (ausgabe->geraet() && (verlust_vortaeuschen || ausgabe->verloren())) geraet_verloren();
    if (einstellungen.soundfont_laden == MedienEinstellungen::Laden::nebenher && lader.joinable() &&
        geladen.load(std::memory_order_acquire))
        soundfont_uebernehmen();
    ausgabe->takt(uhr.jetzt_ms());
    presets_nachsehen();
    const std::vector<Quelle*> liste = angemeldet;
    for (Quelle* q : liste) {
        if (std::find(angemeldet.begin(), angemeldet.end(), q) != angemeldet.end()) q->meldungen_abholen();
    }
}

int Medien::Intern::soundfont_kopien() const { return synth ? fluid().fluid_synth_sfcount(synth) : 0; }

Medien::Medien(Uhr& uhr, MedienEinstellungen einstellungen)
    : d_(std::make_unique<Intern>(uhr, std::move(einstellungen))) {}
Medien::~Medien() = default;
bool Medien::hat_soundfont() const { return d_->soundfont_nummer >= 0; }
bool Medien::hat_geraet() const { return d_->ausgabe->geraet(); }
Uhr& Medien::uhr() const { return d_->uhr; }
bool Medien::soundfont_bereit() const { return d_->synth_bereit; }
void Medien::soundfont_abwarten() { d_->soundfont_uebernehmen(); }
void Medien::laden_beginnen() { d_->laden_beginnen(); }
void Medien::geraet_oeffnen() { d_->geraet_oeffnen(); }
void Medien::stummschalten(bool aus) { d_->ton_aus.store(aus, std::memory_order_relaxed); }
bool Medien::stummgeschaltet() const { return d_->ton_aus.load(std::memory_order_relaxed); }

}  // namespace plattform
