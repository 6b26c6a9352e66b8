#pragma once
// The music chooser "Hintergrundmusik" of the field editor: the 19 tunes of
// the game by name, a preview of the chosen one through the media command
// strings of the tool access (werkzeugzugang.h), and "Speichern", which makes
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

class QPushButton;
class QRadioButton;
class QWidget;

namespace editor {

struct Musikwahl {
    QWidget* fenster = nullptr;                  // "HMusik"
    std::array<QRadioButton*, 20> OB_HM{};       // tunes 1 to 19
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
