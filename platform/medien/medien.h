#pragma once
// The media layer: two MIDI players (FluidSynth, one SoundFont shared by
// both), a WAV sound device and the multimedia command strings, all mixed
// into one SDL2 audio output, or into a silent output that keeps time by the
// clock when there is no audio device. Every event reaches the window's
// thread through the clock (Uhr::spaeter or a Zeitgeber), never the audio
// thread's.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "basis/fehler.h"
#include "platform/zeit/zeitgeber.h"

namespace plattform {

struct MedienEinstellungen {
    // Empty: discovery (/usr/share/sounds/sf2/default-GM.sf2, then the other usual folders).
    // A file given here is used alone: when it cannot be loaded, the music is silent.
    std::filesystem::path soundfont;
    // True: never open an audio device; the silent output renders by the clock.
    bool stumm = false;
    int abtastrate = 44100;
    // The silent output (no device, or stumm) renders on a thread of its own,
    // paced by the clock, in place of the window's thread.
    bool eigener_faden = false;
    // When the SoundFont is loaded. A large one takes a noticeable time, so
    // the game loads it beside its start-up: until it is there the MIDI
    // players hold their place (a tune asked for starts from its beginning,
    // or its position, once it is there), while sounds play at once.
    enum class Laden {
        sofort,     // in the constructor
        nebenher,   // on a thread of its own, taken over at the next look of the layer
        auf_abruf,  // on a thread of its own, taken over only by soundfont_abwarten (tests)
    };
    Laden soundfont_laden = Laden::sofort;
    // True (the game): the loading beside begins only at laden_beginnen,
    // once the first picture is shown. It opens FluidSynth first, and that
    // holds the dynamic loader's lock, which the window's thread needs for
    // the plugins that decode its first pictures.
    bool laden_spaeter = false;
    // True: the audio device is opened only by geraet_oeffnen (the game does
    // so once its first picture is shown); the silent output keeps time until then.
    bool geraet_spaeter = false;
    // True: every sample of the SoundFont is read when it is loaded. Otherwise
    // (the game) only the samples of the presets that the tunes use are read,
    // before a tune plays, and freed when no tune needs them any more.
    bool ganze_soundfont = false;
};

class Midispieler;
class Klanggeraet;

// The one output and the shared SoundFont. Made once per program, on the
// window's thread, before its players and destroyed after them. A media layer
// made after an earlier one of the same process takes over its loaded SoundFont.
// When the audio device goes away while the program runs, everything goes on
// on the silent output, and one line on stderr says so.
class Medien {
public:
    Medien(Uhr& uhr, MedienEinstellungen einstellungen = {});
    ~Medien();
    Medien(const Medien&) = delete;
    Medien& operator=(const Medien&) = delete;

    bool hat_soundfont() const;
    bool hat_geraet() const;  // false: the silent clocked output is used
    Uhr& uhr() const;
    // The SoundFont has been taken over (or found missing or unreadable).
    bool soundfont_bereit() const;
    // Waits for a SoundFont loaded beside and takes it over now (beginning
    // the loading held back by laden_spaeter).
    void soundfont_abwarten();
    // Begins the loading held back by laden_spaeter (once; nothing otherwise).
    void laden_beginnen();
    // Opens the audio device after geraet_spaeter (once; nothing otherwise).
    void geraet_oeffnen();
    // Mutes (true) or unmutes the whole output. Tunes and sounds go on by the
    // clock while muted, so that unmuting finds them where they would be.
    void stummschalten(bool aus);
    bool stummgeschaltet() const;

    struct Intern;
    Intern& intern() const { return *d_; }

private:
    std::unique_ptr<Intern> d_;
};

// MIDI player (HMusik, MusikPiano, the editor's preview).
class Midispieler {
public:
    // `wiederholen`: repeat without end, raising beim_ende after every pass (HMusik);
    // otherwise play once (MusikPiano).
    Midispieler(Medien& medien, bool wiederholen);
    ~Midispieler();
    Midispieler(const Midispieler&) = delete;
    Midispieler& operator=(const Midispieler&) = delete;

    // Opens the file (an already resolved path); does not start. A missing or
    // unreadable file gives silence.
    void setze_datei(const std::filesystem::path& datei);
    const std::filesystem::path& datei() const;
    void spielen();    // starts, or resumes a paused tune where it paused
    void pausieren();  // halts and keeps the position
    void stoppen();    // halts
    int zustand() const;  // 0 stopped, 1 paused, 2 playing
    double position() const;  // seconds, right across tempo changes
    void setze_position(double sekunden);
    double laenge() const;    // seconds of the opened file, 0 if none
    // Why the last setze_datei gave silence: none, 53 missing, 62 unreadable, 6 too large.
    Fehler fehler() const;

    // End of stream, on the window's thread.
    std::function<void()> beim_ende;

    struct Intern;

private:
    std::unique_ptr<Intern> d_;
};

// The WAV sound device (MMControl_Sound): commands "Open", "Play", "Close".
// Commands do not wait; bei_fertig is raised once for each command that has
// finished, after the command has returned ("Play" finishes when the sound
// has played).
class Klanggeraet {
public:
    explicit Klanggeraet(Medien& medien);
    ~Klanggeraet();
    Klanggeraet(const Klanggeraet&) = delete;
    Klanggeraet& operator=(const Klanggeraet&) = delete;

    std::filesystem::path Dateiname;  // an already resolved path
    void befehl(std::string_view befehl);  // "Open", "Play", "Close"
    std::function<void()> bei_fertig;
    // Of the last command: none, 53 file missing, 62 unreadable, 6 too large, 340 unknown command.
    Fehler fehler() const;

    struct Intern;

private:
    std::unique_ptr<Intern> d_;
};

// Multimedia command strings of the field editor's preview:
// "Open <path> type Sequencer Alias <name>", "Play <name>", "Close <name>".
// The path may hold blanks and backslashes; it is resolved inside `wurzel`.
class Befehlsdienst {
public:
    Befehlsdienst(Medien& medien, std::filesystem::path wurzel);
    ~Befehlsdienst();
    // 0 on success, another number otherwise; unknown commands do nothing.
    int senden(std::string_view befehl);

    // The status numbers of a command that fails, as the editor's preview reports them.
    static constexpr int BEFEHL_UNBEKANNT = 261;
    static constexpr int GERAET_UNBEKANNT = 263;
    static constexpr int DATEI_FEHLT = 275;
    static constexpr int DATEI_UNLESBAR = 296;
    static constexpr int NAME_VERGEBEN = 289;
    static constexpr int ANGABE_FEHLT = 417;

    struct Intern;

private:
    std::unique_ptr<Intern> d_;
};

}  // namespace plattform
