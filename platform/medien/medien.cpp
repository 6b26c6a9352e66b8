// The one output of a program and the synthesizer behind it.
//
// One FluidSynth synthesizer holds the one SoundFont; every MIDI player plays
// on a set of 16 channels of its own, so that two players never hold two
// copies of the SoundFont. The output is the SDL2 audio device; without one
// (or with `stumm`) a silent output renders by the clock, so that positions,
// ends of tunes and completions behave exactly as with sound.
#include <SDL.h>
#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/medien/medien_intern.h"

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
    static std::unique_ptr<SdlAusgabe> oeffnen(Medien::Intern& m) {
        auto a = std::unique_ptr<SdlAusgabe>(new SdlAusgabe(m));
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
        a->geraet_ = SDL_OpenAudioDevice(nullptr, 0, &wunsch, &erhalten, 0);
        if (a->geraet_ == 0) return nullptr;
        a->frames_ = erhalten.samples;
        return a;
    }
    // The device opens paused; from here on the callback renders.
    void starten() { SDL_PauseAudioDevice(geraet_, 0); }
    ~SdlAusgabe() override {
        if (geraet_ != 0) SDL_CloseAudioDevice(geraet_);
    }
    void sperren() override { SDL_LockAudioDevice(geraet_); }
    void entsperren() override { SDL_UnlockAudioDevice(geraet_); }
    void takt(std::int64_t) override {}
    bool geraet() const override { return true; }
    bool verloren() const override { return SDL_GetAudioDeviceStatus(geraet_) == SDL_AUDIO_STOPPED; }
    void abkoppeln() override {
        SDL_LockAudioDevice(geraet_);
        abgekoppelt_ = true;
        SDL_UnlockAudioDevice(geraet_);
    }
    double latenz_s() const override { return static_cast<double>(frames_) / m_.abtastrate; }

private:
    explicit SdlAusgabe(Medien::Intern& m) : m_(m) {}
    static void rueckruf(void* daten, Uint8* strom, int bytes) {
        auto* a = static_cast<SdlAusgabe*>(daten);
        if (a->abgekoppelt_) {
            std::memset(strom, 0, static_cast<std::size_t>(bytes));
            return;
        }
        a->m_.rendern(reinterpret_cast<float*>(strom), bytes / static_cast<int>(2 * sizeof(float)));
    }
    Medien::Intern& m_;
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
        for (int stufe : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO}) fluid_set_log_function(stufe, &fluid_meldung, nullptr);
        fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    });
}

bool ist_soundfont(const std::filesystem::path& p) {
    std::error_code f;
    return std::filesystem::is_regular_file(p, f) && fluid_is_soundfont(p.c_str());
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
    void leeren() {
        if (synth) delete_fluid_synth(synth);
        if (einstellungen) delete_fluid_settings(einstellungen);
        synth = nullptr;
        einstellungen = nullptr;
    }
    ~Vorrat() { leeren(); }
};
Vorrat& vorrat() {
    static Vorrat v;
    return v;
}

bool synth_aus_vorrat(const std::filesystem::path& soundfont, int abtastrate, Synthladung& l) {
    Vorrat& v = vorrat();
    std::lock_guard<std::mutex> sperre(v.sperre);
    if (!v.synth || v.soundfont != soundfont || v.abtastrate != abtastrate) return false;
    l.einstellungen = std::exchange(v.einstellungen, nullptr);
    l.synth = std::exchange(v.synth, nullptr);
    l.nummer = v.nummer;
    return true;
}

// The loading thread runs beside the start-up of the program and gives way
// to it: the lowest priority, and one OpenMP thread for FluidSynth's sample
// loading (more load no faster).
void als_nebenfaden() {
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
    if (auto* setzen = reinterpret_cast<void (*)(int)>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"))) setzen(1);
}

void synth_in_vorrat(Medien::Intern& m) {
    if (!m.synth) return;
    if (m.soundfont_nummer < 0) {
        delete_fluid_synth(m.synth);
        delete_fluid_settings(m.fluid_einstellungen);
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
}

}  // namespace

namespace medien_intern {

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

Synthladung synth_laden(const std::filesystem::path& soundfont, int abtastrate) {
    Synthladung l;
    if (!soundfont.empty() && synth_aus_vorrat(soundfont, abtastrate, l)) {
        // A synthesizer of an earlier media layer of this process, with the
        // SoundFont loaded: silence it and let its effects ring out unheard.
        fluid_synth_system_reset(l.synth);
        std::vector<float> block(2 * ABSCHNITT);
        for (int still = 0, n = 0; still < 16 && n < 5 * abtastrate / ABSCHNITT; ++n) {
            fluid_synth_write_float(l.synth, ABSCHNITT, block.data(), 0, 2, block.data(), 1, 2);
            float spitze = 0;
            for (float x : block) spitze = std::max(spitze, std::fabs(x));
            still = spitze < 1e-7f ? still + 1 : 0;
        }
    } else {
        l.einstellungen = new_fluid_settings();
        fluid_settings_setnum(l.einstellungen, "synth.sample-rate", abtastrate);
        fluid_settings_setint(l.einstellungen, "synth.midi-channels", 16 * KANALSAETZE);
        // The sample data is not pinned: that needs rights a game does not have.
        fluid_settings_setint(l.einstellungen, "synth.lock-memory", 0);
        l.synth = new_fluid_synth(l.einstellungen);
        if (!soundfont.empty()) l.nummer = std::max(fluid_synth_sfload(l.synth, soundfont.c_str(), 1), -1);
    }
    for (int satz = 0; satz < KANALSAETZE; ++satz) {
        for (int k = 0; k < 16; ++k) {
            fluid_synth_set_channel_type(l.synth, 16 * satz + k, k == 9 ? CHANNEL_TYPE_DRUM : CHANNEL_TYPE_MELODIC);
        }
    }
    fluid_synth_get_cc(l.synth, 0, 91, &l.hall);
    fluid_synth_get_cc(l.synth, 0, 93, &l.chor);
    return l;
}

}  // namespace medien_intern

Medien::Intern::Intern(Uhr& u, MedienEinstellungen e)
    : uhr(u), einstellungen(std::move(e)), abtastrate(std::clamp(einstellungen.abtastrate, 8000, 192000)) {
    fluid_meldungen_umleiten();
    soundfont_pfad = soundfont_suchen(einstellungen.soundfont);
    if (!soundfont_pfad.empty() && einstellungen.soundfont_laden != MedienEinstellungen::Laden::sofort) {
        try {
            lader = std::thread([this, pfad = soundfont_pfad, rate = abtastrate] {
                als_nebenfaden();
                ladung = synth_laden(pfad, rate);
                geladen.store(true, std::memory_order_release);
                geladen.notify_all();
            });
        } catch (const std::system_error&) {
            // No thread to be had: loaded here, below.
        }
    }
    if (!lader.joinable()) synth_einsetzen(synth_laden(soundfont_pfad, abtastrate));

    if (!einstellungen.stumm && !einstellungen.geraet_spaeter) geraet_oeffnen();
    if (!ausgabe) ausgabe = stille_ausgabe();
    abfrage = std::make_unique<Zeitgeber>(uhr, BILDTAKT_MS, [this] { takt(); });
    abfrage->starten();
}

Medien::Intern::~Intern() {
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
    if (sdl_an && alle_zu) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    synth_in_vorrat(*this);
}

std::unique_ptr<Ausgabe> Medien::Intern::stille_ausgabe() {
    if (einstellungen.eigener_faden) return std::make_unique<FadenAusgabe>(*this, uhr.jetzt_ms());
    return std::make_unique<UhrAusgabe>(*this, uhr.jetzt_ms());
}

void Medien::Intern::geraet_oeffnen() {
    if (einstellungen.stumm || geraet_offen_versucht) return;
    geraet_offen_versucht = true;
    // SDL must not take SIGINT and SIGTERM from the program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Morvandel");
    alsa_meldungen_aus();
    std::unique_ptr<SdlAusgabe> sdl;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        sdl_an = true;
        sdl = SdlAusgabe::oeffnen(*this);
    }
    if (!sdl) {
        std::fprintf(stderr, "Morvandel: kein Audiogerät (%s); Musik und Klänge laufen stumm nach der Uhr.\n",
                     SDL_GetError());
        return;
    }
    // From the silent output (if any) to the device: the silent one renders
    // up to now and stops; the device's callback goes on from there.
    if (ausgabe) ausgabe->nachziehen(uhr.jetzt_ms());
    SdlAusgabe& geraet = *sdl;
    ausgabe = std::move(sdl);
    geraet.starten();
}

void Medien::Intern::geraet_verloren() {
    std::unique_ptr<Ausgabe> tot = std::move(ausgabe);
    tot->abkoppeln();
    ausgabe = stille_ausgabe();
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
    for (int satz = 0; satz < KANALSAETZE; ++satz) kanaele_zuruecksetzen(satz);
    synth_bereit = true;
    for (Quelle* q : quellen) {
        if (q) q->synth_da();
    }
    if (ausgabe) entsperren();
    if (soundfont_nummer < 0) soundfont_meldung();
}

void Medien::Intern::soundfont_uebernehmen() {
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
    // Until the synthesizer is there, its sources stand still.
    std::array<Quelle*, HOECHSTE_QUELLEN> aktiv{};
    for (std::size_t i = 0; i < quellen.size(); ++i) {
        if (quellen[i] && (synth_bereit || !quellen[i]->braucht_synth())) aktiv[i] = quellen[i];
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
        if (synth) {
            fluid_synth_write_float(synth, n, p, 0, 2, p, 1, 2);
        } else {
            std::fill(p, p + 2 * n, 0.0f);
        }
        fertig += n;
    }
    for (Quelle* q : aktiv) {
        if (q) q->mischen(lr, frames);
    }
    for (int i = 0; i < 2 * frames; ++i) lr[i] = std::clamp(lr[i], -1.0f, 1.0f);
    for (Quelle* q : aktiv) {
        if (q) q->nach_block();
    }
    if (abhoeren) abhoeren(lr, frames, gerendert);
    gerendert += frames;
}

void Medien::Intern::ueberspringen(std::int64_t frames) {
    for (Quelle* q : quellen) {
        if (q && (synth_bereit || !q->braucht_synth())) q->befehle_abarbeiten();
    }
    for (Quelle* q : quellen) {
        if (q && (synth_bereit || !q->braucht_synth())) {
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
    sperren();
    for (auto& platz : quellen) {
        if (platz == q) {
            q->verstummen();
            platz = nullptr;
        }
    }
    entsperren();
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

void Medien::Intern::kanaele_zuruecksetzen(int satz) {
    if (!synth) return;
    for (int k = 0; k < 16; ++k) {
        const int c = 16 * satz + k;
        fluid_synth_cc(synth, c, 64, 0);  // sustain
        fluid_synth_cc(synth, c, 66, 0);  // sostenuto
        fluid_synth_all_sounds_off(synth, c);
        fluid_synth_cc(synth, c, 121, 0);  // reset all controllers
        fluid_synth_cc(synth, c, 7, 100);
        fluid_synth_cc(synth, c, 10, 64);
        fluid_synth_cc(synth, c, 91, standard_hall);
        fluid_synth_cc(synth, c, 93, standard_chor);
        fluid_synth_pitch_wheel_sens(synth, c, 2);
        fluid_synth_bank_select(synth, c, k == 9 ? 128 : 0);
        if (soundfont_nummer >= 0) fluid_synth_program_change(synth, c, 0);
    }
}

void Medien::Intern::vor_befehl() { ausgabe->nachziehen(uhr.jetzt_ms()); }

void Medien::Intern::takt() {
    if (ausgabe->geraet() && (verlust_vortaeuschen || ausgabe->verloren())) geraet_verloren();
    if (einstellungen.soundfont_laden == MedienEinstellungen::Laden::nebenher && lader.joinable() &&
        geladen.load(std::memory_order_acquire))
        soundfont_uebernehmen();
    ausgabe->takt(uhr.jetzt_ms());
    const std::vector<Quelle*> liste = angemeldet;
    for (Quelle* q : liste) {
        if (std::find(angemeldet.begin(), angemeldet.end(), q) != angemeldet.end()) q->meldungen_abholen();
    }
}

int Medien::Intern::soundfont_kopien() const { return synth ? fluid_synth_sfcount(synth) : 0; }

Medien::Medien(Uhr& uhr, MedienEinstellungen einstellungen)
    : d_(std::make_unique<Intern>(uhr, std::move(einstellungen))) {}
Medien::~Medien() = default;
bool Medien::hat_soundfont() const { return d_->soundfont_nummer >= 0; }
bool Medien::hat_geraet() const { return d_->ausgabe->geraet(); }
Uhr& Medien::uhr() const { return d_->uhr; }
bool Medien::soundfont_bereit() const { return d_->synth_bereit; }
void Medien::soundfont_abwarten() { d_->soundfont_uebernehmen(); }
void Medien::geraet_oeffnen() { d_->geraet_oeffnen(); }

}  // namespace plattform
