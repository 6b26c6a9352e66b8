#pragma once
// A player who presses random keys: key downs, characters and key ups of the
// keypad, the arrows, the top-row digits, 'd', Escape, Enter and letters, sent
// as real key events to the game window on a copy of the shipped world. The
// choice is biased by the screen so that every screen is reached: on the field
// the hero walks toward signs, persons, pianos, exits, doors and monster
// ground, and the keys that end the program are rare. The game's invariants
// are checked by `pruefen`; the soak test and bench_soak drive it. As a
// player's session (`sitzung`) the player never ends the program: the end's
// items are passed over where they would end it at once, and the question
// before the end is answered "Nein", so one window serves the whole session.
#include <QString>
#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/shell/hauptfenster.h"
#include "platform/zeit/zeitgeber.h"

namespace soak {

// Where an event lands.
enum class Bildschirm {
    Titelmenue,
    Name,
    Intro,
    Spielfeld,
    Schild,
    Dialog,
    Piano,
    Kampf,
    Inventar,
    Jukebox,
    Spielstand,
    Fehlernotiz,
    Anzahl
};
constexpr int BILDSCHIRME = static_cast<int>(Bildschirm::Anzahl);
const char* name(Bildschirm b);

// The screen the player sees now.
Bildschirm bildschirm(const spiel::Spiel& s);

// The invariants of the game after an event; empty when they hold, else what broke.
std::string invarianten(const spiel::Spiel& s);

// A copy of the game folder without the programs and the save games.
void welt_kopieren(const std::filesystem::path& von, const std::filesystem::path& nach);

class Zufallsspieler {
public:
    // `ordner`: the game folder (a copy: the player saves games into it).
    // `medien`: silent always; the soak renders the silent output at a low rate.
    Zufallsspieler(const std::filesystem::path& ordner, plattform::Uhr& uhr, std::uint64_t saat,
                   plattform::MedienEinstellungen medien = {}, bool sitzung = false);
    ~Zufallsspieler();

    // Sends one random key event (a press gives the key down and its
    // character, a release the key up) and returns the milliseconds the
    // clock is to advance before the next one. A program that ended itself
    // is replaced by a fresh window before this returns.
    int ereignis();
    // The invariants now; empty when they hold.
    std::string pruefen() const;

    spiel::Spiel& s() { return fenster_->spiel(); }
    const std::array<long long, BILDSCHIRME>& treffer() const { return treffer_; }
    long long neustarts() const { return neustarts_; }
    // Presses a session replaced because they would have ended the program.
    long long abgewendet() const { return abgewendet_; }
    long long meldungen() const { return meldungen_; }
    // The last events, oldest first, for a failure's report.
    std::string verlauf() const;

private:
    struct Taste {
        int qt;
        Qt::KeyboardModifiers mod;
        QString text;
        const char* name;
    };
    void starten();
    // Sends the key and returns it as sent: in a session a press that would
    // end the program is replaced by one that keeps it.
    Taste senden(Taste t, bool runter, bool wiederholung);
    bool beendet_sofort() const;
    int feldereignis();
    int menueereignis(Bildschirm b);
    void ziel_waehlen();
    Taste zufallstaste();
    Taste ziffer(int d);
    Taste richtungstaste(int bewegung);
    double zahl() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }
    int bis(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    std::filesystem::path ordner_;
    plattform::Uhr& uhr_;
    plattform::MedienEinstellungen medien_;
    bool sitzung_ = false;
    std::mt19937_64 rng_;
    std::unique_ptr<spiel::Hauptfenster> fenster_;
    bool beendet_ = false;
    long long neustarts_ = 0;
    long long abgewendet_ = 0;
    long long meldungen_ = 0;
    std::array<long long, BILDSCHIRME> treffer_{};

    // Keys held down, in the order they went down; the walking key first among them.
    std::vector<Taste> unten_;
    bool geht_ = false;     // a movement key is held
    int halten_ = 0;        // repeats left for the held movement key
    // The hero's goal on the field: a cell, and whether '5' acts there.
    int ziel_c_ = 0, ziel_r_ = 0;
    bool ziel_aktion_ = false;
    int ziel_feld_ = -1;
    int ziel_schritte_ = 0;
    std::deque<std::string> verlauf_;
};

}  // namespace soak
