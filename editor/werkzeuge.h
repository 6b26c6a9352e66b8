#pragma once
// The tool windows of the field editor: the digit filter "Ausblenden" and the
// conversion "Konvertieren", both opened beside the window's buttons (whose
// column starts at the place the window gives), never over them. They work on the field being edited and on the
// few calls of the window that werkzeugzugang.h names.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <memory>

#include "editor/werkzeugzugang.h"
#include "platform/zeit/zeitgeber.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace editor {

// Each is owned by its window, which clears Werkzeugzugang::ausblenden or
// Werkzeugzugang::konvertieren when it goes.
struct Ausblenden {
    QWidget* fenster = nullptr;
    std::array<QRadioButton*, 11> OB_Ausbl{};  // digits 0 to 9, and 10 "keine "
    std::unique_ptr<plattform::Zeitgeber> Ueberpruefen;  // 500 ms
    bool geschlossen = false;  // closed; the struct is freed after the current event
    // The selected option: the filtered digit 0 to 9, or 10 for none.
    int gewaehlt() const;
};

struct Konvertieren {
    QWidget* fenster = nullptr;
    QLineEdit* Text1 = nullptr;  // "Zahl:"
    QLineEdit* Text2 = nullptr;  // "zu:"
    QPushButton* Command1 = nullptr;  // "OK"
    bool geschlossen = false;  // closed; the struct is freed after the current event
};

// Where a tool window of `groesse` (its frame) stands: right of the editor
// window `besitzer` at the top of the button column, or, where the screen
// ends before, left of the column; inside the screen's free area `schirm`.
QPoint neben_den_knoepfen(const QRect& knopfspalte, const QSize& groesse, const QRect& besitzer, const QRect& schirm);
// The width a tool window needs for its whole title in the title bar.
int titelbreite(const QString& titel);

// Applies the filter for digit k (10: none) to every cell.
void filter_anwenden(Werkzeugzugang& z, int k);
// "OK": converts every cell of the shown layer holding the digit of Text1 to Text2 (one undo
// step), then closes. Nothing is converted when a box is empty, when "zu:" holds no digit, or
// while no layer is shown.
void konvertieren_ok(Werkzeugzugang& z);
// Closing the filter window: no filter, the timer stopped, the window hidden and freed later.
void ausblenden_schliessen(Werkzeugzugang& z);
// Closing the conversion window without converting: hidden and freed later.
void konvertieren_schliessen(Werkzeugzugang& z);

}  // namespace editor
