#pragma once
// Error numbers of the system. A failure carries one of these to the handler
// of the routine that met it; 0 means no failure.

namespace formate {

enum Fehler : int {
    KEIN_FEHLER = 0,
    FEHLER_UEBERLAUF = 6,          // overflow
    FEHLER_INDEX = 9,              // index out of range
    FEHLER_DATEI_FEHLT = 53,       // file not found
    FEHLER_HINTER_DATEIENDE = 62,  // read past the end of a file
    FEHLER_PFAD_FEHLT = 76,        // path not found
    FEHLER_KEIN_ELEMENT = 340,     // no such element in a numbered set of elements
    FEHLER_BILD_UNLESBAR = 481,    // picture cannot be read
};

}  // namespace formate
