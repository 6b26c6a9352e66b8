#pragma once
// The field screen and the way into a field and out of it: reading the field
// file, placing persons and the hero, the exit strips and the doors. The
// rules themselves (cells, exits, arrival cells, field numbers) are those of
// formats/welt.h, shared with the world's validator and the editor.
#include <cstdint>
#include <memory>
#include <optional>

#include "formats/welt.h"
#include "game/kern/fenster.h"
#include "basis/fehler.h"
#include "platform/zeit/zeitgeber.h"

namespace spiel {

using formate::Schicht;
using formate::Spielfeld;

// What the hero's image shows: the direction he looks and the frame, 1
// standing, 2 and 3 the steps of his walk (the picture
// formate::heldbild_pfad(sex, richtungswort(richtung), frame)).
struct Heldstellung {
    formate::Richtung richtung = formate::Richtung::Runter;
    int frame = 1;
    bool operator==(const Heldstellung&) const = default;
};

// The state of the field module with the elements of the field screen.
struct Feldmodul {
    Spielfeld feld;
    std::int16_t HeldZeile = 0;
    std::int16_t HeldSpalte = 0;
    std::int16_t Tuernummer = 0;
    // The number of the field whose layers are in memory (none before the first load).
    std::optional<std::int16_t> geladenes_level;
    Heldstellung heldstellung;  // what Held shows

    Rahmen* Fr_Spiel = nullptr;
    Bildelement* Spielfeldhintergrund = nullptr;
    Bildelement* Held = nullptr;
    Beschriftung* Label1 = nullptr;  // the debug labels
    Beschriftung* Label2 = nullptr;
    std::unique_ptr<plattform::Zeitgeber> Timer_Bewegungsanimation;  // 40 ms, the movement tick
};

// Creates the field screen with the hero's image, the debug labels and the movement timer.
void feld_aufbauen(Spiel& s);

// Reads field `level` into the field and its picture into Spielfeldhintergrund.
// A missing field file or picture shows the error notice 53 and returns no
// failure with the previous field kept; a picture that cannot be decoded
// returns its failure after the layers were read.
plattform::Fehler spielfeld_einlesen(Spiel& s);

// Enters field `level` as `levelwechsel_ueber` says. Returns the failure that
// passes to its caller (a picture that cannot be read).
plattform::Fehler feld_betreten(Spiel& s);
void personen_aufstellen(Spiel& s);
// Puts the hero image on its cell; returns the failure of the picture of a start.
plattform::Fehler held_aufstellen(Spiel& s, int ueber);
void feldwechsel_pruefen(Spiel& s);
void tuer_pruefen(Spiel& s);

}  // namespace spiel
