#include "world/builder/legende.h"

#include <array>

namespace welt {

namespace {

constexpr std::array<Aussehen, 38> LEGENDE{{
    {'.', Art::Gras, false, true, "Gras"},
    {';', Art::HohesGras, false, true, "hohes Gras"},
    {'"', Art::Blumen, false, true, "Blumenwiese"},
    {':', Art::Weg, false, true, "Erdweg"},
    {'=', Art::Pflaster, false, true, "Pflaster"},
    {'s', Art::Sand, false, true, "Sand"},
    {'~', Art::Wasser, true, true, "Wasser"},
    {'m', Art::Schlamm, false, true, "Sumpfboden"},
    {'_', Art::Dielen, false, true, "Holzdielen"},
    {'f', Art::Fliesen, false, true, "Steinfliesen"},
    {'c', Art::Hoehlenboden, false, true, "Hoehlenboden"},
    {'r', Art::Teppich, false, true, "Teppich"},
    {'B', Art::Bruecke, false, false, "Holzbruecke"},
    {'h', Art::Heilquelle, false, false, "Heilquelle"},
    {'%', Art::Leere, true, true, "Dunkel (ausserhalb eines Raums)"},
    {'T', Art::Baum, true, false, "Baum"},
    {'b', Art::Busch, true, false, "Busch"},
    {'R', Art::Fels, true, false, "Fels"},
    {'#', Art::Hauswand, true, false, "Hauswand"},
    {'A', Art::Dach, true, false, "Dach"},
    {'W', Art::Fenster, true, false, "Fenster in der Hauswand"},
    {'D', Art::Tuer, false, false, "Tuer"},
    {'n', Art::Hoehleneingang, false, false, "Hoehleneingang"},
    {'F', Art::Zaun, true, false, "Zaun"},
    {'H', Art::Hoehlenfels, true, false, "Hoehlenfels"},
    {'I', Art::Innenwand, true, false, "Innenwand"},
    {'t', Art::Tisch, true, false, "Tisch"},
    {'k', Art::Tresen, true, false, "Tresen"},
    {'P', Art::Klavier, true, false, "Klavier"},
    {'S', Art::Schildpfahl, true, false, "Schild am Pfahl"},
    {'C', Art::Truhe, true, false, "Truhe"},
    {'E', Art::Bett, true, false, "Bett"},
    {'g', Art::Regal, true, false, "Regal"},
    {'X', Art::Ruine, true, false, "Ruinenmauer"},
    {'Y', Art::ToterBaum, true, false, "toter Baum"},
    {'G', Art::Grabstein, true, false, "Grabstein"},
    {'Q', Art::Brunnen, true, false, "Brunnen"},
    {'o', Art::Fass, true, false, "Fass"},
}};

}  // namespace

const Aussehen* aussehen_von(char z) {
    for (const Aussehen& a : LEGENDE)
        if (a.zeichen == z) return &a;
    return nullptr;
}

bool marke_von(char z, Marke& m) {
    m = Marke{};
    switch (z) {
        case '.': return true;
        case '@': m.feldtyp = 1; return true;
        case '^': m.feldtyp = 2; return true;
        case '>': m.feldtyp = 3; return true;
        case 'v': m.feldtyp = 4; return true;
        case '<': m.feldtyp = 5; return true;
        case '7': case '8': case '9': m.feldtyp = 6; m.eventtyp = z - '0'; return true;
        case 'O': m.feldtyp = 7; return true;
        case '1': case '2': case '3': m.eventtyp = z - '0'; return true;
        case '+': m.eventtyp = 4; return true;
        case '*': m.eventtyp = 5; return true;
        case 'p': m.eventtyp = 6; return true;
        case 'a': case 'b': case 'c': case 'd': m.feldtyp = 8; m.personentyp = z - 'a' + 1; return true;
        case 'e': case 'f': case 'g': m.personentyp = z - 'a' + 1; return true;
        case 'x': m.feldtyp = 9; return true;
        case '-': m.kein_monster = true; return true;
        default: return false;
    }
}

}  // namespace welt
