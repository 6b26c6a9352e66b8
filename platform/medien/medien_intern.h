#pragma once
// Inside the media layer: the render core shared by every output, the sources
// it mixes (the MIDI players and the sound device) and the lock-free hand-over
// between the window's thread and the audio thread.
//
// Threads. The window's thread owns every public object. The audio thread
// (SDL's callback, the silent output's own thread, or the window's thread
// itself when the silent output renders by the clock) runs
// Medien::Intern::rendern, always with the output locked. A SoundFont loaded
// beside is loaded into a synthesizer of its own on a loading thread, which
// touches nothing else; the window's thread takes it over with the output
// locked. A dead audio device is closed on a thread of its own. Commands go from the
// window's thread to the audio thread through one single-producer
// single-consumer ring per source; events and freed data come back through
// two more rings per source. The position of a player is one atomic word.
// The list of sources changes only with the output locked.
//
// Samples. The synthesizer reads a preset's samples when a channel selects it
// and frees them when no channel selects it and no voice plays them (when the
// last such voice ends, inside the rendering); reading holds FluidSynth's
// lock for milliseconds. So every sample is read and freed on the preset
// thread: it selects the presets of a tune on channels of their own
// (Haltekanaele) before the tune plays, and the tune waits for them; the
// audio thread selects only presets held so (Presetplan), others not at all.
// A preset no tune wants any more is let go only once no player's channel
// selects it and every voice that sounded then has ended. Every long call of
// the synthesizer (reading or freeing samples) holds `ladesperre`; the audio
// thread only tries it and, while it is held, renders its synthesizer
// sources as silence without moving them on, so it never waits for a load.
// The window's thread takes `ladesperre` before the output lock whenever it
// calls the synthesizer.
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <string>

#include "platform/medien/fluid_laden.h"
#include "platform/medien/medien.h"

namespace plattform {

namespace medien_intern {

struct Sdl;

// Single producer, single consumer. The producer calls schieben, the consumer
// holen; when both run on one thread at different times under a lock, that is
// fine as well.
template <typename T, std::size_t N>
class Ring {
public:
    bool schieben(const T& wert) {
        const std::size_t s = schreiben_.load(std::memory_order_relaxed);
        if (s - lesen_.load(std::memory_order_acquire) >= N) return false;
        feld_[s % N] = wert;
        schreiben_.store(s + 1, std::memory_order_release);
        return true;
    }
    bool holen(T& wert) {
        const std::size_t l = lesen_.load(std::memory_order_relaxed);
        if (l == schreiben_.load(std::memory_order_acquire)) return false;
        wert = feld_[l % N];
        lesen_.store(l + 1, std::memory_order_release);
        return true;
    }
    std::size_t belegt() const {
        return schreiben_.load(std::memory_order_acquire) - lesen_.load(std::memory_order_acquire);
    }
    static constexpr std::size_t groesse = N;

private:
    std::array<T, N> feld_{};
    alignas(64) std::atomic<std::size_t> schreiben_{0};
    alignas(64) std::atomic<std::size_t> lesen_{0};
};

// Command numbers are kept in 24 bits so that a number and a frame count fit
// into one atomic word.
constexpr std::uint32_t NUMMER_MASKE = 0xFFFFFF;
inline std::uint64_t stand_packen(std::uint32_t nummer, std::int64_t frames) {
    return (std::uint64_t{nummer & NUMMER_MASKE} << 40) |
           (static_cast<std::uint64_t>(frames) & ((std::uint64_t{1} << 40) - 1));
}
inline std::uint32_t stand_nummer(std::uint64_t stand) { return static_cast<std::uint32_t>(stand >> 40); }
inline std::int64_t stand_frames(std::uint64_t stand) {
    return static_cast<std::int64_t>(stand & ((std::uint64_t{1} << 40) - 1));
}

// Frames rendered between two looks at the MIDI events: one block of the synthesizer.
constexpr int ABSCHNITT = 64;
// MIDI players get 16 channels each; this many players can sound at once.
constexpr int KANALSAETZE = 4;
constexpr int HOECHSTE_QUELLEN = 8;
// Channels beyond the players' that hold the presets of the tunes: one preset
// each, so that its samples stay read while a tune may select it.
constexpr int HALTEKANAELE = 128;
// The preset thread reads samples in the first part of the audio device's
// period after a block (1024 frames = 23.2 ms): in this time a load is
// through before the next block, which then need not render silence.
constexpr int LADEFENSTER_US = 8000;
// Larger MIDI files are not read (error 6). Read, a tune takes up to 32
// times its bytes while it is decoded (the densest file holds an event in two
// bytes); 1 MiB keeps that within 32 MB and is fifty times the longest
// shipped tune.
constexpr std::size_t HOECHSTE_MIDI_BYTES = std::size_t{1} << 20;
// A MIDI player hands the synthesizer at most this many messages in one block
// of ABSCHNITT frames (about 22000 a second, twenty times what a MIDI cable
// carries; a real tune never comes near it). Messages beyond wait for the next
// blocks in their order, so a chord of any size never holds up the audio
// thread nor overfills the synthesizer's queue; the tune's time goes on.
constexpr int NACHRICHTEN_JE_ABSCHNITT = 32;
// A note that has waited longer than this is dropped: it would sound out of
// time, and more notes at once than the synthesizer has voices only take
// voices from each other. Every other message (a note's end, a controller,
// a program) carries state and is sent however late.
constexpr int HOECHSTE_VERSPAETUNG_MS = 30;
// At most this many messages are looked at in one block; dropping the rest of
// a flood goes on in the next blocks.
constexpr int PRUEFUNGEN_JE_ABSCHNITT = 4096;
// Larger WAV files, and sounds that would take more once converted, are not
// read (error 6). Loading holds two copies at most, so a sound costs 24 MiB
// at most; 12 MiB of float stereo at 44100 Hz last 35 s, five times the
// longest shipped sound.
constexpr std::size_t HOECHSTE_KLANG_BYTES = std::size_t{12} << 20;
// The silent output by the clock renders at most this much of a gap at once
// (a stalled program); the rest is skipped unheard.
constexpr int HOECHSTENS_NACHZIEHEN_MS = 1000;

// A source of the mix. The audio-side methods run with the output locked.
class Quelle {
public:
    virtual ~Quelle() = default;
    // Audio side.
    virtual void befehle_abarbeiten() = 0;
    virtual void vor_abschnitt(int /*frames*/) {}
    virtual void mischen(float* /*lr*/, int /*frames*/) {}
    virtual void nach_block() {}
    // The output skips `frames` unheard; the source moves on as if they had played.
    virtual void ueberspringen(std::int64_t /*frames*/) {}
    virtual void verstummen() {}  // the source leaves the mix
    // Sources that play on the synthesizer stand still until it has its
    // SoundFont (or has given up on it): they are neither rendered nor
    // skipped, and their commands wait.
    virtual bool braucht_synth() const { return false; }
    // The synthesizer has just been taken over, with fresh channels.
    virtual void synth_da() {}
    // Window side: hands over the events that arrived; may call handlers.
    virtual void meldungen_abholen() = 0;
    // The media layer ends before the source does.
    virtual void trennen() = 0;

    // Expires when the source is destroyed, so that a handler that destroys
    // it stops the delivery of further events.
    std::shared_ptr<int> lebt = std::make_shared<int>(0);
};

// One output: the SDL device, or the silent one.
class Ausgabe {
public:
    virtual ~Ausgabe() = default;
    virtual void sperren() = 0;
    virtual void entsperren() = 0;
    // Window side, at every look of the layer (and before commands).
    virtual void takt(std::int64_t jetzt_ms) = 0;
    virtual void nachziehen(std::int64_t /*jetzt_ms*/) {}
    virtual bool geraet() const { return false; }
    virtual bool verloren() const { return false; }  // the device has gone away
    // Renders no more, without waiting for the device (window side).
    virtual void abkoppeln() {}
    // Waits until the output has rendered up to the last takt (own thread only).
    virtual void abwarten() {}
    // Seconds of audio between rendering and hearing.
    virtual double latenz_s() const { return 0.0; }
    // Renders on a thread of its own (not the window's).
    virtual bool nebenher() const { return false; }
};

// The presets a tune asks for, and which of them the preset thread holds for
// it. Made on the window's thread; the preset thread writes `gehalten` before
// it says that the wish is done, the audio thread reads it after.
struct Presetplan {
    // `standard`: the presets of a fresh channel that the tune plays (see Stueck).
    Presetplan(std::vector<std::pair<int, int>> p, const std::vector<std::pair<int, int>>& standard = {});
    std::vector<std::pair<int, int>> programme;  // (bank, program)
    std::unique_ptr<std::atomic<bool>[]> gehalten;
    // Whether a channel may select the preset (bank 128 the drum kits): held,
    // or one that reads no samples. Audio side, once the wish is done.
    bool erlaubt(int bank, int programm) const;
    void alle_erlauben();
};

// A tune prepared for the audio thread: the channel messages of all tracks in
// time order, each at its frame, and the length of one pass.
struct Stueck {
    struct Ereignis {
        std::int64_t frame;
        std::uint8_t status, daten1, daten2;
    };
    std::vector<Ereignis> ereignisse;
    std::int64_t laenge = 0;  // frames
    // The presets the tune selects (bank, program; bank 128 the drum kits),
    // as its program changes and bank selects ask for them, each once.
    std::vector<std::pair<int, int>> programme;
    // The presets of a fresh channel (the first piano, on channel 10 the
    // standard kit) that the tune plays: a channel of it sounds a note before
    // its first program change. A fresh channel selects them only then.
    std::vector<std::pair<int, int>> standard;
    // Made when the tune's presets are asked for; none: every preset may be selected.
    std::shared_ptr<Presetplan> plan;
};

// The presets that the program changes of `ereignisse` (in time order) select.
std::vector<std::pair<int, int>> programme_suchen(const std::vector<Stueck::Ereignis>& ereignisse);
// The presets of a fresh channel that `ereignisse` (in time order) play (see Stueck::standard).
std::vector<std::pair<int, int>> standard_suchen(const std::vector<Stueck::Ereignis>& ereignisse);

// A decoded sound: interleaved stereo floats at the output's rate.
struct Klangpuffer {
    std::vector<float> lr;
    std::int64_t frames() const { return static_cast<std::int64_t>(lr.size() / 2); }
};

// Reads a MIDI file into a new Stueck at `abtastrate` (the caller owns it);
// nullptr and an error number (53 missing, 62 unreadable, 6 too large) on failure.
Ergebnis<Stueck*> stueck_laden(const std::filesystem::path& datei, int abtastrate);
// Decodes a WAV file (PCM, MS-ADPCM, IMA-ADPCM, ...) into a new Klangpuffer in
// the output's format (the caller owns it); nullptr and an error number (53
// missing, 62 unreadable, 6 too large) on failure.
Ergebnis<Klangpuffer*> klang_laden(const std::filesystem::path& datei, int abtastrate);

// A synthesizer with the program's channels and, when it could be loaded, the
// SoundFont (nummer -1 otherwise). Made on the window's thread or on the
// loading thread, which opens FluidSynth first; without it, no synthesizer.
struct Synthladung {
    fluid_settings_t* einstellungen = nullptr;
    fluid_synth_t* synth = nullptr;
    int nummer = -1;
    std::string ohne_fluidsynth;  // why FluidSynth cannot be used (then there is no synthesizer)
    int hall = 0, chor = 0;  // CC 91 and 93 of a fresh channel
    bool nach_bedarf = false;  // reads a preset's samples when a channel selects it
};
// Whether the SoundFont can be read preset by preset and sound exactly as
// read whole: an SF2 file (SF3 holds compressed samples) whose every sample
// has at least 50 points and its loop within it. FluidSynth 2.3 reads a
// sample alone from its start to 46 points past its end and plays those
// points as part of it (read whole, a sample ends at its end); so the loader
// of synth_laden gives it every sample's end 46 points earlier, and it reads
// and plays exactly the sample. A shorter sample would then count as broken,
// a loop past the end would be cut back.
bool stueckweise_lesbar(const std::filesystem::path& soundfont);
Synthladung synth_laden(const std::filesystem::path& soundfont, int abtastrate, bool ganze_soundfont = false);

// Samples read or freed while a thread renders (Medien::Intern::rendern):
// reading opens the SoundFont through the loader of synth_laden, a free
// shows in FluidSynth's debug messages, which are looked at only while
// `freigaben_verfolgen` is on (tests). `freigegeben_ueberall` counts every free.
struct Audiofadenzaehler {
    std::atomic<int> geladen{0}, freigegeben{0}, freigegeben_ueberall{0};
};
Audiofadenzaehler& audiofaden_zaehler();
void freigaben_verfolgen(bool an);
bool im_rendern();  // the calling thread is inside rendern

// FluidSynth's own messages go to stderr once per kind (see medien.cpp); for
// tests, the kinds shown so far are forgotten.
void fluid_meldungen_vergessen();

// SoundFont discovery: the wanted file if one is given, else
// /usr/share/sounds/sf2/default-GM.sf2, then the other usual folders (below
// `wurzel`, "/" but in tests). Empty when there is none.
std::filesystem::path soundfont_suchen(const std::filesystem::path& gewuenscht,
                                       const std::filesystem::path& wurzel = "/");

}  // namespace medien_intern

struct Medien::Intern {
    Intern(Uhr& uhr, MedienEinstellungen einstellungen);
    ~Intern();

    Uhr& uhr;
    MedienEinstellungen einstellungen;
    int abtastrate;

    fluid_settings_t* fluid_einstellungen = nullptr;
    fluid_synth_t* synth = nullptr;  // nullptr until taken over; audio side with the output locked
    int soundfont_nummer = -1;
    std::filesystem::path soundfont_pfad;
    int standard_hall = 0, standard_chor = 0;  // CC 91 and 93 of a fresh channel
    bool synth_bereit = false;  // written with the output locked
    bool samples_nach_bedarf = false;  // see Synthladung

    // Loading beside: the thread writes `ladung`, then sets `geladen`.
    // `laden_zurueck`: held back by laden_spaeter until laden_beginnen.
    bool laden_zurueck = false;
    std::thread lader;
    std::atomic<bool> geladen{false};
    medien_intern::Synthladung ladung;

    const medien_intern::Sdl* sdl = nullptr;  // SDL2, opened with the device
    bool sdl_an = false;
    bool geraet_offen_versucht = false;
    std::unique_ptr<medien_intern::Ausgabe> ausgabe;
    // Dead devices being closed, each on a thread of its own; `fertig` is ready when it is closed.
    struct Schliessen {
        std::thread faden;
        std::future<void> fertig;
    };
    std::vector<Schliessen> schliessen;
    // Test seams: a device that is taken for gone at the next look, and a
    // step run on the closing thread before the device is closed.
    bool verlust_vortaeuschen = false;
    std::function<void()> vor_dem_schliessen;

    // Audio side, changed only with the output locked.
    std::array<medien_intern::Quelle*, medien_intern::HOECHSTE_QUELLEN> quellen{};
    std::int64_t gerendert = 0;
    std::int64_t nachrichten = 0;  // MIDI messages handed to the synthesizer (tests); audio side
    // Sees every rendered block (tests and benchmarks); audio side.
    std::function<void(const float* lr, int frames, std::int64_t erster_frame)> abhoeren;
    // Muted: every block is rendered and then silenced (see Medien::stummschalten).
    std::atomic<bool> ton_aus{false};
    // The longest call of rendern so far (benchmarks).
    std::atomic<std::int64_t> laengster_block_ns{0};

    // Presets (see the top of this file). `ladesperre` is held by every long
    // call of the synthesizer; rendern only tries it.
    std::mutex ladesperre;
    std::thread preset_faden;
    std::mutex preset_zustand;  // guards what follows up to `preset_signal`
    struct Presetwunsch {
        std::uint32_t gewuenscht = 0, erledigt = 0;  // numbers of the wishes of a channel set
        std::shared_ptr<medien_intern::Presetplan> plan;
    };
    std::array<Presetwunsch, medien_intern::KANALSAETZE> presetwuensche{};
    fluid_synth_t* preset_synth = nullptr;  // the synthesizer once taken over
    // It has been taken over: without FluidSynth there is none, and every
    // wish is done at once (nothing is read).
    bool preset_synth_da = false;
    bool preset_ende = false;
    std::condition_variable preset_signal;
    // The last wish of each channel set whose presets are in (audio side reads).
    std::array<std::atomic<std::uint32_t>, medien_intern::KANALSAETZE> presets_da{};
    std::array<std::uint32_t, medien_intern::KANALSAETZE> presetnummer{};  // window side
    // The wish of the tune each channel set plays (written by the audio side,
    // and by the window's thread when a player goes).
    std::array<std::atomic<std::uint32_t>, medien_intern::KANALSAETZE> presets_genommen{};
    // Owned by whoever holds the presets (the preset thread): which preset
    // each holding channel holds, and which presets each channel set wants.
    std::array<std::pair<int, int>, medien_intern::HALTEKANAELE> gehalten{};
    std::array<int, medien_intern::HALTEKANAELE> gehalten_zahl{};
    std::array<std::vector<std::pair<int, int>>, medien_intern::KANALSAETZE> satz_haelt{};
    // A holding channel whose preset no channel set wants any more: it is let
    // go once no player's channel selects the preset and none of the voices
    // that sounded then (`stimmen`, once `erfasst`) sounds any more, a block later.
    struct Loslassen {
        bool offen = false, erfasst = false;
        std::vector<unsigned int> stimmen;
        std::uint64_t ab_block = 0;  // 0: the voices have not all ended yet
        // The wish of each channel set that its tune on the audio thread must
        // have reached: tunes before may still select the preset.
        std::array<std::uint32_t, medien_intern::KANALSAETZE> bis{};
    };
    std::array<Loslassen, medien_intern::HALTEKANAELE> loslassen{};
    int offen_zahl = 0;  // holding channels with loslassen[k].offen
    // offen_zahl for the window's thread, written by whoever holds the presets.
    std::atomic<int> offen_gemeldet{0};
    // Looks at the presets to let go that the window's thread asks for (while
    // it renders itself) and that are done; guarded by `preset_zustand`.
    std::uint32_t blick_gewuenscht = 0, blick_erledigt = 0;
    std::int64_t letzter_blick_ms = 0;  // window side
    // Blocks rendered, for the preset thread to read between two blocks.
    std::atomic<std::uint64_t> bloecke{0};
    std::atomic<std::uint64_t> synth_bloecke{0};  // of them the ones the synthesizer rendered
    std::atomic<bool> auf_block_warten{false};
    std::atomic<bool> nebenher_gerendert{false};
    std::mutex block_sperre;
    std::condition_variable block_signal;

    // Window side.
    std::vector<medien_intern::Quelle*> angemeldet;
    std::array<bool, medien_intern::KANALSAETZE> kanalsatz_belegt{};
    std::unique_ptr<Zeitgeber> abfrage;

    // The render core: fills `frames` interleaved stereo frames. Audio side.
    void rendern(float* lr, int frames);
    // Moves every source on by `frames` without rendering them. Audio side.
    void ueberspringen(std::int64_t frames);

    // Window side.
    void anmelden(medien_intern::Quelle* q);
    void abmelden(medien_intern::Quelle* q);
    int kanalsatz_nehmen();  // -1 when all are taken
    void kanalsatz_geben(int satz);
    // Audio side: silence and fresh controllers, and no preset but the first
    // piano (`klavier`) and the standard kit (`schlagzeug`) where they are held.
    void kanaele_zuruecksetzen(int satz, bool klavier = false, bool schlagzeug = false);
    void sperren() { ausgabe->sperren(); }
    void entsperren() { ausgabe->entsperren(); }
    void vor_befehl();  // a silent output by the clock renders up to now first
    void takt();        // the regular look: render or pace, then deliver events

    std::unique_ptr<medien_intern::Ausgabe> stille_ausgabe();
    void geraet_oeffnen();
    void geraet_verloren();  // to the silent output; the device is closed beside
    void synth_einsetzen(medien_intern::Synthladung l);  // window side
    void soundfont_uebernehmen();                         // joins the loading thread
    void lader_starten();   // the loading thread (none when no thread is to be had)
    void laden_beginnen();  // window side
    void soundfont_meldung() const;

    int soundfont_kopien() const;  // SoundFonts loaded into the synthesizer

    // Presets. Window side: asks for the presets of channel set `satz` (the
    // ones asked for before are given up) and gives the number of the wish;
    // with the output rendering on the window's thread it waits until they
    // are in. Audio side: whether wish `nummer` is done.
    std::uint32_t presets_wuenschen(int satz, std::shared_ptr<medien_intern::Presetplan> plan);
    bool presets_bereit(int satz, std::uint32_t nummer) const;
    void presets_abwarten();  // window side: every wish is done
    // Window side, while it renders itself: now and then a look at the
    // presets to let go, which it waits for (nothing renders meanwhile).
    void presets_nachsehen();
    void preset_laufen();     // the preset thread
    void presets_halten(fluid_synth_t* s, int satz, std::uint32_t nummer, medien_intern::Presetplan& plan);
    // Lets go of the presets of `loslassen` that nothing uses any more (the preset thread).
    void presets_loslassen(fluid_synth_t* s);
    // Calls `ruf` with `ladesperre` held, in the first part of a period when
    // another thread renders (see LADEFENSTER_US); `fenster` is when the
    // present part began, `im_fenster` whether there is one.
    template <typename Ruf>
    void lange_rufen(std::chrono::steady_clock::time_point& fenster, bool& im_fenster, Ruf&& ruf);
    void nach_block_abwarten();
    void ausgabe_setzen(std::unique_ptr<medien_intern::Ausgabe> neu);
    void synth_sperren() {
        ladesperre.lock();
        sperren();
    }
    void synth_entsperren() {
        entsperren();
        ladesperre.unlock();
    }
};

}  // namespace plattform
