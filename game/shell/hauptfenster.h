#pragma once
// The game's window Hauptfenster: black, borderless, full-screen, with every
// screen as a panel. Making it runs the start-up; its key events go to the
// routing, a click outside the panels ends the program.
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
    // Makes the name box and opens the game controllers and the audio device
    // (once each), after spaeter_einrichten.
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
};

// Makes every screen's elements and timers inside `fenster`.
void fenster_aufbauen(Spiel& s, QWidget* fenster);

}  // namespace spiel
