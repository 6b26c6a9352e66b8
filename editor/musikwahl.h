#pragma once
// The music chooser "Hintergrundmusik" of the field editor: the 19 tunes of
// the game in a table of number, file name, title and work (the last two from
// the music database Musik\musikdaten.dtb; without a readable one the file
// names alone and one line saying why), a preview of the chosen one through
// the media command strings of the tool access (werkzeugzugang.h), "Stopp",
// which ends the preview, and "Speichern", which makes
// it the field's tune as an undoable edit of the document; the field's save
// writes it into byte 1601 (Musiknummer) of the field file. The window is
// modal over the window it belongs to; musikwahl_oeffnen shows it and
// returns, the event loop runs it.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/werkzeugzugang.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace editor {

struct Musikwahl {
    QWidget* fenster = nullptr;                  // "HMusik"
    std::array<QRadioButton*, 20> OB_HM{};       // tunes 1 to 19, captioned with their file names
    // The table's other columns of tunes 1 to 19: number, title and work.
    std::array<QLabel*, 20> L_Nr{}, L_Titel{}, L_Werk{};
    QLabel* L_Datenbank = nullptr;               // why titles are missing; hidden while the database was read
    QPushButton* Dm_stopp = nullptr;             // "Stopp"
    QPushButton* Dm_speichern = nullptr;         // "Speichern"
    QPushButton* Cm_end = nullptr;               // "Abbruch"
    // Every command the window sent to the media service, with its answer
    // (the answers change nothing; they show what the preview did).
    std::vector<std::pair<std::string, int>> gesendet;
};

// The chooser last opened over z.besitzer (hidden once it was closed), or none.
Musikwahl* musikwahl(const Werkzeugzugang& z);
// The tune of the selected option, 0 when none is selected.
int gewaehlte_musik(const Musikwahl& m);

}  // namespace editor
