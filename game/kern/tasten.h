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

// Makes `element` hand every key event it gets (while it holds the focus) to
// `ziele` instead of handling it itself; the events do not reach its parents.
void tasten_umleiten(QWidget* element, Tastenziele ziele);

}  // namespace spiel
