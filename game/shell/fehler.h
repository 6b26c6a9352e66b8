#pragma once
// The error notice: the game's one failure path. It reloads the field on
// which the hero last walked and shows the error number with its description.
#include <QString>
#include <array>
#include <cstdint>
#include <string>

#include "game/kern/fenster.h"
#include "basis/fehler.h"

namespace spiel {

struct Spiel;

struct Fehlernotiz {
    std::int16_t letztes_gutes_feld = 0;  // the field the notice reloads: the last one walked on
    Rahmen* Fr_Fehler = nullptr;
    Beschriftung* L_Fehler_Schwer = nullptr;
    std::array<Beschriftung*, 3> L_Fehler_Witz{};
    Beschriftung* L_Fehler_Nr = nullptr;
    std::array<Beschriftung*, 2> L_Fehler_Beschr{};
    int tiefe = 0;        // nesting of fehler_anzeigen
    int verschluckt = 0;  // failures met while the notice reloaded its field
};

void fehlernotiz_aufbauen(Spiel& s);
// The field number that the notice reloads.
std::int16_t& letztes_gutes_feld(Spiel& s);
// Shows the notice with the number of `fehler` after reloading the last good field.
void fehler_anzeigen(Spiel& s, plattform::Fehler fehler);
// The description of an error number on the notice.
QString fehlerbeschreibung(int nummer);

}  // namespace spiel
