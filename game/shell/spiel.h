#pragma once
// The game of one window. `Spiel` holds what every screen shares: the window
// variables, the services (Dienste: the window itself with its font and key
// guard, the clock, the random source, the game folder), the hero, the field
// and the media. Each subsystem's state struct holds its own screen's elements
// and timers and is made by its own *_aufbauen; its routines get that struct,
// the parts of other subsystems they read or call, and the services. Only the
// shell works on the whole game: the screen table, the timer callbacks, the
// start-up and what changes several subsystems at once.
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/combat/kampf.h"
#include "game/field/spielfeld.h"
#include "game/hero/held.h"
#include "game/menues/intro.h"
#include "game/menues/inventar.h"
#include "game/menues/titelmenue.h"
#include "game/music/jukebox.h"
#include "game/music/musik.h"
#include "game/saves/spielstand.h"
#include "game/shell/anzeige.h"
#include "game/shell/beendenfrage.h"
#include "game/shell/fehler.h"
#include "game/shell/startargumente.h"
#include "game/kern/dienste.h"
#include "game/kern/fenster.h"
#include "game/story/dialog.h"
#include "game/story/personen.h"
#include "game/story/piano.h"
#include "game/story/schild.h"
#include "oberflaeche/elemente.h"
#include "basis/fehler.h"
#include "platform/medien/medien.h"
#include "platform/zeit/zeitgeber.h"
#include "platform/zeit/zufall.h"

class QWidget;

namespace spiel {

struct Spiel;
class Feldwache;

// What a window is made with.
struct Startoptionen {
    std::filesystem::path spielordner;
    // An installed game folder: the save games go to the user's folder (see spielstandordner_waehlen).
    bool installiert = false;
    plattform::Uhr* uhr = nullptr;  // required; QtUhr in the program, VirtuelleUhr in tests
    // The random source. Empty: the game's own, seeded from the clock at the start.
    plattform::Zufall* zufall = nullptr;
    plattform::MedienEinstellungen medien;
    // True: what field 1 does not need (every other screen with its pictures,
    // the name box, the game controllers, the audio device and FluidSynth
    // with the SoundFont loaded beside) is made or begun only by
    // Hauptfenster::nach_dem_ersten_bild, which the program calls once the
    // field is on the screen (or by the first key or click before it).
    bool spaeter_einrichten = false;
    // The modal message box (text, title). Empty: a real message box.
    std::function<void(const QString& text, const QString& titel)> meldung;
    // Ends the program at once. Empty: the window is hidden and the event loop ends.
    std::function<void()> beenden;
    // The screen in pixels. Empty: the window's screen.
    std::optional<QSize> bildschirm;
    // The scale of the game area on the screen (factor 1: the logical pixels).
    oberflaeche::Darstellung darstellung;
    // How F11 and M find the window (see Anzeige): shown in a window, the
    // forced factor, the screen and its free room (empty: the window's
    // screen's), the sound off from the start, the settings file the choices
    // are kept in (empty: they are not kept).
    bool fenster = false;
    std::optional<int> skalierung;
    std::optional<QSize> schirm;
    std::optional<QRect> frei;
    std::optional<QPoint> ort;  // --ort: the window's frame's top left corner; empty: centred in the free room
    bool ton_aus = false;
    std::optional<std::filesystem::path> einstellungen;
    // Started with --feld (from the editor's "Im Spiel testen"): the game begins on this
    // field without the title menu and the intro, and shows what the editor saves of the
    // field the hero stands on (see Feldwache).
    std::optional<Testort> testort;
};

// The window variables. The screen changes only through bildschirm_wechseln.
struct Spielzustand {
    Fenster fenster() const { return fenster_; }
    // The screen the title menu's "Zurück" returns to: the one Escape left, or
    // the field when the screen left was one that Escape ends.
    Fenster zurueck_zu = Fenster::Start;
    std::int16_t level = 1;
    std::int16_t levelwechsel_ueber = 1;
    std::int32_t Bewegung = 0;
    std::int16_t debugmode = 0;
    float SpielStartZeit = 0.0f;

private:
    friend void bildschirm_wechseln(Spiel& s, Fenster f);
    Fenster fenster_ = Fenster::Start;
};

struct Spiel {
private:
    // The game's own random source when none was given; made before `zufall` refers to it.
    std::unique_ptr<plattform::Zufall> eigener_zufall_;

public:
    std::filesystem::path spielordner;
    plattform::Uhr& uhr;
    plattform::Zufall& zufall;
    // The services the modules get: made from the clock, the random source
    // and the game folder above, the error notice and the screen change set to the shell's.
    Dienste dienste;
    std::function<void(const QString& text, const QString& titel)> meldung;
    std::function<void()> beenden;
    std::optional<QSize> bildschirm;
    bool beendet = false;  // the program was ended
    // Every screen's elements are made (see bildschirme_vervollstaendigen).
    bool bildschirme_fertig = false;

    // Shared by every screen.
    Spielzustand z;
    Fenstergrund& grund;  // dienste.grund
    Held held;
    Feldmodul feld;
    Medienteile ton;
    Anzeige anzeige;

    // The subsystems with their screens.
    Fehlernotiz notiz;
    Beendenfrage beendenfrage;
    Titelmenue titelmenue;
    Intro intro;
    Inventar inventar;
    Personen personen;
    Schildfenster schild;
    Dialogfenster dialog;
    Piano piano;
    Spielstaende spielstaende;
    Kampf kampf;
    Musikzustand musik;
    Jukebox jukebox;
    // Only in a game started with --feld.
    std::optional<Testort> testort;
    std::unique_ptr<Feldwache> feldwache;

    explicit Spiel(const Startoptionen& o);
    ~Spiel();
    Spiel(const Spiel&) = delete;
    Spiel& operator=(const Spiel&) = delete;

    // The resolved path of an existing entry (file or folder) of the game
    // folder. Nothing only when there is no such entry: what else keeps a
    // file from being read, its reader reports with its own number.
    std::optional<std::filesystem::path> pfad(std::string_view pfad) const;
};

// The one way to change the screen: the old screen's leaving, the panels the
// new one does not lie on hidden, the new one's entering, then `fenster`.
// A change to the screen shown already does nothing.
void bildschirm_wechseln(Spiel& s, Fenster f);

// The parts a fight and the inventory work with.
Kampfumgebung kampfumgebung(Spiel& s);
Inventarumgebung inventarumgebung(Spiel& s);

// A screen's panel: 12000 × 9000 twips in the window, hidden.
oberflaeche::Rahmen* bildschirm_anlegen(Spiel& s, QColor farbe);
// Loads a picture of the game folder (see oberflaeche::bild_laden).
plattform::Ergebnis<QImage> bild_laden(const Spiel& s, std::string_view pfad);

// Enters field `level` as `levelwechsel_ueber` says: the field, its persons,
// the hero on his arrival cell, the tune and the hidden monsters. Returns the
// failure that passes to its caller (a picture that cannot be read).
plattform::Fehler feld_betreten(Spiel& s);
// The exits and the doors of the hero's cell: a change of field.
void feldwechsel_pruefen(Spiel& s);
void tuer_pruefen(Spiel& s);
// The tick of the field's movement timer: a step, the exits and doors, a monster met.
void bewegung_tick(Spiel& s);
// Key down (gedrueckt true) and key up of the field screens: the walk, '0'
// the inventory, '5' the action on the hero's cell.
void tasten_spielfeld(Spiel& s, bool gedrueckt, int taste);
void tasten_spielfeld_runter(Spiel& s, int taste);
void tasten_spielfeld_hoch(Spiel& s, int taste);
// The action key '5' on the field: the faced person's dialog, else what the
// hero's cell holds (nothing, the piano, or a sign, healing spot or object).
void aktion_waehlen(Spiel& s);

// Loads slot n (1 to 4) as it was read when the slot screen was shown: the
// hero, his field and place, the tune; an empty or unreadable slot stays on the screen.
void spielstand_laden(Spiel& s, int n);
// Characters while the save slots are shown, from the window or a slot box.
void tasten_spielstand(Spiel& s, int zeichen);

// The start-up, run once when the window is made: field 1 with its persons,
// the standing hero and the tune.
void spiel_starten(Spiel& s);
// The rest of the start-up, once (later calls do nothing): the window's font,
// every other screen's elements, timers and pictures and the hero's walking pictures. Run right after
// spiel_starten, or with spaeter_einrichten after the first picture, or by
// the first key or click or failure notice before it. A picture that cannot
// be read ends the start-up.
void bildschirme_vervollstaendigen(Spiel& s);
// Key 'd': toggles the debug mode.
void debugmode_umschalten(Spiel& s);
// The message box of a failed start-up, then the end of the program.
void startfehler(Spiel& s);

// The routing of the window's key events by the screen.
void fenster_taste_runter(Spiel& s, int taste, bool umschalt = false);
void fenster_zeichen(Spiel& s, int zeichen);
void fenster_taste_hoch(Spiel& s, int taste);
// Escape: the title menu, whatever screen is shown, but from the slots the screen they were shown from.
void escape_behandeln(Spiel& s);
// The title menu's "Zurück": the screen Escape left, as it stood.
void zurueck_ins_spiel(Spiel& s);
// Forwarding of the elements that can hold the focus.
void spielstandkasten_taste_runter(Spiel& s, int index, int taste);
void spielstandkasten_zeichen(Spiel& s, int index, int zeichen);
void picbox_taste_runter(Spiel& s, int taste);

// Ends the program at once.
void programm_beenden(Spiel& s);

}  // namespace spiel
