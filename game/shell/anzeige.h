#pragma once
// The window's own keys, on every screen before any element sees them: F11
// switches between full screen and a window of the desktop, M turns music
// and sounds off and on and says so for a moment (on the name screen M is a
// letter of the name). Both choices are kept in the settings file for the
// next start, and a choice that cannot be kept is said on the same line.
// In a window the desktop's frame is measured once it is there, and the game
// area is fitted again so that the frame lies inside the desktop's free room.
#include <QMargins>
#include <QRect>
#include <QString>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "basis/fehler.h"
#include "game/kern/fenster.h"
#include "platform/zeit/zeitgeber.h"

namespace spiel {

struct Spiel;
struct Startoptionen;
struct Startwahl;

constexpr int TASTE_M = 77;
constexpr int TASTE_F11 = 122;

struct Anzeige {
    bool fenster = false;           // in a window of the desktop, else full screen
    std::optional<int> skalierung;  // the forced factor of the command line or the settings
    // The whole screen and the room the desktop leaves for windows, in screen
    // pixels; empty: those of the window's screen.
    std::optional<QSize> schirm;
    std::optional<QRect> frei;
    std::optional<QPoint> ort;  // where the window's frame goes (--ort), kept inside `frei`; empty: centred
    QMargins rahmen;  // the desktop's frame around the window, as last measured
    // The settings file; empty: the choices are not kept.
    std::optional<std::filesystem::path> einstellungen;

    Beschriftung* L_Meldung = nullptr;                    // "Ton aus", "Ton an", or what could not be kept
    std::unique_ptr<plattform::Zeitgeber> Timer_Meldung;  // hides it after two seconds
    // Looks for the desktop's frame for a while after the window is shown in a window; made when it is first shown.
    std::unique_ptr<plattform::Zeitgeber> Timer_Rahmen;
    int rahmen_blicke = 0;
};

// The options of a start as `wahl` says, on a screen `schirm` whose desktop
// leaves `frei` for windows, the choices kept in `einstellungen`: the way of
// showing, the factor and the window's size (Startoptionen::schirm and frei
// stay as they are); a factor given on the command
// line is kept for the next start. The failure when it could not be kept;
// `hinweis` as darstellung_waehlen.
plattform::Fehler anzeige_vorbereiten(Startoptionen& o, const Startwahl& wahl, const std::filesystem::path& einstellungen,
                                      QSize schirm, QRect frei, std::string* hinweis = nullptr);

// The message line, made with the screens after field 1 (it needs the window's font).
void anzeige_aufbauen(Spiel& s);
// Every panel made so far centred in the screen (the window's size in a window), and the message line with them.
void tafeln_ausrichten(Spiel& s);
// A key down of the window or of any of its elements, before they see it:
// true when it was F11 or M (not on the name screen) and is done.
bool anzeigetaste(Spiel& s, int taste);
// Shows the window as the choice says (full screen or in a window), fitted to the screen.
void anzeige_zeigen(Spiel& s);
// F11 and M.
void vollbild_umschalten(Spiel& s);
void ton_umschalten(Spiel& s);
// The message line above the game area, for two seconds.
void anzeige_melden(Spiel& s, const QString& text);

}  // namespace spiel
