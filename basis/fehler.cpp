#include "basis/fehler.h"

#include <cerrno>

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

const char* fehler_ursache(Fehler f) {
    if (!f) return "";
    switch (f.ursache()) {
    case EROFS: return "schreibgeschützt";
    case EACCES:
    case EPERM: return f.beim_schreiben() ? "schreibgeschützt" : "keine Berechtigung zum Lesen";
    case ENOSPC:
    case EDQUOT: return "kein Platz mehr auf dem Datenträger";
    case EFBIG: return "die Datei ist zu groß für den Datenträger";
    case ENOENT:
    case ENOTDIR: return f.beim_schreiben() ? "Ordner fehlt" : "";
    case EIO: return "Ein-/Ausgabefehler";
    case ENAMETOOLONG: return "Name zu lang";
    case EMFILE:
    case ENFILE: return "zu viele offene Dateien";
    case EBUSY:
    case ETXTBSY: return "die Datei ist in Gebrauch";
    default: return "";
    }
}

}  // namespace plattform
