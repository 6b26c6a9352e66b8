#pragma once
// Game controllers as keys. The D-pad and the left stick act as the keypad's
// 8, 2, 4 and 6, A as 5, B as 0 and Start as Escape, with the game's key
// codes and characters. A held direction repeats like a held key: the first
// repeat after 500 ms, then every 33 ms, with no key up in between. Only one
// direction is held at a time: the newest wins, and when it is released an
// older one still held takes over. Pads are opened when they are plugged in
// and closed when they are pulled; a direction or button held on a pulled pad
// gives its key up. The events are polled every display frame on the given
// clock. Without SDL's game controller support or without a pad nothing
// happens.
#include <functional>
#include <memory>

#include "platform/zeit/zeitgeber.h"

namespace plattform {

// The key codes and characters a pad gives.
constexpr int PAD_TASTE_HOCH = 104, PAD_TASTE_RUNTER = 98, PAD_TASTE_LINKS = 100, PAD_TASTE_RECHTS = 102;
constexpr int PAD_TASTE_A = 101, PAD_TASTE_B = 96, PAD_TASTE_START = 27;
// The first repeat of a held direction, and every further one.
constexpr int PAD_WIEDERHOLUNG_ERSTE_MS = 500;
constexpr int PAD_WIEDERHOLUNG_MS = 33;
// The left stick counts as a direction beyond PAD_STICK_AN and as released
// again below PAD_STICK_AUS (of 32767).
constexpr int PAD_STICK_AN = 16000;
constexpr int PAD_STICK_AUS = 12000;

// The three handlers that take a pad's key events.
struct Padziele {
    std::function<void(int code, bool umschalt)> runter;
    std::function<void(int zeichen)> zeichen;
    std::function<void(int code)> hoch;
};

class Gamepad {
public:
    Gamepad(Uhr& uhr, Padziele ziele);
    ~Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    // Whether SDL's game controller support is running.
    bool bereit() const;
    // The pads open now.
    int pads() const;

private:
    struct Intern;
    std::unique_ptr<Intern> d_;
};

}  // namespace plattform
