#pragma once
// The choices the game keeps for its next start: full screen or a window,
// the sound off, the forced scale. They lie in the toolkit's settings (an INI
// file) in $XDG_CONFIG_HOME/morvandel/morvandel.conf, ~/.config/morvandel/
// without XDG_CONFIG_HOME; what the command line says wins over them.
#include <QVariant>
#include <filesystem>
#include <optional>

#include "basis/fehler.h"
#include "game/shell/startargumente.h"

namespace spiel {

struct Einstellungen {
    std::optional<bool> fenster;    // in a window (true) or full screen (false)
    std::optional<bool> ton_aus;    // music and sounds off
    std::optional<int> skalierung;  // a forced factor, ≥ 1
};

// The names of the choices in the file.
inline constexpr const char* EINSTELLUNG_FENSTER = "Anzeige/Fenster";
inline constexpr const char* EINSTELLUNG_SKALIERUNG = "Anzeige/Skalierung";
inline constexpr const char* EINSTELLUNG_TON_AUS = "Ton/Aus";

// The settings file of this user, from the environment.
std::filesystem::path einstellungsdatei();

// What the file keeps; a missing file, or a value that is not one of its
// choice's, is no choice.
Einstellungen einstellungen_lesen(const std::filesystem::path& datei);

// Keeps one choice at once (an invalid `wert`: forgets it). The failure when the file could not be written:
// 75 a folder in its place, 76 its folder missing and not to be made, 70 otherwise.
plattform::Fehler einstellung_merken(const std::filesystem::path& datei, const char* name, const QVariant& wert);

// How a start shows the game: the command line over what was kept.
struct Startwahl {
    bool fenster = false;
    std::optional<int> skalierung;
    bool ton_aus = false;
    // The choices are kept (F11, M, --skalierung); not for a test start from the editor
    // (--feld), which must not change how the player's game starts later.
    bool merken = true;
    // The command line gave a factor other than the one kept, or "passend" while one is kept.
    bool skalierung_merken = false;
};
Startwahl startwahl(const Startargumente& argumente, const Einstellungen& gemerkt);

}  // namespace spiel
