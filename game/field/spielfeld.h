#pragma once
// The field screen: reading the field file and placing the hero on his
// arrival cell. The rules themselves (cells, exits, arrival cells, field
// numbers) are those of formats/welt.h, shared with the world's validator and
// the editor; entering a field with its persons, tune and monsters, and the
// exits and doors, are the shell's (they change the whole game).
#include <QPointF>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "formats/welt.h"
#include "game/hero/held.h"
#include "game/kern/dienste.h"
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

// Creates the field screen with the hero's image, the debug labels and the
// movement timer, whose tick is `tick` (the shell's movement tick).
void feld_aufbauen(Feldmodul& m, Dienste& d, std::function<void()> tick);
// The field screen's panel, on which the sign, the dialog, the persons and the fight lie.
Rahmen* feldtafel(const Feldmodul& m);
// The hero image's left and top in twips, and putting it there.
QPointF heldort(const Feldmodul& m);
void held_versetzen(Feldmodul& m, double links, double oben);

// Reads field `level` into the field and its picture into Spielfeldhintergrund.
// A missing field file or picture shows the error notice 53 and returns no
// failure with the previous field kept; a picture that cannot be decoded
// returns its failure after the layers were read.
plattform::Fehler spielfeld_einlesen(Feldmodul& m, Dienste& d, std::int16_t level);

// Reads the field in memory (geladenes_level) again, as the editor saved it: the
// layers and the picture are both read before either is shown, so a failure (a
// missing, unreadable or short field file, a picture that cannot be decoded) leaves
// the field as it was and is only returned. The hero's image stays where it is.
plattform::Fehler spielfeld_nachladen(Feldmodul& m, Dienste& d);

// Puts the hero image on its cell; returns the failure of the picture of a start.
plattform::Fehler held_aufstellen(Feldmodul& m, const Held& held, Dienste& d, int ueber);

}  // namespace spiel
