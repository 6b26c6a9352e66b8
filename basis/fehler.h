#pragma once
// Failures: the error numbers of the system and the small value that carries
// one from the routine that met a failure to its handler. No exception
// crosses a module; a routine that can fail returns a `Fehler`, and the
// compiler insists that the caller looks at it. A routine that reads
// something returns an `Ergebnis`: the value and the failure together.
#include <ostream>

namespace plattform {

enum Fehlernummer : int {
    KEIN_FEHLER = 0,
    FEHLER_UEBERLAUF = 6,          // overflow
    FEHLER_INDEX = 9,              // index out of range
    FEHLER_DATEI_FEHLT = 53,       // file not found: nothing of that name exists
    FEHLER_KEINE_DATEI = 54,       // a device, pipe or socket stands where a file should be
    FEHLER_EA = 57,                // input/output error of the system or the disk
    FEHLER_HINTER_DATEIENDE = 62,  // read past the end of a file
    FEHLER_ZUGRIFF = 70,           // permission denied: a file that may not be read or written
    FEHLER_ORDNER_STATT_DATEI = 75,  // a folder stands where a file should be
    FEHLER_PFAD_FEHLT = 76,        // path not found
    FEHLER_KEIN_ELEMENT = 340,     // no such element in a numbered set of elements
    FEHLER_BILD_UNLESBAR = 481,    // picture cannot be read
};

// The outcome of a routine that can fail: no failure, or one error number.
// True in a condition when it is a failure: `if (auto f = lesen(...)) return f;`.
class [[nodiscard]] Fehler {
public:
    constexpr Fehler() = default;
    constexpr Fehler(Fehlernummer nummer) : nummer_(nummer) {}
    // An error number that came as a plain number (a number read from a file, a test's table).
    static constexpr Fehler aus_nummer(int nummer) {
        Fehler f;
        f.nummer_ = nummer;
        return f;
    }
    constexpr int nummer() const { return nummer_; }
    // The system's error (errno) behind the number, 0 when none is known, and
    // whether it met a write; the number stays what the handlers look at.
    constexpr int ursache() const { return ursache_; }
    constexpr bool beim_schreiben() const { return schreibend_; }
    constexpr Fehler mit_ursache(int systemfehler, bool beim_schreiben) const {
        Fehler f = *this;
        f.ursache_ = systemfehler;
        f.schreibend_ = beim_schreiben;
        return f;
    }
    constexpr explicit operator bool() const { return nummer_ != KEIN_FEHLER; }
    friend constexpr bool operator==(Fehler a, Fehler b) { return a.nummer_ == b.nummer_; }
    friend constexpr bool operator==(Fehler a, int nummer) { return a.nummer_ == nummer; }

private:
    int nummer_ = KEIN_FEHLER;
    int ursache_ = 0;
    bool schreibend_ = false;
};

// What a reader gives: its value, and the failure that met it (none: the
// value is whole). A failure keeps in `wert` what the reader got before it,
// as far as its header says; otherwise `wert` is T's empty value. Read as
// `auto [feld, fehler] = feld_lesen(datei);` or
// `const auto r = feld_lesen(datei); if (r.fehler) ...`.
template <class T>
struct [[nodiscard]] Ergebnis {
    T wert{};
    Fehler fehler;
};

// True for a file that is there but could not be read (54, 57, 70, 75), as
// against one that does not exist (53).
constexpr bool datei_unlesbar(Fehler f) {
    return f == FEHLER_KEINE_DATEI || f == FEHLER_EA || f == FEHLER_ZUGRIFF || f == FEHLER_ORDNER_STATT_DATEI;
}

// The words for a failure to show beside its number (UTF-8); empty for a
// number without words of its own.
const char* fehler_beschreibung(Fehler f);
// The words for the system's error behind a failure ("schreibgeschützt",
// "kein Platz mehr auf dem Datenträger", ...; UTF-8); empty when its cause is
// unknown or says no more than its number.
const char* fehler_ursache(Fehler f);

inline std::ostream& operator<<(std::ostream& aus, Fehler f) { return aus << "Fehler " << f.nummer(); }

}  // namespace plattform
