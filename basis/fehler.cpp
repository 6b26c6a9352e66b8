#include "basis/fehler.h"

namespace plattform {

const char* fehler_beschreibung(Fehler f) {
    switch (f.nummer()) {
    case FEHLER_UEBERLAUF: return "Ein Wert liegt außerhalb seines Bereichs.";
    case FEHLER_INDEX: return "Eine Stelle liegt außerhalb des gültigen Bereichs.";
    case FEHLER_DATEI_FEHLT: return "Die Datei fehlt.";
    case FEHLER_KEINE_DATEI: return "An der Stelle der Datei steht keine gewöhnliche Datei.";
    case FEHLER_EA: return "Ein-/Ausgabefehler beim Lesen oder Schreiben.";
    case FEHLER_HINTER_DATEIENDE: return "Die Datei ist zu groß oder zu kurz für ihr Format.";
    case FEHLER_ZUGRIFF: return "Keine Berechtigung zum Lesen oder Schreiben.";
    case FEHLER_ORDNER_STATT_DATEI: return "An der Stelle der Datei steht ein Ordner.";
    case FEHLER_PFAD_FEHLT: return "Der Ordner fehlt, oder die Datei kann nicht geschrieben werden.";
    case FEHLER_BILD_UNLESBAR: return "Das Bild kann nicht gelesen werden.";
    default: return "";
    }
}

}  // namespace plattform
