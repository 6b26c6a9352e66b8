#include "editor/werkzeuge.h"

#include <QPushButton>
#include <QWidget>

namespace editor {

Ausblenden::~Ausblenden() { delete fenster; }
Konvertieren::~Konvertieren() { delete fenster; }

QPoint werkzeug_ort(const Editor& e) { return e.Cm_ausbl->mapToGlobal(QPoint(0, 0)); }

void filter_anwenden(Editor&, int) {}
void konvertieren_ok(Editor&) {}
void ausblenden_schliessen(Editor& e) { e.ausblenden.reset(); }
void konvertieren_schliessen(Editor& e) { e.konvertieren.reset(); }
void ausblenden_oeffnen(Editor&) {}
void konvertieren_oeffnen(Editor&) {}

}  // namespace editor
