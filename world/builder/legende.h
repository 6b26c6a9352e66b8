#pragma once
// The characters of the world source's maps: what each look character is
// painted as and whether the hero may walk on it, and what each marker
// character turns into in the layers of the field file.
#include <cstdint>

namespace welt {

// How a look character is painted (see feldmaler.cpp).
enum class Art : std::uint8_t {
    Gras, HohesGras, Blumen, Weg, Pflaster, Sand, Wasser, Schlamm, Dielen, Fliesen, Hoehlenboden, Teppich,
    Bruecke, Heilquelle, Leere,
    Baum, Busch, Fels, Hauswand, Dach, Fenster, Tuer, Hoehleneingang, Zaun, Hoehlenfels, Innenwand, Tisch, Tresen,
    Klavier, Schildpfahl, Truhe, Bett, Regal, Ruine, ToterBaum, Grabstein, Brunnen, Fass,
};

struct Aussehen {
    char zeichen;
    Art art;
    bool hindernis;   // Feldtyp 9 unless a marker says otherwise
    bool boden;       // plain ground painted pixel by pixel (objects stand on ground)
    const char* name; // for the documentation and messages
};

// nullptr for a character that is not in the legend.
const Aussehen* aussehen_von(char z);

// Marker characters of the second map.
struct Marke {
    int feldtyp = -1;       // -1: from the look
    int eventtyp = 0;
    int personentyp = 0;
    bool kein_monster = false;
};
// False for a character that is not a marker.
bool marke_von(char z, Marke& m);

}  // namespace welt
