#pragma once
// The game: its shared state (the Spielzustand), the module state of every
// subsystem, the window elements, the timers and the media players. One
// `Spiel` exists per window; every routine of the game takes it.
#include <QFont>
#include <QSize>
#include <QString>
#include <array>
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
#include "game/hero/intro.h"
#include "game/hero/inventar.h"
#include "game/hero/titelmenue.h"
#include "game/music/musik.h"
#include "game/saves/spielstand.h"
#include "game/shell/elemente.h"
#include "game/story/dialog.h"
#include "game/story/piano.h"
#include "game/story/schild.h"
#include "platform/medien/medien.h"
#include "platform/zeit/zeitgeber.h"

class QWidget;

namespace spiel {

// What a window is made with.
struct Startoptionen {
    std::filesystem::path spielordner;
    plattform::Uhr* uhr = nullptr;  // required; QtUhr in the program, VirtuelleUhr in tests
    plattform::MedienEinstellungen medien;
    // The modal message box (text, title). Empty: a real message box.
    std::function<void(const QString& text, const QString& titel)> meldung;
    // Ends the program at once. Empty: the window is hidden and the event loop ends.
    std::function<void()> beenden;
    // The screen in pixels. Empty: the window's screen.
    std::optional<QSize> bildschirm;
};

// The window variables.
struct Spielzustand {
    std::int32_t fenster = 0;
    std::int16_t level = 1;
    std::int16_t levelwechsel_ueber = 1;
    std::int32_t Bewegung = 0;
    std::int16_t debugmode = 0;
    std::int16_t SchildHG = 0;
    float SpielStartZeit = 0.0f;
};

// The elements of the window that the shell and the field create. Later
// screens add theirs to the panels in their own *_aufbauen.
struct Fensterelemente {
    QWidget* Hauptfenster = nullptr;
    QFont schrift;  // the window's font: Comic Sans MS 20.25 point bold

    // The seven screens, drawn topmost first: Fr_Menue, Fr_Spielstand,
    // Fr_Fehler, Fr_Name, Fr_Intro, Fr_Spiel, Fr_Inventar.
    Rahmen* Fr_Menue = nullptr;
    Rahmen* Fr_Name = nullptr;
    Rahmen* Fr_Intro = nullptr;
    Rahmen* Fr_Spiel = nullptr;
    Rahmen* Fr_Inventar = nullptr;
    Rahmen* Fr_Spielstand = nullptr;
    Rahmen* Fr_Fehler = nullptr;

    Bildelement* Bild_Start = nullptr;
    Bildelement* Bild_Intro = nullptr;
    Bildelement* Bild_Name = nullptr;
    Bildelement* Bild_Textrahmen = nullptr;
    Bildelement* Bild_Inventar = nullptr;
    Bildelement* Bild_Spielstand = nullptr;

    // Inside Fr_Spiel, topmost first: PicboxHaupt, Fr_Schild, Fr_Dialog, Held,
    // Person(4), Person(3), Person(2), Label2, Label1, Person(1), Spielfeldhintergrund.
    Kasten* PicboxHaupt = nullptr;
    Rahmen* Fr_Schild = nullptr;
    Rahmen* Fr_Dialog = nullptr;
    Bildelement* Held = nullptr;
    std::array<Bildelement*, 5> Person{};  // 1 to 4
    Beschriftung* Label1 = nullptr;
    Beschriftung* Label2 = nullptr;
    Bildelement* Spielfeldhintergrund = nullptr;

    // Inside Fr_Name.
    std::array<Optionsknopf*, 2> OB_geschl{};
    // Inside Fr_Inventar.
    Rahmen* Fr_Jukebox = nullptr;

    // Inside Fr_Fehler.
    Beschriftung* L_Fehler_Schwer = nullptr;
    std::array<Beschriftung*, 3> L_Fehler_Witz{};
    Beschriftung* L_Fehler_Nr = nullptr;
    std::array<Beschriftung*, 2> L_Fehler_Beschr{};
};

struct Spiel {
    std::filesystem::path spielordner;
    plattform::Uhr& uhr;
    std::function<void(const QString& text, const QString& titel)> meldung;
    std::function<void()> beenden;
    std::optional<QSize> bildschirm;
    bool beendet = false;  // the program was ended

    Spielzustand z;
    Fensterelemente el;

    // Module state.
    Feldmodul feld;
    Held held;
    Musikzustand musik;
    Kampf kampf;
    Piano piano;
    Titelmenue titelmenue;
    Intro intro;
    Inventar inventar;
    Schildfenster schild;
    Dialogfenster dialog;
    Spielstaende spielstaende;
    int fehler_tiefe = 0;       // nesting of fehler_anzeigen
    int fehler_verschluckt = 0;  // failures met while the notice reloaded its field

    // Timers, all stopped at start.
    std::unique_ptr<plattform::Zeitgeber> Timer_Bewegungsanimation;  // 40 ms
    std::unique_ptr<plattform::Zeitgeber> Timer_Pause;               // 200 ms
    std::unique_ptr<plattform::Zeitgeber> Timer_Intro;               // 80 ms
    std::unique_ptr<plattform::Zeitgeber> Timer_Inventar;            // 100 ms
    std::unique_ptr<plattform::Zeitgeber> TmAction;                  // 300 ms
    std::unique_ptr<plattform::Zeitgeber> TmVerzoegerung;            // 600 ms
    std::unique_ptr<plattform::Zeitgeber> TmOeffnen;                 // 1 ms
    std::unique_ptr<plattform::Zeitgeber> TmSchliessen;              // 1 ms
    std::unique_ptr<plattform::Zeitgeber> TmErscheinen;              // 320 ms

    // Media.
    std::unique_ptr<plattform::Medien> medien;
    std::unique_ptr<plattform::Midispieler> HMusik;
    std::unique_ptr<plattform::Midispieler> MusikPiano;
    std::unique_ptr<plattform::Klanggeraet> MMControl_Sound;

    Spiel(const Startoptionen& o);
    ~Spiel();
    Spiel(const Spiel&) = delete;
    Spiel& operator=(const Spiel&) = delete;

    // FileExist on a path of the game folder.
    bool datei_da(std::string_view pfad) const;
    // The resolved path of an existing entry of the game folder.
    std::optional<std::filesystem::path> pfad(std::string_view pfad) const;
};

// The field number that the error notice reloads (the tag of Fr_Fehler).
std::string& letztes_gutes_feld(Spiel& s);

// Shows the error notice with `nummer` after reloading the last good field.
void fehler_anzeigen(Spiel& s, int nummer);
// The description of an error number on the notice.
QString fehlerbeschreibung(int nummer);

// The start-up, run once when the window is made.
void spiel_starten(Spiel& s);
// Key 'd': toggles the debug mode.
void debugmode_umschalten(Spiel& s);
// The message box of a failed start-up, then the end of the program.
void startfehler(Spiel& s);

// The routing of the window's key events by `fenster`.
void fenster_taste_runter(Spiel& s, int taste, bool umschalt = false);
void fenster_zeichen(Spiel& s, int zeichen);
void fenster_taste_hoch(Spiel& s, int taste);
void escape_behandeln(Spiel& s);
// Forwarding of the elements that can hold the focus.
void spielstandkasten_taste_runter(Spiel& s, int index, int taste);
void spielstandkasten_zeichen(Spiel& s, int index, int zeichen);
void picbox_taste_runter(Spiel& s, int taste);
void name_zeichen(Spiel& s, int zeichen);

// Ends the program at once.
void programm_beenden(Spiel& s);

}  // namespace spiel
