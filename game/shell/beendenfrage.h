#pragma once
// The question before the program ends while a game has progress that no
// save holds, and the notice on the field after a save.
#include <QPointer>
#include <array>
#include <memory>
#include <vector>

#include "game/kern/fenster.h"
#include "platform/zeit/zeitgeber.h"

class QWidget;

namespace plattform {
class Midispieler;
}

namespace spiel {

struct Spiel;

struct Beendenfrage {
    // A game is running: begun by "Neues Spiel" or loaded (not the free walk after the start-up).
    bool spiel_laeuft = false;
    // The hero did something (a step, an action, a fight) since the game began or was last saved or loaded.
    bool ungesichert = false;
    Rahmen* Fr_Frage = nullptr;
    std::array<Beschriftung*, 4> L_Frage{};  // the question's two lines, "Ja", "Nein"
    bool ja_markiert = false;
    // The element that held the focus before the question took it.
    QPointer<QWidget> fokus_vorher;
    // The game's timers that ran when the question came: while it is shown
    // the game stands still (no turn of a fight, no step, no rise of the
    // intro's text); after "Nein" they run on.
    std::vector<plattform::Zeitgeber*> angehalten;
    // The tunes that played then (the background's, the piano's): they pause with the game.
    std::vector<plattform::Midispieler*> pausiert;

    Beschriftung* L_Gespeichert = nullptr;  // "Gespeichert auf Platz N" on the field
    std::unique_ptr<plattform::Zeitgeber> Timer_Gespeichert;  // hides it after two seconds
};

void beendenfrage_aufbauen(Spiel& s);
// "Ende", "Spiel Beenden" or a click beside the game area: the question when
// progress would be lost, else the end at once.
void beenden_erbitten(Spiel& s);
bool beendenfrage_offen(const Spiel& s);
// The window's characters while the question is shown: '4'/'6' mark, '5' and
// Enter take the marked answer, '0' and Escape say no.
void beendenfrage_zeichen(Spiel& s, int zeichen);
// A new game or a loaded one: running, nothing lost yet.
void spiel_begonnen(Spiel& s);
// The hero did something that a save would keep.
void fortschritt_merken(Spiel& s);
// Slot n was written: nothing is lost, and the field says where it went.
void gespeichert_melden(Spiel& s, int n);

}  // namespace spiel
