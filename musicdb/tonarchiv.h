#pragma once
// The music-database editor "Musikdaten Editor": one record of musikdaten.dtb
// at a time (tune number, file name, title, source work, length in seconds).
// "vor" and "zurück" write the shown record and show the next or the
// previous one. The program lives in Musik/tonarchiv below the game folder;
// the record format is that of formats/musikdb.h.
#include <QString>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "basis/fehler.h"
#include "oberflaeche/werkzeugfenster.h"

class QLineEdit;
class QPushButton;
class QWidget;

namespace oberflaeche {
class Beschriftung;
}

namespace tonarchiv {

// The highest record number the editor shows: "vor" on it writes the record and stays there.
constexpr int HOECHSTER_EINTRAG = 255;

// The answer to the question about unsaved changes of the shown record.
using Antwort = oberflaeche::Antwort;

struct Startoptionen {
    std::filesystem::path programmordner;  // Musik/tonarchiv below the game folder
    // The question "Änderungen an Eintrag N speichern?". Empty: a real message box.
    oberflaeche::Fragen fragen;
    // A message (text, title). Empty: a real message box.
    std::function<void(const QString& text, const QString& titel)> meldung;
};

struct Tonarchiv {
    std::filesystem::path programmordner;
    std::filesystem::path spielordner;  // two levels above the program's folder
    // The database file; none when it could neither be found nor created.
    std::optional<std::filesystem::path> datei;
    oberflaeche::Fragen fragen;
    std::function<void(const QString&, const QString&)> meldung;

    int nr = 1;  // the record shown
    // Why the shown record could not be read; none when it was read. Such a
    // record is written over only when the user typed into it and agreed.
    plattform::Fehler lesefehler;
    // The texts of title, source and length as `laden` put them into the window.
    std::array<QString, 3> geladen;

    QWidget* fenster = nullptr;  // "Musikdaten Editor"
    // 0 record number, 1 file name (both read-only), 2 title, 3 source, 4 length.
    std::array<QLineEdit*, 5> Text1{};
    std::array<oberflaeche::Beschriftung*, 5> Label{};
    QPushButton* cm_back = nullptr;
    QPushButton* cm_vor = nullptr;

    explicit Tonarchiv(const Startoptionen& o);
    ~Tonarchiv();
};

// The window, showing record 1. A missing database is created empty first.
std::unique_ptr<Tonarchiv> tonarchiv_oeffnen(const Startoptionen& o);

// The tune's file name of record nr; empty beyond the nineteen tunes.
std::string_view dateiname(int nr);

// The length as typed: a decimal number (point or comma before a fraction,
// blanks around it allowed) rounded to a whole number, halves to even; none
// when the text is no number or the result lies outside -32768 to 32767.
std::optional<std::int16_t> laenge_aus_text(const QString& text);

// Reads record nr (1 to HOECHSTER_EINTRAG) into the window; a record beyond
// the end of the file shows empty texts and length 0. A file that cannot be
// read is reported with its cause, shows the same and sets `lesefehler`.
void laden(Tonarchiv& t, int nr);
// Writes the window into record nr: the file is read again and only that
// record changes. A length that cannot be stored marks its box, is reported
// and writes nothing (6); a failed write (also a failed second reading) is
// reported with its error number and writes nothing.
plattform::Fehler speichern(Tonarchiv& t, int nr);
// "vor": writes the shown record and shows the next one (on the highest
// record: shows it again as stored). Nothing moves when the write failed.
// A record that could not be read is not written unless the user typed into
// it and agrees to write over it ("Nein" moves on without writing,
// "Abbrechen" stays).
void vor(Tonarchiv& t);
// "zurück": on record 1 nothing; otherwise as "vor", showing the previous one.
void zurueck(Tonarchiv& t);

// Whether the texts of the shown record differ from what was loaded.
bool geaendert(const Tonarchiv& t);
// Asks about changes of the shown record (for one that could not be read:
// whether to write over it) and writes it on "Ja"; false when the window
// must stay open ("Abbrechen", or the write did not succeed).
bool aenderungen_klaeren(Tonarchiv& t);
// Whether the length box is marked (oberflaeche::UNGUELTIGE_EINGABE) as holding no length that can be stored.
bool laenge_markiert(const Tonarchiv& t);

}  // namespace tonarchiv
