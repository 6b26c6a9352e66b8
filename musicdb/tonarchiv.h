#pragma once
// The music-database editor "Musikdaten Editor": the nineteen records of
// musikdaten.dtb in one table (file name, title, source work, length as
// m:ss), edited in place. Ctrl+S or "Speichern" writes the records that
// were edited, in one replacement of the file: every other byte (records
// not edited, those beyond the nineteenth, bytes behind them) stays as it
// was. The title shows " *" while anything is unsaved. The program lives
// in Musik/tonarchiv below the game folder; the record format is that of
// formats/musikdb.h.
#include <QString>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "basis/fehler.h"
#include "formats/musikdb.h"
#include "oberflaeche/werkzeugfenster.h"

class QPushButton;
class QStyledItemDelegate;
class QTableWidget;
class QWidget;

namespace tonarchiv {

// The records the table shows: one for each tune.
constexpr int EINTRAEGE = 19;
// The columns of the table.
enum Spalte { DATEI = 0, TITEL = 1, AUS = 2, LAENGE = 3 };

// The answer to the question about unsaved changes.
using Antwort = oberflaeche::Antwort;

struct Startoptionen {
    std::filesystem::path programmordner;  // Musik/tonarchiv below the game folder
    // The question "Änderungen an der Musikdatenbank speichern?". Empty: a real message box.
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

    // Why the database could not be read when the window opened; none when
    // it was read. Its records are then written over only when the user
    // edited them and agreed.
    plattform::Fehler lesefehler;
    // The records as read or last saved, and as the table shows them (index 0: record 1).
    std::array<formate::Musikeintrag, EINTRAEGE> gespeichert{};
    std::array<formate::Musikeintrag, EINTRAEGE> eintraege{};

    QWidget* fenster = nullptr;  // "Musikdaten Editor"
    QTableWidget* tabelle = nullptr;
    QStyledItemDelegate* eingabe = nullptr;  // the table's editors and their checks
    QPushButton* cm_speichern = nullptr;

    explicit Tonarchiv(const Startoptionen& o);
    ~Tonarchiv();
};

// The window with the table. A missing database is created empty first.
std::unique_ptr<Tonarchiv> tonarchiv_oeffnen(const Startoptionen& o);

// The tune's file name of record nr; empty beyond the nineteen tunes.
std::string_view dateiname(int nr);

// The length as typed: minutes and seconds "m:ss" (seconds 00 to 59), or
// seconds as a decimal number (point or comma before a fraction, blanks
// around it allowed) rounded to a whole number, halves to even; none when
// the text is neither, negative, or beyond 32767 seconds.
std::optional<std::int16_t> laenge_aus_text(const QString& text);
// A length as the table shows it: "3:20"; a negative one of an old file as "0:00".
QString laenge_als_text(std::int16_t sekunden);

// Reads the nineteen records into the table; a record beyond the end of
// the file shows empty texts and 0:00. A file that cannot be read is
// reported with its cause, shows the same and sets `lesefehler`.
void laden(Tonarchiv& t);
// Writes the edited records (an editor still open in the table is taken
// first): the file is read again and only those records change. A file that
// could not be read when the window opened is written over only after "Ja"
// to the question. A failed write (also a failed second reading) is
// reported with its error number and writes nothing.
plattform::Fehler speichern(Tonarchiv& t);

// Whether a record of the table differs from what the file holds.
bool geaendert(const Tonarchiv& t);
// Asks about unsaved changes and writes them on "Ja"; false when the window
// must stay open ("Abbrechen", or the write did not succeed).
bool aenderungen_klaeren(Tonarchiv& t);

}  // namespace tonarchiv
