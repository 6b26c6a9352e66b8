#pragma once
// The game's three key events (key down with a key code, the character of a
// key, key up) made from the toolkit's key events.
//
// Key codes are the game's own numbers, the same on every keyboard layout:
// the keypad's digits 96 to 105, Enter 13, Escape 27, letters 65 to 90. The keypad works
// with Num Lock on and off alike; the digit keys of the main keyboard act
// like the keypad's, and the arrow keys like the keypad's 8, 2, 4 and 6 (key
// codes 104, 98, 100, 102 and characters '8', '2', '4', '6'). A held key gives
// repeated key downs and characters without key ups in between: the
// releases of the auto-repeat are dropped.
#include <QObject>
#include <functional>
#include <vector>

class QKeyEvent;
class QWidget;

namespace spiel {

struct Fenstergrund;

constexpr int TASTE_ENTER = 13;
constexpr int TASTE_ESCAPE = 27;
constexpr int TASTE_NUM0 = 96;
constexpr int TASTE_NUM2 = 98;
constexpr int TASTE_NUM4 = 100;
constexpr int TASTE_NUM5 = 101;
constexpr int TASTE_NUM6 = 102;
constexpr int TASTE_NUM8 = 104;

struct Tastenereignis {
    enum Art { Runter, Zeichen, Hoch };
    Art art;
    int code;            // key code (Runter, Hoch) or character code (Zeichen)
    bool umschalt = false;  // shift state of a key down
};

// The events of one toolkit key event: a press gives the key down and, for a
// key with a character, the character; a release gives the key up; the
// release of an auto-repeat gives nothing.
std::vector<Tastenereignis> tasten_uebersetzen(const QKeyEvent& ereignis);

// The three handlers of an element that takes key events.
struct Tastenziele {
    std::function<void(int code, bool umschalt)> runter;
    std::function<void(int zeichen)> zeichen;
    std::function<void(int code)> hoch;
};

// Hands the events of a toolkit key event to the handlers. Returns false for
// events that are not key events.
bool tasten_verteilen(const QKeyEvent& ereignis, const Tastenziele& ziele);

// The one rule for held keys. A key held down repeats its key downs without
// key ups between; those repeats must not move the game on as new presses
// would. Locked are the keys down when the screen changes (tasten_sperren),
// and 5 and Enter once they have acted, so that they confirm once per
// press: a held Enter on the name screen does not run on through the intro,
// a held 5 turns one dialog page, answers one question. Until its release a
// locked key's key downs and characters are dropped; the release itself is
// handed on.
//
// The handlers `ziele` under that rule; they keep grund.tasten_unten (a key
// down is noted before its handler runs, so that a screen it changes finds
// it held). Every way a key reaches the game goes through it.
Tastenziele tasten_gesichert(Fenstergrund& grund, Tastenziele ziele);
// Locks every key down now: the shell calls it when the screen changes.
void tasten_sperren(Fenstergrund& grund);
// Whether `ereignis` is a key down that the rule drops.
bool taste_gesperrt(const Fenstergrund& grund, const QKeyEvent& ereignis);
// The window lost the focus, and with it the releases of the keys down:
// each gets its key up now (to `hoch`), and no key counts as held or locked
// afterwards.
void tasten_vergessen(Fenstergrund& grund, const std::function<void(int code)>& hoch);

// Makes `element` hand every key event it gets (while it holds the focus) to
// `ziele` instead of handling it itself; the events do not reach its parents.
void tasten_umleiten(QWidget* element, Tastenziele ziele);

}  // namespace spiel
