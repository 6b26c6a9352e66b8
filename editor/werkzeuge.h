#pragma once
// The tool windows of the field editor: the digit filter "Ausblenden" and the
// conversion "Konvertieren", both opened over the editor's "Ausblenden"
// button, and the music chooser "Hintergrundmusik".
#include <QPoint>
#include <array>
#include <memory>

#include "editor/editor.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace editor {

struct Ausblenden {
    QWidget* fenster = nullptr;
    std::array<QRadioButton*, 11> OB_Ausbl{};  // digits 0 to 9, and 10 "keine "
    std::unique_ptr<plattform::Zeitgeber> Ueberpruefen;  // 500 ms
    ~Ausblenden();
};

struct Konvertieren {
    QWidget* fenster = nullptr;
    QLineEdit* Text1 = nullptr;  // "Zahl:"
    QLineEdit* Text2 = nullptr;  // "zu:"
    QPushButton* Command1 = nullptr;  // "OK"
    ~Konvertieren();
};

// The screen place of the top-left corner of the editor's "Ausblenden"
// button, by the frame arithmetic of the editor window.
QPoint werkzeug_ort(const Editor& e);
// Applies the filter for digit k (10: none) to every cell.
void filter_anwenden(Editor& e, int k);
// "OK": converts every cell of the shown layer holding the digit of Text1 to Text2, then closes.
void konvertieren_ok(Editor& e);
void ausblenden_schliessen(Editor& e);
void konvertieren_schliessen(Editor& e);

}  // namespace editor
