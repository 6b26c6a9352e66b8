#pragma once
// The game's window Hauptfenster: black, full screen or in a window of the
// desktop (anzeige_zeigen), with every screen as a panel. Making it runs the
// start-up; its key events go to the routing (F11 and M of every element
// first to anzeigetaste), a click outside the panels ends the program.
#include <QWidget>
#include <memory>

#include "game/kern/tasten.h"
#include "game/shell/spiel.h"

namespace plattform {
class Gamepad;
}

namespace spiel {

class Hauptfenster : public QWidget {
public:
    explicit Hauptfenster(const Startoptionen& optionen);
    ~Hauptfenster() override;

    Spiel& spiel() { return *spiel_; }
    // Makes every screen but field 1 and the name box, opens the game
    // controllers and the audio device and begins loading the SoundFont
    // beside (once each), after spaeter_einrichten.
    void nach_dem_ersten_bild();

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    std::unique_ptr<Spiel> spiel_;
    Tastenziele fensterziele_;  // the key events' handlers
    // The game controllers, routed like the keys.
    std::unique_ptr<plattform::Gamepad> gamepad_;
    // F11 and M of every element of the window, before the element sees them.
    std::unique_ptr<QObject> anzeigetasten_;
};

// Makes the elements and timers of field 1's screen inside `fenster`;
// bildschirme_vervollstaendigen makes the others.
void fenster_aufbauen(Spiel& s, QWidget* fenster);

}  // namespace spiel
