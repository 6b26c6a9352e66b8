#pragma once
// The services every part of the game may use: the clock, the random
// source, the game folder with its file lookup and pictures, the window with
// its font and key guard, the error notice and the screen change. The shell
// fills them in; a module gets them as `Dienste&` and knows nothing else of
// the whole game.
#include <QColor>
#include <QFont>
#include <QImage>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "basis/fehler.h"
#include "game/kern/fenster.h"
#include "platform/zeit/zeitgeber.h"
#include "platform/zeit/zufall.h"

class QWidget;

namespace spiel {

// The window itself and what all its screens share.
struct Fenstergrund {
    QWidget* Hauptfenster = nullptr;
    QFont schrift;  // the window's font
    // 200 ms: the key guard of every window that opens or closes on a key
    // (the key that opened it must not close it), and the piano watch.
    std::unique_ptr<plattform::Zeitgeber> Timer_Pause;
    // The key codes down now, as the window's key downs and ups tell
    // (tasten_gesichert keeps them), and those of them that are locked: held
    // when the screen changed, or a confirming key that has acted. A locked
    // key's repeats are not new presses (see tasten_gesichert).
    std::vector<int> tasten_unten;
    std::vector<int> tasten_gesperrt;
};

struct Dienste {
    Dienste(plattform::Uhr& u, plattform::Zufall& z, std::filesystem::path ordner)
        : uhr(u), zufall(z), spielordner(std::move(ordner)) {}
    Dienste(const Dienste&) = delete;
    Dienste& operator=(const Dienste&) = delete;

    plattform::Uhr& uhr;
    plattform::Zufall& zufall;
    const std::filesystem::path spielordner;
    Fenstergrund grund;
    // Set by the shell: the error notice, the screen change and the screen shown.
    std::function<void(plattform::Fehler)> beim_fehler;
    std::function<void(Fenster)> beim_wechsel;
    std::function<Fenster()> gezeigt;

    // The resolved path of an existing entry (file or folder) of the game
    // folder. Nothing only when there is no such entry: what else keeps a
    // file from being read, its reader reports with its own number.
    std::optional<std::filesystem::path> pfad(std::string_view pfad) const;
    // Loads a picture of the game folder (see oberflaeche::bild_laden).
    plattform::Ergebnis<QImage> bild_laden(std::string_view pfad) const;
    // Shows the error notice with the number of `fehler` (the shell's fehler_anzeigen).
    void fehler_anzeigen(plattform::Fehler fehler) const { beim_fehler(fehler); }
    // Changes the screen (the shell's bildschirm_wechseln).
    void wechseln(Fenster f) const { beim_wechsel(f); }
    Fenster fenster() const { return gezeigt(); }
};

// A screen's panel: 12000 × 9000 twips in the window, hidden.
Rahmen* bildschirm_anlegen(Dienste& d, QColor farbe);

}  // namespace spiel
