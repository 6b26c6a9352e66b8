#pragma once
// The check of the field being edited, with the world's rules (formats/
// weltregeln.h): on every save, after the file was written, and on "Prüfen".
// The world is read from disk with the edited field put in place of its file
// (its layers, monster level and tune as the editor holds them; its signs
// and dialogs as their windows last saved them). The window "Prüfung – Feld N"
// lists each problem in words; choosing one shows its layer and frames its
// cell in the grid.
#include <QString>
#include <filesystem>
#include <functional>
#include <vector>

#include "formats/feld.h"
#include "formats/weltregeln.h"
#include "oberflaeche/werkzeugfenster.h"

class QLabel;
class QListWidget;

namespace editor {

// The world of the game folder with field n taken from `datei`.
formate::Welt welt_mit_feld(const std::filesystem::path& spielordner, int n, const formate::Felddatei& datei);

// The problems of field n in `welt`: its own, those across fields that name it
// (a field nothing leads to, an arrival on it), and the broken exits and doors
// of other fields that lead into it. Text widths in the game's window font.
std::vector<formate::Befund> feldbefunde(const formate::Welt& welt, int n);

// A line of the list: "Feldtyp (30, 10): der Ausgang …" for a problem of field n,
// "Feld 11 Zelle (8, 3): …" for one of another field, the words alone for the field as a whole.
QString befundzeile(const formate::Befund& b, int n);

// "2 Probleme, siehe Prüfung", "1 Problem, siehe Prüfung"; empty for none.
QString probleme_text(std::size_t anzahl);

// The window "Prüfung – Feld N", owned by the editor window.
class Pruefliste : public oberflaeche::Werkzeugfenster {
public:
    explicit Pruefliste(QWidget* besitzer);
    // Shows the problems of field n: one line each, or "Keine Probleme gefunden".
    void setze(int n, std::vector<formate::Befund> befunde);
    const std::vector<formate::Befund>& befunde() const { return befunde_; }
    int feld() const { return feld_; }
    QListWidget* liste = nullptr;
    QLabel* kopf = nullptr;
    // A problem chosen in the list (a click, or the arrow keys).
    std::function<void(const formate::Befund&)> beim_waehlen;

private:
    std::vector<formate::Befund> befunde_;
    int feld_ = 0;
};

}  // namespace editor
